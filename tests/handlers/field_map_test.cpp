// Field handlers of the map and its surroundings: M into the cache with the
// wait flags, MC with its answer, MN, LI, EF and SH.
#include "sent_lines.h"
#include "temp_folder.h"

#include "base/options.h"
#include "base/stand_in_calls.h"
#include "datagen/dg_map.h"
#include "field/field_character_work.h"
#include "field/field_mode.h"
#include "field/field_wait_flags.h"
#include "field/game_clock.h"
#include "field/map_ambient.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/weather.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A ','-list of base-62 values.
std::string list(const std::vector<int>& values)
{
    // An empty vector gives an empty string, which stands for a list without values in a payload.
    std::string out;
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + std::string(encodeBase62(values[i]));
    return out;
}

// Two cached maps of 6 by 4 cells, 7 and 8, with 7 as the current one and the player on 2,2. Map 8
// is there to show that cells for another map are stored without touching the waits.
class FieldMapHandlers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        resetGameModel();
        receiveSuspended = 0;
        // The folder must be set before the caches are opened, because it is the first part of
        // their path.
        strcpy(MapFolder, "map");
        ASSERT_EQ(openMapCache(0, 0, 7, 6, 4, 1, 2), 1);
        ASSERT_EQ(openMapCache(0, 0, 8, 6, 4, 1, 2), 1);
        CurrentMap = {0, 7, 6, 4, 0, 0};
        WalkState.playerX = 2;
        WalkState.playerY = 2;
        updateViewport();
        // Both arrival bits and the map wait are up, so each test can see which of them a message
        // takes down.
        mapArrivalFlags = 3;
        waitingForMap = 1;
        MapRegionArrived = 0;
    }
    void TearDown() override
    {
        freeCodecBuffers();
        ClientTest::TearDown();
    }
    // Reads one layer back from the cache, row by row, with exclusive far edges: 1,1 to 4,3 gives
    // 3 times 2 = 6 values. The result is a copy, so the static buffers can be filled again by the
    // next call.
    static std::vector<uint16_t> layer(int mapId, int which, int x1, int y1, int x2, int y2)
    {
        static uint16_t g[MAP_RECT_CELLS], o[MAP_RECT_CELLS], a[MAP_RECT_CELLS];
        EXPECT_EQ(loadMapRect(0, mapId, x1, y1, x2, y2, g, o, a), 0);
        // 0 picks the ground, 1 the objects, and anything else the attributes.
        const uint16_t* p = which == 0 ? g : which == 1 ? o : a;
        return std::vector<uint16_t>(p, p + (x2 - x1) * (y2 - y1));
    }
};

