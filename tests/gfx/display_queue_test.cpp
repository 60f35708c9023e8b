// The display queue and the renderer: refusals and limits, the markers,
// the layer order, tiles of a graphic, source rectangles, tile reuse, the
// Actions' entries, the wave distortion and the budget of own-palette
// re-conversions.
#include "display_fixture.h"

#include "base/action.h"
#include "base/system_log.h"
#include "base/frame_pacing.h"
#include "field/map_files.h"
#include "field/own_walk.h"
#include "field/wave_effect.h"
#include "gfx/color_conv.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "model/game_model.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

DgGraphic solid(int number, int w, int h, uint8_t index, bool runLength = true)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(w, h, index);
    g.runLength = runLength;
    return g;
}

DgGraphic pattern(int number, int w, int h, int xOffset = 0, int yOffset = 0)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = patternImage(w, h);
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    return g;
}

// Indexes: 0 "1000" solid 5, 1 "1001" solid 6, 2 "1002" the 100 x 50
// pattern, 3 "1003" 64 x 48 solid 7, 4 "1004" a 20 x 10 pattern placed 3
// left and 2 up.
class RenderTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        loadGraphics({solid(1000, 4, 4, 5), solid(1001, 4, 4, 6, false), pattern(1002, 100, 50),
                      solid(1003, 64, 48, 7), pattern(1004, 20, 10, -3, -2)});
        ASSERT_EQ(startDisplay(1), 0);
        ASSERT_EQ(createWorkSurfaces(), 1);
        clearDisplayQueue();
        clearBackBuffer();
    }
    void render()
    {
        closeDisplayQueue();
        renderDisplayQueue();
    }
};

TEST_F(RenderTest, RefusedAndStoredGraphicValues)
{
    EXPECT_EQ(putSprite(0, 0, 1, 500, 0, nullptr), -2);
    EXPECT_EQ(putSprite(0, 0, 1, -1, 0, nullptr), -2);
    EXPECT_EQ(putSpriteIndex(0, 0, 1, 999, 0, nullptr), -2);
    EXPECT_EQ(DisplayQueue.count, 0);
    // Below -1: kept for the hover, never drawn.
    EXPECT_EQ(putSprite(5, 6, 1, -5, 1, nullptr), 0);
    EXPECT_EQ(DisplayQueue.entries[0].graphic, -5);
    EXPECT_EQ(DisplayQueue.entries[0].x, 5);
    // Up to 999 is an index for putSpriteOrIndex.
    EXPECT_EQ(putSpriteOrIndex(0, 0, 1, 3, 0, nullptr), 1);
    EXPECT_EQ(DisplayQueue.entries[1].graphic, 3);
    // A number: its index, the offset added.
    EXPECT_EQ(putSprite(100, 100, 1, 1004, 2, nullptr), 2);
    EXPECT_EQ(DisplayQueue.entries[2].graphic, 4);
    EXPECT_EQ(DisplayQueue.entries[2].x, 97);
    EXPECT_EQ(DisplayQueue.entries[2].y, 98);
    EXPECT_EQ(DisplayQueue.entries[2].hitMode, 2);
    EXPECT_EQ(DisplayQueue.entries[2].params.colour, -1);
    // putSpriteAt keeps the position and moves the source rectangle instead.
    DrawParams p = {};
    p.colour = -1;
    p.useSrcRect = 1;
    p.srcX = 0;
    p.srcY = 0;
    EXPECT_EQ(putSpriteAt(100, 100, 1, 1004, 0, 1, &p), 3);
    EXPECT_EQ(DisplayQueue.entries[3].x, 100);
    EXPECT_EQ(DisplayQueue.entries[3].params.srcX, 3);
    EXPECT_EQ(DisplayQueue.entries[3].params.srcY, 2);
    EXPECT_EQ(DisplayQueue.entries[3].kind, DISPLAY_SPRITE_RECT);
    render();
    // Entry 1 drew graphic index 3 (solid 7) at the top-left; -5 drew nothing.
    EXPECT_EQ(pixel(0, 0), 7u);
    EXPECT_EQ(pixel(5, 6), 7u);
}

