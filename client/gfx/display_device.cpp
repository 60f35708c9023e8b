#include "gfx/display_device.h"

#include "core/command_line.h"
#include "core/stand_in_calls.h"

int FrameParity;
int8_t ActualDrawMode = 1;
static int DisplayCreated;

// Stand-in until the display device is built: a display in mode 1 is ready at once.
int initDirectDraw(void)
{
    noteStandInCall("initDirectDraw");
    int result = standInResult("initDirectDraw", 0);
    if (result == 0) {
        DisplayCreated = 1;
        ActualDrawMode = 1;
        RequestedDrawMode = 1;
    }
    return result;
}

// Stand-in: forgets the display.
void releaseDirectDraw(void)
{
    noteStandInCall("releaseDirectDraw");
    DisplayCreated = 0;
}

// Stand-in: there are no surfaces to make.
int createWorkSurfaces(void)
{
    noteStandInCall("createWorkSurfaces");
    return standInResult("createWorkSurfaces", 1);
}

// Stand-in: nothing is shown; the parity flips as it will.
void presentFrame(void)
{
    noteStandInCall("presentFrame");
    FrameParity = 1 - FrameParity;
}

int getDrawMode(void)
{
    return ActualDrawMode;
}

// Stand-in: mode 1 has no 3D device.
int isDirect3D(void)
{
    noteStandInCall("isDirect3D");
    return standInResult("isDirect3D", 0);
}

// Stand-in: nothing is ever lost.
int restoreSurfaces(void)
{
    noteStandInCall("restoreSurfaces");
    return standInResult("restoreSurfaces", 0);
}

int isDisplayCreated(void)
{
    return DisplayCreated;
}
