// Weather and the auto-map's colour table in the running client, headless,
// from the title by scripted input against the scripted server running the
// demo script without its timed lines: the first start writes auto.dat; in
// the field a pushed EF starts rain, which after a fixed number of frames on
// the seeded generator matches a golden picture; a pushed map change into a
// dry map (its EF clears the levels) ends the rain. A second start of the
// client reads auto.dat as it stands instead of building the table again.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "listed_server.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "core/main_loop.h"
#include "field/auto_map.h"
#include "field/field_mode.h"
#include "field/field_wait_flags.h"
#include "field/map_files.h"
#include "field/weather.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "scripted_server.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

class WeatherRoad : public ClientRoad {
protected:
    static int particlesOfType(int type)
    {
        int n = 0;
        for (const WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next)
            n += p->type == type;
        return n;
    }
    static std::string autoMapPath() { return std::string(DataFolder) + "\\auto.dat"; }
    static std::string readAutoMapFile()
    {
        std::string bytes;
        FILE* f = platOpenFile(autoMapPath().c_str(), "rb");
        if (f == nullptr)
            return bytes;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        fclose(f);
        return bytes;
    }
    static bool writeAutoMapFile(const std::string& bytes)
    {
        FILE* f = platOpenFile(autoMapPath().c_str(), "wb");
        if (f == nullptr)
            return false;
        bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return fclose(f) == 0 && ok;
    }

};

TEST_F(WeatherRoad, RainFromTheServerEndsInADryMapAndAutoDatIsKeptAcrossStarts)
{
    server_.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    ASSERT_NO_FATAL_FAILURE(startListedServer(server_, untimedDemoScript()));
    ASSERT_TRUE(writeSampleData(4));
    ASSERT_TRUE(readAutoMapFile().empty()) << "the sample data holds no auto.dat";
    const std::string commandLine = "updated windowmode IP:0:127.0.0.1:" + std::to_string(server_.port());
    ASSERT_NO_FATAL_FAILURE(startClientMain(commandLine));

    // The first start built the colour table and saved it.
    const std::string written = readAutoMapFile();
    ASSERT_EQ(written.size(), (size_t)(AUTO_MAP_HEADER_SIZE + AUTO_MAP_TABLE_SIZE));
    EXPECT_EQ(memcmp(written.data() + AUTO_MAP_HEADER_SIZE, AutoMapColors, AUTO_MAP_TABLE_SIZE), 0);
    int tile = -1;
    for (int i = 1; i < AUTO_MAP_TABLE_SIZE && tile < 0; i++)
        if (AutoMapColors[i] != 0)
            tile = i;
    ASSERT_GE(tile, 0) << "the sample tiles gave no colour";
    const uint8_t built = AutoMapColors[tile];

    // Into the field: login, the first server, the demo character.
    ASSERT_NO_FATAL_FAILURE(logInToCharacterSelect("demo", "pw"));
    pressEnter(0);
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    runFrames(20);
    ASSERT_TRUE(playing());
    EXPECT_EQ(CurrentMap.id, 100);
    EXPECT_EQ(particlesOfType(PARTICLE_RAIN), 0) << "dry before the push";

    // Rain level 5, read by the next pass; the generator seeded before it.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send EF 1 5 \"\""));
    seedRandom(42);
    runFrames(40);
    EXPECT_EQ(WeatherLevels.rain, 5);
    EXPECT_GT(particlesOfType(PARTICLE_RAIN), 0);
    expectGolden("weather_road_rain.png", presentedFrame());

    // Into the cut map, whose weather is dry: the rain stops and its drops
    // go; the picture is the one of the cut map entered without rain.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send CC 0 101 12 12 6 6 1 1 1 0 500; send EF 0 0 \"\"; send MN fields(\"Stones\", \"\"); "
        "mapcheck 0 0 12 12 101; send C records(fields(1, b62(1000), 6, 6, 4, 100002, 1, 0, "
        "\"Hero\", \"||\", 0, 0, 0, \"\"), fields(1, b62(1003), 8, 5, 2, 100027, 3, 0, "
        "\"Guard\", \"||\", 0, 0, 0, \"\"))"));
    // As the field road: the picture waits, in step with the server, until
    // the cut map's cells have arrived, then for the settling frames.
    ASSERT_TRUE(runUntilInStep([] { return GameMode == GAME_MODE_FIELD && ScreenStep >= FIELD_STEP_SCENE_START; }));
    ASSERT_TRUE(runUntilInStep([] { return playing() && waitingForMap == 0; }))
        << GameMode << "/" << ScreenStep << " waiting for the map " << waitingForMap;
    EXPECT_EQ(CurrentMap.id, 101);
    EXPECT_EQ(WeatherLevels.rain, 0);
    EXPECT_EQ(particlesOfType(PARTICLE_RAIN), 0);
    runFrames(20);
    EXPECT_EQ(particlesOfType(PARTICLE_RAIN), 0);
    expectGolden("field_road_cut.png", presentedFrame());
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();

    // The second start finds auto.dat valid for the same graphics: a colour
    // changed in the file shows that the table came from it, and the file is
    // left as it was.
    std::string marked = written;
    const uint8_t mark = built == 17 ? 18 : 17;
    marked[AUTO_MAP_HEADER_SIZE + tile] = (char)mark;
    ASSERT_TRUE(writeAutoMapFile(marked));
    memset(AutoMapColors, 0, sizeof AutoMapColors);
    ASSERT_NO_FATAL_FAILURE(startClientMain(commandLine));
    EXPECT_EQ(AutoMapColors[tile], mark);
    EXPECT_EQ(memcmp(AutoMapColors, marked.data() + AUTO_MAP_HEADER_SIZE, AUTO_MAP_TABLE_SIZE), 0);
    EXPECT_TRUE(readAutoMapFile() == marked) << "auto.dat was written again";
    shutdownGame();
}

} // namespace
