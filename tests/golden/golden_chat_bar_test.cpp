// Golden pictures of the bars along the bottom of the screen on the sample
// data: the bottom bar's buttons in the field and in battle, its hint line
// in both marker colours, the chat bar at 12 columns by 4 lines and at 37 by
// 26 with log lines (colours, fonts, a long double-byte line wrapped), and
// the minimal bar.
#include "client_display_start.h"
#include "golden_compare.h"
#include "golden_window_fixture.h"
#include "golden_frame.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/game_state.h"
#include "core/init_game.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/chat_bar.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GoldenChatBar : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        onMouseMove(320, 100);
        ChatBarShown = 1;
    }
    void fillLog(int lines)
    {
        char text[64];
        for (int i = 0; i < lines; ++i) {
            snprintf(text, sizeof text, "%s %d", BIG5("聊天訊息"), i);
            addChatLogLine(text, i % 10, i % 3 == 2 ? 2 : 1);
        }
        std::string wide;
        for (int i = 0; i < 40; ++i)
            wide += BIG5("長");
        addChatLogLine(wide.c_str(), 4, 0);
        addChatLogLine("newest line", 0, 1);
    }
    void openBars(int variant)
    {
        ChatBarVariant = variant;
        ASSERT_NE(openWindow(WINDOW_BOTTOM_BAR), nullptr);
        ASSERT_NE(openWindow(variant == 0 ? WINDOW_CHAT_BAR : WINDOW_CHAT_BAR_MINIMAL), nullptr);
        insertTextInputString("hello");
    }
    void render(const std::string& name)
    {
        clearBackBuffer();
        renderAndCompare(name);
    }
};

TEST_F(GoldenChatBar, FieldBarsAt12By4)
{
    setGameModeStep(GAME_MODE_FIELD, 3);
    ChatColumns = 12;
    ChatLines = 4;
    fillLog(6);
    ASSERT_NO_FATAL_FAILURE(openBars(0));
    for (int f = 0; f < 3; ++f)
        frame();
    render("chat_bar_12x4_field.png");
}

TEST_F(GoldenChatBar, BattleBarsAt37By26)
{
    setGameModeStep(GAME_MODE_BATTLE, 3);
    ChatColumns = 37;
    ChatLines = 26;
    // Where the layout file keeps a bar this wide: its right edge on the screen's.
    WindowSlot[WINDOW_CHAT_BAR].x = 640 - (37 * 12 + 123);
    fillLog(30);
    ASSERT_NO_FATAL_FAILURE(openBars(0));
    for (int f = 0; f < 3; ++f)
        frame();
    render("chat_bar_37x26_battle.png");
}

TEST_F(GoldenChatBar, MinimalBar)
{
    setGameModeStep(GAME_MODE_FIELD, 3);
    ChatLines = 6;
    fillLog(8);
    ASSERT_NO_FATAL_FAILURE(openBars(1));
    for (int f = 0; f < 3; ++f)
        frame();
    render("chat_bar_minimal.png");
}

TEST_F(GoldenChatBar, HintLineInBothMarkerColours)
{
    setGameModeStep(GAME_MODE_FIELD, 3);
    ASSERT_NE(openWindow(WINDOW_BOTTOM_BAR), nullptr);
    frame();
    setHintText(BIG5("現在有新郵件 [han]"));
    frame();
    render("bottom_bar_hint_han.png");
    setHintText(BIG5("現在沒有郵件 [kok]"));
    snprintf(HintText2, sizeof HintText2, "second line");
    HintColour2 = 4;
    frame();
    render("bottom_bar_hint_kok.png");
}

} // namespace
