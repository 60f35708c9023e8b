// The map road through the real handlers against the scripted server and its
// demo map: a stale region's MC brings one M, whose answer the client stores;
// the same check then holds without traffic, and the view loads the cells.
#include "base/options.h"
#include "datagen/dg_map.h"
#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "net_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class MapAnswers : public NetTest {};

TEST_F(MapAnswers, TheClientAsksForAStaleRegionStoresTheAnswerAndThenChecksCurrent)
{
    server.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    startLoggedIn("map \"demo.map\"\n");
    DgMap map = dgParseMap(readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo.map"));
    strcpy(MapFolder, "map");
    ASSERT_EQ(openMapCache(0, map.kind, map.id, map.width, map.height, map.ident0, map.ident1), 1);
    CurrentMap = {map.kind, map.id, map.width, map.height, 0, 0};
    WalkState.playerX = 20;
    WalkState.playerY = 15;
    updateViewport();
    mapArrivalFlags = 3;
    waitingForMap = 1;
    MapRegionArrived = 0;

    push("mapcheck 7 2 34 29");
    ASSERT_TRUE(pumpUntil([] { return (mapArrivalFlags & MAP_ARRIVAL_REGION) == 0; }));
    std::vector<ReceivedCall> m = receivedNamed("M");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].ints, (std::vector<int32_t>{0, 100, 7, 2, 34, 29}));
    EXPECT_EQ(waitingForMap, 0);
    EXPECT_EQ(MapRegionArrived, 0) << "27 cells reach beyond 10 of the player";

    mapArrivalFlags = MAP_ARRIVAL_REGION;
    push("mapcheck 7 2 34 29");
    ASSERT_TRUE(pumpUntil([] { return mapArrivalFlags == 0; })) << "the stored cells check current";
    EXPECT_EQ(receivedNamed("M").size(), 1u) << "and nothing more is asked for";

    ASSERT_EQ(reloadViewport(), 0);
    auto viewCell = [](int x, int y) {
        return MapViewport.ground[(y - MapViewport.y0) * MapViewport.width + (x - MapViewport.x0)];
    };
    EXPECT_EQ(viewCell(20, 15), map.ground[20 + 40 * 15]);
    EXPECT_EQ(viewCell(20, 15), 20000);
    EXPECT_EQ(viewCell(10, 19), 5003);
}

} // namespace
