#include "field/map_files.h"

#include "core/stand_in_calls.h"

CurrentMapData CurrentMap;

// Stand-in until map mode 1 is built: there are none.
void killCutMapActions(void)
{
    noteStandInCall("killCutMapActions");
}
