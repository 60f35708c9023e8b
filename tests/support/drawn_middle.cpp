/*
 * Finds the screen point in the middle of a graphic, a window's control or the OK picture of a
 * message box. middleOf does the arithmetic for graphics and reports failure, leaving the fallback
 * to its callers. messageBoxOkDrawnMiddle reads the display queue instead, so a frame must have
 * been queued before it is called.
 */
#include "drawn_middle.h"

#include "display_order.h"

#include "gfx/display_queue.h"

#include "gfx/sprmgr.h"
#include "login/login_boxes.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"

namespace {

bool middleOf(int graphic, int x, int y, int* mx, int* my)
{
    int index = 0;
    short ox = 0, oy = 0, width = 0, height = 0;
    getGraphicIndex(graphic, &index);
    // The outputs are written only on success; controlDrawnMiddle relies on that. For x 100,
    // offset -4 and width 30 the middle is 111.
    if (index <= 0 || !getGraphicOffset(index, &ox, &oy) || !getGraphicSize(index, &width, &height) ||
        width <= 0 || height <= 0)
        return false;
    *mx = x + ox + width / 2;
    *my = y + oy + height / 2;
    return true;
}

} // namespace

void graphicDrawnMiddle(int graphic, int x, int y, int* mx, int* my)
{
    if (!middleOf(graphic, x, y, mx, my)) {
        *mx = x;
        *my = y;
    }
}

void controlDrawnMiddle(const WindowInstance* window, int index, int* x, int* y)
{
    const ControlInstance& c = window->controls[index];
    // A control without a size gets a point 2 pixels in from its corner.
    int left = window->x + c.x, top = window->y + c.y;
    *x = left + (c.width > 0 ? c.width / 2 : 2);
    *y = top + (c.height > 0 ? c.height / 2 : 2);
    if (c.kind != CONTROL_IMAGE || c.data == nullptr)
        return;
    // The result can be ignored: on failure the middle set above stands.
    middleOf(((const ImageControlData*)c.data)->graphic, left, top, x, y);
}

void messageBoxOkDrawnMiddle(int* x, int* y)
{
    // The OK picture (plain or hovered) queued on the highest layer this
    // frame: the box stands over the screen behind it, which may show the
    // same picture.
    int best = -1, bestLayer = -1;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        int number = getGraphicNo(e.graphic), layer = layerOfEntry(i);
        if ((e.kind == DISPLAY_SPRITE || e.kind == DISPLAY_SPRITE_RECT) && (number == 243048 || number == 243050) &&
            layer > bestLayer) {
            best = i;
            bestLayer = layer;
        }
    }
    int left = 0, top = 0, width = 0, height = 0;
    // Without an OK picture best is still -1, which spriteDrawnBox refuses, so the caller gets
    // (-1, -1).
    if (!spriteDrawnBox(best, &left, &top, &width, &height)) {
        *x = *y = -1;
        return;
    }
    *x = left + width / 2;
    *y = top + height / 2;
}

int controlDrawnMiddleX(const WindowInstance* window, int index)
{
    int x = 0, y = 0;
    controlDrawnMiddle(window, index, &x, &y);
    return x;
}

int controlDrawnMiddleY(const WindowInstance* window, int index)
{
    int x = 0, y = 0;
    controlDrawnMiddle(window, index, &x, &y);
    return y;
}
