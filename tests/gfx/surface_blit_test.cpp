// Tile draws, conversions, fills, boxes and clipped copies, pixel for pixel
// on small pictures, on the blit path (mode 1) and the 3D path (mode 2).
#include "display_fixture.h"

#include "base/draw_params.h"
#include "gfx/display_device.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "gfx/surface_tiles.h"

namespace {

// Tile pixel: column + 1 in the low bits, row in the high bits; 0 only where
// the test wants a transparent pixel.
uint32_t tileValue(int x, int y)
{
    // Column 1 of row 2 is 0x0202. The + 1 keeps even the first pixel from being 0, the
    // transparent value, so a pixel read as 0 was not drawn. Each position has its own value,
    // which shows exactly which source pixel arrived.
    return (uint32_t)(x + 1) | ((uint32_t)y << 8);
}
uint32_t keyedValue(int x, int y)
{
    // Column 2 is the transparent one. It lies off the centre of the four columns used, so a
    // mirrored tile shows the gap in another place.
    return x == 2 ? 0 : tileValue(x, y);
}

class BlitTest : public DisplayTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ASSERT_EQ(startDisplay(GetParam()), 0);
        // Makes sure the requested path is really in use; otherwise the pixel checks could pass on
        // the wrong one.
        ASSERT_EQ(getDrawMode(), GetParam());
        clearBackBuffer();
        // Tiles on the 3D path are drawn between the begin and the end of a scene, so the scene is
        // opened here, after the clearing, and stays open for the test body.
        if (isDirect3DPath())
            platBeginScene(Display->device);
    }
    void TearDown() override
    {
        // The bodies have already ended the scene by now, so this is usually a second call; it
        // matters when a test stops early. Display can be null if the start failed. It must come
        // before the base class takes the display down.
        if (Display != nullptr && isDirect3DPath())
            platEndScene(Display->device);
        DisplayTest::TearDown();
    }
    void endScene()
    {
        // The tests call this before they read pixels, so that the 3D path has finished its
        // drawing. On the blit path it does nothing.
        if (isDirect3DPath())
            platEndScene(Display->device);
    }
};

TEST_P(BlitTest, PlainTileLandsPixelForPixel)
{
    PlatSurface* tile = makeTile(8, 4, tileValue);
    // The source is given by its edges, not by a size: columns 1 to 4 and rows 1 to 2, with right
    // 5 and bottom 3 exclusive. So 4 x 2 pixels appear, and the two checks after the loop look
    // just past them.
    EXPECT_EQ(drawSurfaceTile(100, 50, 1, 1, 5, 3, tile, 0, -1), 0);
    endScene();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(100 + x, 50 + y), tileValue(1 + x, 1 + y)) << x << "," << y;
    EXPECT_EQ(pixel(104, 50), 0u);
    EXPECT_EQ(pixel(100, 52), 0u);
    platReleaseSurface(tile);
}

TEST_P(BlitTest, MirroredTileAtANegativePositionShowsItsReversedLeftPart)
{
    // 16 columns at x = -10, mirrored: source columns 0 .. 5 reach the
    // screen, reversed, starting at column 0.
    PlatSurface* tile = makeTile(16, 2, tileValue);
    drawSurfaceTile(-10, 0, 0, 0, 16, 2, tile, DRAW_MIRROR_X, -1);
    endScene();
    // Screen column x lies x + 10 columns into the tile, and mirroring turns that into source
    // column 15 - (x + 10) = 5 - x.
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(pixel(x, 0), tileValue(5 - x, 0)) << x;
    EXPECT_EQ(pixel(6, 0), 0u);
    platReleaseSurface(tile);
}

