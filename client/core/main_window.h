// The client's only window: its state, creation and re-styling, rebuilding
// the display after a mode switch or a lost surface, the message pump and
// the window procedure that turns the platform's messages into the client's
// input records.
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
// Set when a failed palette start has asked for a window-mode switch: a
// second failure right after closes the client instead of switching back and
// forth for ever.
extern int PaletteSwitchPending;
// Cursor shape 0..10 shown over the client area.
extern int CurrentCursor;

struct CursorRow {
    int graphic;        // sprite cursor
    short hotX, hotY;   // hot-spot offset
    short resource;     // desktop cursor resource
};
enum { CURSOR_SHAPE_COUNT = 11 };
extern const CursorRow CursorTable[CURSOR_SHAPE_COUNT];

void createMainWindow(void);
// Starts the display in the current window mode, or in the other one when
// the desktop does not allow that (WindowMode follows). On failure the error
// box is shown and 0 returned.
int initDisplayInEitherMode(void);
void resetDisplay(void);
// Removes and dispatches every waiting message; 0 on the quit message (not
// dispatched), 1 once the queue is empty.
int pumpMessages(void);
// The window procedure; returns what the handled message returns (0 as a rule).
int mainWndProc(const PlatMessage* msg);

// A modal box owned by the main window; returns the button chosen.
int showMainWindowBox(const char* text, int textCodePage, const char* caption, int captionCodePage, int style);
// The client's error box: caption "确认", error icon, OK.
void showErrorBox(const char* text, int textCodePage);
