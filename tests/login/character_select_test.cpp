// Character select against the scripted game server: the list fetch and its
// failures, the slot panels, the face-family and body-family switches, the
// two-stage delete with its Ctrl guard, the family-leader box, and create,
// enter and Back.
#include "listed_server.h"
#include "login_fixture.h"
#include "net_fixture.h"

#include "base/game_state.h"
#include "base/key_states.h"
#include "base/options.h"
#include "base/settings.h"
#include "gfx/data_edition.h"
#include "gfx/text_queue.h"
#include "login/character_select.h"
#include "login/login_boxes.h"
#include "login/login_requests.h"
#include "login/progress_popups.h"
#include "model/character_slots.h"
#include "model/game_model.h"
#include "net/connection.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "stand_in_order.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The demo's list: a character in slot 0 (face 30000, level 12, value 13
// 12345, number 77, body family 0, not a family leader) and a free slot 1.
const char* const ListScript =
    "on ClientLogin: send ClientLogin 0 \"\" 7\n"
    "on CharList: send CharList 0 fields(\"Hero\", fields(0, 30000, 12, 1, 2, 3, 4, 5, 10, 20, 30, 40, 12345, 0,"
    " 77, \"Knight\", 0, 0, 1), \"\", \"\")\n";

// Each test gets its own scripted server and the account edition's sample data. A test calls
// logIn, waits for step 11, then clicks at fixed screen points and runs gameFrame so that the
// client handles the click. Results are read from the client's globals, the drawn graphics and
// texts, and the calls the server received.
class CharacterSelectScreen : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadAccountEdition();
    }
    void TearDown() override
    {
        // The Ctrl entry is global and the delete test leaves it held, so it is cleared here;
        // otherwise a later test would start with Ctrl down.
        KeyStateTable[0x11] = 0;
        stopNetwork();
        server_.stop();
        unsetenv("TOVI_LIST_HOST");
        LoginTest::TearDown();
    }
    // Logs in through server select to character select with the script.
    void logIn(const std::string& script)
    {
        ASSERT_NO_FATAL_FAILURE(startListedServer(server_, script));
        // The table line carries the port that server_ reports, so it can only be built after the
        // server has been started.
        parseServerTable(("updated IP:0:127.0.0.1:" + std::to_string(server_.port())).c_str());
        setGameMode(GAME_MODE_SERVER_SELECT);
        gameFrame();
        clickAt(150, 118);
        // Only the mode is awaited, not step 11, because the list-failure tests use logIn too and
        // get no list. Tests that need the slots call waitForStep(11) afterwards.
        ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_CHARACTER_SELECT; }))
            << "state " << GameMode << "/" << ScreenStep;
    }
    ::testing::AssertionResult waitForStep(int step)
    {
        if (waitFor([step] { return GameMode == GAME_MODE_CHARACTER_SELECT && ScreenStep == step; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "state " << GameMode << "/" << ScreenStep;
    }
    void clickMessageOk()
    {
        // The point comes from the box's present place: its horizontal middle, 65 pixels below its
        // top. The box must already be laid out, so callers wait for its text first.
        clickAt(MessageBox.x + MessageBox.width / 2, MessageBox.y + 65);
        gameFrame();
    }
    // Counts what the server has received up to now. A call still on its way is missing, so a test
    // that expects one waits for it or for its answer first.
    int callsNamed(const std::string& name)
    {
        int n = 0;
        for (const ReceivedCall& c : server_.received())
            n += c.name == name ? 1 : 0;
        return n;
    }

    ClientScriptedServer server_;
};

TEST_F(CharacterSelectScreen, TheSlotsShowTheirPortraitValuesAndPreview)
{
    logIn(ListScript);
    ASSERT_TRUE(waitForStep(11));
    gameFrame();
    EXPECT_EQ(std::string(CharacterSlot[0].name), "Hero");
    EXPECT_EQ(countOf(30000), 1) << "the portrait of slot 0";
    ASSERT_EQ(countOf(245061), 2) << "both panels";
    EXPECT_EQ(countOf(245075), 1) << "enter of the used slot";
    EXPECT_EQ(countOf(245072), 1) << "delete of the used slot";
    EXPECT_EQ(countOf(245069), 1) << "create of the free slot";
    EXPECT_EQ(countOf(245060), 1) << "the background";
    EXPECT_TRUE(hasText("Hero"));
    EXPECT_TRUE(hasText("  12"));
    EXPECT_TRUE(hasText("9999")) << "a value 13 of 12345 is shown capped";
    EXPECT_TRUE(hasText("Knight"));
    ASSERT_NE(SlotPreview[0], nullptr);
    // The slot still holds the classic face 30000, yet the preview has the number that
    // PreviewAnimationNumbers lists for face 240000 with body family 0.
    EXPECT_EQ(SlotPreview[0]->animId, 100002) << "face 30000 is newest 240000, body family 0";
    EXPECT_EQ(SlotPreview[1], nullptr) << "a free slot has no preview";
    EXPECT_EQ(countOf(245066), 2) << "previous face and the left body button";

    // Next face family: classic -> middle -> newest -> classic.
    const int cycle[] = {202800, 240000, 30000};
    // Three clicks go once round the cycle, so the face is 30000 again before the body family is
    // switched.
    for (int face : cycle) {
        // 10 is the left edge of slot 0's panel (slot 1's is 325) and 238 the button's offset in
        // it; the extra 4 and 8 put the click inside the button.
        clickAt(10 + 238 + 4, 141 + 8);
        gameFrame();
        EXPECT_EQ(CharacterSlot[0].faceGraphic, face);
    }
    // The body family switches and the preview follows.
    clickAt(10 + 240 + 4, 205 + 8);
    gameFrame();
    EXPECT_EQ(CharacterSlot[0].bodyFamily, 1);
    // The switch must reach newCharacterArgs as well as the slot.
    EXPECT_EQ(newCharacterArgs.lookFlag, 1);
    ASSERT_NE(SlotPreview[0], nullptr);
    // Body family 1 lies 5000 above family 0 for this face: 100002 becomes 105002.
    EXPECT_EQ(SlotPreview[0]->animId, 105002);
}

// One way in which the list request fails: the server's answer, or none with the clock moved on,
// and the text the box must show.
struct ListFailure {
    const char* name;
    const char* reply;     // the CharList rule's actions, empty: no answer
    bool timeOut;
    const char* message;   // UTF-8
};

// OUTOFSERVICE has a text of its own, while another refusal and a missing answer share one.
const ListFailure ListFailures[] = {
    {"OutOfService", "send CharList 1 \"OUTOFSERVICE\"", false, "현재 이 서버는 메인트넌스중입니다. "},
    {"Refused", "send CharList 1 \"busy\"", false, "此帳號已經在線, 請勿重複登陸! "},
    {"TimedOut", "", true, "此帳號已經在線, 請勿重複登陸! "},
};

class CharListFailure : public CharacterSelectScreen, public ::testing::WithParamInterface<ListFailure> {};

TEST_P(CharListFailure, ShowsItsBoxClosesTheSocketAndReturnsToServerSelect)
{
    const ListFailure& f = GetParam();
    std::string script = "on ClientLogin: send ClientLogin 0 \"\" 7\n";
    // An empty reply becomes "wait 1", a rule that sends nothing: the request arrives but stays
    // unanswered.
    script += std::string("on CharList: ") + (f.reply[0] ? f.reply : "wait 1") + "\n";
    logIn(script);
    // The request must have reached the server before the clock jumps, so that the wait for the
    // list runs out and not an earlier one.
    ASSERT_TRUE(waitFor([&] { return callsNamed("CharList") > 0; }));
    if (f.timeOut) {
        gameFrame();
        platHeadlessAdvanceClock(600001);
    }
    // Leaving the mode also ends the wait, so a missing box fails at the text check below instead
    // of using up the whole wait.
    ASSERT_TRUE(waitFor([&] { return hasText(f.message) || GameMode != GAME_MODE_CHARACTER_SELECT; }));
    EXPECT_TRUE(hasText(f.message));
    // Checked before OK is clicked: the socket closes when the box appears, not when it is
    // dismissed.
    EXPECT_FALSE(Connection.connected) << "the socket is closed";
    clickMessageOk();
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT);
}

INSTANTIATE_TEST_SUITE_P(Results, CharListFailure, ::testing::ValuesIn(ListFailures),
                         [](const ::testing::TestParamInfo<ListFailure>& i) { return std::string(i.param.name); });

// Follows the steps 11, 12 (first box), 13 (second box), 13 again after Yes without Ctrl, 14
// (request sent) and back to 11.
TEST_F(CharacterSelectScreen, DeleteNeedsTheConfirmationAndCtrlHeldOnYes)
{
    logIn(std::string(ListScript) + "on CharDelete: send CharDelete \"successful\" \"\"\n");
    ASSERT_TRUE(waitForStep(11));
    clickAt(10 + 156 + 4, 321 + 4);
    gameFrame();
    EXPECT_EQ(ScreenStep, 12);
    EXPECT_EQ(CurrentCharacterSlot, 0);
    ASSERT_TRUE(waitFor([] { return hasText("確認刪除"); }));
    EXPECT_TRUE(hasText("刪除人物的操作是不可逆的!! "));

    // The slot buttons are inert while the box is up, the free slot's too.
    clickAt(10 + 82 + 4, 321 + 4);
    gameFrame();
    clickAt(325 + 119 + 4, 321 + 4);
    gameFrame();
    EXPECT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT);
    EXPECT_EQ(ScreenStep, 12);

    clickAt(320 - 118 + 4, 240 + 48 + 4);
    gameFrame();
    EXPECT_EQ(ScreenStep, 13);
    ASSERT_TRUE(waitFor([] { return hasText("真的要刪除此人物? "); }));
    EXPECT_TRUE(hasText("再點【Yes】"));
    // The circled 3 of the Ctrl hint keeps its Big5 extension bytes.
    bool hint = false;
    // The queued text is compared byte for byte, with the two extension bytes written out and only
    // the rest converted by BIG5.
    for (int i = 0; i < TextQueueCount; ++i)
        hint = hint || std::string(TextQueue[i].text) == std::string("\xC6\xA3") + "CTRL" + BIG5("按住鍵");
    EXPECT_TRUE(hint);

    // Yes without Ctrl: the box closes and is built again.
    clickAt(320 - 40, 240 - 48 + 67);
    gameFrame();
    EXPECT_EQ(ScreenStep, 13);
    // The rebuilt box must be up again before the next click on Yes, or that click could find no
    // button.
    ASSERT_TRUE(waitFor([] { return hasText("真的要刪除此人物? "); }));
    EXPECT_EQ(callsNamed("CharDelete"), 0);

    // Ctrl is now the only difference from the click before, so the move to step 14 is due to it.
    // It stays held until TearDown.
    KeyStateTable[0x11] = KEY_HELD;
    clickAt(320 - 40, 240 - 48 + 67);
    gameFrame();
    EXPECT_EQ(ScreenStep, 14);
    ASSERT_TRUE(waitFor([&] { return callsNamed("CharDelete") > 0; }));
    ReceivedCall call;
    ASSERT_TRUE(server_.waitForCall("CharDelete", NET_WAIT_MS, &call));
    EXPECT_EQ(call.intArg(1), 77) << "the character's number";
    ASSERT_TRUE(waitForStep(11));
    // The script would still answer a new CharList with Hero, so an empty slot shows that the
    // client cleared it without fetching the list again.
    EXPECT_EQ(isCharacterSlotUsed(0), 0) << "cleared locally";
    gameFrame();
    EXPECT_EQ(countOf(245069), 2) << "both slots offer create";
}

