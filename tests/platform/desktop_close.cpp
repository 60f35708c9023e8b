/*
 * Builds an X11 client message from the handles SDL gives for the window and sends it to that same
 * window.
 */
#include "desktop_close.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

bool sendDesktopClose(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = info.info.x11.window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display, info.info.x11.window, False, NoEventMask, &event) == 0)
        return false;
    // XSendEvent only places the request in Xlib's output buffer, so without the flush it could
    // wait there for a later call.
    XFlush(display);
    return true;
}
