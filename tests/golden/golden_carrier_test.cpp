// Golden pictures of the carriers over the demo map: a party boarding and
// the flight scene's carrier crossing its sky.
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
#include "field/carriers.h"
#include "field/character_draw_entries.h"
#include "field/field_characters.h"
#include "field/map_draw_lists.h"
#include "field/map_renderer.h"
#include "field/own_character_state.h"
#include "field/special_objects.h"
#include "field/weather.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/surface_blit.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_device3d.h"

namespace {

// Sets up the field without the window fixture: sample graphics, animation files, display, demo
// map and the own character as object 500. The field tests then advance it one fieldFrame at a
// time.
class GoldenCarrier : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        platSetDeviceRecord(nullptr);
        // The chain stops at the first step that fails, so graphics and animations are not loaded
        // from sample files that could not be written.
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics() &&
                    InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]) == 0);
        openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
        // startGoldenField asserts inside itself, which would only leave that function; the
        // wrapper ends SetUp as well.
        ASSERT_NO_FATAL_FAILURE(startGoldenField());
        GameMode = GAME_MODE_FIELD;
        ScreenStep = 3;
        std::string map = readWholeFile(std::string(TOVI_SOURCE_DIR) + "/tests/server/demo.map");
        ASSERT_TRUE(useMapScene(map, 0, 20, 15));
        PlayerRecord.objectId = 500;
        placeOwnCharacter(100002, 20, 15, 3);
    }
    void TearDown() override
    {
        // The actions end first, while the display and the animation data they draw with still
        // exist.
        EndActionList();
        releaseDirectDraw();
        releaseAnimationData();
        ClientTest::TearDown();
    }
    // Empties the queue and both draw lists, then runs the actions and the map, so a frame holds
    // only its own sprites. Nothing is presented here: renderAndCompare draws what the last call
    // left behind. A failed ASSERT leaves only this one frame, not the caller's loop.
    static void fieldFrame()
    {
        clearDisplayQueue();
        clearMapDrawLists();
        clearCharacterDrawEntries();
        ClearColour = 0;
        clearBackBuffer();
        RunActions();
        ASSERT_EQ(renderMap(1), 0);
    }
};

TEST_F(GoldenCarrier, APartyBoardsItsCarrier)
{
    setFieldCharacter(700, 110782, 20, 15, 3, "Carrier", "", "", 1, 0, 0, 0, 1);
    setFieldCharacter(600, 100002, 22, 15, 5, "Bea", "", "", 1, 0, 0, 0, 1);
    setFieldCharacter(601, 105002, 20, 17, 6, "Cid", "", "", 1, 0, 0, 0, 1);
    // The text repeats the carrier's id, tile, action 81 and direction 3, and ends with the riders
    // 500, 600 and 601. The carrier and both other riders are therefore created first; 500 is the
    // own character from SetUp.
    ASSERT_EQ(handleCarrierAction(700, 20, 15, 3, 81, "700|20|15|81|3|700|10|500|600|601"), 1);
    for (int f = 0; f < 9; ++f)
        fieldFrame();
    renderAndCompare("carrier_boarding.png");   // the riders in mid-jump
    // These frames add to the nine above, so the second picture shows the 39th frame of the
    // boarding.
    for (int f = 0; f < 30; ++f)
        fieldFrame();
    renderAndCompare("carrier_seated.png");     // seated, lowest rider in front
}

TEST_F(GoldenCarrier, TheFlightSceneCrossesTheSky)
{
    // Riders 500 and 600 pair by position with graphics 114000 and 114010; zeros fill the unused
    // places.
    FlightRecord = {110788, 3, 600, {500, 600, 0, 0, 0}, {114000, 114010, 0, 0, 0}};
    ScreenStep = 251;
    // Seeded before the weather and the flight start, so that the random numbers they draw are the
    // same in each run.
    seedRandom(7);
    initWeather();
    startFlightScene();
    // Does not use fieldFrame, because the sky takes the map's place here and is drawn before the
    // actions run.
    for (int f = 0; f < 200; ++f) {
        clearDisplayQueue();
        ClearColour = 0;
        clearBackBuffer();
        drawFlightSky();
        RunActions();
    }
    renderAndCompare("flight_scene.png");
}

// A pet leaving without a character (PME type 0: the spiral away), a
// second and 30 frames after it arrived: three images circling outward
// over the map, on a frame that shows them.
TEST_F(GoldenCarrier, APetSpiralsAway)
{
    ASSERT_NE(createSpecialFieldObject(100027, 21, 14, 2, 2, 0, -1), nullptr);
    fieldFrame();
    platSleep(1001);
    FrameParity = 1;
    for (int f = 0; f < 30; ++f)
        fieldFrame();
    renderAndCompare("pme_spiral.png");
}

} // namespace