TEST_F(FieldMapHandlers, MStoresTheCellsAndEndsTheWaits)
{
    // Three values a row, two rows; the ground list ends at the fifth value,
    // the object list at the third (zeros follow); the attribute list's
    // values past the ground list's end are not taken.
    std::string data = list({1200, 1201, 5003, 20000, 1200}) + "|" + list({3000, 0, 3001}) + "|" +
                       list({1, 0, 0, 0, 2, 3, 9, 9});
    recvM(0, 0, 7, 1, 1, 4, 3, data.c_str());
    // Five ground values arrive for six cells; the sixth cell is stored as 0.
    EXPECT_EQ(layer(7, 0, 1, 1, 4, 3), (std::vector<uint16_t>{1200, 1201, 5003, 20000, 1200, 0}));
    EXPECT_EQ(layer(7, 1, 1, 1, 4, 3), (std::vector<uint16_t>{3000, 0, 3001, 0, 0, 0}));
    // Each cell of the rectangle has 0xC000 added to its attribute, so 1 becomes 0xC001. The sixth
    // keeps the bare 0xC000 although the list has a 3 there, because the ground list ended after
    // five.
    EXPECT_EQ(layer(7, 2, 1, 1, 4, 3),
              (std::vector<uint16_t>{0xC001, 0xC000, 0xC000, 0xC000, 0xC002, 0xC000}));
    EXPECT_EQ(layer(7, 2, 4, 1, 6, 2), (std::vector<uint16_t>{0, 0})) << "nothing past the rectangle";
    // The region bit is gone and the bit for the own record, 2, still waits for its C record.
    EXPECT_EQ(mapArrivalFlags, 2);
    EXPECT_EQ(waitingForMap, 0);
    EXPECT_EQ(MapRegionArrived, 1) << "within 10 cells of the player";
    EXPECT_EQ(MapViewport.loadedForX, -1) << "the view reloads";

    // Another map: its cache gets the cells, no wait changes.
    waitingForMap = 1;
    MapRegionArrived = 0;
    MapViewport.loadedForX = 5;
    recvM(0, 0, 8, 0, 0, 2, 1, (list({1300, 1301}) + "||").c_str());
    EXPECT_EQ(layer(8, 0, 0, 0, 2, 1), (std::vector<uint16_t>{1300, 1301}));
    EXPECT_EQ(waitingForMap, 1);
    EXPECT_EQ(MapRegionArrived, 0);
    EXPECT_EQ(MapViewport.loadedForX, 5);

    // A rectangle larger than the arrays: refused, not read past them.
    recvM(0, 0, 7, 0, 0, 200, 200, "1|2|3");
    // The 1 in the ground list would have landed in this cell, so the 0 shows that nothing was
    // written before the refusal.
    EXPECT_EQ(layer(7, 0, 0, 0, 1, 1), (std::vector<uint16_t>{0}));
    // Far from the player: stored, the view is not reloaded for it.
    WalkState.playerX = WalkState.playerY = 30;
    recvM(0, 0, 7, 0, 0, 1, 1, "K|K|K");
    // K is the base-62 digit for 46.
    EXPECT_EQ(layer(7, 0, 0, 0, 1, 1), (std::vector<uint16_t>{46}));
    // The player stands on 30,30, more than 10 cells from the rectangle.
    EXPECT_EQ(MapRegionArrived, 0);

    receiveSuspended = 1;
    recvM(0, 0, 7, 0, 0, 1, 1, "1|1|1");
    EXPECT_EQ(layer(7, 0, 0, 0, 1, 1), (std::vector<uint16_t>{46})) << "nothing while logging out";
}

TEST_F(FieldMapHandlers, MCAsksForAStaleRegionAndClearsTheWaitsForACurrentOne)
{
    // The sender's map has ground 1200 on all its cells while the cache is still empty, so the
    // checksums cannot match and the region has to be requested.
    DgMap map = dgParseMap("size 6 4\nid 0 7\nlegend ground . 1200\nground\n......\n......\n......\n......\n");
    DgRegionCrc crc = dgRegionCrc(map, {0, 0, 6, 4}, 0);
    recvMC(0, 0, 7, 0, 0, 6, 4, crc.ground, crc.objects, crc.attrs);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("M "), std::string::npos) << sent[0];
    EXPECT_EQ(mapArrivalFlags, 3) << "not current yet";
    EXPECT_EQ(waitingForMap, 1);

    // One value for each of the 6 times 4 = 24 cells; the object and attribute lists are sent
    // empty.
    std::vector<int> ground(24, 1200);
    recvM(0, 0, 7, 0, 0, 6, 4, (list(ground) + "||").c_str());
    // The M just received has already ended the waits, so they are raised again to show what the
    // MC does by itself.
    mapArrivalFlags = 3;
    waitingForMap = 1;
    MapViewport.loadedForX = 2;
    sent.clear();
    // The same checksums as before now match the filled cache, so no request goes out and the
    // waits end as they do after an M.
    recvMC(0, 0, 7, 0, 0, 6, 4, crc.ground, crc.objects, crc.attrs);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(mapArrivalFlags, 2);
    EXPECT_EQ(waitingForMap, 0);
    EXPECT_EQ(MapViewport.loadedForX, -1);

    receiveSuspended = 1;
    // These checksums do not fit the cache and would cause a request if the gate were open.
    recvMC(0, 0, 7, 0, 0, 6, 4, 1, 2, 3);
    EXPECT_TRUE(sent.empty()) << "nothing while logging out";
}