TEST_F(RenderTest, FullQueueRefusesAndClosingMakesRoomForTheMarkers)
{
    for (int i = 0; i < DISPLAY_QUEUE_SIZE; ++i)
        ASSERT_EQ(putSpriteIndex(0, 0, 1, i == 10 ? 3100 : -5, 0, nullptr), i);
    EXPECT_EQ(putSprite(0, 0, 1, 1000, 0, nullptr), -2);
    EXPECT_EQ(waveQueued, 1) << "graphic index 3100 queues the wave";
    closeDisplayQueue();
    ASSERT_EQ(DisplayQueue.count, DISPLAY_QUEUE_SIZE);
    EXPECT_EQ(DisplayQueue.entries[4094].kind, DISPLAY_WAVE);
    EXPECT_EQ(DisplayQueue.entries[4095].kind, DISPLAY_WEATHER);
    closeDisplayQueue();
    EXPECT_EQ(DisplayQueue.count, DISPLAY_QUEUE_SIZE) << "one set of markers a frame";
    // Markers come first within their layers.
    clearDisplayQueue();
    waveQueued = 0;
    putSprite(0, 0, 20, -5, 0, nullptr);
    closeDisplayQueue();
    closeDisplayQueue();
    ASSERT_EQ(DisplayQueue.count, 2);
    EXPECT_EQ(DisplayQueue.keys[0].entry, 1);
    EXPECT_EQ(DisplayQueue.entries[1].kind, DISPLAY_WEATHER);
    EXPECT_EQ(DisplayQueue.entries[1].params.colour, -1);
}

TEST_F(RenderTest, AnOverflowIsLoggedOnceARunAndWhatFitsIsKept)
{
    const std::string line = "display queue: full at 4096 entries, the rest of the frame is not drawn\r\n";
    // Exactly full: nothing dropped yet, nothing logged.
    for (int i = 0; i < DISPLAY_QUEUE_SIZE - 1; ++i)
        ASSERT_EQ(putSpriteIndex(0, 0, 1, -5, 0, nullptr), i);
    EXPECT_EQ(readWholeFile("systemlog.txt"), "");
    // Closing a full queue makes room for the weather marker over the last entry.
    ASSERT_EQ(putSpriteIndex(0, 0, 1, -6, 0, nullptr), DISPLAY_QUEUE_SIZE - 1);
    EXPECT_EQ(readWholeFile("systemlog.txt"), "");
    closeDisplayQueue();
    EXPECT_EQ(readWholeFile("systemlog.txt"), line) << "the marker took the place of an entry";
    // Every later frame overflows too, through each way in: still one line.
    for (int frame = 0; frame < 3; ++frame) {
        clearDisplayQueue();
        for (int i = 0; i < DISPLAY_QUEUE_SIZE; ++i)
            ASSERT_EQ(putSpriteIndex(0, 0, 1, -5, 0, nullptr), i);
        EXPECT_EQ(putSprite(0, 0, 1, 1000, 0, nullptr), -2);
        EXPECT_EQ(putSpriteIndex(0, 0, 1, 3, 0, nullptr), -2);
        putBox(0, 0, 1, 1, 1, 5, 1);
        EXPECT_EQ(DisplayQueue.count, DISPLAY_QUEUE_SIZE) << "the queue keeps what fitted";
        closeDisplayQueue();
    }
    EXPECT_EQ(readWholeFile("systemlog.txt"), line);

    // A fresh run logs at its own first overflow, whichever entry finds it full.
    clearSystemLog();
    displayQueueOverflowLogged = 0;
    clearDisplayQueue();
    for (int i = 0; i < DISPLAY_QUEUE_SIZE; ++i)
        ASSERT_EQ(putSpriteIndex(0, 0, 1, -5, 0, nullptr), i);
    EXPECT_EQ(readWholeFile("systemlog.txt"), "");
    putAutoMap(0, 0, 1);
    EXPECT_EQ(readWholeFile("systemlog.txt"), line);
}

TEST_F(RenderTest, LayersDrawLowFirstAndTheFirstQueuedOnTop)
{
    putSprite(10, 10, 50, 1000, 0, nullptr);   // solid 5
    putSprite(10, 10, 50, 1001, 0, nullptr);   // solid 6, same layer, queued later: under
    putSprite(30, 10, 60, 1001, 0, nullptr);   // higher layer: over
    putSprite(30, 10, 40, 1000, 0, nullptr);
    putBox(50, 10, 60, 20, 45, 9, 1);          // a box between layers 40 and 60
    putSprite(52, 12, 60, 1001, 0, nullptr);
    putSprite(54, 14, 40, 1000, 0, nullptr);
    pixelTable16[9] = 9;
    render();
    EXPECT_EQ(pixel(11, 11), 5u);
    EXPECT_EQ(pixel(31, 11), 6u);
    EXPECT_EQ(pixel(53, 13), 6u) << "layer 60 over the box";
    EXPECT_EQ(pixel(57, 17), 9u) << "the box over layer 40";
    EXPECT_EQ(pixel(50, 10), 0u) << "cut corner";
}

