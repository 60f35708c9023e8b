/*
 * Plays a growing outline before a window opens. openWindowAnimated picks the rectangle,
 * startZoomOpen stores centre and growth steps in a task's work area, and drawZoomBox runs from
 * that task until it opens the window and ends itself. The caller's holder is written again at the
 * end, so it must outlive the animation.
 */
#include "ui/zoom_box.h"

#include "base/action.h"
#include "gfx/display_queue.h"
#include "sound/sound_effects.h"
#include "ui/window_manager.h"

enum {
    ZOOM_RUN_PRIORITY = 3,
    ZOOM_DRAW_PRIORITY = 223,
    SOUND_X = 320,
};

int drawZoomBox(Action* act)
{
    ZoomBoxWork* z = (ZoomBoxWork*)act->yobi;
    // Drawn before growing, so the first box has no height and the eleventh call shows the last
    // size and opens the window.
    putBox(z->centreX - z->halfWidth, z->centreY - z->halfHeight, z->centreX + z->halfWidth,
           z->centreY + z->halfHeight, ZOOM_BOX_LAYER, 0, 0);
    z->halfWidth += z->growWidth;
    z->halfHeight += z->growHeight;
    if (z->frameCount >= ZOOM_GROW_FRAMES) {
        openWindow(z->windowId);
        KillAction(act);
        // A holder that names another box by now is left alone.
        if (z->out != nullptr && *z->out == act)
            *z->out = nullptr;
    }
    ++z->frameCount;
    return 0;
}

Action* startZoomOpen(int x, int y, int width, int height, int id, int, int mode, Action** out)
{
    playSe(ZOOM_SOUND, SOUND_X);
    Action* act = GetAction(ZOOM_RUN_PRIORITY, sizeof(ZoomBoxWork));
    if (act == nullptr) {
        if (out != nullptr)
            *out = nullptr;
        openWindow(id);
        return nullptr;
    }
    act->callback = drawZoomBox;
    act->drawPriority = ZOOM_DRAW_PRIORITY;
    // The box queues its outline itself; the task list does not draw it.
    act->flags |= ACT_FLAG_HIDDEN;
    ZoomBoxWork* z = (ZoomBoxWork*)act->yobi;
    z->centreX = x + width / 2;
    z->centreY = y + height / 2;
    // Only the fields that differ from zero are set, so the work area has to start zeroed. A
    // height of 200 gives a growth of 10 a frame; division truncates, so a height of 50 grows by 2
    // and ends at 40.
    if (mode == ZOOM_VERTICAL) {
        z->halfWidth = z->centreX - x;
        z->growHeight = (z->centreY - y) / ZOOM_GROW_FRAMES;
    } else if (mode == ZOOM_BOTH) {
        z->growWidth = (z->centreX - x) / ZOOM_GROW_FRAMES;
        z->growHeight = (z->centreY - y) / ZOOM_GROW_FRAMES;
    }
    z->windowId = id;
    z->width = width;
    z->height = height;
    z->out = out;
    if (out != nullptr)
        *out = act;
    return act;
}

Action* openWindowAnimated(int id, int flags, int mode, Action** out)
{
    if (id <= 0 || id >= WINDOW_ID_COUNT || WindowTable[id] == nullptr) {
        if (out != nullptr)
            *out = nullptr;
        return nullptr;
    }
    const WindowDef* row = WindowTable[id];
    int x = WindowSlot[id].x, y = WindowSlot[id].y;
    WindowInstance* open = findOpenWindow(id);
    if (open != nullptr) {
        // The position is taken from the open instance because it may have been dragged away from
        // its slot.
        open->flags |= WINDOW_CLOSE_REQUEST;
        x = open->x;
        y = open->y;
    }
    return startZoomOpen(x, y, row->width, row->height, id, flags, mode, out);
}

void resetWindowPositions(void)
{
    for (WindowInstance* w : OpenWindowList) {
        if (w == nullptr || WindowTable[w->id] == nullptr)
            continue;
        w->x = WindowTable[w->id]->x;
        w->y = WindowTable[w->id]->y;
    }
}
