// The title screens and their login forms, by data edition.
#include "login_fixture.h"

#include "base/game_state.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "datagen/dg_art.h"
#include "gfx/data_edition.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "login/login_boxes.h"
#include "login/login_forms.h"
#include "login/login_screen.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "sample_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Runs the title screen on sample data of one edition at a time and drives its login form with
// synthetic keys, text and clicks. A test starts the title, runs frames until the form's step is
// live, then feeds input and lets a frame consume it. Results are read from shared client state:
// the step, the focused text box, the stored login texts and what the frame drew. The pointer is
// part of that state, since hovering alone can move the focus in some editions.
class Title : public LoginTest {
protected:
    // Starts game state 1 on the data of an edition.
    void startTitle(int edition)
    {
        loadEdition(edition);
        DataEdition = probeDataEdition();
        // A failed assertion leaves only this helper, so the calling test still runs on, without
        // the login mode having been set.
        ASSERT_EQ(DataEdition, edition);
        setGameMode(GAME_MODE_LOGIN);
    }
    // The step of the live form of the edition.
    static int formStep(int edition) { return edition <= 1 ? 2 : edition == 4 ? 3 : 6; }
    // The step number depends on the edition: 0 and 1 wait for step 2, 2 and 3 for step 6, and 4
    // for step 3.
    void toForm(int edition) { ASSERT_TRUE(runToStep(GAME_MODE_LOGIN, formStep(edition), 2000)); }
    void type(const char* text) { insertTextInputString(text); }
    void pressKey(int vk)
    {
        KeyStateTable[vk] |= KEY_PRESSED | KEY_MESSAGE | KEY_HELD;
        gameFrame();
        // Cleared after its one frame, so that the next frame doesn't see the key as still pressed
        // or held.
        KeyStateTable[vk] = 0;
    }
    // Finds the focus by comparing addresses with the login fields; -1 means that none of them has
    // it.
    int focusedField()
    {
        for (int i = 0; i < LOGIN_FIELD_COUNT; ++i)
            if (FocusedTextBox == &LoginFields[i])
                return i;
        return -1;
    }
};

TEST_F(Title, TheEditionIsThatOfTheNewestTitleGraphicInstalled)
{
    for (int edition = -1; edition <= 4; ++edition) {
        SCOPED_TRACE(edition);
        loadEdition(edition);
        EXPECT_EQ(probeDataEdition(), edition);
    }
    // 22311 and 22002 but neither 246687 nor 245151: edition 2.
    DgSampleSet set = dgMakeSampleSet(-1);
    for (int number : {22002, 22311}) {
        DgGraphic g;
        g.graphicNo = number;
        g.image = dgMakeImage(8, 8, 1);
        set.graphics[0].push_back(g);
    }
    ASSERT_TRUE(writeDataSet(set));
    ASSERT_TRUE(loadSampleGraphics());
    EXPECT_EQ(probeDataEdition(), 2);
}

TEST_F(Title, TheOlderFormRequiresItsThirdField)
{
    for (int edition : {1, 2}) {
        SCOPED_TRACE(edition);
        startTitle(edition);
        toForm(edition);
        type("account");
        // Tab (9) moves on from the account to the password; the third field is left empty, which
        // is what OK must refuse.
        pressKey(9);
        type("secret");
        clickAt(400, 290);   // OK of editions 1 and 2
        gameFrame();
        int messageStep = edition == 1 ? 101 : 9;
        ASSERT_TRUE(runToStep(GAME_MODE_LOGIN, messageStep, 5));
        for (int i = 0; i < 13; ++i)
            gameFrame();
        EXPECT_TRUE(hasText("用戶名和密碼不能為空"));
        EXPECT_EQ(GameMode, GAME_MODE_LOGIN);
        char stored[SETTINGS_LOGIN_SIZE];
        getLoginUser(stored);
        EXPECT_STREQ(stored, "") << "nothing stored";

        // Its OK brings the form back with the texts kept.
        clickAt(MessageBox.x + MessageBox.width / 2, MessageBox.y + 65);
        gameFrame();
        toForm(edition);
        EXPECT_STREQ(LoginFields[LOGIN_FIELD_ACCOUNT].text, "account");
    }
}

