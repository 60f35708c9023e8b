/*
 * Turns the unit record at a command's read cursor into a standing battle unit. The two readers
 * collect the record in a NewUnitFields, and fillBattleUnit then spreads it over the unit's Action
 * and the BattleUnit behind it.
 */
#include "battle/unit_fill.h"

#include "battle/battle_status.h"
#include "battle/battle_unit_info.h"
#include "battle/command_tags.h"

#include <cstring>

void readNewUnitNumbers(Action* command, NewUnitFields* out)
{
    // Each read moves the cursor on, so these lines must keep the record's order; swapping two
    // would put values in the wrong fields.
    out->graphic = readCommandNumber(command);
    out->level = readCommandNumber(command);
    out->lp = readCommandNumber(command);
    out->maxLp = readCommandNumber(command);
    out->fp = readCommandNumber(command);
    out->maxFp = readCommandNumber(command);
    out->statusFlags = readCommandNumber(command);
    boundServerPoints(&out->lp, &out->maxLp, &out->fp, &out->maxFp);
}

void readNewUnitFields(Action* command, NewUnitFields* out)
{
    readCommandText(command, out->name, (int)sizeof out->name);
    readNewUnitNumbers(command, out);
}

void fillBattleUnit(Action* unit, int position, const NewUnitFields& f)
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr || position < 0 || position >= BATTLE_POSITIONS)
        return;
    // The name is cut to what the Action holds, always terminated.
    std::memset(unit->names, 0, sizeof unit->names);
    std::memcpy(unit->names, f.name, sizeof f.name);
    unit->names[BATTLE_NAME_SIZE - 1] = '\0';
    unit->animId = f.graphic;
    unit->level = f.level;
    unit->lp = f.lp;
    unit->maxLp = f.maxLp;
    unit->fp = f.fp;
    unit->maxFp = f.maxFp;
    u->statusFlags = f.statusFlags;
    u->infoFlags = 0;
    setElementMarkers(unit);
    u->actRead = 0;
    u->actWrite = -1;
    u->actQueue[0] = ACT_IDLE;
    u->actQueue[1] = ACT_QUEUE_END_MARK;
    // The range check above guards this lookup. The home point is copied to both the float
    // position and the drawn x and y, so the unit starts out standing at home.
    const int* row = BattlePositionTable[PositionSlotMap[position]];
    u->homeX = row[2];
    u->homeY = row[3];
    unit->posX = (float)u->homeX;
    unit->posY = (float)u->homeY;
    unit->x = u->homeX;
    unit->y = u->homeY;
    u->position = position;
    updateUnitInfoVisible(unit);
}