TEST_F(RenderTest, AGraphicUsesItsTilesAndLandsPixelForPixel)
{
    putSprite(200, 100, 10, 1002, 0, nullptr);
    render();
    ASSERT_NE(SpriteCache[2].tiles, nullptr);
    int positions[4][2] = {{0, 0}, {64, 0}, {0, 48}, {64, 48}};
    int n = 0;
    for (SurfaceTile* t = SpriteCache[2].tiles; t != nullptr; t = t->next, ++n) {
        ASSERT_LT(n, 4);
        EXPECT_EQ(t->x, positions[n][0]);
        EXPECT_EQ(t->y, positions[n][1]);
        EXPECT_EQ(t->owner, 2);
    }
    EXPECT_EQ(n, 4);
    for (int y : {0, 1, 47, 48, 49})
        for (int x : {0, 1, 63, 64, 99})
            EXPECT_EQ(pixel(200 + x, 100 + y), patternIndex(x, y)) << x << "," << y;
    EXPECT_EQ(pixel(300, 100), 0u);
    EXPECT_EQ(pixel(200, 150), 0u);
}

TEST_F(RenderTest, MirroredGraphicsSpanTheirTiles)
{
    DrawParams p = {};
    p.colour = -1;
    p.flags = DRAW_MIRROR_X | DRAW_MIRROR_Y;
    putSprite(200, 100, 10, 1002, 0, &p);
    render();
    for (int y : {0, 2, 47, 48, 49})
        for (int x : {0, 35, 36, 63, 64, 99})
            EXPECT_EQ(pixel(200 + x, 100 + y), patternIndex(99 - x, 49 - y)) << x << "," << y;
}

TEST_F(RenderTest, SourceRectanglesAndNegativeSourcePositions)
{
    DrawParams p = {};
    p.colour = -1;
    p.useSrcRect = 1;
    p.srcX = 60;
    p.srcY = 40;
    p.srcWidth = 10;
    p.srcHeight = 20;   // cut to the graphic: rows 40 to 49
    putSprite(100, 100, 10, 1002, 0, &p);
    p.srcX = -10;
    p.srcY = 0;
    p.srcWidth = 30;
    p.srcHeight = 2;
    putSprite(300, 300, 10, 1002, 0, &p);
    render();
    EXPECT_EQ(pixel(100, 100), patternIndex(60, 40));
    EXPECT_EQ(pixel(109, 109), patternIndex(69, 49));
    EXPECT_EQ(pixel(110, 100), 0u);
    EXPECT_EQ(pixel(100, 110), 0u);
    // Drawn 10 further right, starting at column 0, 20 columns wide.
    EXPECT_EQ(pixel(309, 300), 0u);
    EXPECT_EQ(pixel(310, 300), patternIndex(0, 0));
    EXPECT_EQ(pixel(329, 301), patternIndex(19, 1));
    EXPECT_EQ(pixel(330, 300), 0u);
}

TEST_F(RenderTest, TilesAreKeptAndReusedInACircle)
{
    FrameCounter = 100;
    ASSERT_EQ(loadGraphicSurface(2), 1);   // four tiles from the cursor at 0
    SurfaceTile* first = SpriteCache[2].tiles;
    EXPECT_EQ(first, &SurfaceTiles[0]);
    EXPECT_EQ(SurfaceTileCursor, 4);
    EXPECT_EQ(loadGraphicSurface(2), 1);
    EXPECT_EQ(SpriteCache[2].tiles, first) << "an uploaded graphic keeps its tiles";

    // Every other tile was drawn this frame; the graphic's were drawn three
    // frames ago, so they may be taken, and the graphic loses them all.
    for (SurfaceTile& t : SurfaceTiles)
        t.lastUsed = 100;
    for (int i = 0; i < 4; ++i)
        SurfaceTiles[i].lastUsed = 97;
    SurfaceTileCursor = 2;
    ASSERT_EQ(loadGraphicSurface(3), 1);
    EXPECT_EQ(SpriteCache[3].tiles, &SurfaceTiles[2]);
    EXPECT_EQ(SpriteCache[2].tiles, nullptr);
    EXPECT_EQ(SurfaceTiles[0].owner, -1);
    EXPECT_EQ(SurfaceTiles[3].owner, -1);

    // Tiles drawn in the last two frames are never taken: the pool is
    // exhausted and the graphic gets what was found.
    for (int i = 0; i < 4; ++i)
        SurfaceTiles[i].lastUsed = 98;
    ASSERT_EQ(loadGraphicSurface(2), 1);
    EXPECT_EQ(SpriteCache[2].tiles, nullptr);
    SurfaceTiles[1].lastUsed = 97;
    ASSERT_EQ(loadGraphicSurface(2), 1);
    ASSERT_EQ(SpriteCache[2].tiles, &SurfaceTiles[1]);
    EXPECT_EQ(SpriteCache[2].tiles->next, nullptr) << "drawn partly";
}

