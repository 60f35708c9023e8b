// The map cache and the path planner in the running client: started headless
// on the sample data with a map folder on its command line, connected to the
// scripted server of the demo script, which knows the demo map. Between
// passes of the real main loop the test does what the map header (CC) will
// do; the server's region checks (MC) and cells (M) go through the client's
// handlers. A second run enters the sample's cut map with its .cut file gone.
#include "demo_script.h"
#include "net_fixture.h"
#include "sample_data.h"

#include "base/main_window_state.h"
#include "base/options.h"
#include "core/command_line.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "datagen/dg_map.h"
#include "datagen/dg_sample_set.h"
#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/pass_grid.h"
#include "field/path_planner.h"
#include "login/login_requests.h"
#include "net/connection.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

class MapRun : public NetTest {
protected:
    // The client up to the start of its main loop, with the command line's
    // words after "updated windowmode".
    void startClient(const std::string& words)
    {
        std::string commandLine = "updated windowmode " + words;
        snprintf(ClientCommandLine, COMMAND_LINE_SIZE, "%s", commandLine.c_str());
        parseCommandLine();
        ASSERT_TRUE(writeSampleData(4));
        createMainWindow();
        ASSERT_TRUE(MainWindow);
        ASSERT_EQ(initGame(), 1);
    }
    // Passes of the main loop, each followed by step, until done holds; false
    // when the loop ended or the servers took too long.
    bool passUntil(const std::function<bool()>& done, const std::function<void()>& step = nullptr)
    {
        bool ended = false;
        bool held = runFramesUntil(
            [&] {
                if (!ended && !runMainLoopPass())
                    ended = true;
                if (!ended && step)
                    step();
            },
            [&] { return ended || done(); });
        return held && !ended;
    }
    // What the map header does with the cache and the map: the test hook
    // standing in for CC until its handler exists.
    static void enterMap(const DgMap& map, int mode, int cutId, int cellX, int cellY)
    {
        openMapCache(0, map.kind, map.id, map.width, map.height, map.ident0, map.ident1);
        setMapHeader(map.kind, map.id, map.width, map.height, map.ident0, map.ident1, mode, cutId);
        WalkState.playerX = cellX;
        WalkState.playerY = cellY;
        updateViewport();
    }
};