TEST_P(BlitTest, MirroringAndClippingOnEveryEdge)
{
    PlatSurface* tile = makeTile(8, 6, tileValue);
    // Top-bottom mirror at y = -2: rows 3 .. 0 show, bottom first removed.
    drawSurfaceTile(20, -2, 0, 0, 8, 6, tile, DRAW_MIRROR_Y, -1);
    // Right edge: the first 3 columns fit; mirrored they are columns 7, 6, 5.
    drawSurfaceTile(637, 100, 0, 0, 8, 6, tile, DRAW_MIRROR_X, -1);
    // Unmirrored at the bottom edge: rows 0 and 1 fit.
    drawSurfaceTile(300, 478, 0, 0, 8, 6, tile, 0, -1);
    endScene();
    // Screen row y lies y + 2 rows into the tile, which the mirror turns into source row 5 - (y +
    // 2). Row 0 thus shows source row 3, and after row 3 the tile has ended.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(pixel(20, y), tileValue(0, 3 - y)) << y;
    EXPECT_EQ(pixel(20, 4), 0u);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(pixel(637 + x, 100), tileValue(7 - x, 0)) << x;
    EXPECT_EQ(pixel(300, 478), tileValue(0, 0));
    EXPECT_EQ(pixel(300, 479), tileValue(0, 1));
    platReleaseSurface(tile);
}

TEST_P(BlitTest, NothingIsDrawnOffTheScreen)
{
    PlatSurface* tile = makeTile(8, 8, tileValue);
    // Each of the four tiles just touches an edge from outside: at x = -8 a tile 8 wide ends where
    // column 0 begins. Having nothing to draw still returns 0, the same as success.
    EXPECT_EQ(drawSurfaceTile(640, 0, 0, 0, 8, 8, tile, 0, -1), 0);
    EXPECT_EQ(drawSurfaceTile(-8, 0, 0, 0, 8, 8, tile, 0, -1), 0);
    EXPECT_EQ(drawSurfaceTile(0, 480, 0, 0, 8, 8, tile, 0, -1), 0);
    EXPECT_EQ(drawSurfaceTile(0, -8, 0, 0, 8, 8, tile, DRAW_MIRROR_Y, -1), 0);
    endScene();
    for (int x : {0, 639})
        for (int y : {0, 479})
            EXPECT_EQ(pixel(x, y), 0u);
    platReleaseSurface(tile);
}

TEST_P(BlitTest, ColourKeyLeavesTheBackgroundStanding)
{
    // The background is filled directly on the back buffer, outside a scene, so the scene opened
    // by SetUp is ended first and a new one begun for the tiles.
    endScene();
    PlatRect all = {0, 0, 640, 480};
    platFillRect(Display->backBuffer, &all, 0x1234);
    if (isDirect3DPath())
        platBeginScene(Display->device);
    PlatSurface* tile = makeTile(4, 1, keyedValue);
    drawSurfaceTile(0, 0, 0, 0, 4, 1, tile, 0, -1);
    drawSurfaceTile(0, 1, 0, 0, 4, 1, tile, DRAW_MIRROR_X, -1);
    endScene();
    EXPECT_EQ(pixel(1, 0), tileValue(1, 0));
    EXPECT_EQ(pixel(2, 0), 0x1234u);
    EXPECT_EQ(pixel(3, 0), tileValue(3, 0));
    // The transparent column 2 of four lands at 3 - 2 = 1 when mirrored, and column 3 lands at 0.
    EXPECT_EQ(pixel(1, 1), 0x1234u);
    EXPECT_EQ(pixel(0, 1), tileValue(3, 0));
    platReleaseSurface(tile);
}