TEST_F(CharacterSelectScreen, ARefusedDeleteFetchesTheListAgain)
{
    logIn(std::string(ListScript) + "on CharDelete: send CharDelete \"failed\" \"\"\n");
    ASSERT_TRUE(waitForStep(11));
    // The test skips both boxes and enters step 14 directly, so it must itself choose the slot, as
    // the delete button does, and reset the popup before the step runs.
    CurrentCharacterSlot = 0;
    resetCharDeletePopup();
    setGameModeStep(GAME_MODE_CHARACTER_SELECT, 14);
    ASSERT_TRUE(waitFor([] { return hasText("刪除人物的操作是不可逆的喲~!"); }));
    clickMessageOk();
    ASSERT_TRUE(waitForStep(11));
    // One request comes from the login and one from the refusal; the second answer still holds
    // Hero, so the slot stays used.
    EXPECT_EQ(callsNamed("CharList"), 2);
    EXPECT_EQ(isCharacterSlotUsed(0), 1);
}

TEST_F(CharacterSelectScreen, AFamilyLeaderCannotBeDeleted)
{
    std::string script = ListScript;
    // Turns the last flag from 1 to 0, which makes the character a family leader. 17 is the length
    // of the text searched for; if ListScript changes and the search fails, replace throws.
    script.replace(script.find("\"Knight\", 0, 0, 1"), 17, "\"Knight\", 0, 0, 0");
    logIn(script);
    ASSERT_TRUE(waitForStep(11));
    clickAt(10 + 156 + 4, 321 + 4);
    gameFrame();
    // The same delete button leads to step 21 here, not to the confirmation in step 12.
    EXPECT_EQ(ScreenStep, 21);
    ASSERT_TRUE(waitFor([] { return hasText("　　　無法刪除家族負責人。"); }));
    clickAt(320 - 27, 240 + 48 + 4);
    gameFrame();
    EXPECT_EQ(ScreenStep, 10) << "the previews are built again";
    gameFrame();
    EXPECT_EQ(ScreenStep, 11);
    EXPECT_EQ(callsNamed("CharDelete"), 0);
}

