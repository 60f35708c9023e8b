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

// The Action of a used party row, looked up anew: a row's stored pointer
// may name an Action that went with the action list.
static Action* rowAction(int row)
{
    const PartyMemberData* m = &PartyMember[row];
    if (!m->used)
        return nullptr;
    if (m->objectId == PlayerRecord.objectId)
        return ownCharacterAction;
    return getCharacterAction(m->objectId);
}

static int standsOnTarget(Action* a)
{
    return a->movePos[0] == (float)(actTargetX(a) * 64) && a->movePos[1] == (float)(actTargetY(a) * 64);
}

void chainPartyMembers(int row, int x, int y)
{
    if (row < 0 || row >= MAX_PARTY)
        return;
    Action* first = nullptr;
    for (int r = 0; r < MAX_PARTY && first == nullptr; ++r)
        first = rowAction(r);
    if (first == nullptr || first->counter != 0 || !standsOnTarget(first))
        return;
    Action* self = rowAction(row);
    Action* before = nullptr;
    for (int r = row - 1; r >= 0 && before == nullptr; --r)
        before = rowAction(r);
    if (self != nullptr && before != nullptr && abs(actTargetX(before) - actTargetX(self)) <= 1 &&
        abs(actTargetY(before) - actTargetY(self)) <= 1)
        return;
    WalkState.speedFactor = 1.0f;
    for (int r = row; r < MAX_PARTY; ++r) {
        Action* a = rowAction(r);
        if (a == nullptr)
            continue;
        queueWaypoint(a, x, y);
        x = actTargetX(a);
        y = actTargetY(a);
    }
}