TEST_F(RenderTest, TheFirstFramesTakeAnyTile)
{
    FrameCounter = 1;
    for (SurfaceTile& t : SurfaceTiles)
        t.lastUsed = 1;
    ASSERT_EQ(loadGraphicSurface(3), 1);
    EXPECT_NE(SpriteCache[3].tiles, nullptr);

    // Fresh tiles are free at any frame, the third one included.
    for (uint32_t frame : {0u, 1u, 2u, 3u, 500u}) {
        resetSurfaceTiles();
        resetGraphicSurfaces();
        FrameCounter = frame;
        ASSERT_EQ(loadGraphicSurface(3), 1);
        EXPECT_NE(SpriteCache[3].tiles, nullptr) << "frame " << frame;
    }
}

TEST_F(RenderTest, TilesAreConvertedAgainOnlyWhenThePaletteChanges)
{
    putSprite(0, 0, 10, 1003, 0, nullptr);
    render();
    EXPECT_EQ(pixel(0, 0), 7u);
    // Same palette state: the tile keeps its pixels even if the table changes.
    pixelTable16[7] = 77;
    clearDisplayQueue();
    putSprite(0, 0, 10, 1003, 0, nullptr);
    render();
    EXPECT_EQ(pixel(0, 0), 7u);
    paletteVersion++;
    clearDisplayQueue();
    putSprite(0, 0, 10, 1003, 0, nullptr);
    render();
    EXPECT_EQ(pixel(0, 0), 77u);
}

TEST_F(RenderTest, ActionsAreQueuedWithTheirOverrides)
{
    InitActionList();
    Action* every = GetAction(10, 0);
    Action* odd = GetAction(10, 0);
    Action* hidden = GetAction(10, 0);
    for (Action* a : {every, odd, hidden}) {
        a->graphic = 3;
        a->drawPriority = 7;
        a->drawParams.colour = -1;
        a->scaleX = a->scaleY = 1.0f;
    }
    every->x = 100;
    every->y = 50;
    every->frameOffX = -3;
    every->frameOffY = 4;
    every->colourMask = 0x1 | 0x8;      // red and alpha
    every->colourOverride[2] = 0x12;    // red byte
    every->colourOverride[3] = 0x34;    // alpha byte
    every->flagMask = DRAW_MIRROR_X;
    every->flagBits = DRAW_MIRROR_X | DRAW_MIRROR_Y;
    every->flags = ACT_FLAG_PICK_BOX;
    odd->flags = ACT_FLAG_ODD_FRAMES | ACT_FLAG_MARKER;
    hidden->flags = ACT_FLAG_HIDDEN;
    for (int parity : {0, 1}) {
        FrameParity = parity;
        clearDisplayQueue();
        hidden->displayIndex = 99;
        putActions();
        ASSERT_EQ(DisplayQueue.count, parity ? 2 : 1);
        const DisplayEntry& e = DisplayQueue.entries[every->displayIndex];
        EXPECT_EQ(e.x, 97);
        EXPECT_EQ(e.y, 54);
        EXPECT_EQ((uint32_t)e.params.colour, 0x3412FFFFu);
        EXPECT_EQ(e.params.flags, DRAW_MIRROR_X);
        EXPECT_EQ(e.hitMode, 2);
        EXPECT_EQ(e.pointer, every);
        EXPECT_EQ(odd->displayIndex, parity ? 1 : -2);
        if (parity) {
            EXPECT_EQ(DisplayQueue.entries[1].kind, DISPLAY_HOVER_ONLY);
        }
        EXPECT_EQ(hidden->displayIndex, 99) << "a hidden Action queues nothing";
    }
    EndActionList();
}

