// From the title into the field, headless, by scripted input against the
// scripted server running the demo script: login, server select, the demo
// character entered; the server's entry lines bring the map header, the
// region check (answered with M), the own character and others; the field
// fades in and plays, and its frame is compared with a golden picture. A
// pushed map header then changes the scene into the cut map (golden
// picture), and a pushed battle start hands over to the battle.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "listed_server.h"

#include "base/game_state.h"
#include "battle/battle_request.h"
#include "core/main_loop.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "scripted_server.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class FieldRoad : public ClientRoad {};

TEST_F(FieldRoad, FromTheTitleIntoTheFieldAcrossASceneChangeIntoABattle)
{
    server_.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    ASSERT_NO_FATAL_FAILURE(startListedServer(server_, untimedDemoScript()));
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_NO_FATAL_FAILURE(startClientMain("updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port())));

    // Login form, account, password, OK; the first server; the demo
    // character's enter button.
    ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));
    pressEnter(0);
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD; })) << GameMode << "/" << ScreenStep;

    // The field waits for the region and the own character, then fades in.
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep << " flags " << (int)mapArrivalFlags;
    std::vector<ReceivedCall> m = receivedNamed("M");
    ASSERT_EQ(m.size(), 1u) << "the region check was stale once";
    EXPECT_EQ(m[0].ints, (std::vector<int32_t>{0, 100, 0, 0, 40, 30}));
    EXPECT_EQ(CurrentMap.id, 100);
    EXPECT_EQ(WalkState.playerX, 20);
    EXPECT_EQ(WalkState.playerY, 15);
    EXPECT_NE(ownCharacterAction, nullptr);
    runFrames(20);
    EXPECT_TRUE(playing());
    expectGolden("field_road_demo.png", presentedFrame());

    // The server moves the character into the cut map: the scene changes.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send CC 0 101 12 12 6 6 1 1 1 0 500; send MN fields(\"Stones\", \"\"); "
                             "mapcheck 0 0 12 12 101; send C records(fields(1, b62(1000), 6, 6, 4, 100002, 1, 0, "
                             "\"Hero\", \"||\", 0, 0, 0, \"\"), fields(1, b62(1003), 8, 5, 2, 100027, 3, 0, "
                             "\"Guard\", \"||\", 0, 0, 0, \"\"))"));
    // The scene change plays on while the cut map's cells are still asked
    // for (M) and answered: the picture waits, in step with the server,
    // until they have arrived, then for the frames the map and its
    // characters take to settle.
    ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_FIELD && ScreenStep >= FIELD_STEP_SCENE_START; }));
    ASSERT_TRUE(runUntilInStep([] { return playing() && waitingForMap == 0; }))
        << GameMode << "/" << ScreenStep << " waiting for the map " << waitingForMap;
    EXPECT_EQ(CurrentMap.id, 101);
    EXPECT_EQ(CurrentMap.mode, 1);
    EXPECT_EQ(WalkState.playerX, 6);
    EXPECT_STREQ(MapName, "Stones");
    runFrames(20);
    expectGolden("field_road_cut.png", presentedFrame());

    // A battle starts: the field hands over to game state 10.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send EN 1 0"));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE; })) << GameMode << "/" << ScreenStep;
    EXPECT_EQ(BattleRequest.encounterType, 1);
    EXPECT_EQ(fieldSuspended, 1);
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

// Server values that once crashed or overflowed, through the real receive
// path into field frames: a CP with LP -67108864 of a maximum of -1 (its
// bar divided INT_MIN by -1), a PP with the same for a character in view,
// and cells of 40000000 in XYD, C and CA (times 64 in int). The field goes
// on playing: no bar for a maximum below 1, the cells refused with one
// system-log line each.
TEST_F(FieldRoad, ServerValuesThatOverflowedRunThroughTheReceivePathIntoFieldFrames)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    LifeBarSwitch = 1;
    ASSERT_EQ(WalkState.playerX, 20);
    ASSERT_NO_FATAL_FAILURE(
        pushAndWaitSent("send CP fields(mask(1, 2), -67108864, -1); "
                        "send PP fields(b62(1001), -67108864, -1, 67108864, 1); "
                        "send XYD 40000000 3 0; "
                        "send C records(fields(1, b62(1005), 40000000, 3, 4, 100027, 3, 0, \"Far\", \"||\", 0, 0, 0, \"\")); "
                        "send CA fields(b62(1001), 40000000, 14, 1, 2, 100, 0)"));
    runFrames(10);
    EXPECT_TRUE(playing());
    EXPECT_EQ(PlayerRecord.lp, -67108864);
    EXPECT_EQ(PlayerRecord.lpMax, -1);
    EXPECT_EQ(WalkState.playerX, 20) << "XYD's cell refused";
    EXPECT_EQ(WalkState.playerY, 15);
    EXPECT_EQ(findFieldCharacter(1005), -1) << "C's record refused";
    std::string log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("XYD: cell 40000000,3 off the map of 40 x 30, refused"), std::string::npos) << log;
    EXPECT_NE(log.find("C: cell 40000000,3 off the map of 40 x 30, refused"), std::string::npos) << log;
    EXPECT_NE(log.find("CA: cell 40000000,14 off the map of 40 x 30, refused"), std::string::npos) << log;
    // A click walks the character as before.
    script("at 20 click 384 240\n");
    ASSERT_TRUE(runUntilReceived("W"));
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
