// The HUD from end to end, headless, against the scripted server: a player
// stands in front of the demo character; two clicks on the duel button
// 300 ms apart send one DU, a social toggle sends FS, a gesture sends AC,
// the map-name banner shows on entry and closes 2,000 ms after its request,
// and the play-time notice shows in the banner in its own code page. On a
// watchable map the watch button sends LB, the server's EN starts the
// watched battle, the watcher's window opens, a "U" text ends it and the
// field comes back with its watcher's transition. Golden pictures show the
// panels, the action bar, the banner, the map bar and the gesture menu.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "login_fixture.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "sample_data.h"
#include "ui/status_panels.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum { OTHER_ID = 1010 };

class HudRoad : public ClientRoad {
protected:
    // The cell in front of the own character.
    static void frontCell(int* x, int* y)
    {
        int d = PlayerRecord.direction & 7;
        *x = WalkState.playerX + DirDeltaX[d];
        *y = WalkState.playerY + DirDeltaY[d];
    }
    // A player character on the cell in front; with status mark B (0x4000)
    // it is in a battle that may be watched.
    void placePlayerInFront(bool fighting)
    {
        int x, y;
        frontCell(&x, &y);
        std::string c = "send C records(fields(1, b62(" + std::to_string(OTHER_ID) + "), " + std::to_string(x) +
                        ", " + std::to_string(y) + ", 0, 100052, 1, 0, big5\"對手\", \"||\", 0, 0, 0, \"\"))";
        if (fighting)
            c += "; send CA fields(b62(" + std::to_string(OTHER_ID) + "), " + std::to_string(x) + ", " +
                 std::to_string(y) + ", 42, 0, 1, 0)";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(c));
        uint16_t need = fighting ? 0x4000 : 0;
        ASSERT_TRUE(runUntil([x, y, need] {
            int slot = -1;
            return hasCharacterAt(x, y, CLASS_PLAYER) &&
                   (need == 0 || findCharacterAtWithFlags(x, y, CLASS_PLAYER, need, 0, &slot));
        }));
    }
    void clickAndSettle(int x, int y, int frames = 3)
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(frames);
    }
};

TEST_F(HudRoad, ButtonsSendTheirRequestsAndTheBannerShowsItsTwoSeconds)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    // The banner of the map entry is open with the map's name; it closes
    // 2,000 ms after its request.
    uint32_t request = MapBannerRequestTime;
    ASSERT_NE(request, 0u);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) != nullptr; }));
    expectGolden("hud_road_banner.png", presentedFrame());
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    uint32_t shown = platTickCount() - request;
    EXPECT_GE(shown, 2000u);
    EXPECT_LT(shown, 2100u);
    EXPECT_EQ(MapBannerRequestTime, 0u);

    // The field's HUD: the large panel with the server's countdown and
    // social flags, the action bar, the bottom and chat bars.
    EXPECT_NE(findOpenWindow(WINDOW_STATUS_PANEL_LARGE), nullptr);
    EXPECT_NE(findOpenWindow(WINDOW_ACTION_BAR), nullptr);
    EXPECT_EQ(PlayerRecord.socialFlags, 4) << "FS from the server";
    EXPECT_EQ(PlayerRecord.timeRunning, 1) << "BT from the server";
    runFrames(2);
    expectGolden("hud_road_large_panel.png", presentedFrame());

    // Two duel clicks 300 ms apart: one DU.
    ASSERT_NO_FATAL_FAILURE(placePlayerInFront(false));
    script("at 20 click 475 10\nat 320 click 475 10\n");
    ASSERT_TRUE(runUntilReceived("DU"));
    runFrames(40);
    std::vector<ReceivedCall> du = receivedNamed("DU");
    ASSERT_EQ(du.size(), 1u);
    EXPECT_EQ(du[0].ints, (std::vector<int32_t>{WalkState.playerX, WalkState.playerY}));

    // The duel toggle clears bit 0x04: FS 0.
    clickAndSettle(63 + 5, 3 + 5);
    ASSERT_TRUE(runUntilReceived("FS"));
    EXPECT_EQ(receivedNamed("FS")[0].ints, (std::vector<int32_t>{0}));

    // The gesture button opens the menu; its first button sends AC with the
    // sitting code.
    clickAndSettle(456 + 140 + 5, 3 + 5, 15);
    ASSERT_NE(findOpenWindow(WINDOW_GESTURE_MENU), nullptr);
    expectGolden("hud_road_gesture_menu.png", presentedFrame());
    clickAndSettle(575 + 5 + 5, 97 + 25 + 5);
    ASSERT_TRUE(runUntilReceived("AC"));
    EXPECT_EQ(receivedNamed("AC")[0].ints, (std::vector<int32_t>{WalkState.playerX, WalkState.playerY, 11}));

    // The map button opens the map bar with the map's name and the cell.
    clickAndSettle(456 + 161 + 5, 3 + 5, 15);
    ASSERT_NE(findOpenWindow(WINDOW_MAP_INFO_BAR), nullptr);
    runFrames(2);
    expectGolden("hud_road_map_bar.png", presentedFrame());

    // The play-time notice takes the banner, in its own code page.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send Expire 30"));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) != nullptr; }));
    const TextControlData* text = (const TextControlData*)findOpenWindow(WINDOW_MAP_NAME_BANNER)->controls[0].data;
    ASSERT_NE(text->text, nullptr);
    EXPECT_EQ(text->codePage, CP_949);
    EXPECT_EQ(utf8Of(text->text, text->codePage), "게임 플레이 시간이 30 분 남았습니다. ");

    // The small and the collapsed panel.
    clickAndSettle(180, 10, 5);
    ASSERT_NE(findOpenWindow(WINDOW_STATUS_PANEL_SMALL), nullptr);
    ASSERT_EQ(findOpenWindow(WINDOW_STATUS_PANEL_LARGE), nullptr);
    expectGolden("hud_road_small_panel.png", presentedFrame());
    clickAndSettle(185, 10, 5);
    ASSERT_NE(findOpenWindow(WINDOW_STATUS_PANEL_COLLAPSED), nullptr);
    ASSERT_EQ(findOpenWindow(WINDOW_STATUS_PANEL_SMALL), nullptr);
    expectGolden("hud_road_collapsed_panel.png", presentedFrame());
    EXPECT_EQ(StatusPanelSize, 2);

    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

