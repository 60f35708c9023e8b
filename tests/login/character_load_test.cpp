// Character load and logout against the scripted server: the load's three
// outcomes, the logout command, the suspended handlers, the settings saved
// before CharLogout leaves, the logout's outcomes with the socket, and the
// logout the server pushes with its maintenance message.
#include "character_screen_fixture.h"

#include "base/frame_pacing.h"
#include "base/save_slots.h"
#include "base/stand_in_calls.h"
#include "login/character_load.h"
#include "login/login_requests.h"
#include "model/game_model.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "sample_sound.h"
#include "ui/logout_command.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// Takes the game from character select into the field and out again, with the scripted server's
// rules deciding how each load or logout ends. A test logs in with its rules, calls enter or
// enterField, then runs frames through waitFor until GameMode or a message shows the result. Both
// helpers click slot 0, so character select must already be showing.
class CharacterLoad : public CharacterScreenTest {
protected:
    void TearDown() override
    {
        // The environment belongs to the whole process, so an address left set here would reach
        // the tests that run afterwards.
        unsetenv("TOVI_WEB_SITE");
        CharacterScreenTest::TearDown();
    }
    // From character select into the game with slot 0.
    void enter()
    {
        clickAt(10 + 82 + 4, 321 + 4);
        gameFrame();
        ASSERT_EQ(GameMode, GAME_MODE_ENTER_GAME);
    }
    // Needs a CharLogin rule that answers "successful"; with another answer the field is not
    // reached and the wait fails, printing mode and step.
    void enterField()
    {
        enter();
        ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_FIELD; })) << GameMode << "/" << ScreenStep;
    }
    // Frames until the logout's transition has ended (step 1 or later).
    void runTransition()
    {
        // Leaving logout mode also ends the wait, so a logout that finishes between two checks is
        // not waited for in vain.
        ASSERT_TRUE(waitFor([] { return GameMode != GAME_MODE_LOGOUT || ScreenStep >= 1; }));
    }
    static int saveFiles()
    {
        int n = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator("."))
            n += e.path().filename() == "save.dat" ? 1 : 0;
        return n;
    }
    static void removeSaveFiles()
    {
        // The paths are gathered first and removed afterwards, because deleting files during the
        // walk leaves it unspecified whether the iterator still sees them.
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator("."))
            if (e.path().filename() == "save.dat")
                found.push_back(e.path());
        for (const auto& p : found)
            std::filesystem::remove(p);
    }
};

struct LoadOutcome {
    const char* name;
    const char* rule;      // the CharLogin rule, empty: no answer
    bool timeOut;
    const char* message;   // UTF-8, null: the field
};

// The TimedOut rule only waits and sends nothing back, so the load can end only through the clock.
// The names become test name suffixes and must stay unique, with letters, digits and underscores
// only.
const LoadOutcome LoadOutcomes[] = {
    {"Accepted", "on CharLogin: send CharLogin \"successful\" \"\"\n", false, nullptr},
    {"Refused", "on CharLogin: send CharLogin \"failed\" \"\"\n", false, "地圖讀取失敗，請重新登錄。  "},
    {"TimedOut", "on CharLogin: wait 1\n", true, "角色資料讀取超時，請重新登錄。"},
};

class CharacterLoadOutcome : public CharacterLoad, public ::testing::WithParamInterface<LoadOutcome> {};

TEST_P(CharacterLoadOutcome, LeadsToTheFieldOrBackToServerSelectWithTheSocketOpen)
{
    const LoadOutcome& o = GetParam();
    logIn(std::string(DemoAccount) + o.rule);
    resetStandInCalls();
    // Values other than the expected -1 and 0 are planted here, so the checks below prove that
    // entering the game reset them.
    GuildInfo.familyId = 5;
    GuildTitle[3].permissions = 7;
    enter();
    ASSERT_TRUE(waitFor([&] { return callsNamed("CharLogin") > 0; }));
    ReceivedCall call;
    // The client's count shows only that the call was made; the arguments can be read once the
    // server has received it too.
    ASSERT_TRUE(server_.waitForCall("CharLogin", NET_WAIT_MS, &call));
    EXPECT_EQ(call.intArg(1), 77) << "the character's number";
    EXPECT_EQ(GuildInfo.familyId, -1) << "the family data of the last character is forgotten";
    EXPECT_EQ(GuildTitle[3].permissions, 0);
    // After one more frame the clock jumps by 600001 in one go, so the timeout comes without a
    // real wait.
    if (o.timeOut) {
        gameFrame();
        platHeadlessAdvanceClock(600001);
    }
    if (o.message == nullptr) {
        ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_FIELD; }));
        ASSERT_TRUE(waitFor([&] { return callsNamed("PRO") > 0; }));
        // PRO has been seen by now, so a count of one here means that PRS was already called.
        EXPECT_EQ(callsNamed("PRS"), 1) << "the stored profile before PRO";
        return;
    }
    ASSERT_TRUE(waitFor([&] { return hasText(o.message); }));
    EXPECT_EQ(GameMode, GAME_MODE_LOAD_CHARACTER);
    EXPECT_EQ(callsNamed("PRS") + callsNamed("PRO"), 0);
    clickMessageOk();
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT);
    EXPECT_TRUE(Connection.connected) << "the connection stays open until the next connect";
}

