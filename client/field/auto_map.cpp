#include "field/auto_map.h"

#include "core/stand_in_calls.h"

// Stand-in until the auto-map is built.
void initAutoMapColor(const BinPath* infoPaths)
{
    noteStandInCall("initAutoMapColor");
    (void)infoPaths;
}
