#include "battle/battle_unit_info.h"

#include "base/stand_in_calls.h"

int (*AlbumUnitHook)(int index, AlbumUnitView* view);

void updateUnitInfoVisible(Action* unit)
{
    noteStandInCall("updateUnitInfoVisible");
    (void)unit;
}

int albumKnowsUnit(Action* unit)
{
    noteStandInCall("albumKnowsUnit");
    (void)unit;
    return 0;
}
