// Golden pictures of small scenes queued, rendered headless and presented
// (golden_compare.h says how to rewrite them on purpose).
#include "golden_compare.h"
#include "golden_frame.h"
#include "slot_graphics.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "datagen/dg_slot_files.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/graphic_data.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "plat_device3d.h"

#include <fstream>

namespace {

// Builds three small graphics from pixel functions, queues a fixed layout of sprites and boxes,
// and compares the rendered screen with a stored picture for each draw mode. SetUp only loads the
// graphics; start() brings up the display in the wanted mode and must run before queueScene().
// Both modes share that layout, and the device test adds tints, blending and a scaled Action on
// top.
DgGraphic graphic(int number, int w, int h, uint8_t (*index)(int x, int y), bool runLength)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = dgMakeImage(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            g.image.pixels[(size_t)y * w + x] = index(x, y);
    g.runLength = runLength;
    return g;
}

// A face: a ring with an eye on the left, so mirroring shows; index 0 outside.
uint8_t face(int x, int y)
{
    // The centre (40, 30) is the middle of the 80 by 60 picture. Squared distances avoid roots:
    // beyond 900 (radius 30) is outside, above 700 is the ring, and the eye has radius 5 around
    // (28, 22). The eye is off centre both ways, so a vertical flip shows too.
    int dx = x - 40, dy = y - 30;
    int d = dx * dx + dy * dy;
    if (d > 900)
        return 0;
    if ((x - 28) * (x - 28) + (y - 22) * (y - 22) < 25)
        return 200;
    return d > 700 ? 40 : (uint8_t)(60 + (x + y) % 40);
}
// Stripes across two tiles each way.
uint8_t stripes(int x, int y)
{
    // Cells of 8 by 6 pixels alternate: (0, 0) gives 150 and (8, 0) gives 120. The lighter cells
    // run from 150 to 199 with x, so a shifted or mirrored copy differs.
    return (uint8_t)(((x / 8 + y / 6) % 2) ? 120 : 150 + x % 50);
}
uint8_t block(int, int)
{
    return 90;
}

class GoldenScene : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        platSetDeviceRecord(nullptr);
        // The order counts: an Action names its graphic by index, so 1000 has to stay first to be
        // index 0.
        std::vector<DgGraphic> slot0 = {graphic(1000, 80, 60, face, true), graphic(1001, 140, 100, stripes, false),
                                        graphic(1002, 30, 30, block, true)};
        ASSERT_TRUE(loadSlotGraphics(slot0));
    }
    void TearDown() override
    {
        releaseDirectDraw();
        ClientTest::TearDown();
    }
    void start(int mode)
    {
        WindowMode = 1;
        RequestedDrawMode = (int8_t)mode;
        ASSERT_EQ(initDirectDraw(), 0);
        // Confirms the requested mode was really taken, otherwise the scene would be compared with
        // the other mode's picture.
        ASSERT_EQ(getDrawMode(), mode);
        ASSERT_EQ(createWorkSurfaces(), 1);
        setGoldenRamp();
        clearDisplayQueue();
        ClearColour = 0;
        clearBackBuffer();
    }
    // The same layout for both paths: overlapping layers, mirroring,
    // pictures cut at every screen edge, a source rectangle and boxes.
    void queueScene(void)
    {
        DrawParams mirrored = {};
        // All bits set means opaque white, which leaves the picture's colours unchanged. A zeroed
        // DrawParams would hold colour 0 instead.
        mirrored.colour = -1;
        mirrored.flags = DRAW_MIRROR_X;
        DrawParams flipped = mirrored;
        flipped.flags = DRAW_MIRROR_X | DRAW_MIRROR_Y;
        DrawParams part = {};
        part.colour = -1;
        part.useSrcRect = 1;
        // The rectangle starts 20 columns left of the picture, so of its 80 columns only 60 (0 to
        // 59) hold pixels.
        part.srcX = -20;
        part.srcY = 10;
        part.srcWidth = 80;
        part.srcHeight = 50;
        putSprite(20, 20, 10, 1001, 0, nullptr);
        putSprite(60, 50, 30, 1000, 0, nullptr);
        // Queued after the face but with the lower priority 20 against 30, so the overlap depends
        // on priority and not on queue order.
        putSprite(100, 50, 20, 1002, 0, nullptr);
        putSprite(200, 20, 30, 1000, 0, &mirrored);
        putSprite(300, 20, 30, 1000, 0, &flipped);
        putSprite(-30, 300, 10, 1001, 0, &mirrored);
        // Graphic 1001 is 140 by 100, so from here it reaches to 720 across and 540 down, past the
        // right and bottom edges.
        putSprite(580, 440, 10, 1001, 0, nullptr);
        putSprite(400, 200, 10, 1001, 0, &part);
        putBox(20, 200, 120, 260, 40, 200, 0);
        putBox(140, 200, 240, 260, 5, 120, 1);
        putBox(20, 280, 240, 300, 40, 40, 2);
        putBox(500, 100, 600, 180, 40, 256, 0);
    }
};

TEST_F(GoldenScene, BlitPath)
{
    start(1);
    queueScene();
    renderAndCompare("scene_mode1.png");
}

TEST_F(GoldenScene, DevicePathWithColoursBlendsAndScales)
{
    start(2);
    queueScene();
    DrawParams tinted = {};
    tinted.colour = (int32_t)0xFFFF8040u;
    DrawParams half = {};
    // The top byte is the opacity: 0x80 is 128 of 255, about half, with the colour itself left
    // white.
    half.colour = (int32_t)0x80FFFFFFu;
    DrawParams added = {};
    added.colour = (int32_t)0xFF606060u;
    added.flags = DRAW_ADDITIVE;
    putSprite(420, 300, 50, 1000, 0, &tinted);
    putSprite(470, 320, 50, 1000, 0, &half);
    putSprite(520, 340, 50, 1000, 0, &added);
    InitActionList();
    Action* a = GetAction(10, 0);
    a->graphic = 0;   // index of graphic 1000
    a->x = 250;
    a->y = 330;
    // The 80 by 60 face becomes 120 by 45, so a mix-up of the two scales would show.
    a->scaleX = 1.5f;
    a->scaleY = 0.75f;
    a->drawPriority = 60;
    a->drawParams.colour = -1;
    // Moves the Action into the display queue, so it has to come before rendering.
    putActions();
    renderAndCompare("scene_mode2.png");
    // This fixture's TearDown does not end the Action list, so the test that started it does.
    EndActionList();
}

} // namespace