TEST_F(MapRun, TheDemoMapIsCachedCheckedAndWalkedAcrossItsWalls)
{
    server.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    startServer(untimedDemoScript());
    startClient("mapfolder:cache IP:0:127.0.0.1:" + std::to_string(server.port()));
    ASSERT_STREQ(MapFolder, "cache");
    DgMap map = dgParseMap(readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo.map"));
    ASSERT_EQ(map.width, 40);

    chosenServerIndex = 0;
    ASSERT_EQ(startNetwork(), 1);
    resetConnectStep();
    int connected = 0;
    ASSERT_TRUE(passUntil([&] { return connected != 0; }, [&] { connected = connectStep(); }));
    ASSERT_EQ(connected, 1);

    // The map header: an empty cache file of the map's size in the folder
    // the command line named.
    bool entered = false;
    ASSERT_TRUE(passUntil([&] { return entered; }, [&] {
        enterMap(map, 0, 0, 20, 15);
        entered = true;
    }));
    ASSERT_EQ(platFileSize("cache/0/100.dat"), 20 + 6 * 40 * 30);
    EXPECT_FALSE(platFileExists("map/0/100.dat"));

    // Nothing received yet: the server's region check is stale and the
    // client asks for the region once; the answer lands in the file.
    std::string error;
    ASSERT_TRUE(server.push("mapcheck 0 0 40 30", &error)) << error;
    static uint16_t g[MAP_RECT_CELLS], o[MAP_RECT_CELLS], a[MAP_RECT_CELLS];
    ASSERT_TRUE(passUntil([&] { return loadMapRect(0, 100, 0, 0, 40, 30, g, o, a) == 0 && a[0] != 0; }));
    std::vector<ReceivedCall> m = receivedNamed("M");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].ints, (std::vector<int32_t>{0, 100, 0, 0, 40, 30}));
    for (int i = 0; i < 40 * 30; i++) {
        ASSERT_EQ(g[i], map.ground[(size_t)i]) << "cell " << i;
        ASSERT_EQ(o[i], map.objects[(size_t)i]) << "cell " << i;
        ASSERT_EQ(a[i], map.attrs[(size_t)i] | MAP_ATTR_RECEIVED) << "cell " << i;
    }
    // A region read back at its own stride.
    ASSERT_EQ(loadMapRect(0, 100, 16, 11, 19, 13, g, o, a), 0);
    EXPECT_EQ(o[3 * 1 + 0], 3001) << "the house at (16, 12)";
    EXPECT_EQ(o[0], 0);

    // The same region and a part of it now check current: no more M.
    for (const char* region : {"0 0 40 30", "7 2 34 29"}) {
        mapArrivalFlags = MAP_ARRIVAL_REGION;
        ASSERT_TRUE(server.push(std::string("mapcheck ") + region, &error)) << error;
        ASSERT_TRUE(passUntil([] { return (mapArrivalFlags & MAP_ARRIVAL_REGION) == 0; })) << region;
    }
    EXPECT_EQ(receivedNamed("M").size(), 1u);

    // The view around the player loads from the cache; its pass grid comes
    // from the sample graphics' hit kinds and footprints. The fence at
    // (22, 16) covers three cells east; the straight line from (21, 18) to
    // (25, 14) crosses it at (23, 16), so the plan goes around its east end.
    ASSERT_EQ(reloadViewport(), 0);
    for (int x = 22; x <= 24; x++)
        EXPECT_EQ(isViewportCellBlocked(x, 16), 1) << x;
    EXPECT_EQ(isViewportCellBlocked(25, 16), 0);
    EXPECT_EQ(isViewportCellBlocked(21, 17), 0) << "flowers do not block";
    EXPECT_EQ(isViewportCellBlocked(20, 15), 0) << "the tile 20000";
    EXPECT_EQ(isViewportCellBlocked(10, 19), 1) << "the pond";
    WalkState.playerX = 21;
    WalkState.playerY = 18;
    WalkState.walkTargetX = 25;
    WalkState.walkTargetY = 14;
    planPath();
    ASSERT_GT(WalkPlan.count, 0);
    EXPECT_EQ(WalkPlan.facing, -1) << "the target is reached";
    int x = WalkState.playerX, y = WalkState.playerY;
    for (int i = 0; i < WalkPlan.count; i++) {
        const WalkStep& s = WalkPlan.steps[i];
        EXPECT_EQ(s.x, x + DirDeltaX[s.direction]) << "step " << i;
        EXPECT_EQ(s.y, y + DirDeltaY[s.direction]) << "step " << i;
        EXPECT_EQ(isViewportCellBlocked(s.x, s.y), 0) << "step " << i << " enters a wall";
        x = s.x;
        y = s.y;
    }
    EXPECT_EQ(x, 25);
    EXPECT_EQ(y, 14);
    EXPECT_EQ(receivedNamed("M").size(), 1u);
    shutdownGame();
}

TEST_F(MapRun, ACutMapWithoutItsCutFileShowsItsBoxesAndClosesTheClient)
{
    startClient("mapfolder:cache");
    std::string cutFile = "Bin/ORB2/cutdat/" + std::to_string(DG_MAP_CUT_ID) + ".cut";
    ASSERT_TRUE(platFileExists(cutFile.c_str()));
    ASSERT_EQ(remove(cutFile.c_str()), 0);
    DgMap map = dgParseMap(readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo_cut.map"));

    platHeadlessQueueBoxAnswer(PLAT_IDOK);
    platHeadlessQueueBoxAnswer(PLAT_IDOK);
    bool entered = false;
    int passesAfter = 0;
    ASSERT_FALSE(passUntil([] { return false; }, [&] {
        if (entered) {
            ASSERT_LT(++passesAfter, 1000) << "the client did not close";
            return;
        }
        enterMap(map, 1, DG_MAP_CUT_ID, 6, 6);
        entered = true;
    })) << "the main loop ends";
    ASSERT_TRUE(entered);

    ASSERT_EQ(platHeadlessBoxCount(), 2);
    EXPECT_STREQ(platHeadlessBox(0)->caption, "确认");
    EXPECT_STREQ(platHeadlessBox(0)->text, "cut 맵 파일의 오픈에 실패했습니다. ");
    EXPECT_STREQ(platHeadlessBox(1)->caption, "玳嵐星淵");
    EXPECT_STREQ(platHeadlessBox(1)->text, "訪問玳嵐網站？");
    ASSERT_EQ(platHeadlessUrlCount(), 1);
    EXPECT_STREQ(platHeadlessUrl(0), platWebSiteUrl());
    EXPECT_EQ(CurrentMap.mode, 1);
    EXPECT_EQ(CutAutoColors[0], 40) << "the .aut file is read all the same";
    EXPECT_EQ(CutAutoColors[1], 120);
    EXPECT_EQ(platFileSize("cache/0/101.dat"), 20 + 6 * 12 * 12);
    shutdownGame();
}

}   // namespace
