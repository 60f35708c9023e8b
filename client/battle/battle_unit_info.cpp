/*
 * Decides whether a unit's points may be shown by comparing its position with the own one and, for
 * the other side, its name and elements with the album. The result lands in INFO_VISIBLE,
 * recomputed from scratch on each call.
 */
#include "battle/battle_unit_info.h"

#include "battle/battle_units.h"
#include "model/album_records.h"

#include <cstring>

void updateUnitInfoVisible(Action* unit)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return;
    u->infoFlags &= ~INFO_VISIBLE;
    int own = OwnBattlePosition;
    int p = u->position;
    // A watcher's position (20 or more) counts with the side of 10-19.
    int otherSide = (own < BATTLE_SIDE_POSITIONS) ? p >= BATTLE_SIDE_POSITIONS : p < BATTLE_SIDE_POSITIONS;
    if (p == own || p == getPartnerPosition(own) || (otherSide && albumKnowsUnit(unit)))
        u->infoFlags |= INFO_VISIBLE;
}

int albumKnowsUnit(Action* unit)
{
    const BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr)
        return 0;
    for (int i = 0; i < ALBUM_RECORDS; ++i) {
        const AlbumRecord* record = currentAlbumRecord(i);
        if (record == nullptr || !record->used)
            continue;
        if (strncmp(record->name, unit->names, BATTLE_NAME_SIZE) != 0)
            continue;
        int same = 1;
        // Only zero against nonzero counts: an element value of 30 matches a marker of 1, but 0
        // does not.
        for (int k = 0; k < ALBUM_ELEMENTS; ++k)
            if ((record->elements[k] != 0) != (u->elementMarkers[k] != 0))
                same = 0;
        if (same)
            return 1;
    }
    return 0;
}
