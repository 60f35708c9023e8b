// Golden pictures of the map renderer: a small tiled map with objects of
// several footprints, a layer-1 tile and characters among them, and a cut map.
#include "golden_compare.h"
#include "golden_frame.h"
#include "map_scene.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "datagen/dg_sample_set.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/graphic_data.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "plat_device3d.h"

namespace {

// Renders small maps headless and compares each result with a stored picture. SetUp loads graphics
// through the virtual loadGraphics() and then starts the field, so the derived fixture swaps in
// the sample data set without repeating the set-up. A test installs a scene with useMapScene(),
// clears the last pass with frame(), may add characters, and calls renderMap() before
// renderAndCompare(). That order matters because frame() empties the display queue and the map
// draw lists, which takes away characters put in before it.
class GoldenMap : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        platSetDeviceRecord(nullptr);
        ASSERT_TRUE(loadGraphics());
        // A fatal assertion inside a called function returns only from that function, so the
        // wrapper is what stops SetUp here when the field fails to start.
        ASSERT_NO_FATAL_FAILURE(startGoldenField());
    }
    void TearDown() override
    {
        // Actions end first, while the display and the animation data they draw from still exist.
        EndActionList();
        releaseDirectDraw();
        releaseAnimationData();
        ClientTest::TearDown();
    }
    virtual bool loadGraphics() { return loadMapSceneGraphics(); }
    void frame()
    {
        clearDisplayQueue();
        clearMapDrawLists();
        ClearColour = 0;
        clearBackBuffer();
    }
    // A character as the field characters put one: its sprite, a shadow
    // beneath and a mark over it.
    static void character(int number, int cx, int cy, int priority)
    {
        // One step in cx moves 32 right and 24 up, one step in cy 32 right and 24 down. Cell (3,
        // 1) therefore lands 128 right of MapOrigin and 48 above it. MapOrigin has to be current,
        // so computeMapOrigin() comes before the first call.
        int sx = MapOrigin.x + 32 * (cx + cy), sy = MapOrigin.y + 24 * (cy - cx);
        int i = putMapCharacterEntry(msIndex(number), 64.0f * (float)cx, 64.0f * (float)cy, sx, sy, priority,
                                     nullptr);
        // The shadow and the mark hang on the entry just made through its index i, in places 0 and
        // 1, and share its screen point.
        attachMapDrawEntry(i, 0, msIndex(MS_SHADOW), sx, sy, nullptr);
        attachMapDrawEntry(i, 1, msIndex(MS_MARK), sx, sy, nullptr);
    }
};

TEST_F(GoldenMap, TiledMapWithObjectsAndCharacters)
{
    // The legend lines tie a letter to a number separately for each layer, and each grid has one
    // row of nine letters per map row. The dot has a ground number but no objects entry, so it
    // marks a cell without an object. The 0 after the text goes with the tiled map; the cut maps
    // pass 1.
    ASSERT_TRUE(useMapScene("size 9 9\nid 0 21\n"
                            "legend ground . 1200\nlegend ground u 5003\nlegend ground r 20000\n"
                            "legend objects a 3000\nlegend objects b 3001\nlegend objects c 3002\n"
                            "legend objects d 3003\n"
                            "ground\n"
                            ".........\n"
                            "....r....\n"
                            ".........\n"
                            "..uu.....\n"
                            "..uu.....\n"
                            ".........\n"
                            ".........\n"
                            ".........\n"
                            ".........\n"
                            "objects\n"
                            ".........\n"
                            "......a..\n"
                            "..b......\n"
                            ".........\n"
                            "......c..\n"
                            ".........\n"
                            "...a.....\n"
                            "......d..\n"
                            ".........\n",
                            0, 4, 4));
    frame();
    computeMapOrigin();
    // Behind and in front of the 2x2 block, behind the 3x1 one, two at one
    // point (the priority one in front), and one in front of a 1x1 object.
    character(MS_CHARACTER, 3, 1, 0);
    character(MS_CHARACTER_2, 3, 3, 0);
    character(MS_CHARACTER, 7, 3, 0);
    character(MS_CHARACTER, 5, 5, 0);
    character(MS_CHARACTER_2, 5, 5, 1);
    character(MS_CHARACTER, 3, 7, 0);
    // The characters must already be in the draw lists here, since this call turns map and
    // characters into one ordered picture.
    ASSERT_EQ(renderMap(1), 0);
    renderAndCompare("map_tiled.png");
}

