/*
 * Keeps the open windows in one list, front first, and runs them once per frame. runWindowFrame
 * calls updateWindows, which packs and orders the list through maintainWindowList and then goes
 * from front to back: hit test, update, control events, draw. The front windows meet the mouse
 * first, and each draw passes a value on to the next window. An instance lives from openWindow to
 * destroyWindow, while its place outlives it in WindowSlot. Procedures may open or destroy windows
 * during the pass, so RunningWindows holds back the freeing of a window whose own call has not
 * returned.
 */
#include "ui/window_manager.h"

#include "field/walk_steps.h"
#include "input/mouse.h"
#include "input/registered_words.h"
#include "model/game_model.h"
#include "ui/drag_drop.h"
#include "ui/hotkeys.h"
#include "ui/window_requests.h"
#include "ui/work_state.h"

#include <cstdlib>
#include <cstring>

enum {
    // Internal: destroyed while its procedure or handler was running; freed
    // once that call has returned.
    WINDOW_DESTROYED = 0x40000000,
    RUNNING_WINDOW_MAX = 32,
};

WindowSlotRecord WindowSlot[WINDOW_ID_COUNT];
WindowInstance* OpenWindowList[MAX_OPEN_WINDOWS];
WindowInstance* CurrentWindow;
WindowSlotRecord* CurrentWindowSlot;
int CurrentWindowId;
int CurrentControlIndex = -1;

namespace {

// The windows whose procedure or handler is running, innermost last.
WindowInstance* RunningWindows[RUNNING_WINDOW_MAX];
int RunningCount;

// The globals that name the window being served. Closing a window overwrites some of them, so the
// functions that do it put the caller's values back, and a handler that closes another window
// keeps its own context.
struct Context {
    WindowInstance* window;
    WindowSlotRecord* slot;
    int id;
    int control;
};

Context saveContext(void)
{
    return {CurrentWindow, CurrentWindowSlot, CurrentWindowId, CurrentControlIndex};
}

void restoreContext(const Context& c)
{
    CurrentWindow = c.window;
    CurrentWindowSlot = c.slot;
    CurrentWindowId = c.id;
    CurrentControlIndex = c.control;
}

bool isRunning(const WindowInstance* w)
{
    // Every depth is searched, not only the innermost: when a handler of A opens B and B's first
    // update destroys A, A stands below B and must be kept.
    for (int i = 0; i < RunningCount; ++i)
        if (RunningWindows[i] == w)
            return true;
    return false;
}

void freeWindow(WindowInstance* w)
{
    for (int i = 0; i < w->controlCount && w->controls != nullptr; ++i)
        freeControlInstance(&w->controls[i]);
    free(w->controls);
    free(w);
}

// Marks the window as running for the length of one call. Returns 0 when
// too many calls are nested to keep track of it.
int enterWindow(WindowInstance* w)
{
    if (RunningCount >= RUNNING_WINDOW_MAX)
        return 0;
    RunningWindows[RunningCount++] = w;
    return 1;
}

// Ends the call; a window destroyed during it is freed now. Returns 1 when
// the window is still alive.
int leaveWindow(WindowInstance* w, int entered)
{
    // The entry is popped before the isRunning test, so this call no longer counts as a use. Calls
    // must end in the reverse order of their start, because the pop does not check which window it
    // removes.
    if (entered)
        --RunningCount;
    if (!(w->flags & WINDOW_DESTROYED))
        return 1;
    if (!isRunning(w))
        freeWindow(w);
    return 0;
}

int groupOf(int id)
{
    return id >= 0 && id < WINDOW_ID_COUNT ? WindowGroup[id] : 0;
}

void removeListEntry(const WindowInstance* w)
{
    for (int i = 0; i < MAX_OPEN_WINDOWS; ++i)
        if (OpenWindowList[i] == w)
            OpenWindowList[i] = nullptr;
}

// Before main, whichever of the table and the slots is set up first.
struct SlotStart {
    SlotStart()
    {
        // The positions come from WindowTable, which a start object in another file fills; C++
        // does not fix the order between files, so it is filled here first.
        resetWindowTable();
        setDefaultWindowPositions();
    }
};
const SlotStart slotStart;

} // namespace

void setDefaultWindowPositions(void)
{
    for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
        const WindowDef* row = WindowTable[id];
        WindowSlot[id].x = row != nullptr ? row->x : 0;
        WindowSlot[id].y = row != nullptr ? row->y : 0;
    }
}

