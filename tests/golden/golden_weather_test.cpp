// Golden pictures of the weather over the sample field: rain, snow, and
// specks with drifting clouds, on the seeded generator and the fake clock.
#include "golden_compare.h"
#include "golden_frame.h"
#include "map_scene.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "field/map_renderer.h"
#include "field/weather.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/graphic_data.h"
#include "gfx/surface_blit.h"
#include "plat_core.h"
#include "plat_device3d.h"

namespace {

class GoldenWeather : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        platSetDeviceRecord(nullptr);
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics() &&
                    InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]) == 0);
        ASSERT_NO_FATAL_FAILURE(startGoldenField(drawMode()));
        GameMode = GAME_MODE_FIELD;
        std::string map = readWholeFile(std::string(TOVI_SOURCE_DIR) + "/tests/server/demo.map");
        ASSERT_TRUE(useMapScene(map, 0, 20, 15));
    }
    virtual int drawMode() { return 1; }
    void TearDown() override
    {
        EndActionList();
        releaseDirectDraw();
        releaseAnimationData();
        ClientTest::TearDown();
    }
};

TEST_F(GoldenWeather, RainSnowAndSpecksWithClouds)
{
    struct Case {
        const char* golden;
        WeatherLevelsData levels;
        int windEF;   // EF 0x18 value, 0 none
        int frames;
    } cases[] = {
        {"weather_rain.png", {5, 0, 0}, 0, 40},
        {"weather_snow.png", {0, 4, 0}, 0, 60},
        // Wind levels A and B 9 at 315 degrees, speed 5: clouds drift in.
        {"weather_specks_clouds.png", {0, 0, 4}, 53159, 90},
    };
    for (const Case& c : cases) {
        seedRandom(42);
        initWeather();
        WeatherLevels = c.levels;
        if (c.windEF != 0)
            setWeather(0x18, c.windEF, "");
        for (int i = 0; i < c.frames; i++) {
            clearDisplayQueue();
            clearMapDrawLists();
            ClearColour = 0;
            clearBackBuffer();
            ASSERT_EQ(renderMap(1), 0);
            updateWeather();
            platSleep(17);
        }
        renderAndCompare(c.golden);
    }
}

// The software 3D device: the particles are plotted between the scene's
// drawing, which pauses for the lock; the picture is the plain path's.
class GoldenWeatherDevice : public GoldenWeather {
protected:
    int drawMode() override { return 2; }
};

TEST_F(GoldenWeatherDevice, RainOnTheDevicePath)
{
    ASSERT_EQ(getDrawMode(), 2);
    seedRandom(42);
    initWeather();
    WeatherLevels = {5, 0, 0};
    for (int i = 0; i < 40; i++) {
        clearDisplayQueue();
        clearMapDrawLists();
        ClearColour = 0;
        clearBackBuffer();
        ASSERT_EQ(renderMap(1), 0);
        updateWeather();
        platSleep(17);
    }
    renderAndCompare("weather_rain.png");   // the same picture as without the device
}

} // namespace
