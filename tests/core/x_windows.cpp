/*
 * Finds, closes and clicks windows on an X server as an outside client. A caller gets a window id
 * from findWindowNamed and passes it to the other two. Each function opens its own connection and
 * closes it before returning, so only the id and the display name carry over between calls.
 */
#include "x_windows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <string>

namespace {

int ignoreError(Display*, XErrorEvent*)
{
    // A window that goes away while it is looked at.
    return 0;
}

} // namespace

unsigned long findWindowNamed(const char* displayName, const char* name)
{
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr)
        return 0;
    // Xlib's default handler ends the process on an error such as a window that has just gone. The
    // handler is process-wide, so the old one is put back below.
    XErrorHandler before = XSetErrorHandler(ignoreError);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* value = nullptr;
            // The length counts 32-bit units, so at most 1024 bytes are read; a longer name would
            // not match.
            if (XGetWindowProperty(display, children[i], netName, 0, 256, False, utf8, &type, &format, &items,
                                   &after, &value) == Success &&
                value != nullptr) {
                if (std::string((const char*)value, items) == name)
                    found = children[i];
                XFree(value);
            }
        }
        if (children != nullptr)
            XFree(children);
    }
    // Brings in any outstanding errors while they are still ignored.
    XSync(display, False);
    XSetErrorHandler(before);
    XCloseDisplay(display);
    return found;
}

bool sendCloseRequest(const char* displayName, unsigned long window)
{
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. Success does
    // not mean that it has closed.
    bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

bool clickInWindow(const char* displayName, unsigned long window, int x, int y)
{
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    bool clicked = false;
    Window child = 0;
    int rootX = 0, rootY = 0;
    if (XTestQueryExtension(display, &event, &error, &major, &minor) &&
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child)) {
        // Fake motion takes root coordinates, hence the translation above; -1 means the screen the
        // pointer is on.
        XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        clicked = true;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return clicked;
}