// A button's click point and the mode it must lead to from step 11.
struct SlotExit {
    const char* name;
    int x, y;
    int mode;
};

const SlotExit SlotExits[] = {
    {"Create", 325 + 119 + 4, 321 + 4, GAME_MODE_CHARACTER_CREATE},
    {"Enter", 10 + 82 + 4, 321 + 4, GAME_MODE_ENTER_GAME},
    {"Back", 534 + 4, 438 + 4, GAME_MODE_SERVER_SELECT},
};

class CharacterSelectExit : public CharacterSelectScreen, public ::testing::WithParamInterface<SlotExit> {};

TEST_P(CharacterSelectExit, LeavesForItsModeAndDropsThePreviews)
{
    const SlotExit& x = GetParam();
    logIn(ListScript);
    ASSERT_TRUE(waitForStep(11));
    // Cleared so that the 30000 expected after Enter can only come from this press.
    chosenFaceGraphic = 0;
    clickAt(x.x, x.y);
    // Runs this mode's update alone, so the checks see the state as character select left it,
    // before the next mode's own update.
    frame([] { updateCharacterSelectMode(); });
    EXPECT_EQ(GameMode, x.mode);
    EXPECT_EQ(SlotPreview[0], nullptr);
    EXPECT_EQ(Connection.connected != 0, x.mode != GAME_MODE_SERVER_SELECT) << "only Back closes the socket";
    if (x.mode == GAME_MODE_ENTER_GAME) {
        EXPECT_EQ(CurrentCharacterSlot, 0);
        EXPECT_EQ(chosenFaceGraphic, 30000);
    }
    if (x.mode == GAME_MODE_CHARACTER_CREATE) {
        EXPECT_EQ(CurrentCharacterSlot, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, CharacterSelectExit, ::testing::ValuesIn(SlotExits),
                         [](const ::testing::TestParamInfo<SlotExit>& i) { return std::string(i.param.name); });

// 30000, 202800 and 240000 form a ring that direction 1 walks forwards and 0 backwards. 33100 and
// 33101 are outside it and come back unchanged.
TEST(CharacterSelectRules, FaceFamilyCycleBothWays)
{
    struct Case {
        int face;
        int next;
        int previous;
    };
    const Case cases[] = {
        {30000, 202800, 240000},
        {202800, 240000, 30000},
        {240000, 30000, 202800},
        {33100, 33100, 33100},
        {33101, 33101, 33101},
    };
    for (const Case& c : cases) {
        clearCharacterSlot(0);
        CharacterSlot[0].faceGraphic = c.face;
        EXPECT_EQ(switchFaceFamily(0, 1), c.next) << c.face;
        // The first call may have changed the slot's face, so it is set again before the other
        // direction is tried.
        CharacterSlot[0].faceGraphic = c.face;
        EXPECT_EQ(switchFaceFamily(0, 0), c.previous) << c.face;
    }
    // Only slots 0 and 1 exist; another index gives -1.
    EXPECT_EQ(switchFaceFamily(2, 1), -1);
    clearCharacterSlot(0);
}

// Within a row, 25 faces further on adds 6 to the number: 240000 gives 100002 and 240025 gives
// 100008. For 241399 the sum is 106420. A result of -1 means no animation.
TEST(CharacterSelectRules, PreviewAnimationNumbers)
{
    struct Case {
        int face, body, animation;
    };
    const Case cases[] = {
        {33100, 0, 100900},
        {33101, 2, 100901},
        {240000, 0, 100002},
        {240000, 1, 105002},
        {240025, 0, 100008},
        {241399, 2, 106000 + 402 + 18},
        {241400, 2, 106002},
        {30000, 1, 105002},   // classic faces go through the look numbering
        {242800, 0, -1},      // row 14 lies outside the table
        {123456, 0, -1},      // outside every family
        {250000, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slotPreviewAnimation(c.face, c.body), c.animation) << c.face;
}

// buildSlotPreview also writes the face and body family it settles on back into the slot. Face 0
// with family 0, for instance, leaves 33100 in the slot and shows 100900.
TEST_F(CharacterSelectScreen, PreviewSettlesTheFaceAndBodyFamily)
{
    struct Case {
        int face, body;
        int face2, body2;
        int animation;   // -1 no preview
    };
    const Case cases[] = {
        {0, 0, 33100, 0, 100900},         // a face below 30000 becomes 33100
        {240000, -1, 240000, 1, 105002},  // unknown body family, first newest range
        {202800, -1, 202800, 1, 105002},
        {241400, -1, 241400, 2, 106002},  // second newest range
        {241400, 0, 241400, 2, 106002},   // 241400 and up always take family 2
        {123456, -1, 123456, 2, -1},
    };
    for (const Case& c : cases) {
        // The slot is global, so each case starts from a cleared one and takes nothing over from
        // the case before.
        clearCharacterSlot(0);
        strcpy(CharacterSlot[0].name, "A");
        CharacterSlot[0].faceGraphic = c.face;
        CharacterSlot[0].bodyFamily = c.body;
        buildSlotPreview(0);
        EXPECT_EQ(CharacterSlot[0].faceGraphic, c.face2) << c.face;
        EXPECT_EQ(CharacterSlot[0].bodyFamily, c.body2) << c.face;
        // The last case follows one that built a preview, so null here also shows that the old
        // preview is gone.
        if (c.animation < 0) {
            EXPECT_EQ(SlotPreview[0], nullptr) << c.face;
        } else {
            ASSERT_NE(SlotPreview[0], nullptr) << c.face;
            EXPECT_EQ(SlotPreview[0]->animId, c.animation) << c.face;
        }
    }
    // Body family 2 has no body buttons.
    CharacterSlot[0].faceGraphic = 241400;
    frame([] { runCharacterSlotPanel(0, 0); });
    // The left body button uses this graphic too, which is why the first test counts two with body
    // family 0.
    EXPECT_EQ(countOf(245066), 1) << "only the previous-face button";
    EXPECT_EQ(countOf(245063), 1) << "only the next-face button";
    clearCharacterSlot(0);
}

} // namespace
