#include "field/auto_map.h"

#include "base/stand_in_calls.h"

int AutoMapRefreshRequest;

// Stand-in until the auto-map is built: nothing is drawn.
void drawAutoMap(int x, int y)
{
    noteStandInCall("drawAutoMap");
    (void)x;
    (void)y;
}

// Stand-in until the auto-map is built.
void initAutoMapColor(const BinPath* infoPaths)
{
    noteStandInCall("initAutoMapColor");
    (void)infoPaths;
}
