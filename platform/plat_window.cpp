// The main window: created, re-styled for window or full-screen mode,
// titled, minimised, activated and destroyed. The record of what was last
// made serves both backends; the SDL backend also makes the real window.
#include "plat_internal.h"
#include "plat_text.h"
#include "sdl_internal.h"

#include <cstring>

// Keeps one shared record, platWindow, in step with the window calls and passes them on to SDL
// when that backend runs. Without SDL, minimising and activating queue the size and activation
// messages here. Destroying, minimising and activating do nothing until creation has set exists.
PlatWindowState platWindow;

int platCreateMainWindow(const char* title, int titleCodePage, int windowMode, int x, int y)
{
    // Sized like the record's title, so the memcpy below can copy the whole array.
    char titleUtf8[sizeof platWindow.title];
    platTextToUtf8(title, titleCodePage, titleUtf8, sizeof titleUtf8);

    int existed = platWindow.exists;
    if (platCurrentBackend == PLAT_BACKEND_SDL) {
        // On failure the record is not updated here: the result is 0 for a first creation, but 1
        // if a window was already recorded, so 1 does not prove that a restyle worked.
        if (!sdlCreateMainWindow(titleUtf8, windowMode ? 1 : 0, x, y))
            return platWindow.exists;
    }
    if (existed) {
        platWindow.restyleCount++;
    } else {
        platWindow.createCount++;
        memcpy(platWindow.title, titleUtf8, sizeof platWindow.title);
    }
    platWindow.exists = 1;
    platWindow.windowMode = windowMode ? 1 : 0;
    platWindow.x = x;
    platWindow.y = y;
    platWindow.minimised = 0;
    return 1;
}

int platMainWindowExists(void)
{
    return platWindow.exists;
}

void platSetMainWindowTitle(const char* title, int titleCodePage)
{
    platTextToUtf8(title, titleCodePage, platWindow.title, sizeof platWindow.title);
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        sdlSetMainWindowTitle(platWindow.title);
}

void platDestroyMainWindow(void)
{
    if (!platWindow.exists)
        return;
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        sdlDestroyMainWindow();
    // With exists cleared, a second call returns early and queues no second PM_DESTROY.
    platWindow.exists = 0;
    platWindow.minimised = 0;
    PlatMessage m = platMakeMessage(PM_DESTROY);
    platQueueAppend(&m);
}

void platMinimiseMainWindow(void)
{
    if (!platWindow.exists || platWindow.minimised)
        return;
    platWindow.minimised = 1;
    if (platCurrentBackend == PLAT_BACKEND_SDL) {
        // The desktop reports the change as events.
        sdlMinimiseMainWindow();
        return;
    }
    PlatMessage size = platMakeMessage(PM_SIZE);
    size.param = 1;
    platQueueAppend(&size);
    PlatMessage activate = platMakeMessage(PM_ACTIVATE);
    activate.param = 0;
    platQueueAppend(&activate);
}

void platActivateMainWindow(void)
{
    if (!platWindow.exists)
        return;
    // Saved before the flag is cleared: without SDL, activating a window that was not minimised
    // queues nothing, while SDL is called either way.
    int wasMinimised = platWindow.minimised;
    platWindow.minimised = 0;
    if (platCurrentBackend == PLAT_BACKEND_SDL) {
        sdlActivateMainWindow();
        return;
    }
    if (!wasMinimised)
        return;
    PlatMessage size = platMakeMessage(PM_SIZE);
    size.param = 0;
    platQueueAppend(&size);
    PlatMessage activate = platMakeMessage(PM_ACTIVATE);
    activate.param = 1;
    platQueueAppend(&activate);
}

const PlatWindowState* platMainWindowState(void)
{
    // Points at the live record, so later calls change what the caller sees.
    return &platWindow;
}
