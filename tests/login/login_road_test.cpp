// The whole login road in this process, headless, by scripted input only:
// the client starts on the sample data, plays its logos and the title
// intro, takes an account and a password typed into the login form, lists
// the configured server, connects to the scripted game server through the
// server-list check and logs in, and reaches character select. Frames on
// the way are compared with golden pictures.
//
// The pictures are in tests/golden/images (golden_compare.h says how to
// rewrite them on purpose).
#include "client_main_start.h"
#include "golden_compare.h"
#include "listed_server.h"
#include "net_fixture.h"

#include "base/game_state.h"
#include "base/save_slots.h"
#include "core/command_line.h"
#include "core/desktop_colour.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "gfx/graphic_data.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_video.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

void checkGolden(const std::string& name)
{
    expectGolden("login_road_" + name + ".png", presentedFrame());
}

class LoginRoad : public ClientTest {
protected:
    void TearDown() override
    {
        server_.stop();
        unsetenv("TOVI_LIST_HOST");
        ClientTest::TearDown();
    }
    // Queues timed input from now on (the headless script's format).
    void script(const std::string& text) { ASSERT_EQ(platHeadlessLoadScriptText(text.c_str(), "road"), 1); }

    ClientScriptedServer server_;
};

TEST_F(LoginRoad, FromTheLogosToCharacterSelectByScriptedInput)
{
    ASSERT_NO_FATAL_FAILURE(startListedServer(server_, "on ClientLogin: send ClientLogin 0 \"\" 0\n"
                                                       "account 0 \"Hero\" 30000 12 12345 77 1 \"Knight\" 0\n"
                                                       "account 1\n"));
    ASSERT_TRUE(writeSampleData(4));

    // The start of WinMain, with the frames run here so that the test sees them.
    std::string commandLine = "updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port());
    ASSERT_NO_FATAL_FAILURE(startClientMain(commandLine, true));

    enum Stage { INTRO, FORM, TYPED, SERVERS, PICKED, CHARACTER_SELECT, DELETE_BOX, CANCELLED, CLOSING };
    Stage stage = INTRO;
    uint32_t stageTick = platTickCount();
    uint32_t start = platTickCount();
    int framesInStage = 0;
    while (runMainLoopPass()) {
        ++framesInStage;
        uint32_t now = platTickCount();
        if (now - start > 600000) {
            ADD_FAILURE() << "the road did not end, stage " << stage << ", state " << GameMode << "/" << ScreenStep;
            break;
        }
        if (stage == INTRO && GameMode == GAME_MODE_LOGIN && ScreenStep == 3) {
            // The form is up: click into the account field, type, Tab to
            // the password, type, and press OK.
            script("at 300 click 300 370\n"
                   "at 400 char 104\nat 420 char 101\nat 440 char 114\nat 460 char 111\n"
                   "at 600 key 9\n"
                   "at 700 char 115\nat 720 char 101\nat 740 char 99\nat 760 char 114\nat 780 char 101\n"
                   "at 800 char 116\n"
                   "at 1500 click 250 455\n");
            stage = FORM;
            stageTick = now;
        } else if (stage == FORM && now - stageTick >= 1400) {
            checkGolden("login_form");
            stage = TYPED;
        } else if (stage == TYPED && GameMode == GAME_MODE_SERVER_SELECT && ScreenStep == 1) {
            stage = SERVERS;
            framesInStage = 0;
        } else if (stage == SERVERS && framesInStage == 30) {
            checkGolden("server_select");
            script("at 100 click 150 120\n");
            stage = PICKED;
        } else if (stage == PICKED && GameMode == GAME_MODE_CHARACTER_SELECT) {
            stage = CHARACTER_SELECT;
            framesInStage = 0;
        } else if (stage == CHARACTER_SELECT && ScreenStep != 11) {
            framesInStage = 0;
        } else if (stage == CHARACTER_SELECT && framesInStage == 10) {
            // The used slot 0 and the free slot 1; then the delete button.
            checkGolden("character_select");
            script("at 100 click 170 325\n");
            stage = DELETE_BOX;
            framesInStage = 0;
        } else if (stage == DELETE_BOX && ScreenStep != 12) {
            framesInStage = 0;
        } else if (stage == DELETE_BOX && framesInStage == 20) {
            checkGolden("delete_confirm");
            script("at 100 click 352 292\n");
            stage = CANCELLED;
        } else if (stage == CANCELLED && ScreenStep == 11) {
            script("at 100 close\n");
            stage = CLOSING;
        }
    }
    shutdownGame();

    EXPECT_EQ(stage, CLOSING);
    EXPECT_EQ(GameMode, GAME_MODE_CHARACTER_SELECT);
    ReceivedCall call;
    ASSERT_TRUE(server_.waitForCall("ClientLogin", NET_WAIT_MS, &call));
    EXPECT_EQ(call.textArg(1), "hero");
    EXPECT_EQ(call.textArg(2), "secret");
    EXPECT_EQ(call.textArg(3), "hero");
    EXPECT_EQ(call.textArg(4), "1010100");
    EXPECT_TRUE(server_.waitForCall("CharList", NET_WAIT_MS));
    for (const ReceivedCall& c : server_.received())
        EXPECT_NE(c.name, "CharDelete") << "the delete was cancelled";
    // The account and password never reached a file.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(readWholeFile(entry.path().string()).find("secret"), std::string::npos) << entry.path();
        }
    }
}

} // namespace
