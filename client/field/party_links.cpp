/*
 * Finds the Actions behind the party rows and closes up the line of members when a gap appears.
 * Rows are resolved through object ids on each call, and chainPartyMembers passes a cell down the
 * line as queued waypoints, each member heading for the target of the one before.
 */
#include "field/party_links.h"

#include "base/action.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "model/own_character.h"

#include <cstdlib>

int getCharacterCell(const Action* act, int* x, int* y)
{
    *x = 0;
    *y = 0;
    if (act == nullptr || act->yobi == nullptr)
        return 0;
    Action* a = const_cast<Action*>(act);
    *x = actCellX(a);
    *y = actCellY(a);
    return 1;
}

Action* partyRowAction(int row)
{
    if (row < 0 || row >= MAX_PARTY)
        return nullptr;
    const PartyMemberData* m = &PartyMember[row];
    if (!m->used)
        return nullptr;
    if (m->objectId == PlayerRecord.objectId)
        return ownCharacterAction;
    return getCharacterAction(m->objectId);
}

int actionStandsOnTarget(const Action* a)
{
    Action* m = const_cast<Action*>(a);
    // The comparison is exact: a target cell of 3 needs a position of 192.0, so movement has to
    // end precisely on the cell.
    return m->movePos[0] == (float)(actTargetX(m) * 64) && m->movePos[1] == (float)(actTargetY(m) * 64);
}

void chainPartyMembers(int row, int x, int y)
{
    if (row < 0 || row >= MAX_PARTY)
        return;
    Action* first = nullptr;
    for (int r = 0; r < MAX_PARTY && first == nullptr; ++r)
        first = partyRowAction(r);
    // Closing up waits until the first member in view stands still with no waypoints left.
    if (first == nullptr || first->counter != 0 || !actionStandsOnTarget(first))
        return;
    Action* self = partyRowAction(row);
    Action* before = nullptr;
    for (int r = row - 1; r >= 0 && before == nullptr; --r)
        before = partyRowAction(r);
    // Targets at most one cell apart on both axes, diagonals included, count as closed up.
    if (self != nullptr && before != nullptr && abs(actTargetX(before) - actTargetX(self)) <= 1 &&
        abs(actTargetY(before) - actTargetY(self)) <= 1)
        return;
    WalkState.speedFactor = 1.0f;
    for (int r = row; r < MAX_PARTY; ++r) {
        Action* a = partyRowAction(r);
        if (a == nullptr)
            continue;
        queueWaypoint(a, x, y);
        // The next row follows to this member's own target.
        x = actTargetX(a);
        y = actTargetY(a);
    }
}
