// The character screens end to end in this process, headless, by scripted
// input: from the title through login and server select to character
// select, a character created on both creation pages, the refreshed list,
// the new character entered into the game and logged out again through the
// logout command, back at server select. A second run has the server end
// the game on its own while the character is in the field. Every line the
// server received is checked, and frames on the way are compared with
// golden pictures (tests/golden/images; golden_compare.h says how to
// rewrite them on purpose).
#include "client_road.h"
#include "drawn_middle.h"
#include "golden_compare.h"
#include "listed_server.h"

#include "base/game_state.h"
#include "base/save_slots.h"
#include "core/command_line.h"
#include "core/desktop_colour.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "gfx/graphic_data.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "login/character_create.h"
#include "login/login_boxes.h"
#include "model/character_slots.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "scripted_server.h"
#include "temp_folder.h"
#include "ui/logout_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class CharacterRoad : public ClientRoad {
protected:
    void checkGolden(const std::string& name) { expectGolden("character_road_" + name + ".png", presentedFrame()); }

    // The server and the client up to the start of the main loop.
    // value19 0 makes the demo character a family leader.
    void startClient(const std::string& extraWords = "", int value19 = 1)
    {
        ASSERT_NO_FATAL_FAILURE(startListedServer(server_, "on ClientLogin: send ClientLogin 0 \"\" 0\n"
                                                           "account 0 \"Hero\" 30000 12 12345 77 " +
                                                               std::to_string(value19) +
                                                               " \"Knight\" 0\n"
                                                               "account 1\n"
                                                               "on CharLogin: send CharLogin \"successful\" \"\"\n"
                                                               "on CharLogout: send CharLogout \"successful\" \"\"\n"));
        setenv("TOVI_WEB_SITE", "http://127.0.0.1/news", 1);
        ASSERT_TRUE(writeSampleData(4));
        std::string commandLine = "updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port()) + extraWords;
        ASSERT_NO_FATAL_FAILURE(startClientMain(commandLine));
    }
    // Login form with the demo account, the first server: character select.
    void logInToCharacterSelect() { ClientRoad::logInToCharacterSelect("hero", "secret"); }
    // In the field with the character of the slot (its enter button).
    void enterSlot(int slot)
    {
        pressEnter(slot);
        ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_FIELD; })) << GameMode << "/" << ScreenStep;
        runFrames(5);
    }
    std::vector<std::string> receivedNames() const
    {
        std::vector<std::string> names;
        for (const ReceivedCall& c : server_.received())
            names.push_back(c.name);
        return names;
    }

};

