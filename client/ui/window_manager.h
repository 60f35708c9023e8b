// The window manager: open windows made from the window table, the per-id
// slots that keep a window's place between openings, the list of open
// windows front first, and the per-frame pass that drags, raises, closes,
// hit-tests and runs them. The field and the battle call runWindowFrame once
// per frame; nothing else runs windows.
#pragma once

#include "ui/window_table.h"

#include <cstdint>

// Flags of an open window (the low byte holds its row's type bits).
enum {
    WINDOW_DRAGGING = 0x800,
    WINDOW_RAISE = 0x2000,
    WINDOW_CLOSE_REQUEST = 0x8000,
};

enum {
    WINDOW_SLOT_POSITIONED = 0x01,   // destroyed at least once in this run
    WINDOW_SLOT_OPEN = 0x80,
    WINDOW_SLOT_STATE_INTS = 16,
    MAX_OPEN_WINDOWS = 65,
};

struct WindowInstance {
    int flags;
    int id;
    int layer;
    int x, y;
    int width, height;
    int dragX, dragY;   // mouse position at the last drag step
    int controlCount;
    ControlInstance* controls;
    WindowProc update;
    WindowProc draw;
    WindowCloseProc close;
    int dragHandleCount;
    DragHandle dragHandles[WINDOW_DRAG_HANDLE_MAX];
};

struct WindowSlotRecord {
    int flags;
    int x, y;                 // where the next opening puts the window
    WindowInstance* instance; // the open window of this id, or null
    int state[WINDOW_SLOT_STATE_INTS];   // the window's own values, kept across openings
    int reopenMark;
};
extern WindowSlotRecord WindowSlot[WINDOW_ID_COUNT];

// Front window first; null entries between maintenances.
extern WindowInstance* OpenWindowList[MAX_OPEN_WINDOWS];

// The manager context while a window's procedures or handlers run.
extern WindowInstance* CurrentWindow;
extern WindowSlotRecord* CurrentWindowSlot;
extern int CurrentWindowId;          // 0 outside the pass
extern int CurrentControlIndex;      // -1 outside the control loop

// Every slot's position from its table row (the layout's defaults).
void setDefaultWindowPositions(void);

WindowInstance* openWindow(int id);
void destroyWindow(WindowInstance* window);
// Asks the open instance of window id to close at the next pass; nothing
// when it is not open.
void requestWindowClose(int id);
void closeWindowsByGroup(int mask);
void closeAllWindows(void);
WindowInstance* findOpenWindow(int id);
int maintainWindowList(void);
int hitTestWindow(void);
int updateWindows(void);
void runWindowFrame(void);
void clearFocusedTextField(void);
int isMouseInBox(int x, int y, int w, int h);
// 1 when an open window that takes the mouse covers the mouse's point.
int isWindowUnderMouse(void);
// Frees every window without calling a procedure (program end and tests).
void releaseWindows(void);
