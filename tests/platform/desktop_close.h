// The desktop's close command for a real window, as a window manager sends it
// when the close button is pressed (kept apart: the X11 headers define many
// short names).
#pragma once

#include <SDL.h>

// Sends the window the desktop's request to close (WM_DELETE_WINDOW) through
// its X server. False when the window is not an X11 one or the request could
// not be sent.
bool sendDesktopClose(SDL_Window* window);