// The wave distortion on a back buffer whose row y holds the value y + 1.
class WaveTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        fieldSuspended = 0;
        CurrentMap.id = 40000;
        WaveState = WaveStateData{};
        WalkState.cameraX = WalkState.cameraY = 0.0f;
        saveWaveCameraPos();
    }
    void fillRows()
    {
        PlatSurfaceLock lock;
        ASSERT_EQ(platLockSurface(Display->backBuffer, &lock), PLAT_OK);
        for (int y = 0; y < lock.height; ++y)
            for (int x = 0; x < lock.width; ++x)
                ((uint16_t*)((uint8_t*)lock.pixels + (size_t)y * lock.pitch))[x] = (uint16_t)(y + 1);
        platUnlockSurface(Display->backBuffer);
    }
    // One drawn frame with a wave graphic queued.
    void waveFrame()
    {
        fillRows();
        clearDisplayQueue();
        putSpriteIndex(0, 0, 1, 3096, 0, nullptr);
        render();
        saveWaveCameraPos();
    }
    // The source row shown on screen row y (the row's value minus 1).
    int shownRow(int y)
    {
        return (int)pixel(320, y) - 1;
    }
};

TEST_F(WaveTest, StripsFollowTheWaveAsItGrowsToFullStrength)
{
    waveFrame();
    EXPECT_EQ(WaveState.amplitude, 2) << "starts at 0 and grows by 2 a frame";
    EXPECT_EQ(shownRow(0), 12) << "amplitude 0: every strip 12 rows down";
    EXPECT_EQ(shownRow(457), 469);
    EXPECT_EQ(shownRow(465), 465) << "the last strips would read past the picture: kept";
    for (int i = 1; i < 49; ++i)
        waveFrame();
    EXPECT_EQ(WaveState.amplitude, 98);
    waveFrame();
    EXPECT_EQ(WaveState.amplitude, 100) << "full strength after 50 frames";
    waveFrame();
    EXPECT_EQ(WaveState.amplitude, 100);
    // Phase 0, full strength: strip i is moved by the wave's value i.
    EXPECT_EQ(shownRow(0), 12);
    EXPECT_EQ(shownRow(8 * 15 + 3), 12 + 8 * 15 + 3 + 12) << "crest";
    EXPECT_EQ(shownRow(8 * 47), 12 + 8 * 47 - 12) << "trough";
    EXPECT_EQ(shownRow(8 * 58), 12 + 8 * 58 - 6);
    EXPECT_EQ(shownRow(8 * 59), 8 * 59) << "reads past the picture: kept";

    // One cell north moves the view 24 screen rows up: the wave moves 3
    // steps with the ground (from phase 0 to 61).
    WalkState.cameraY = -64.0f;
    waveFrame();
    EXPECT_FLOAT_EQ(WaveState.phase, 61.0f);
    EXPECT_EQ(shownRow(0), 12 - 3);

    CurrentMap.id = 40001;
    waveFrame();
    EXPECT_EQ(WaveState.amplitude, 2) << "a new map starts from nothing";
    CurrentMap.id = 100;
    waveFrame();
    EXPECT_EQ(WaveState.amplitude, 0) << "no wave on other maps";
    EXPECT_EQ(shownRow(0), 0) << "and nothing moved";
    CurrentMap.id = 40001;
    fieldSuspended = 1;
    waveFrame();
    EXPECT_EQ(WaveState.amplitude, 0) << "nor while the field is suspended";
    EXPECT_EQ(waveQueued, 0) << "cleared by every render";
}

