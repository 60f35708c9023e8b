#include "gfx/surface_blit.h"

#include "core/stand_in_calls.h"

// Stand-in until the surfaces exist: there is no back buffer.
void clearBackBuffer(void)
{
    noteStandInCall("clearBackBuffer");
}

// Stand-in until the surfaces exist.
void copyBackBufferToBattleSurface(void)
{
    noteStandInCall("copyBackBufferToBattleSurface");
}