TEST_P(BlitTest, ScaledTileIsOnePixelWiderInsideTheScreen)
{
    // 4 columns doubled are 8 wide, plus the closing pixel: 9 columns, 5 rows.
    PlatSurface* tile = makeTile(4, 2, tileValue);
    drawSurfaceTileScaled(10, 10, 0, 0, 4, 2, 2.0f, 2.0f, tile, 0, -1);
    // Reaching past the right edge there is no extra pixel to add.
    drawSurfaceTileScaled(634, 100, 0, 0, 4, 2, 2.0f, 1.0f, tile, 0, -1);
    endScene();
    int wide = 0;
    // Counting the pixels that are not 0 gives the width, since neither the tile nor the undrawn
    // background mixes the two up. The other tile, at row 100, is out of the way.
    for (int x = 10; x < 30; ++x)
        wide += pixel(x, 10) != 0;
    EXPECT_EQ(wide, 9);
    int high = 0;
    for (int y = 10; y < 30; ++y)
        high += pixel(10, y) != 0;
    EXPECT_EQ(high, 5);
    EXPECT_EQ(pixel(10, 10), tileValue(0, 0));
    // Pixel 639 is the sixth drawn, offset 5 from 634; halved by the scale of 2 that is source
    // column 2.
    EXPECT_EQ(pixel(639, 100), tileValue(2, 0)) << "6 of 8 columns fit: source columns 0 to 2";
    EXPECT_EQ(drawSurfaceTileScaled(10, 10, 0, 0, 4, 2, 0.0f, 1.0f, tile, 0, -1), 0) << "no picture at scale 0";
    platReleaseSurface(tile);
}

// Both modes run the same tests with the same expected pixels, so a change to one drawing path
// that shows on the screen must be matched in the other.
INSTANTIATE_TEST_SUITE_P(Modes, BlitTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("Blit") : std::string("Device");
                         });

TEST_F(DisplayTest, AdditiveTilesAreLeftOutOnTheBlitPath)
{
    ASSERT_EQ(startDisplay(1), 0);
    clearBackBuffer();
    PlatSurface* tile = makeTile(4, 4, tileValue);
    EXPECT_EQ(drawSurfaceTile(0, 0, 0, 0, 4, 4, tile, DRAW_ADDITIVE, -1), 0);
    EXPECT_EQ(drawSurfaceTileScaled(0, 0, 0, 0, 4, 4, 2.0f, 2.0f, tile, DRAW_ADDITIVE, -1), 0);
    // Either tile would have left something other than 0 here: 0x0102 from the plain one, 1 from
    // the scaled one.
    EXPECT_EQ(pixel(1, 1), 0u);
    platReleaseSurface(tile);
}

uint32_t greyTile(int, int)
{
    // 200 is a multiple of 8, so it survives both the 5-bit and the 6-bit channel unchanged: 25 *
    // 8 and 50 * 4.
    return (200u >> 3) << 11 | (200u >> 2) << 5 | (200u >> 3);   // 565 grey 200
}

TEST_F(DisplayTest, DeviceColoursReplaceBlendAndAdd)
{
    ASSERT_EQ(startDisplay(2), 0);
    PlatRect all = {0, 0, 640, 480};
    // 100 loses its low three bits, so the red below is 12 * 8 = 96. Green and blue start at 0.
    uint32_t under = (100u >> 3) << 11;   // red 96
    platFillRect(Display->backBuffer, &all, under);
    PlatSurface* tile = makeTile(2, 1, greyTile);
    platBeginScene(Display->device);
    drawSurfaceTile(0, 0, 0, 0, 2, 1, tile, 0, -1);
    // The top byte of the colour is its alpha: 0x80 is about half, while the -1 used above is
    // opaque white.
    drawSurfaceTile(0, 1, 0, 0, 2, 1, tile, 0, (int32_t)0x80FFFFFFu);
    drawSurfaceTile(0, 2, 0, 0, 2, 1, tile, DRAW_ADDITIVE, (int32_t)0x20FFFFFFu);
    platEndScene(Display->device);
    uint8_t r, g, b;
    PlatPixelFormat f = Display->surfaceDesc;
    platUnmapPixel(&f, pixel(0, 0), &r, &g, &b);
    EXPECT_EQ(g, 200 & 0xFC) << "opaque replaces";
    EXPECT_EQ(r, 200 & 0xF8);
    platUnmapPixel(&f, pixel(0, 1), &r, &g, &b);
    EXPECT_NEAR(g, 100, 4) << "half alpha blends green 200 with 0";
    EXPECT_NEAR(r, (200 + 96) / 2, 5);
    platUnmapPixel(&f, pixel(0, 2), &r, &g, &b);
    // 96 + 200 is more than the channel holds and stops at 248. Green gives 0 + 200 in full, so
    // the alpha of 0x20 does not weaken the added tile.
    EXPECT_EQ(r, 248) << "additive sums and saturates";
    EXPECT_EQ(g, 200 & 0xFC);
    platReleaseSurface(tile);
}

