#include "battle/battle_tags.h"

#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_reader.h"
#include "battle/battle_units.h"
#include "battle/command_grammar.h"
#include "battle/command_tags.h"

void toSettlePhase(Action* command)
{
    BattleCommand* c = getBattleCommand(command);
    if (c == nullptr)
        return;
    // A list that stopped at a missing unit, or a unit that was not there,
    // leaves fields unread: the next tag is read behind the whole command.
    c->parseCursor = commandOwnFieldsEnd(command);
    c->phase = 1;
}

void settleAndEnd(Action* command, int waitForDown, int turn)
{
    if (!areUnitsSettled(command, waitForDown))
        return;
    if (turn) {
        Action* a = getActiveUnit(battleParse.actorPos);
        if (a != nullptr)
            faceFromStart(a);
    }
    endBattleCommand(command);
}

Action* readTagUnit(Action* command, int* position)
{
    int p = mapPositionCode(readCommandNumber(command));
    if (position != nullptr)
        *position = p;
    return getActiveUnit(p);
}
