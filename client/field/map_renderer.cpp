#include "field/map_renderer.h"

#include "base/stand_in_calls.h"
#include "field/own_walk.h"

void worldToScreen(float wx, float wy, float* sx, float* sy)
{
    float u = (wx - WalkCameraX) / 64.0f;
    float v = (wy - WalkCameraY) / 64.0f;
    *sx = 32.0f * (u + v) + 320.0f;
    *sy = 24.0f * (v - u) + 240.0f;
}

// Stand-in until the map renderer is built.
void clearMapDrawLists(void)
{
    noteStandInCall("clearMapDrawLists");
}

// Stand-in: nothing to do yet.
void renderMap(int mode)
{
    noteStandInCall("renderMap");
    (void)mode;
}

// Stand-in: nothing to do yet.
void saveMapOrigin(void)
{
    noteStandInCall("saveMapOrigin");
}
