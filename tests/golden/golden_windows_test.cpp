// A golden picture of a window scene: every control kind a window draws by
// default, a frame box, the number pad, the four digit fonts, colour-coded
// text and a zoom box half grown, on the sample data.
#include "client_display_start.h"
#include "golden_compare.h"
#include "golden_window_fixture.h"
#include "golden_frame.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "gfx/display_queue.h"
#include "core/init_game.h"
#include "gfx/data_edition.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/colour_text.h"
#include "ui/digit_text.h"
#include "ui/frame_box.h"
#include "ui/number_pad.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

#include <gtest/gtest.h>

namespace {

const int SCENE_WINDOW = WINDOW_ITEM_WINDOW;

int drawScene(int)
{
    WindowInstance* w = CurrentWindow;
    drawControls();
    runNumberPad(w, 6, 0, 999, WINDOW_DRAW_LAYER, nullptr, 0, -1);
    for (int font = 0; font < DIGIT_FONT_COUNT; ++font)
        drawDigitText(w->x + 20, w->y + 150 + 22 * font, "+1234-56:78/90", font, 2 + font, 0, WINDOW_DRAW_LAYER);
    drawDigitText(w->x + 380, w->y + 150, "987", 1, 10, DIGIT_RIGHT_ALIGNED, WINDOW_DRAW_LAYER);
    CarriedTextColour = 0;
    drawColourText(w->x + 20, w->y + 230, CONTROL_TEXT_RUN, 0, 1, "Gold $4123$$ $2green", 0, 0);
    clearTextRun(CONTROL_TEXT_RUN);
    drawFrameBox(245310, w->x, w->y, w->width, w->height, WINDOW_DRAW_LAYER, -1, (int)0x80FFFFFF, 74, 54);
    return 1;
}

const ImageControlData CloseImage = {243000, 0, 0, 0, 0, -1};
const ImageControlData ThumbImage = {243096, 0, 0, 0, 0, -1};
const ImageControlData CutFrame = {245300, 10, 10, 40, 30, -1};
const SpriteControlDef Figure = {100002};
const TextControlDef Title = {4, 0, BIG5("視窗 Window"), 0};
const DigitTextControlData Count = {"42", 5, 2, 0};
const TrackerControlDef Track = {0};
const ControlDef SceneControls[] = {
    {CONTROL_IMAGE, 376, 6, 16, 16, 1, &CloseImage, nullptr},
    {CONTROL_TEXT, 16, 8, 0, 0, 1, &Title, nullptr},
    {CONTROL_DIGIT_TEXT, 300, 10, 0, 0, 1, &Count, nullptr},
    {CONTROL_IMAGE, 370, 40, 12, 16, 1, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 370, 40, 12, 100, 1, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 200, 40, 40, 30, 1, &CutFrame, nullptr},
    {CONTROL_AREA, 20, 40, 100, 80, 1, nullptr, nullptr},
    {CONTROL_SPRITE, 280, 120, 0, 0, 1, &Figure, nullptr},
    {CONTROL_IMAGE, 0, 0, 16, 16, 2, &CloseImage, nullptr},
};
const WindowDef SceneRow = {0, 4, 20, 30, 400, 270, 9, SceneControls, returnOne, drawScene, returnOne};

// The fixture's frame draws a picture behind everything, so that the zoom
// box's black outline shows.
using GoldenWindows = GoldenWindowTest;

TEST_F(GoldenWindows, ControlsFrameBoxNumberPadDigitFontsColourTextAndAHalfGrownZoomBox)
{
    WindowTable[SCENE_WINDOW] = &SceneRow;
    setDefaultWindowPositions();
    ASSERT_NE(openWindow(SCENE_WINDOW), nullptr);
    onMouseMove(630, 470);
    // The zoom box of a window 200 by 150 at (430, 310), grown five of ten steps.
    ASSERT_NE(startZoomOpen(430, 310, 200, 150, 0, 0, ZOOM_BOTH, nullptr), nullptr);
    for (int f = 0; f < 6; ++f)
        frame();
    clearBackBuffer();
    renderAndCompare("windows_controls.png");
}

} // namespace
