// Golden pictures of the map ambient effects over a small field: drifting
// particles, the drifting object and the wave distortion of the sea behind
// the ground on map 40500, and the sky voyage with its two objects on map
// 59529; on the seeded generator and the fake clock.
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
#include "field/map_ambient.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/wave_effect.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/graphic_data.h"
#include "gfx/surface_blit.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "plat_device3d.h"

#include <string>

namespace {

// A small island of ground (size x size cells, the player in its middle);
// the sea around it is what the ambient maps show behind the field.
std::string islandMap(int id, int size)
{
    std::string map = "size " + std::to_string(size) + " " + std::to_string(size) + "\nid 0 " + std::to_string(id) +
                      "\nlegend ground . 1200\nlegend ground , 1201\nground\n";
    for (int y = 0; y < size; ++y)
        map += std::string((size_t)size, y % 2 == 0 ? ',' : '.') + "\n";
    return map;
}

class GoldenAmbient : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        platSetDeviceRecord(nullptr);
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
        ASSERT_NO_FATAL_FAILURE(startGoldenField());
        GameMode = GAME_MODE_FIELD;
        seedRandom(42);
    }
    void TearDown() override
    {
        EndActionList();
        releaseDirectDraw();
        ClientTest::TearDown();
    }
    void useIsland(int id, int size)
    {
        ASSERT_TRUE(useMapScene(islandMap(id, size), 0, size / 2, size / 2));
        Action* own = GetAction(2, 0);
        ASSERT_NE(own, nullptr);
        own->movePos[0] = (float)(size / 2 * 64);
        own->movePos[1] = (float)(size / 2 * 64);
        ownCharacterAction = own;
    }
    // One frame as the field and the main loop draw it. The sea: pond
    // diamonds on layer 0 (the wave bends their edges), with the sea tile
    // (index 3100) that asks for the wave queued out of sight.
    void frame(bool sea)
    {
        clearDisplayQueue();
        clearMapDrawLists();
        ClearColour = 0;
        clearBackBuffer();
        if (sea) {
            for (int row = 0; row < 22; ++row)
                for (int x = (row % 2) * 32; x < 700; x += 64)
                    putSprite(x, row * 24 + 240 % 24, 0, 5003, 0, nullptr);
            putSpriteIndex(-4000, -4000, 0, 3100, 0, nullptr);
        }
        RunActions();
        putActions();
        ASSERT_EQ(renderMap(1), 0);
        updateMapAmbient();
        closeDisplayQueue();
        renderDisplayQueue();
        presentFrame();
        saveWaveCameraPos();
        platSleep(17);
    }
};

TEST_F(GoldenAmbient, ParticlesTheDriftingObjectAndTheWave)
{
    useIsland(40500, 5);
    handleMapScriptCommand(2, 0, 40500, 2, -3);   // the drifting object, still, on the sea
    for (int i = 0; i < 50; ++i)
        frame(true);
    EXPECT_EQ(WaveState.amplitude, 100) << "full after 50 frames";
    for (int i = 0; i < 150; ++i)
        frame(true);
    expectGolden("ambient_particles_wave.png", presentedFrame());

    CurrentMap.id = 100;
    frame(true);
    EXPECT_EQ(WaveState.amplitude, 0) << "gone on a map without the wave";
    EXPECT_EQ(findActionByCallback(driftingObjectProc), nullptr);
    EXPECT_EQ(findActionByCallback(driftParticleProc), nullptr);
}

TEST_F(GoldenAmbient, TheSkyVoyageWithObjectsAAndB)
{
    useIsland(MAP_SKY_VOYAGE, 3);
    handleMapScriptCommand(100, 60, 20, 0, 0);               // 20 s into a 60 s voyage
    handleMapScriptCommand(-10002, 0, MAP_SKY_VOYAGE, 8, -6); // B still at its place
    handleMapScriptCommand(102, 0, MAP_SKY_VOYAGE, -2, 7);    // A still at its place
    for (int i = 0; i < 120; ++i)
        frame(false);
    expectGolden("ambient_sky_voyage.png", presentedFrame());
}

} // namespace