int isMouseInBox(int x, int y, int w, int h)
{
    // The last pixel is x + w - 1: x 10 with w 5 covers 10 to 14. A width or height of 0 holds no
    // point.
    return MouseState.x >= x && MouseState.x <= x + w - 1 && MouseState.y >= y && MouseState.y <= y + h - 1;
}

int isWindowUnderMouse(void)
{
    for (WindowInstance* w : OpenWindowList) {
        if (w == nullptr || (w->flags & ((int)WINDOW_DESTROYED | WINDOW_CLOSE_REQUEST | WINDOW_CLICK_THROUGH)))
            continue;
        if (isMouseInBox(w->x, w->y, w->width, w->height))
            return 1;
    }
    return 0;
}

void clearFocusedTextField(void)
{
    FocusedTextField = nullptr;
}

WindowInstance* findOpenWindow(int id)
{
    for (int i = 0; i < MAX_OPEN_WINDOWS; ++i)
        if (OpenWindowList[i] != nullptr && OpenWindowList[i]->id == id)
            return OpenWindowList[i];
    return nullptr;
}

// Builds an instance from the table row and the slot's remembered place, puts it in the first free
// list entry and runs its update once with -1. An id that is still open gives back the existing
// instance, marked to rise. Returns null for an id that is 0 or out of range, a full list, failed
// memory, or a window destroyed during that first update.
WindowInstance* openWindow(int id)
{
    if (id <= 0 || id >= WINDOW_ID_COUNT || WindowTable[id] == nullptr)
        return nullptr;
    const WindowDef* row = WindowTable[id];
    int group = groupOf(id);
    // A server window closes its own group too. If the same id stands open, it is destroyed here,
    // its place goes to the slot, and a new instance is built at that place instead of the old one
    // being raised.
    if (group == WINDOW_GROUP_PLAYER)
        closeWindowsByGroup(WINDOW_GROUP_SERVER);
    else if (group == WINDOW_GROUP_SERVER)
        closeWindowsByGroup(WINDOW_GROUP_PLAYER | WINDOW_GROUP_SERVER);

    WindowInstance* open = findOpenWindow(id);
    if (open != nullptr) {
        open->flags |= WINDOW_RAISE;
        return open;
    }
    int entry = -1;
    for (int i = 0; i < MAX_OPEN_WINDOWS && entry < 0; ++i)
        if (OpenWindowList[i] == nullptr)
            entry = i;
    if (entry < 0)
        return nullptr;

    WindowInstance* w = (WindowInstance*)calloc(1, sizeof(WindowInstance));
    if (w == nullptr)
        return nullptr;
    w->flags = row->type & 0xFF;
    w->id = id;
    w->layer = row->layer;
    w->width = row->width;
    w->height = row->height;
    w->update = row->update != nullptr ? row->update : static_cast<WindowProc>(returnOne);
    w->draw = row->draw != nullptr ? row->draw : drawWindowDefault;
    w->close = row->close != nullptr ? row->close : static_cast<WindowCloseProc>(returnOne);
    w->x = WindowSlot[id].x;
    w->y = WindowSlot[id].y;
    if (row->controlCount > 0 && row->controls != nullptr) {
        w->controls = (ControlInstance*)calloc((size_t)row->controlCount, sizeof(ControlInstance));
        if (w->controls == nullptr) {
            w->close();
            free(w);
            return nullptr;
        }
        w->controlCount = row->controlCount;
        for (int i = 0; i < row->controlCount; ++i)
            makeControlInstance(&w->controls[i], &row->controls[i]);
    }
    const DragHandleList& handles = WindowDragHandles[id];
    w->dragHandleCount = handles.count < 0 ? 0 : handles.count > WINDOW_DRAG_HANDLE_MAX ? WINDOW_DRAG_HANDLE_MAX
                                                                                        : handles.count;
    memcpy(w->dragHandles, handles.rects, sizeof w->dragHandles);

    OpenWindowList[entry] = w;
    w->flags |= WINDOW_RAISE;
    WindowSlot[id].flags |= WINDOW_SLOT_OPEN;

    WindowInstance* previous = CurrentWindow;
    CurrentWindow = w;
    // The update may destroy w. While the call is entered the record stays readable, so
    // leaveWindow can still test its flags. The slot's instance is set only afterwards, so it is
    // not left pointing at a window that died in its first update.
    int entered = enterWindow(w);
    w->update(-1);
    CurrentWindow = previous;
    if (!leaveWindow(w, entered))
        return nullptr;
    WindowSlot[id].instance = w;
    return w;
}