// Pixel conversion: the decode buffer holds the picture bottom row first.
TEST_F(DisplayTest, ConversionReadsBottomRowFirstAtEveryDepth)
{
    // A 5 x 3 picture; buffer row r holds picture row 2 - r.
    static uint8_t buffer[15];
    // Each value tells its place in the picture: ten times the picture row, plus the column, plus
    // 1. Column 3 of picture row 1 is 14 and lies in buffer row 1.
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x)
            buffer[row * 5 + x] = (uint8_t)(10 * (2 - row) + x + 1);
    DecodeBuffer = DecodeBufferState{7, buffer, 5, 3, 0};
    uint16_t t16[256];
    uint8_t t24[256 * 3];
    uint32_t t32[256];
    for (int i = 0; i < 256; ++i) {
        t16[i] = (uint16_t)(i * 3);
        // The 24-bit table has three bytes per entry, low byte first, so entry i reads as 0xAA5500
        // | i. The other tables hold a whole pixel in each element.
        t24[i * 3] = (uint8_t)i;
        t24[i * 3 + 1] = 0x55;
        t24[i * 3 + 2] = 0xAA;
        t32[i] = 0x10000u * (uint32_t)i + 7;
    }
    struct Case {
        int depth;
        const void* table;
        uint32_t (*expect)(int index);
    } cases[] = {
        {8, nullptr, [](int i) { return (uint32_t)i; }},
        {16, t16, [](int i) { return (uint32_t)i * 3; }},
        {24, t24, [](int i) { return (uint32_t)i | 0xAA5500u; }},
        {32, t32, [](int i) { return 0x10000u * (uint32_t)i + 7; }},
    };
    for (const Case& c : cases) {
        ScreenDepth = c.depth;
        PlatPixelFormat f;
        platDefaultPixelFormat(c.depth, &f);
        // The surface is one column and two rows larger than the block copied into it, so that a
        // copy writing too far would show up as a pixel other than 0.
        PlatSurface* s = platCreateSurface(4, 4, &f, PLAT_MEM_SYSTEM, 0);
        ASSERT_NE(s, nullptr);
        // Columns 1 to 3 of picture rows 0 and 1: buffer row 2 is the top line.
        copySpriteToSurface(s, 1, 2, 3, 2, c.table != nullptr ? c.table : t32);
        PlatSurfaceLock lock;
        ASSERT_EQ(platLockSurface(s, &lock), PLAT_OK);
        int bytes = c.depth / 8;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // Rows are stepped by the pitch, which may be more than the width times the pixel
                // size.
                const uint8_t* p = (const uint8_t*)lock.pixels + y * lock.pitch + x * bytes;
                uint32_t v = 0;
                for (int i = 0; i < bytes; ++i)
                    v |= (uint32_t)p[i] << (8 * i);
                // Surface column x comes from picture column x + 1, hence the + 2. At (2, 1) the
                // index is 10 + 2 + 2 = 14.
                uint32_t want = (x < 3 && y < 2) ? c.expect(10 * y + x + 2) : 0;
                EXPECT_EQ(v, want) << "depth " << c.depth << " at " << x << "," << y;
            }
        platUnlockSurface(s);
        // A block reaching outside the picture is refused whole.
        copySpriteToSurface(s, 3, 2, 3, 2, c.table != nullptr ? c.table : t32);
        // Rows are taken downwards from the given buffer row, so three rows from row 1 would be 1,
        // 0 and -1. The block before it would need columns 3 to 5 of a picture that ends at 4.
        copySpriteToSurface(s, 0, 1, 2, 3, c.table != nullptr ? c.table : t32);
        ASSERT_EQ(platLockSurface(s, &lock), PLAT_OK);
        const uint8_t* p = (const uint8_t*)lock.pixels + 3 * bytes;
        EXPECT_EQ(p[0], 0) << "depth " << c.depth;
        platUnlockSurface(s);
        platReleaseSurface(s);
    }
    // Takes the local picture out of the shared state, so that later code does not find graphic 7
    // in it.
    DecodeBuffer = DecodeBufferState{-1, nullptr, 0, 0, 0};
}

