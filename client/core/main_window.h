// The client's only window: its state, creation and re-styling, rebuilding
// the display after a mode switch or a lost surface, the message pump and
// the window procedure that turns the platform's messages into the client's
// input records.
#pragma once

#include "base/main_window_state.h"
#include "plat_core.h"

// Set when a failed palette start has asked for a window-mode switch: a
// second failure right after closes the client instead of switching back and
// forth for ever.
extern int PaletteSwitchPending;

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