TEST_F(FieldMapHandlers, MNNameAndPalette)
{
    struct Case {
        const char* data;
        const char* name;
        int palette;
    } cases[] = {
        {"Harbour|5", "Harbour", 5},
        {"Harbour|", "Harbour", -1},
        {"Harbour", "Harbour", -1},
        {"Harbour|-3", "Harbour", -1},
        {"abcdefghijklmnopqrstuvwx|2", "abcdefghijklmnopqrstuvwx", 2},   // 24 bytes
        {"abcdefghijklmnopqrstuvwxy|2", "???", 2},                       // 25 bytes
        // Escapes count as the bytes they stand for: 36 bytes written, 24 meant.
        {"abcdefghijklmnopqr\\\\y\\\\y\\\\y\\\\y\\\\y\\\\y|1", "abcdefghijklmnopqr\\\\\\\\\\\\", 1},
    };
    for (const Case& c : cases) {
        // The 99 occurs in no row, so the palette checked below must come from the message: the
        // number sent, or -1 where it is absent, empty or negative.
        FieldPaletteRequest = {0, 99};
        recvMN(0, c.data);
        EXPECT_STREQ(MapName, c.name) << c.data;
        EXPECT_EQ(FieldPaletteRequest.palette, c.palette) << c.data;
        EXPECT_EQ(FieldPaletteRequest.pending, 1);
    }
}

TEST_F(FieldMapHandlers, LIStoresTheIdClockBaseAndGroupAndAsksForThePhasePalette)
{
    // A value outside the phases, so that the phase stored by the handler can be seen.
    LastDayPhase = -1;
    recvLI(0, 4711, 1000000000, 3, 120);
    EXPECT_EQ(PlayerRecord.objectId, 4711);
    EXPECT_EQ(ServerTime, 1000000000);
    EXPECT_EQ(ServerTimeOffset, 120);
    EXPECT_NE(ServerTimeReceipt, 0);
    EXPECT_EQ(CurrentMap.group, 3);
    char path[MAP_PATH_SIZE];
    mapCachePath(path, 2, CurrentMap.group, 9);
    EXPECT_STREQ(path, "map\\2\\3\\9.dat") << "the group is the cache's middle folder";
    GameClockRecord now;
    updateGameClock(&now);
    // The phase depends on the running clock, so it is worked out again here and not compared with
    // a fixed number.
    EXPECT_EQ(LastDayPhase, getDayPhase(&now));
}

TEST_F(FieldMapHandlers, EFLevelsByFlagAndSHToTheMapSequences)
{
    // Bits 1, 2 and 4 set rain, snow and specks to the level, alone or together. Flags 0 clears
    // the three, and 0x18 leaves them alone and passes its level to the wind.
    struct Case {
        int flags, level;
        int16_t rain, snow, specks;
    } cases[] = {
        {0x01, 5, 5, 1, 1}, {0x02, 6, 1, 6, 1}, {0x04, 7, 1, 1, 7},
        {0x07, 8, 8, 8, 8}, {0x18, 9, 1, 1, 1}, {0, 9, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from 1 tells a level left alone (1) from one that was cleared (0).
        WeatherLevels = {1, 1, 1};
        resetStandInCalls();
        recvEF(0, c.flags, c.level, "wind");
        EXPECT_EQ(WeatherLevels.rain, c.rain) << c.flags;
        EXPECT_EQ(WeatherLevels.snow, c.snow) << c.flags;
        EXPECT_EQ(WeatherLevels.specks, c.specks) << c.flags;
        EXPECT_EQ(Weather.windA, c.flags == 0x18 ? 9 : 0) << "the wind half ran";
    }
    // The fixture sets up no Action list, and the drifting object needs one to be found in.
    InitActionList();
    recvSH(0, 1, 2, 3, 4, 5);
    Action* drifting = findActionByCallback(driftingObjectProc);
    ASSERT_NE(drifting, nullptr);
    // The Action carries numbers from the message: the first goes into act, the third into the y
    // of its cell, where it is no position.
    EXPECT_EQ(drifting->act, 1);
    EXPECT_EQ(actCellY(drifting), 3) << "the map it belongs to";
}

} // namespace