// The three rectangle styles on a 6 x 5 rectangle: '#' drawn, '.' not.
struct RectCase {
    const char* name;
    PlatRect rect;
    int style;
    int originX, originY;   // where the picture below starts
    std::vector<std::string> picture;
};

class RectStyles : public DisplayTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectStyles, DrawExactlyTheirPixels)
{
    const RectCase& c = GetParam();
    ASSERT_EQ(startDisplay(1), 0);
    clearBackBuffer();
    // drawRectPrimitive takes a colour number; this gives number 9 a pixel value that is easy to
    // tell from the cleared 0.
    pixelTable16[9] = 0x0999;
    PlatRect r = c.rect;
    drawRectPrimitive(&r, 9, c.style);
    // The pictures have empty margins where there is room, so drawing too much fails the test just
    // as drawing too little does.
    for (size_t y = 0; y < c.picture.size(); ++y)
        for (size_t x = 0; x < c.picture[y].size(); ++x)
            EXPECT_EQ(pixel(c.originX + (int)x, c.originY + (int)y), c.picture[y][x] == '#' ? 0x0999u : 0u)
                << "at " << x << "," << y;
}

// Right and bottom are exclusive: 10 to 17 covers 7 pixels. The frame is two pixels thick, lacks
// its outer corners and fills its inner ones; the box lacks only its corners. The line uses just
// the top row, so it needs a positive width but no height. Frames and boxes only two pixels wide
// or high are not drawn. In the last case the rectangle is cut to the screen first and then drawn
// as a 4 x 4 frame with corners of its own, where the two-pixel sides meet and leave no hole.
INSTANTIATE_TEST_SUITE_P(Table, RectStyles,
    ::testing::Values(
        RectCase{"Frame", {10, 10, 17, 17}, 0, 9, 9,
                 {".........", "..#####..", ".#######.", ".###.###.", ".##...##.", ".###.###.", ".#######.",
                  "..#####..", "........."}},
        RectCase{"FilledBox", {10, 10, 16, 15}, 1, 9, 9,
                 {"........", "..####..", ".######.", ".######.", ".######.", "..####..", "........"}},
        RectCase{"Line", {10, 10, 16, 15}, 2, 9, 9, {"........", ".######.", "........"}},
        RectCase{"LineOfNoHeight", {10, 10, 13, 10}, 2, 10, 10, {"###."}},
        RectCase{"LineOfNoWidth", {10, 10, 10, 15}, 2, 9, 9, {"...", "...", "..."}},
        RectCase{"LineOfNegativeWidth", {20, 10, 12, 11}, 2, 10, 10, {"............"}},
        RectCase{"FrameTwoWide", {10, 10, 12, 20}, 0, 9, 10, {"....", "...."}},
        RectCase{"BoxTwoHigh", {10, 10, 20, 12}, 1, 10, 9, {"..........", "..........", ".........."}},
        RectCase{"FrameClampedToTheCorner", {-5, -5, 4, 4}, 0, 0, 0,
                 {".##.", "####", "####", ".##.", "...."}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, FrameCanUseTheExtraColourAtEveryDepth)
{
    for (int depth : {16, 24, 32}) {
        PlatPixelFormat f;
        platDefaultPixelFormat(depth, &f);
        // The format has to be set before startDisplay. The display is released at the end of each
        // round so that the next one opens in the new depth.
        platTestSetDesktopFormat(&f);
        ASSERT_EQ(startDisplay(1), 0);
        clearBackBuffer();
        PlatRect r = {0, 0, 10, 10};
        drawRectPrimitive(&r, RECT_EXTRA_COLOUR, RECT_STYLE_FRAME);
        uint8_t red, green, blue;
        // Pixel (0, 0) would be wrong to read, as a frame leaves its corners out. At 16 bits the
        // colour 162, 232, 255 loses its low bits and becomes 160, 232, 248.
        platUnmapPixel(&f, pixel(1, 0), &red, &green, &blue);
        EXPECT_EQ(red, 162 & (depth == 16 ? 0xF8 : 0xFF)) << depth;
        EXPECT_EQ(green, 232 & (depth == 16 ? 0xFC : 0xFF)) << depth;
        EXPECT_EQ(blue, 255 & (depth == 16 ? 0xF8 : 0xFF)) << depth;
        // The extra colour is the frame's only; out-of-table colours draw nothing.
        r = {20, 20, 30, 30};
        drawRectPrimitive(&r, RECT_EXTRA_COLOUR, RECT_STYLE_FILLED);
        r = {40, 40, 50, 50};
        drawRectPrimitive(&r, 70000, RECT_STYLE_LINE);
        // The middle of the box and a point on the line's row: both would be coloured if these
        // calls drew anything.
        EXPECT_EQ(pixel(25, 25), 0u);
        EXPECT_EQ(pixel(45, 40), 0u);
        releaseDirectDraw();
    }
}

TEST_F(DisplayTest, ClippedCopyTakesTheVisiblePart)
{
    ASSERT_EQ(startDisplay(1), 0);
    clearBackBuffer();
    PlatPixelFormat f = Display->surfaceDesc;
    PlatSurface* src = platCreateSurface(200, 4, &f, PLAT_MEM_SYSTEM, 0);
    PlatSurfaceLock lock;
    ASSERT_EQ(platLockSurface(src, &lock), PLAT_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 200; ++x)
            ((uint16_t*)((uint8_t*)lock.pixels + y * lock.pitch))[x] = (uint16_t)(x + 1);
    platUnlockSurface(src);
    PlatRect r = {0, 0, 200, 4};
    // The rectangle is changed to the part really copied. At x = -100 the first 100 columns are
    // cut off, so screen column 0 shows source column 100, whose value is 101.
    EXPECT_EQ(bltFastClipped(-100, 10, &r, src), PLAT_OK);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(pixel(0, 10), 101u);
    EXPECT_EQ(pixel(99, 13), 200u);
    EXPECT_EQ(pixel(100, 10), 0u);
    r = {0, 0, 200, 4};
    // From x = 540 there is room for 100 columns and from y = 478 for 2 rows, so the last pixel of
    // the screen is source column 99 with value 100. The rectangle had to be set anew because the
    // first call shortened it.
    EXPECT_EQ(bltFastClipped(540, 478, &r, src), PLAT_OK);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 2);
    EXPECT_EQ(pixel(639, 479), 100u);
    r = {0, 0, 200, 4};
    EXPECT_EQ(bltFastClipped(-200, 0, &r, src), 0) << "nothing on the screen";
    platReleaseSurface(src);
}

TEST_F(DisplayTest, ClearingFillsWithTheClearColour)
{
    ASSERT_EQ(startDisplay(1), 0);
    ClearColour = 0x4321;
    clearBackBuffer();
    EXPECT_EQ(pixel(0, 0), 0x4321u);
    EXPECT_EQ(pixel(639, 479), 0x4321u);
    // The clear colour is a global, and the other tests take 0 to mean "not drawn", so it must go
    // back to 0.
    ClearColour = 0;
}

} // namespace