TEST_F(Title, OkStoresTheTextsInMemoryAndMovesToServerSelect)
{
    startTitle(1);
    toForm(1);
    type("hero");
    // Enter (13) has to move to the next field just as Tab does, otherwise "pw" would not end up
    // as the password.
    pressKey(13);
    type("pw");
    pressKey(9);
    type("extra");
    clickAt(400, 290);
    gameFrame();
    EXPECT_EQ(ScreenStep, 3);
    ASSERT_TRUE(runToStep(GAME_MODE_SERVER_SELECT, 0, 400));
    char text[SETTINGS_LOGIN_SIZE];
    getLoginUser(text);
    EXPECT_STREQ(text, "hero");
    getLoginPassword(text);
    EXPECT_STREQ(text, "pw");
    getLoginExtra(text);
    EXPECT_STREQ(text, "extra");
    // No file holds them.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(readWholeFile(entry.path().string()).find("hero"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(Title, TabCyclesTheFieldsOfEachForm)
{
    struct Case {
        int edition;
        // The first entry is the focus before any key and the last one the wrap back to the start:
        // {0, 1, 2, 0} takes three Tabs, {0, 1, 0} two.
        std::vector<int> order;
    };
    const Case cases[] = {{0, {0, 1, 2, 0}}, {2, {0, 1, 2, 0}}, {3, {0, 1, 0}}, {4, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        startTitle(c.edition);
        // Parks the pointer away from the fields, because hovering over one would change the focus
        // the Tabs are counted from.
        moveTo(0, 0);
        toForm(c.edition);
        gameFrame();
        std::vector<int> seen = {focusedField()};
        for (size_t i = 1; i < c.order.size(); ++i) {
            pressKey(9);
            gameFrame();
            seen.push_back(focusedField());
        }
        EXPECT_EQ(seen, c.order);
    }
}

TEST_F(Title, HoverFocusesInTheOlderAndNewerFormsAndOnlyAClickInEdition4)
{
    // Older form (edition 0): the password field at (204, 319).
    startTitle(0);
    toForm(0);
    // Six pixels right of and below the field's corner, so inside it; no click is made.
    moveTo(210, 325);
    gameFrame();
    EXPECT_EQ(focusedField(), LOGIN_FIELD_PASSWORD);
    EXPECT_FALSE(queuedBoxes().empty()) << "the field is outlined";

    // Newer form (edition 3): the password field at (257, 389).
    startTitle(3);
    moveTo(0, 0);
    toForm(3);
    moveTo(270, 395);
    gameFrame();
    EXPECT_EQ(focusedField(), LOGIN_FIELD_PASSWORD);

    // Edition 4: hovering only outlines; a click inside chooses.
    startTitle(4);
    moveTo(0, 0);
    toForm(4);
    moveTo(270, 395);
    gameFrame();
    EXPECT_EQ(focusedField(), LOGIN_FIELD_ACCOUNT);
    EXPECT_FALSE(queuedBoxes().empty());
    clickAt(270, 395);
    gameFrame();
    EXPECT_EQ(focusedField(), LOGIN_FIELD_PASSWORD);
    // On the field's edge (not strictly inside) a click chooses nothing.
    clickAt(257, 365);
    gameFrame();
    EXPECT_EQ(focusedField(), LOGIN_FIELD_PASSWORD);
}

TEST_F(Title, AClickDuringTheIntroShowsTheFormAtOnce)
{
    for (int edition : {2, 3, 4}) {
        SCOPED_TRACE(edition);
        startTitle(edition);
        // Two frames let the intro get under way before the click cuts it short.
        gameFrame();
        gameFrame();
        clickAt(5, 5);
        gameFrame();
        EXPECT_TRUE(runToStep(GAME_MODE_LOGIN, formStep(edition), 3)) << "form within three frames";
    }
}

TEST_F(Title, Edition4TellsBothFieldsEmptyFromOne)
{
    startTitle(4);
    toForm(4);
    moveTo(0, 0);
    gameFrame();
    clickAt(250, 455);
    int result = 0;
    // Calls the form directly inside a frame to get its result code, which gameFrame() doesn't
    // return.
    frame([&] { result = runLoginFormEdition4(); });
    EXPECT_EQ(result, LOGIN_FORM_BOTH_EMPTY);
    EXPECT_EQ(countOf(243049), 1) << "OK shows its pressed graphic in the frame of the click";
    // Fills the account alone, so the same click now gives the code for one empty field.
    type("someone");
    clickAt(250, 455);
    frame([&] { result = runLoginFormEdition4(); });
    EXPECT_EQ(result, LOGIN_FORM_EMPTY);

    // The screen shows its own text for either.
    clickAt(250, 455);
    // This time a whole game frame handles the click, so the screen itself reacts to the form's
    // result.
    gameFrame();
    ASSERT_TRUE(runToStep(GAME_MODE_LOGIN, 6, 3));
    for (int i = 0; i < 13; ++i)
        gameFrame();
    EXPECT_TRUE(hasText("請輸入帳號和密碼。 "));
}

TEST_F(Title, ExitAsksTheMainWindowToClose)
{
    startTitle(3);
    toForm(3);
    clickAt(340, 455);
    gameFrame();
    PlatMessage m;
    bool closeQueued = false;
    // Empties the whole queue; the |= keeps a close that was found even when other messages follow
    // it.
    while (platPeekMessage(&m))
        closeQueued |= m.kind == PM_CLOSE;
    EXPECT_TRUE(closeQueued);
}

TEST_F(Title, BuildingAFormAgainStartsAtTheAccountField)
{
    startTitle(0);
    toForm(0);
    pressKey(9);
    gameFrame();
    EXPECT_EQ(LoginForm.focusIndex, 1);
    // Must reset both the index and the focused box, since the Tab before it moved the form to
    // field 1.
    initOldLoginForm();
    EXPECT_EQ(LoginForm.focusIndex, 0);
    EXPECT_EQ(FocusedTextBox, &LoginFields[LOGIN_FIELD_ACCOUNT]);
}

} // namespace