// Each table row becomes its own test, with a name ending in "/Refused", for example.
INSTANTIATE_TEST_SUITE_P(Results, CharacterLoadOutcome, ::testing::ValuesIn(LoadOutcomes),
                         [](const ::testing::TestParamInfo<LoadOutcome>& i) { return std::string(i.param.name); });

TEST_F(CharacterLoad, TheLogoutCommandSavesBeforeCharLogoutLeaves)
{
    ASSERT_TRUE(startSampleSound());
    makeSaveFolders();
    initSaveSlots();
    logIn(std::string(DemoAccount) + "on CharLogin: send CharLogin \"successful\" \"\"\n"
                                     "on CharLogout: send CharLogout \"successful\" \"\"\n");
    enterField();
    passSoundFrames(5);
    // Cleared so that the 1 expected after the first logout frame can only come from the logout.
    receiveSuspended = 0;
    // Entering the field may have left files behind; with none remaining, the count of 1 below is
    // the logout's own save.
    removeSaveFiles();
    startLogoutCommand();
    EXPECT_EQ(effectStarts(60), 1);
    EXPECT_EQ(GameMode, GAME_MODE_FIELD) << "the change waits for the next frame";
    gameFrame();
    EXPECT_EQ(GameMode, GAME_MODE_LOGOUT);
    EXPECT_EQ(receiveSuspended, 1) << "from the first logout frame";
    EXPECT_EQ(FrameDrawMode, FRAME_DRAW_KEEP) << "the transition starts from the last picture";
    runTransition();
    // The test has to stop exactly at step 2, where the save is done and CharLogout has not yet
    // been called.
    ASSERT_EQ(ScreenStep, 2);
    EXPECT_EQ(saveFiles(), 1) << "the settings are saved when the transition ends";
    EXPECT_EQ(callsNamed("CharLogout"), 0) << "before the request goes out";
    EXPECT_EQ(FrameDrawMode, FRAME_DRAW_CLEAR);
    ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_SERVER_SELECT; }));
    EXPECT_EQ(callsNamed("CharLogout"), 1);
    EXPECT_FALSE(Connection.connected);
}

struct LogoutOutcome {
    const char* name;
    const char* rule;
    bool timeOut;
    const char* message;
};

// A null message means the logout reaches server select without a box to confirm.
const LogoutOutcome LogoutOutcomes[] = {
    {"Done", "on CharLogout: send CharLogout \"successful\" \"\"\n", false, nullptr},
    {"Refused", "on CharLogout: send CharLogout \"failed\" \"\"\n", false, "登出處理失敗。"},
    {"TimedOut", "on CharLogout: wait 1\n", true, "登出處理超時。"},
};

class CharacterLogoutOutcome : public CharacterLoad, public ::testing::WithParamInterface<LogoutOutcome> {};

TEST_P(CharacterLogoutOutcome, ClosesTheSocketAndEndsAtServerSelect)
{
    const LogoutOutcome& o = GetParam();
    logIn(std::string(DemoAccount) + "on CharLogin: send CharLogin \"successful\" \"\"\n" + o.rule);
    enterField();
    startLogoutCommand();
    // The request must be out before the clock jumps, so that it is the wait for its answer that
    // runs out.
    ASSERT_TRUE(waitFor([&] { return callsNamed("CharLogout") > 0; }));
    if (o.timeOut) {
        gameFrame();
        platHeadlessAdvanceClock(600001);
    }
    if (o.message == nullptr) {
        ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_SERVER_SELECT; }));
    } else {
        ASSERT_TRUE(waitFor([&] { return hasText(o.message); }));
        EXPECT_EQ(GameMode, GAME_MODE_LOGOUT);
        EXPECT_FALSE(Connection.connected) << "closed before the message";
        clickMessageOk();
        EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT);
    }
    EXPECT_FALSE(Connection.connected);
    // Checked for each outcome: a refusal or a timeout does not make the client send the request
    // again.
    EXPECT_EQ(callsNamed("CharLogout"), 1);
}

