// Drag-and-drop between windows and onto the map: one global state through
// which a window picks a thing up, follows the mouse with it and delivers it
// to the control under the drop point, or back to its own callback when no
// window takes it.
#pragma once

#include <cstdint>

enum DragEvent {
    DRAG_EVENT_MOVE = 0,       // every frame while dragging, with the mouse bits
    DRAG_EVENT_CANCEL = 1,
    DRAG_EVENT_OUTSIDE = 2,    // no window or control took the drop
    DRAG_EVENT_DONE = 3,       // a drop target finished the drop
    DRAG_EVENT_ABSORBED = 4,   // something took the mouse without finishing it
};

enum DragState {
    DRAG_IDLE = 0,
    DRAG_DRAGGING = 1,
    DRAG_CANCELLED = 2,
    DRAG_DROP_PLACED = 3,
    DRAG_DROP_DELIVERING = 4,
    DRAG_DROP_CANCELLED = 6,
};

typedef int (*DragCallback)(int event, unsigned mouseBits, int value);

struct DragDropRecord {
    int kind;              // 0 none
    int value;
    DragCallback callback;
    int16_t dropX, dropY;
    int sourceWindow;      // window id, 0 none
    int sourceControl;     // control index, -1 none
    int dragState;         // DragState
};
extern DragDropRecord DragDropState;

int startDrag(int kind, int value, DragCallback callback);
int dropDragAt(int kind, int value, int x, int y, DragCallback callback);
int retargetDrag(int windowId, int controlIndex);
void clearDrag(void);
void cancelDrag(void);
void endDrag(void);
int getDragSourceWindow(void);
int getDragSourceControl(void);
int getDragKind(void);
int getDropX(void);
int getDropY(void);
int getDragValue(void);
// A drop being delivered was taken by a window or control without being
// finished: event 4, then back to idle.
void absorbDrop(void);
// The per-frame step, run by the manager pass before any window.
void stepDragDrop(void);