TEST_F(CharacterRoad, CreateEnterAndLogOutByScriptedInput)
{
    startClient();
    logInToCharacterSelect();

    // Create in the free slot: face 3 in face set 1, colour 1, then OK.
    script("at 100 click 448 325\n");
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_CHARACTER_CREATE && ScreenStep == 3; }));
    script("at 100 click 157 107\nat 200 click 563 272\n");
    runFrames(40);
    checkGolden("look_page");
    script("at 100 click 260 404\n");
    ASSERT_TRUE(runUntil([] { return ScreenStep == 12; }));

    // The name, then 15 points on stats 1 and 3 and 10 on element 2, each
    // press held for a few frames.
    std::string presses = "at 100 char 78\nat 120 char 101\nat 140 char 111\n";
    int t = 300;
    auto press = [&](int x, int y, int count) {
        for (int i = 0; i < count; ++i, t += 100)
            presses += "at " + std::to_string(t) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                       "at " + std::to_string(t + 50) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    press(522, 199 + 4, 15);
    press(522, 199 + 28 + 4, 15);
    press(522, 307 + 14 + 4, 10);
    script(presses);
    ASSERT_TRUE(runUntil([] { return CharacterCreate.elements[1] == 10; }));
    runFrames(10);
    checkGolden("detail_page");
    script("at 100 click 454 376\n");
    ASSERT_TRUE(runUntil([] { return CharacterCreate.pageState == CREATE_PAGE_CONFIRMING; }));
    runFrames(20);
    script("at 100 click 280 259\n");
    ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_CHARACTER_SELECT && ScreenStep == 11; }))
        << GameMode << "/" << ScreenStep;
    runFrames(10);
    checkGolden("created");
    EXPECT_EQ(std::string(CharacterSlot[1].name), "Neo");

    // Enter the new character, and leave through the logout command.
    enterSlot(1);
    startLogoutCommand();
    ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_SERVER_SELECT; })) << GameMode << "/" << ScreenStep;
    EXPECT_FALSE(Connection.connected);
    runFrames(5);
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();

    const std::vector<std::string> expected = {"ClientLogin", "CharList", "CreateNewChar", "CharList", "CharLogin",
                                               "PRS",         "PRO",      "CharLogout"};
    EXPECT_EQ(receivedNames(), expected);
    std::vector<ReceivedCall> calls = server_.received();
    ASSERT_EQ(calls.size(), expected.size());
    const ReceivedCall& create = calls[2];
    EXPECT_EQ(create.intArg(1), 1);
    EXPECT_EQ(create.textArg(2), "Neo");
    EXPECT_EQ(create.intArg(3), 106000 + 77 + 6) << "face 3, colour 1, the lower preview";
    EXPECT_EQ(create.intArg(4), 241700 + 25) << "face 3, colour 1 in face set 1";
    const int values[] = {15, 0, 15, 0, 0, 0, 10, 0, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(create.intArg(5 + i), values[i]) << i;
    ReceivedCall login = calls[4];
    EXPECT_NE(login.intArg(1), 77) << "the new character's number, not the demo's";
    EXPECT_EQ(login.intArg(3), 241725) << "the new face";
}

TEST_F(CharacterRoad, TheServerEndsTheGameInTheField)
{
    startClient("", 0);
    logInToCharacterSelect();
    // A family leader cannot be deleted: its box, and back to the slots.
    script("at 100 click 170 325\n");
    ASSERT_TRUE(runUntil([] { return ScreenStep == 21; }));
    runFrames(20);
    checkGolden("leader_box");
    script("at 100 click 295 292\n");
    ASSERT_TRUE(runUntil([] { return ScreenStep == 11; }));
    enterSlot(0);
    // In step with the server: a busy machine's slow server thread must not
    // let the fake clock run to a keepalive echo before the logout.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send CharLogout \"successful\" \"\""));
    ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_LOGOUT && ScreenStep == 201; }));
    runFrames(20);
    checkGolden("maintenance");
    EXPECT_TRUE(Connection.connected) << "closed after OK";
    // The middle of the three-line box's OK picture.
    int okX = 0, okY = 0;
    messageBoxOkDrawnMiddle(&okX, &okY);
    script("at 100 click " + std::to_string(okX) + " " + std::to_string(okY) + "\n");
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_SERVER_SELECT; })) << GameMode << "/" << ScreenStep;
    EXPECT_FALSE(Connection.connected);
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
    const std::vector<std::string> expected = {"ClientLogin", "CharList", "CharLogin", "PRS", "PRO"};
    EXPECT_EQ(receivedNames(), expected) << "the client sends no CharLogout";
}

TEST_F(CharacterRoad, TheLookPageMarksTheFaceTwiceOnThe3DPath)
{
    startClient(" 3Ddevice:2");
    ASSERT_TRUE(isDirect3DPath());
    logInToCharacterSelect();
    script("at 100 click 448 325\n");
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_CHARACTER_CREATE && ScreenStep == 3; }));
    runFrames(40);
    int marks = 0;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        int index = 0;
        getGraphicIndex(245043, &index);
        marks += DisplayQueue.entries[i].graphic == index && DisplayQueue.entries[i].params.colour == 0x3FFFFFFF;
    }
    EXPECT_EQ(marks, 1) << "the second selection mark in its colour";
    checkGolden("look_page_3d");
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
