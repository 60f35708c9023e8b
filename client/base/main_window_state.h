// The main window's state that every floor reads: whether it exists, is
// active, runs in a window, where it stands, the cursor shape over it, and the
// message boxes it owns. Creating and running the window is the core's
// (core/main_window.h).
#pragma once

#include "plat_core.h"

// 1 while the main window exists (every message box names it as owner).
extern int MainWindow;
// 2 from start, 0 while the window is minimised.
extern int WindowActive;
// 1 window mode, 0 full screen.
extern int WindowMode;
struct WindowPosition {
    int x, y;
};
// Top-left position of the window in window mode.
extern WindowPosition WindowPos;
// Set by the renderer when a surface reports itself lost; the window
// procedure rebuilds the display at the next key or mouse-move message.
extern int DisplayLost;
// Cursor shape 0..10 shown over the client area.
extern int CurrentCursor;

struct CursorRow {
    int graphic;        // sprite cursor
    short hotX, hotY;   // hot-spot offset
    short resource;     // desktop cursor resource
};
enum { CURSOR_SHAPE_COUNT = 11 };
extern const CursorRow CursorTable[CURSOR_SHAPE_COUNT];

// A modal box owned by the main window; returns the button chosen.
int showMainWindowBox(const char* text, int textCodePage, const char* caption, int captionCodePage, int style);
// The client's error box: caption "确认", error icon, OK.
void showErrorBox(const char* text, int textCodePage);
