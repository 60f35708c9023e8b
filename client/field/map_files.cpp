#include "field/map_files.h"

#include "base/stand_in_calls.h"

CurrentMapData CurrentMap;

// Stand-in until map mode 1 is built: there are none.
void killCutMapActions(void)
{
    noteStandInCall("killCutMapActions");
}