void destroyWindow(WindowInstance* w)
{
    if (w == nullptr || (w->flags & WINDOW_DESTROYED))
        return;
    Context saved = saveContext();
    // Set before close runs, so that a close procedure which destroys the same window again is
    // turned back by the test above.
    w->flags |= WINDOW_DESTROYED;
    w->close();
    WindowSlotRecord& slot = WindowSlot[w->id];
    CurrentWindowSlot = &slot;
    slot.x = w->x;
    slot.y = w->y;
    slot.flags = (slot.flags & ~WINDOW_SLOT_OPEN) | WINDOW_SLOT_POSITIONED;
    // The close procedure may have opened the same id anew, so the pointer is cleared only while
    // it still names this instance.
    if (slot.instance == w)
        slot.instance = nullptr;
    removeListEntry(w);
    if (DragDropState.dragState != DRAG_IDLE && DragDropState.sourceWindow == w->id)
        cancelDrag();
    // The records of a window whose procedure or handler is running stay
    // until that call returns.
    if (!isRunning(w))
        freeWindow(w);
    restoreContext(saved);
}

void closeWindowsByGroup(int mask)
{
    Context saved = saveContext();
    for (int i = 0; i < MAX_OPEN_WINDOWS; ++i) {
        WindowInstance* w = OpenWindowList[i];
        if (w == nullptr || (groupOf(w->id) & mask) == 0)
            continue;
        CurrentWindowSlot = &WindowSlot[w->id];
        // Emptied before the close procedure runs, so a lookup by id from inside it no longer
        // finds this window. The hole stays until maintainWindowList packs the list, which keeps
        // the index of this loop right.
        OpenWindowList[i] = nullptr;
        destroyWindow(w);
    }
    restoreContext(saved);
}

void requestWindowClose(int id)
{
    if (WindowInstance* w = findOpenWindow(id))
        w->flags |= WINDOW_CLOSE_REQUEST;
}

void closeAllWindows(void)
{
    Context saved = saveContext();
    for (int i = 0; i < MAX_OPEN_WINDOWS; ++i) {
        WindowInstance* w = OpenWindowList[i];
        if (w == nullptr)
            continue;
        OpenWindowList[i] = nullptr;
        destroyWindow(w);
    }
    restoreContext(saved);
    clearItemBusyCounts();
    // Ended after the windows are gone: no skill window is left to ask for
    // the other recipes, and slot 7's count is already 0, so only "AC" goes.
    if (spiritTransformed)
        endSpiritTransformation();
}

void releaseWindows(void)
{
    for (int i = 0; i < MAX_OPEN_WINDOWS; ++i) {
        if (OpenWindowList[i] != nullptr)
            freeWindow(OpenWindowList[i]);
        OpenWindowList[i] = nullptr;
    }
    for (int id = 0; id < WINDOW_ID_COUNT; ++id)
        WindowSlot[id].instance = nullptr;
    RunningCount = 0;
}

// Packs the list so that the windows fill entries 0 to count - 1, destroys those asked to close
// and moves raised ones forward. updateWindows relies on the returned count as its loop limit.
int maintainWindowList(void)
{
    int count = 0;
    int i = 0;
    while (i < MAX_OPEN_WINDOWS) {
        WindowInstance* w = OpenWindowList[i];
        if (w == nullptr) {
            int next = i + 1;
            while (next < MAX_OPEN_WINDOWS && OpenWindowList[next] == nullptr)
                ++next;
            if (next >= MAX_OPEN_WINDOWS)
                break;
            // The nearest window behind the hole moves in, which keeps the order. The same i is
            // then looked at again, since that window may itself ask to close or to rise.
            OpenWindowList[i] = OpenWindowList[next];
            OpenWindowList[next] = nullptr;
            continue;
        }
        if (w->flags & WINDOW_CLOSE_REQUEST) {
            memmove(&OpenWindowList[i], &OpenWindowList[i + 1],
                    (size_t)(MAX_OPEN_WINDOWS - 1 - i) * sizeof OpenWindowList[0]);
            OpenWindowList[MAX_OPEN_WINDOWS - 1] = nullptr;
            destroyWindow(w);
            continue;
        }
        if (w->flags & WINDOW_RAISE) {
            int at = i;
            // A lower layer number stays in front. With layers 3, 4, 4, 5 and the third window
            // raised, it passes the second (4 >= 4) and stops behind the 3. The windows pushed
            // back were handled already, so going on at i + 1 skips none.
            while (at > 0 && OpenWindowList[at - 1] != nullptr && OpenWindowList[at - 1]->layer >= w->layer) {
                OpenWindowList[at] = OpenWindowList[at - 1];
                --at;
            }
            OpenWindowList[at] = w;
            w->flags &= ~WINDOW_RAISE;
        }
        ++count;
        ++i;
    }
    return count;
}

