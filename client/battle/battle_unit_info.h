// Whether a unit's LP and FP may be shown (its infoVisible bit): the own
// unit and its partner always, the other side when the monster album knows
// the combatant.
#pragma once

#include "base/action.h"

enum { ALBUM_RECORD_COUNT = 320 };

// One album record as the battle reads it.
struct AlbumUnitView {
    int used;
    const char* name;
    int elements[4];
};
// Reads album record index of the current character slot into view; 0 when
// there is none. The album sets it (null: no record is used).
extern int (*AlbumUnitHook)(int index, AlbumUnitView* view);

void updateUnitInfoVisible(Action* unit);
// 1 when a used album record carries exactly the unit's name and has its
// elements exactly where the unit has its element markers.
int albumKnowsUnit(Action* unit);
