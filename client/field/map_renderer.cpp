#include "field/map_renderer.h"

#include "core/stand_in_calls.h"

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
