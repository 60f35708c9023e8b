// Another program's windows on the test command's X server, seen from
// outside as a desktop sees them (kept apart: the X11 headers define many
// short names).
#pragma once

// The top-level window whose UTF-8 name (_NET_WM_NAME) is name on the
// display, or 0 when there is none (or the display cannot be opened).
unsigned long findWindowNamed(const char* display, const char* name);

// Sends the window the desktop's request to close (WM_DELETE_WINDOW), as a
// window manager does when its close button is pressed. False when it could
// not be sent.
bool sendCloseRequest(const char* display, unsigned long window);

// Clicks the left button at (x, y) of the window through the X server's test
// extension: the pointer moves there and the button goes down and up, as
// real input (a sent event would be marked as sent and may be ignored).
// False when the display or the extension is missing.
bool clickInWindow(const char* display, unsigned long window, int x, int y);
