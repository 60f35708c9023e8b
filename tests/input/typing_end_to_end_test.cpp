// The running client, headless, on the sample data: a scripted player types
// into a scene of two boxes (an account and a masked password, Tab between
// them), with an input-method composition and its commit; every frame goes
// through the whole main loop, and the frame's text queue shows what a
// player would see.
#include "base/action.h"
#include "base/game_state.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "gfx/data_edition.h"
#include "gfx/text_queue.h"
#include "input/ime.h"
#include "input/input_box_text.h"
#include "input/keyboard.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TextInputBox Account;
TextInputBox Password;

// The scene: Tab moves the focus to the password box, and both boxes are
// drawn every frame.
int sceneProc(Action*)
{
    if (isKeyRepeated(VK_TAB) && FocusedTextBox == &Account)
        setTextInputFocus(&Password);
    putInputBoxText(&Account);
    putInputBoxText(&Password);
    return 0;
}

struct Queued {
    std::string text;
    int run;
    int x;
};

std::vector<Queued> frameTexts()
{
    std::vector<Queued> out;
    for (int i = 0; i < TextQueueCount; ++i)
        out.push_back({TextQueue[i].text, TextQueue[i].run, TextQueue[i].x});
    return out;
}

bool shows(const std::vector<Queued>& texts, const std::string& text, int run)
{
    for (const Queued& q : texts)
        if (q.text == text && q.run == run)
            return true;
    return false;
}

class TypingEndToEnd : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4));
        WindowMode = 1;
        createMainWindow();
        ASSERT_EQ(initGame(), 1);
        // A screen of its own: no title screen runs in the text-input state.
        GameMode = GAME_MODE_LOGIN;
        DataEdition = -1;
        initTextInputBox(&Account, 200, 300, 0, 0, 3, nullptr, 1, 40, 0, 0);
        initTextInputBox(&Password, 200, 331, 0, 0, 3, nullptr, 1, 8, 0, 1);
        setTextInputFocus(&Account);
        Action* scene = GetAction(5, 0);
        ASSERT_NE(scene, nullptr);
        scene->callback = sceneProc;
    }
    void TearDown() override
    {
        setTextInputFocus(nullptr);
        EndActionList();
        ClientTest::TearDown();
    }
    // Runs whole passes of the main loop until the fake clock reaches ms
    // after the script's start.
    void runUntil(uint32_t ms)
    {
        while ((int32_t)(platTickCount() - (start + ms)) < 0)
            ASSERT_EQ(runMainLoopPass(), 1);
    }
    uint32_t start = 0;
};

TEST_F(TypingEndToEnd, ScriptedKeysAndACompositionReachTheFocusedBoxAndTheScreen)
{
    start = platTickCount();
    ASSERT_EQ(platHeadlessLoadScriptText("at 100 char 97\n"
                                         "at 120 char 98\n"
                                         "at 140 char 99\n"
                                         "at 200 key 8\n"        // Backspace
                                         "at 300 compose 1 0 中\n"
                                         "at 400 key 37\n"       // Left: the input method's while composing
                                         "at 500 commit 中文\n"
                                         "at 600 key 37\n"
                                         "at 700 char 0xA440\n"  // 一, lead byte first
                                         "at 800 key 9\n"        // Tab
                                         "at 900 char 115\n"
                                         "at 920 char 101\n",
                                         "typing"),
              1);

    runUntil(350);
    std::vector<Queued> texts = frameTexts();
    EXPECT_TRUE(shows(texts, "ab", 0)) << "the account box";
    EXPECT_TRUE(shows(texts, "\xA4\xA4", 1)) << "the composition over it";
    EXPECT_STREQ(Account.text, "ab");

    runUntil(550);
    EXPECT_STREQ(CompositionString, "");
    EXPECT_STREQ(Account.text, "ab\xA4\xA4\xA4\xE5");
    EXPECT_EQ(Account.caret, 6) << "the Left during the composition was the input method's";

    runUntil(1000);
    EXPECT_STREQ(Account.text, "ab\xA4\xA4\xA4\x40\xA4\xE5");
    EXPECT_EQ(FocusedTextBox, &Password);
    EXPECT_STREQ(Password.text, "se");
    texts = frameTexts();
    EXPECT_TRUE(shows(texts, "ab\xA4\xA4\xA4\x40\xA4\xE5", 0));
    EXPECT_TRUE(shows(texts, "**", 0)) << "the password shows masked";
    EXPECT_FALSE(shows(texts, "se", 0));
    EXPECT_EQ(Password.caretX, 200 + 2 * 9) << "the caret after the second byte";
}

} // namespace