// The demo field as a watchable map (33221).
std::string watchScript()
{
    std::string s = untimedDemoScript();
    size_t at = s.find("send CC 0 100 ");
    if (at != std::string::npos)
        s.replace(at, 14, "send CC 0 33221 ");
    return s;
}

TEST_F(HudRoad, WatchingABattleFromTheActionBar)
{
    std::string map = readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo.map");
    size_t id = map.find("id 0 100\n");
    ASSERT_NE(id, std::string::npos);
    map.replace(id, 9, "id 0 33221\n");
    ASSERT_TRUE(writeWholeFile(folder() + "/demo.map", map));
    ASSERT_TRUE(writeWholeFile(folder() + "/demo_cut.map",
                               readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo_cut.map")));
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(watchScript(), folder()));
    ASSERT_EQ(CurrentMap.id, 33221);
    ASSERT_NO_FATAL_FAILURE(placePlayerInFront(true));

    clickAndSettle(456 + 35 + 5, 3 + 5);
    ASSERT_TRUE(runUntilReceived("LB"));
    EXPECT_EQ(watchingBattle, 1);

    // The server starts the watched battle: the watcher stands on 20.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send EN 1 238610; send B \"P|14|0|FFFFFFFF|FFFFFFFF|0|FFFFFFFF\"; send B \"A|1|1\"; "
        "send B \"C|0|0|Hero|18894|1|64|64|32|32|5|0|0|A|Wolf|18894|1|64|64|32|32|1|0|0|\""));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE; })) << GameMode << "/" << ScreenStep;
    ASSERT_TRUE(runUntil([] { return findOpenWindow(BATTLE_WATCH_WINDOW) != nullptr; }));
    EXPECT_EQ(OwnBattlePosition, 20);
    EXPECT_NE(findOpenWindow(WINDOW_STATUS_PANEL_SMALL), nullptr) << "the battle keeps the small panel";
    EXPECT_EQ(findOpenWindow(WINDOW_ACTION_BAR), nullptr);
    EXPECT_EQ(watchingBattle, 1);

    // A "U" text ends the watched battle: EO 0, the field with the
    // watcher's transition, the flag cleared.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send B \"MU|\""));
    bool watcherTransition = false;
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD; },
                         [&watcherTransition] { watcherTransition |= FieldModeState.transitionType == 15; }));
    ASSERT_TRUE(runUntil(playing, [&watcherTransition] {
        watcherTransition |= FieldModeState.transitionType == 15;
    }));
    ASSERT_TRUE(runUntilReceived("EO"));
    EXPECT_EQ(receivedNamed("EO")[0].ints, (std::vector<int32_t>{0}));
    EXPECT_TRUE(watcherTransition);
    EXPECT_EQ(watchingBattle, 0);
    EXPECT_NE(findOpenWindow(WINDOW_ACTION_BAR), nullptr) << "the field's set again";

    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
