#include "battle/unit_fill.h"

#include "battle/battle_status.h"
#include "battle/battle_unit_info.h"
#include "battle/battle_units.h"

#include <cstring>

void fillBattleUnit(Action* unit, int position, const char* name, const int numbers[UNIT_RECORD_NUMBERS])
{
    BattleUnit* u = getBattleUnit(unit);
    if (u == nullptr || position < 0 || position >= BATTLE_POSITIONS)
        return;
    // The name is cut to what the Action holds, always terminated.
    size_t length = name != nullptr ? strnlen(name, BATTLE_NAME_SIZE - 1) : 0;
    memset(unit->names, 0, BATTLE_NAME_SIZE);
    if (length > 0)
        memcpy(unit->names, name, length);
    unit->animId = numbers[0];
    unit->level = numbers[1];
    unit->lp = numbers[2];
    unit->maxLp = numbers[3];
    unit->fp = numbers[4];
    unit->maxFp = numbers[5];
    u->statusFlags = numbers[6];
    u->infoFlags = 0;
    setElementMarkers(unit);
    u->targetIndex = 0;
    u->targetCount = 0;
    u->targets[0].position = TARGET_END_MARK;
    u->actRead = 0;
    u->actWrite = -1;
    u->actQueue[0] = ACT_IDLE;
    u->actQueue[1] = ACT_QUEUE_END_MARK;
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