// Bit 1 of the result means the mouse is over the window's box, bit 2 that the window is being
// moved by a handle; the frame in which the button goes up still reports 2. Any result but 0 makes
// updateWindows give this window the mouse.
int hitTestWindow(void)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return 0;
    int result = 0;
    int dragging = DragDropState.dragState == DRAG_DRAGGING;
    if (!dragging && !(w->flags & WINDOW_FIXED)) {
        if (w->flags & WINDOW_DRAGGING) {
            if (MouseState.down & MOUSE_LEFT) {
                // The window moves by the mouse's step since the last frame: from 100 to 107, x
                // grows by 7.
                w->x += MouseState.x - w->dragX;
                w->y += MouseState.y - w->dragY;
                w->dragX = MouseState.x;
                w->dragY = MouseState.y;
            } else {
                w->flags &= ~WINDOW_DRAGGING;
            }
            result |= 2;
        } else if (MouseState.events & MOUSE_LEFT_DOWN) {
            for (int i = 0; i < w->dragHandleCount; ++i) {
                const DragHandle& h = w->dragHandles[i];
                if (!MouseTakenByWindow && isMouseInBox(w->x + h.x, w->y + h.y, h.w, h.h)) {
                    w->dragX = MouseState.x;
                    w->dragY = MouseState.y;
                    w->flags |= WINDOW_DRAGGING;
                    result |= 2;
                    break;
                }
            }
        }
    }
    if (w->flags & WINDOW_CLICK_THROUGH)
        return result;
    int state = DragDropState.dragState;
    if (state == DRAG_DRAGGING || state == DRAG_DROP_DELIVERING) {
        if (isMouseInBox(w->x, w->y, w->width, w->height))
            result |= 1;
    } else if (!MouseTakenByWindow && isMouseInBox(w->x, w->y, w->width, w->height)) {
        result |= 1;
        if (MouseState.events & MOUSE_LEFT_DOWN)
            w->flags |= WINDOW_RAISE;
    }
    return result;
}

int updateWindows(void)
{
    DragOverField = 0;
    MouseTakenByWindow = 0;
    stepDragDrop();
    int count = maintainWindowList();

    // The value runs through the windows: each update receives what the draw in front of it
    // returned, and a window the mouse touches is drawn with 0 instead of its update's result.
    int chain = 1;
    // The count is fixed before the loop. A window destroyed meanwhile leaves a null entry, and
    // one added past the end waits for the next frame.
    for (int i = 0; i < count; ++i) {
        WindowInstance* w = OpenWindowList[i];
        if (w == nullptr)
            continue;
        CurrentWindow = w;
        CurrentWindowSlot = &WindowSlot[w->id];
        CurrentWindowId = w->id;
        int entered = enterWindow(w);
        int hit = hitTestWindow();
        int drawArg = w->update(chain);
        bool alive = !(w->flags & WINDOW_DESTROYED);
        for (int c = 0; alive && c < w->controlCount; ++c) {
            if (w->controls[c].active != 1)
                continue;
            CurrentControlIndex = c;
            dispatchControlEvents(c);
            alive = !(w->flags & WINDOW_DESTROYED);
        }
        CurrentControlIndex = -1;
        if (alive && hit != 0) {
            MouseState.hoverLayer = WINDOW_MOUSE_LAYER;
            MouseTakenByWindow = 1;
            absorbDrop();
            drawArg = 0;
        }
        if (alive)
            chain = w->draw(drawArg);
        leaveWindow(w, entered);
        CurrentWindow = nullptr;
        CurrentWindowSlot = nullptr;
    }

    // These run with no current window, but CurrentWindowId still holds the id of the last window
    // run; it is cleared only after them.
    handleHotkeys();
    insertRegisteredWord();
    CurrentWindowId = 0;
    if (DragDropState.dragState == DRAG_DRAGGING && MouseState.hoverLayer < WINDOW_MOUSE_LAYER) {
        DragOverField = 1;
        MouseState.hoverLayer = WINDOW_MOUSE_LAYER;
    }
    return 1;
}

void runWindowFrame(void)
{
    FieldMouseOverride = {0, 0};
    if (spiritTransformed && PlayerRecord.timeLeft <= 0)
        endSpiritTransformation();
    updateWindows();
}
