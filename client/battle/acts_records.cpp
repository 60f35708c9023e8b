// The bookkeeping acts that read the unit's target records: resuming and
// advancing targets, freezing them, the investigation lines, the time
// penalty, the palette, the battle weather and the battle pet.
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/battle_mode.h"
#include "battle/effect_screen.h"
#include "battle/tags_combo.h"
#include "battle/time_penalties.h"

#include "field/weather.h"
#include "gfx/palette.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "plat_text.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

enum {
    HIT_FLAG_INVESTIGATED = 0x80000,    // the investigation found the values
    INVESTIGATE_COLOUR = 4,
    INVESTIGATE_KIND = 3,
    LINE_SIZE = 256,
    PET_STORE_MARK = -2,
};

int atEndMark(BattleUnit* u)
{
    TargetRecord* r = currentRecord(u);
    return r == nullptr || r->position == TARGET_END_MARK;
}

void resumeTargets(Action* a, BattleUnit* u)
{
    while (!atEndMark(u)) {
        resumeCurrentAct(targetUnit(u));
        nextTarget(a);
    }
    nextTarget(a);
}

void investigateLine(const char* format, const char* name, int a, int b, int values)
{
    char line[LINE_SIZE];
    if (values)
        snprintf(line, sizeof line, format, name, a, b);
    else
        snprintf(line, sizeof line, format, name);
    addChatLogLine(line, INVESTIGATE_COLOUR, INVESTIGATE_KIND, CP_949);
}

void investigate(Action* a, BattleUnit* u)
{
    int own = u->position == OwnBattlePosition;
    while (!atEndMark(u)) {
        TargetRecord* r = currentRecord(u);
        Action* t = targetUnit(u);
        // A record without a unit writes no line.
        if (own && t != nullptr) {
            char name[BATTLE_NAME_SIZE * 2 + 1];
            char big5[BATTLE_NAME_SIZE];
            memcpy(big5, t->names, sizeof big5 - 1);
            big5[sizeof big5 - 1] = '\0';
            // The lines are Korean texts and the name Big5: it is put in as
            // code page 949, a character that has none as '?'.
            platConvertTextMarked(CP_BIG5, CP_949, big5, -1, name, (int)sizeof name);
            if (r->flags & HIT_FLAG_INVESTIGATED) {
                investigateLine(CP949("%s 의 LP는 %d/%d"), name, t->lp, t->maxLp, 1);
                investigateLine(CP949("%s 의 FP는 %d/%d"), name, t->fp, t->maxFp, 1);
            } else {
                investigateLine(CP949("%s 의 정보를 조사할 수가 없었다"), name, 0, 0, 0);
            }
        }
        nextTarget(a);
    }
    nextTarget(a);
}

void timePenalty(Action* a, BattleUnit* u)
{
    // With no penalty left the act changes nothing.
    uint32_t p = 0;
    if (!currentTimePenalty(a, &p))
        return;
    // Seconds read unsigned, in 64 bits: the limit only falls, never below 0.
    if (u->position == OwnBattlePosition) {
        int64_t left = (int64_t)PlayerRecord.timeLeft - (int64_t)p * 1000;
        PlayerRecord.timeLeft = left < 0 ? 0 : left > INT_MAX ? INT_MAX : (int)left;
    }
    // The penalty shows as a positive count, capped at the largest the
    // countdown draws.
    showCountdown(a->x, a->y, p > (uint32_t)INT_MAX ? INT_MAX : (int)p);
    nextTimePenalty(a);
}

void setWeather(BattleUnit* u)
{
    TargetRecord* r = currentRecord(u);
    if (r == nullptr)
        return;
    int16_t v = (int16_t)r->value;
    if (r->flags & 0x1)
        Weather.battle.rain = v;
    if (r->flags & 0x2)
        Weather.battle.snow = v;
    if (r->flags & 0x4)
        Weather.battle.specks = v;
    if (r->flags & 0x8)
        BattleWeatherLevel4 = v;
}

void setBattlePet(BattleUnit* u)
{
    TargetRecord* r = currentRecord(u);
    if (r == nullptr)
        return;
    // Any index is kept; the pet tables find nothing outside 0-4.
    if (r->position >= 0) {
        battlePetIndex = r->position;
    } else if (r->position == PET_STORE_MARK && battlePetIndex >= 0) {
        storeBattlePetValues();
        battlePetIndex = -1;
    }
}

} // namespace

int playRecordAct(Action* a, int act)
{
    BattleUnit* u = getBattleUnit(a);
    switch (act) {
    case ACT_RESUME_TARGETS: resumeTargets(a, u); break;
    case ACT_COUNT_HIT:
        countCommandHit(a);
        break;
    case ACT_ADVANCE_TARGET_QUEUE: popAct(targetUnit(u)); break;
    case ACT_NEXT_TARGET: nextTarget(a); break;
    case ACT_UNFREEZE_TARGET:
    case ACT_FREEZE_TARGET:
        if (Action* t = targetUnit(u))
            t->frozen = act == ACT_FREEZE_TARGET ? 1 : 0;
        break;
    case ACT_INVESTIGATE: investigate(a, u); break;
    case ACT_TIME_PENALTY: timePenalty(a, u); break;
    case ACT_PALETTE:
        if (TargetRecord* r = currentRecord(u))
            requestPalette(r->position, r->value);
        nextTarget(a);
        break;
    case ACT_SET_WEATHER:
        setWeather(u);
        nextTarget(a);
        break;
    case ACT_SET_BATTLE_PET:
        setBattlePet(u);
        nextTarget(a);
        break;
    default:
        return 0;
    }
    endAct(a);
    return 1;
}