TEST_F(GoldenMap, CutMapWithStillAndAnimatedCutOuts)
{
    // The cut table is global, so records from earlier use are dropped before four are filled by
    // hand.
    clearCutTable();
    // The last two numbers are a point within the 64 by 48 piece, here its middle (32, 24). The 48
    // by 80 piece below has its point at (24, 70), centred across but near the bottom.
    CutRecords[0] = {MS_CUT_SHEET, 0, 320, 240, 64, 48, 32, 24};
    CutRecords[1] = {MS_CUT_SHEET, 0, 384, 240, 64, 48, 32, 24};
    CutRecords[2] = {MS_CUT_SHEET, 0, 480, 256, 48, 80, 24, 70};
    CutRecords[3] = {MS_CUT_ANIMATED, 1, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(useMapScene("size 7 7\nid 0 22\n"
                            "legend ground a 1000\nlegend ground b 1001\n"
                            "legend objects s 1002\nlegend objects m 1003\n"
                            "ground\n"
                            "abababa\n"
                            "bababab\n"
                            "abababa\n"
                            "bababab\n"
                            "abababa\n"
                            "bababab\n"
                            "abababa\n"
                            "objects\n"
                            ".......\n"
                            ".s...m.\n"
                            ".......\n"
                            "...s...\n"
                            ".m.....\n"
                            ".....s.\n"
                            ".......\n",
                            1, 3, 3));
    frame();
    ASSERT_EQ(renderMap(1), 0) << "the animated cut-outs get their Actions";
    // Clears what the first pass queued but leaves its Actions alone, so the second pass draws
    // with them in place. The character is added only after this, or it would be dropped.
    frame();
    computeMapOrigin();
    character(MS_CHARACTER, 3, 4, 0);
    ASSERT_EQ(renderMap(1), 0);
    renderAndCompare("map_cut.png");
}

// The sample data set's field graphics on the demo maps the scripted server
// serves.
class GoldenSampleField : public GoldenMap {
protected:
    bool loadGraphics() override
    {
        // The && chain fixes the order: the files are written, then loaded, then the animation
        // files are opened. A failing step skips the rest and makes SetUp stop.
        return writeSampleData(4) && loadSampleGraphics() &&
               InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]) == 0;
    }
    static std::string demoMap(const char* name)
    {
        return readWholeFile(std::string(TOVI_SOURCE_DIR) + "/tests/server/" + name);
    }
};

TEST_F(GoldenSampleField, DemoField)
{
    ASSERT_TRUE(useMapScene(demoMap("demo.map"), 0, 20, 15));
    frame();
    ASSERT_EQ(renderMap(1), 0);
    renderAndCompare("map_sample_field.png");
}

TEST_F(GoldenSampleField, DemoCutMap)
{
    loadCutData(DG_MAP_CUT_ID);
    // Checked before drawing, so an unread cut file fails here and not as a puzzling picture
    // difference.
    ASSERT_EQ(CutRecords[3].kind, 1) << "the cut file is read";
    ASSERT_TRUE(useMapScene(demoMap("demo_cut.map"), 1, 6, 6));
    // Each frame() discards the previous pass, so only the third one reaches the picture, drawn
    // with the Actions left by the earlier two.
    for (int i = 0; i < 3; ++i) {
        frame();
        ASSERT_EQ(renderMap(1), 0);
    }
    renderAndCompare("map_sample_cut.png");
}

} // namespace
