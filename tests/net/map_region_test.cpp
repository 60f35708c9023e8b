// The client's answer to a region check: a stale region is asked for again
// with exactly one M carrying the check's own values; a current one sends
// nothing. Also the end-to-end map road of a headless client: cache file
// under the map folder, rectangles stored and read back, a path planned
// across the map's walls.
#include "base/options.h"
#include "datagen/dg_map.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net_fixture.h"
#include "plat_core.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char* const kWalledMap =
    "size 12 8\n"
    "id 0 31\n"
    "ident 5 6\n"
    "legend ground . 4\n"
    "legend ground # 5\n"
    "ground\n"
    "............\n"
    "............\n"
    ".....#......\n"
    ".....#......\n"
    ".....#......\n"
    ".....#......\n"
    "............\n"
    "............\n";

class MapRegion : public NetTest {};

TEST_F(MapRegion, AStaleRegionIsAskedForOnceAndACurrentOneNotAtAll)
{
    startLoggedIn("");
    strcpy(MapFolder, "maps");
    DgMap map = dgParseMap(kWalledMap);
    ASSERT_EQ(openMapCache(0, 0, 31, map.width, map.height, 5, 6), 1);
    EXPECT_TRUE(platFileExists("maps/0/31.dat"));
    CurrentMap = {0, 31, map.width, map.height, 0, 0};

    // Nothing received yet: the server's checksums of the real map differ.
    DgRegionCrc crc = dgRegionCrc(map, {0, 0, 12, 8}, 0);
    EXPECT_EQ(checkMapRegion(4, 31, 0, 0, 12, 8, crc.ground, crc.objects, crc.attrs), 0);
    ASSERT_TRUE(pumpUntil([&] { return !receivedNamed("M").empty(); }));
    std::vector<ReceivedCall> m = receivedNamed("M");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].ints, (std::vector<int32_t>{4, 31, 0, 0, 12, 8})) << "the message's own kind and region";

    // The server's answer arrives as one rectangle; then the region checks.
    ASSERT_EQ(storeMapRect(0, 31, 0, 0, 12, 8, map.ground.data(), map.objects.data(), map.attrs.data(), 11144), 0);
    EXPECT_EQ(checkMapRegion(0, 31, 0, 0, 12, 8, crc.ground, crc.objects, crc.attrs), 1);
    // A later call proves the line order: no second M was sent before it.
    sendFC(Connection.socket);
    ASSERT_TRUE(pumpUntil([&] { return !receivedNamed("FC").empty(); }));
    EXPECT_EQ(receivedNamed("M").size(), 1u);

    // The viewport loads from the cache and the planner walks around the wall.
    WalkState.playerX = 2;
    WalkState.playerY = 3;
    updateViewport();
    ASSERT_EQ(reloadViewport(), 0);
    WalkState.walkTargetX = 9;
    WalkState.walkTargetY = 3;
    planPath();
    ASSERT_GT(WalkPlan.count, 0);
    EXPECT_EQ(WalkPlan.steps[WalkPlan.count - 1].x, 4) << "stops in front of the wall";
    EXPECT_EQ(WalkPlan.facing, 2);
    WalkState.walkTargetX = 9;
    WalkState.walkTargetY = 7;
    planPath();
    ASSERT_GT(WalkPlan.count, 0);
    EXPECT_EQ(WalkPlan.steps[WalkPlan.count - 1].x, 9);
    EXPECT_EQ(WalkPlan.steps[WalkPlan.count - 1].y, 7) << "past the wall's south end";
    for (int i = 0; i < WalkPlan.count; i++) {
        const WalkStep& st = WalkPlan.steps[i];
        EXPECT_FALSE(st.x == 5 && st.y >= 2 && st.y <= 5) << "step " << i << " enters the wall";
    }
}

}   // namespace
