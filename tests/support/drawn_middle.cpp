#include "drawn_middle.h"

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
    int left = window->x + c.x, top = window->y + c.y;
    *x = left + (c.width > 0 ? c.width / 2 : 2);
    *y = top + (c.height > 0 ? c.height / 2 : 2);
    if (c.kind != CONTROL_IMAGE || c.data == nullptr)
        return;
    middleOf(((const ImageControlData*)c.data)->graphic, left, top, x, y);
}

void messageBoxOkDrawnMiddle(int* x, int* y)
{
    int index = 0;
    short width = 0, height = 0;
    getGraphicIndex(243048, &index);
    if (index <= 0 || !getGraphicSize(index, &width, &height))
        width = height = 0;
    // The picture is centred on the 66 by 17 hit area below the last line.
    int left = MessageBox.x + (MessageBox.width - 66) / 2, top = MessageBox.y + MessageBox.height - 35;
    *x = left + (66 - width) / 2 + width / 2;
    *y = top + (17 - height) / 2 + height / 2;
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
