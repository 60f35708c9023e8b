// The cursor shape and the system cursor's visibility.
#include "plat_internal.h"
#include "sdl_internal.h"

// Remembers the last accepted shape and visibility under any backend, but passes them on only
// while SDL is current, so a headless run can still read them back.
static int cursorShape;
static int cursorShown = 1;

void platResetCursor(void)
{
    cursorShape = 0;
    cursorShown = 1;
}

void platSetCursorShape(int shape)
{
    if (shape < 0 || shape >= PLAT_CURSOR_SHAPES)
        return;
    cursorShape = shape;
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        sdlSetCursorShape(shape);
}

void platShowSystemCursor(int show)
{
    // Any nonzero value is stored as 1, so 5 reads back as 1.
    cursorShown = show ? 1 : 0;
    if (platCurrentBackend == PLAT_BACKEND_SDL)
        sdlShowSystemCursor(cursorShown);
}

int platCursorShape(void)
{
    return cursorShape;
}

int platSystemCursorShown(void)
{
    return cursorShown;
}