// Graphics with an own palette (indexes 0 to 10, red 32, 52 ... 232) and one
// drawn through the current palette (index 11, palette index 9), each 4 x 4.
class BudgetTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        std::vector<DgGraphic> graphics;
        for (int k = 0; k < OWN; ++k) {
            DgGraphic g;
            g.graphicNo = 1100 + k;
            g.image = dgMakeImage(4, 4, 1);
            g.ownPalette = {0, 0, 0, 0, 0, (uint8_t)red(k)};   // colour 1: blue 0, green 0, red
            graphics.push_back(g);
        }
        DgGraphic plain;
        plain.graphicNo = 1100 + OWN;
        plain.image = dgMakeImage(4, 4, 9);
        graphics.push_back(plain);
        loadGraphics(graphics);
        ASSERT_EQ(startDisplay(1), 0);
        ASSERT_EQ(createWorkSurfaces(), 1);
        allocConvTables();
        // Own palettes convert through the screen's channels and the tint.
        for (int i = 0; i < 256; ++i) {
            PaletteChannelTable[i] = {Display->channelTable[i].blue, Display->channelTable[i].green,
                                      Display->channelTable[i].red};
            for (int c = 0; c < 3; ++c)
                tintLookup[c][i] = (uint8_t)i;
        }
        conversionBudgetOn = 1;
    }
    void TearDown() override
    {
        freeConvTables();
        DisplayTest::TearDown();
    }
    static const int OWN = 11;
    static int red(int k)
    {
        return 32 + 20 * k;
    }
    uint32_t redPixel(int r)
    {
        return Display->channelTable[r].red;
    }
    // One frame: graphic k on layer k at (10 k, 0), so they are drawn in order.
    void frame()
    {
        FrameCounter++;
        clearDisplayQueue();
        for (int k = 0; k <= OWN; ++k)
            putSprite(10 * k, 0, k, 1100 + k, 0, nullptr);
        closeDisplayQueue();
        renderDisplayQueue();
    }
    // A new palette state: the tint halves red, palette index 9 changes.
    void changePalette(int step)
    {
        for (int i = 0; i < 256; ++i)
            tintLookup[2][i] = (uint8_t)(i >> step);
        pixelTable16[9] = (uint16_t)(90 + step);
        paletteVersion++;
    }
};

TEST_F(BudgetTest, TenOwnPaletteReconversionsAFrameTheRestNextFrame)
{
    frame();
    for (int k = 0; k < OWN; ++k)
        ASSERT_EQ(pixel(10 * k, 0), redPixel(red(k))) << "first uploads are not counted: " << k;
    EXPECT_EQ(pixel(10 * OWN, 0), 9u);

    changePalette(1);
    frame();
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(pixel(10 * k, 0), redPixel(red(k) >> 1)) << k;
    EXPECT_EQ(pixel(100, 0), redPixel(red(10))) << "the eleventh keeps its old colours this frame";
    EXPECT_EQ(pixel(10 * OWN, 0), 91u) << "graphics without an own palette are not budgeted";
    frame();
    EXPECT_EQ(pixel(100, 0), redPixel(red(10) >> 1)) << "and is converted on the next";

    conversionBudgetOn = 0;
    changePalette(2);
    frame();
    for (int k = 0; k < OWN; ++k)
        EXPECT_EQ(pixel(10 * k, 0), redPixel(red(k) >> 2)) << "no budget: every one at once: " << k;
}

} // namespace

// The queue's keys are placed by counting layers: the order must be the one
// the comparison gives, for a fresh queue, a queue sorted already (closed a
// second time), a full one, and keys that are not one per entry.
TEST(DisplaySort, KeysFollowTheComparisonOrder)
{
    std::mt19937 random(7);
    struct Case {
        const char* what;
        int count;
        int layers;       // layers drawn from 0 .. layers - 1
        bool presorted;
        bool duplicate;   // two keys name the same entry
    };
    const Case cases[] = {
        {"empty", 0, 1, false, false},       {"one", 1, 256, false, false},
        {"few layers", 300, 3, false, false}, {"every layer", 1000, 256, false, false},
        {"sorted again", 500, 40, true, false}, {"full", DISPLAY_QUEUE_SIZE, 256, false, false},
        {"not one per entry", 200, 10, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DisplaySortKey> keys((size_t)c.count);
        for (int i = 0; i < c.count; ++i)
            keys[(size_t)i] = {(int16_t)i, (uint8_t)(c.layers == 256 && i < 2 ? 255 * i : (int)(random() % (unsigned)c.layers))};
        if (c.duplicate)
            keys[5].entry = keys[9].entry;
        std::vector<DisplaySortKey> want = keys;
        std::sort(want.begin(), want.end(),
                  [](const DisplaySortKey& a, const DisplaySortKey& b) { return compareDisplayKeys(a, b) != 0; });
        if (c.presorted)
            keys = want;
        sortDisplayKeys(keys.data(), c.count);
        for (int i = 0; i < c.count; ++i) {
            ASSERT_EQ(keys[(size_t)i].entry, want[(size_t)i].entry) << "at " << i;
            ASSERT_EQ(keys[(size_t)i].layer, want[(size_t)i].layer) << "at " << i;
        }
    }
}
