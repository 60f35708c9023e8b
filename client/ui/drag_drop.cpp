/*
 * Runs one drag at a time as a state machine held in a single global record. startDrag or
 * dropDragAt fills the record, stepDragDrop advances it, and cancelDrag, endDrag or absorbDrop
 * ends it and reports the outcome to the callback. A placed drop becomes a delivering one in a
 * step; if it is still delivering at the next step, it is reported as landing outside.
 */
#include "ui/drag_drop.h"

#include "input/mouse.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"

DragDropRecord DragDropState = {0, 0, nullptr, 0, 0, 0, -1, DRAG_IDLE};

namespace {

void takeMouseForDrag(void)
{
    MouseTakenByWindow = 1;
    MouseState.hoverLayer = HOVER_NOTHING_LAYER;
}

void notify(DragCallback callback, int event, unsigned bits, int value)
{
    if (callback != nullptr)
        callback(event, bits, value);
}

} // namespace

int startDrag(int kind, int value, DragCallback callback)
{
    // Kind 0 marks an empty record, so it can't be dragged. A cancelled drag also blocks a new one
    // until the next step returns the state to idle.
    if (DragDropState.dragState != DRAG_IDLE || kind == 0)
        return 0;
    DragDropState.kind = kind;
    DragDropState.value = value;
    DragDropState.callback = callback;
    // The source is whatever window and control are current at the call, so call this while they
    // name the origin of the drag.
    DragDropState.sourceWindow = CurrentWindowId;
    DragDropState.sourceControl = CurrentControlIndex;
    DragDropState.dragState = DRAG_DRAGGING;
    return 1;
}

int dropDragAt(int kind, int value, int x, int y, DragCallback callback)
{
    // Skips the dragging state and goes straight to a placed drop. A running drag has to be made
    // idle first, for example with clearDrag.
    if (DragDropState.dragState != DRAG_IDLE || kind == 0)
        return 0;
    DragDropState.kind = kind;
    DragDropState.value = value;
    DragDropState.dropX = (int16_t)x;
    DragDropState.dropY = (int16_t)y;
    DragDropState.callback = callback;
    DragDropState.sourceWindow = CurrentWindowId;
    DragDropState.sourceControl = CurrentControlIndex;
    DragDropState.dragState = DRAG_DROP_PLACED;
    return 1;
}

int retargetDrag(int windowId, int controlIndex)
{
    if (DragDropState.kind == 0)
        return 0;
    DragDropState.sourceWindow = windowId;
    DragDropState.sourceControl = controlIndex;
    return 1;
}

void clearDrag(void)
{
    // Ends the drag silently: no event is sent, and the value and drop point keep their old
    // contents.
    DragDropState.kind = 0;
    DragDropState.callback = nullptr;
    DragDropState.sourceWindow = 0;
    DragDropState.sourceControl = -1;
    DragDropState.dragState = DRAG_IDLE;
}

// Everything but the state goes; the state tells the next step what ended.
static void forgetDrag(void)
{
    DragDropState.kind = 0;
    DragDropState.value = 0;
    DragDropState.callback = nullptr;
    DragDropState.dropX = 0;
    DragDropState.dropY = 0;
    DragDropState.sourceWindow = 0;
    DragDropState.sourceControl = -1;
}

void cancelDrag(void)
{
    if (DragDropState.dragState == DRAG_IDLE)
        return;
    // Callback and value are copied out because forgetDrag wipes them before the notification. The
    // state stays cancelled until the next step, so the callback can't start a new drag.
    DragCallback callback = DragDropState.callback;
    int value = DragDropState.value;
    int event;
    if (DragDropState.dragState == DRAG_DRAGGING) {
        event = DRAG_EVENT_CANCEL;
        DragDropState.dragState = DRAG_CANCELLED;
    } else {
        event = DRAG_EVENT_ABSORBED;
        DragDropState.dragState = DRAG_DROP_CANCELLED;
    }
    forgetDrag();
    notify(callback, event, 0, value);
}

void endDrag(void)
{
    if (DragDropState.dragState != DRAG_DROP_DELIVERING)
        return;
    DragCallback callback = DragDropState.callback;
    int value = DragDropState.value;
    forgetDrag();
    // Idle is set before the callback runs, so the callback may start the next drag at once.
    DragDropState.dragState = DRAG_IDLE;
    notify(callback, DRAG_EVENT_DONE, 0, value);
}

void absorbDrop(void)
{
    if (DragDropState.dragState != DRAG_DROP_DELIVERING)
        return;
    DragCallback callback = DragDropState.callback;
    int value = DragDropState.value;
    // Unlike endDrag, this notifies while the record is still filled, so the callback can read the
    // source and drop point; clearDrag wipes the source afterwards.
    notify(callback, DRAG_EVENT_ABSORBED, 0, value);
    clearDrag();
}

int getDragSourceWindow(void) { return DragDropState.sourceWindow; }
int getDragSourceControl(void) { return DragDropState.sourceControl; }
int getDragKind(void) { return DragDropState.kind; }
int getDropX(void) { return DragDropState.dropX; }
int getDropY(void) { return DragDropState.dropY; }
int getDragValue(void) { return DragDropState.value; }

void stepDragDrop(void)
{
    // The callback may change the state, so this copy serves the tests for what the previous step
    // left behind. A cancellation made in the callback therefore lasts until the next step, while
    // a drop placed there is seen by the fresh read further down and begins delivery now.
    int state = DragDropState.dragState;
    if (state == DRAG_DRAGGING && DragDropState.callback != nullptr)
        DragDropState.callback(DRAG_EVENT_MOVE, mouseButtonBits(), DragDropState.value);
    if (state == DRAG_CANCELLED || state == DRAG_DROP_CANCELLED) {
        DragDropState.dragState = DRAG_IDLE;
        return;
    }
    if (state == DRAG_DROP_DELIVERING) {
        // Last pass delivered the drop and nothing took it.
        DragCallback callback = DragDropState.callback;
        int value = DragDropState.value;
        forgetDrag();
        DragDropState.dragState = DRAG_IDLE;
        notify(callback, DRAG_EVENT_OUTSIDE, 0, value);
        return;
    }
    // A drop placed before this step, or by the drag callback just now.
    if (DragDropState.dragState == DRAG_DROP_PLACED) {
        DragDropState.dragState = DRAG_DROP_DELIVERING;
        takeMouseForDrag();
    } else if (DragDropState.dragState == DRAG_DRAGGING) {
        takeMouseForDrag();
    }
}