INSTANTIATE_TEST_SUITE_P(Results, CharacterLogoutOutcome, ::testing::ValuesIn(LogoutOutcomes),
                         [](const ::testing::TestParamInfo<LogoutOutcome>& i) { return std::string(i.param.name); });

TEST_F(CharacterLoad, APushedLogoutSendsNothingAndTheNextOneSendsAgain)
{
    setenv("TOVI_WEB_SITE", "http://example.test/news", 1);
    logIn(std::string(DemoAccount) + "on CharLogin: send CharLogin \"successful\" \"\"\n"
                                     "on CharLogout: send CharLogout \"successful\" \"\"\n");
    enterField();
    std::string error;
    // The same line answers a logout request in the other tests; here the client has asked for
    // nothing, so it counts as the server ending the game.
    ASSERT_TRUE(server_.push("send CharLogout \"successful\" \"\"", &error)) << error;
    ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_LOGOUT; }));
    ASSERT_TRUE(waitFor([] { return hasText("服務器緊急維護，您已被GM中止遊戲，請關注網站公告。 "); }));
    EXPECT_TRUE(hasText("玳嵐星淵最新動態請關注官方網站。  "));
    bool gbkLine = false;
    for (const QueuedText& t : queuedTexts())
        gbkLine = gbkLine || t.text == "网址：http://example.test/news";
    EXPECT_TRUE(gbkLine) << "the address line in GBK";
    EXPECT_TRUE(Connection.connected) << "closed only after OK";
    clickMessageOk();
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT);
    EXPECT_FALSE(Connection.connected);
    EXPECT_EQ(callsNamed("CharLogout"), 0) << "the server ended the game itself";

    // Back in, and the player's own logout sends CharLogout again.
    clickAt(150, 118);
    ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_CHARACTER_SELECT && ScreenStep == 11; }));
    enterField();
    startLogoutCommand();
    ASSERT_TRUE(waitFor([] { return GameMode == GAME_MODE_SERVER_SELECT; }));
    // The count was 0 after the pushed logout, so this one call shows that the push does not
    // silence later logouts.
    EXPECT_EQ(callsNamed("CharLogout"), 1);
}

TEST(MaintenanceMessage, TheAddressIsCutToFitTheBox)
{
    struct Case {
        std::string address;
        bool whole;
    };
    // The addresses are 20, 300 and 250 bytes long. The last has 150 single bytes and then 50
    // two-byte characters, so a cut at an odd distance past byte 150 would split one.
    const Case cases[] = {
        {"http://example.test/", true},
        {std::string(300, 'a'), false},
        {std::string(150, 'a') + std::string(100, '\xA4'), false},   // double-byte to the end
    };
    for (const Case& c : cases) {
        setenv("TOVI_WEB_SITE", c.address.c_str(), 1);
        char message[LOGOUT_MESSAGE_SIZE];
        formatMaintenanceMessage(message, sizeof message);
        std::string m = message;
        EXPECT_LE(m.size(), 255u);
        // Two line breaks make three lines, which lets the search for the last break find the
        // address line.
        EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 2);
        std::string last = m.substr(m.rfind('\n') + 1);
        // Fatal on a mismatch, because the next line cuts off the label by its length.
        ASSERT_EQ(last.compare(0, strlen(GBK("网址：")), GBK("网址：")), 0);
        std::string shown = last.substr(strlen(GBK("网址：")));
        EXPECT_EQ(shown == c.address, c.whole);
        EXPECT_EQ(c.address.compare(0, shown.size(), shown), 0) << "a prefix of the address";
        // Both bytes of the test's two-byte character are 0x80 or above, so whole characters add
        // up to an even count. A cut after 201 bytes would leave 51 and fail.
        size_t high = 0;
        for (char ch : shown)
            high += (unsigned char)ch >= 0x80 ? 1 : 0;
        EXPECT_EQ(high % 2, 0u) << "no half character";
    }
    // This test has no fixture to clear the variable for it.
    unsetenv("TOVI_WEB_SITE");
}

} // namespace
