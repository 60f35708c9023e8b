// Clones and ghosts: a unit splits into copies that each run in and strike
// one target, or sends a ghostly copy charging at its target. The copies
// play acts like units but stand in no table entry.
#include "battle/acts_strike.h"

#include "base/game_math.h"
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "sound/sound_effects.h"

namespace {

enum {
    ACT_SPLIT_CLONES = 101,
    ACT_REMOVE_CLONE = 105,
    ACT_SEND_GHOST = 107,
    ACT_GHOST_CHARGE = 108,
    GHOST_GRAPHIC = 101031,
    GHOST_POSITION = -1,
    CHARGE_SPEED = 16,
    CHARGE_ANIM_SPEED = 290,
    CHARGE_WIND_UP_FRAMES = 60,
    CHARGE_RUSH_ANIM_SPEED = 50,
    CHARGE_REACH = 70,
    HOLD_SPEED = 2,
    END_SPEED = 8,
    SPARK_FIRST = 110001,
    SPARK_SCALE = 2,
    SOUND_FELLED = 132,
    FELLING_FLAGS = 0xE000,
    // An animation that never reaches a hit cue is run on at most this far.
    CUE_SEARCH_STEPS = 1000,
};

// A copy of the unit that plays these acts against a copy of one record
// (or of every record from the current one on); it starts at once. Null
// when no Action can be had.
Action* startCopy(Action* unit, const int* acts, int count, const TargetRecord* first, int records)
{
    BattleUnit* u = getBattleUnit(unit);
    Action* c = spawnUnitClone(unit);
    BattleUnit* cu = getBattleUnit(c);
    if (cu == nullptr)
        return nullptr;
    Action* command = actionFromHandle(u->owningCommand);
    setActAt(command, c, ACT_IDLE, -1);
    for (int i = 0; i < count; ++i)
        pushAct(command, c, acts[i]);
    cu->targetIndex = 0;
    cu->targetCount = 0;
    cu->targets[0].position = TARGET_END_MARK;
    for (int i = 0; i < records; ++i)
        pushTarget2(c, first[i].position, first[i].flags, first[i].value, first[i].value2);
    popAct(c);
    return c;
}

// Records from the current one to the end mark (or the list's end).
int recordsToEnd(const BattleUnit* u)
{
    int n = 0;
    for (int i = u->targetIndex; i >= 0 && i < MAX_TARGET_RECORDS - 1; ++i, ++n)
        if (u->targets[i].position == TARGET_END_MARK)
            break;
    return n;
}

void splitClones(Action* unit, BattleUnit* u)
{
    static const int CloneActs[] = {ACT_MARK_STAND_POINT, ACT_TRANSLUCENT_ON, ACT_HIDE, ACT_CLOSE_IN, ACT_SHOW,
                                    ACT_STRIKE, ACT_REMOVE_CLONE};
    int n = recordsToEnd(u);
    int from = u->targetIndex;
    for (int i = 0; i < n; ++i)
        startCopy(unit, CloneActs, (int)(sizeof CloneActs / sizeof CloneActs[0]), &u->targets[from + i], 1);
    endAct(unit);
}

void sendGhost(Action* unit, BattleUnit* u)
{
    static const int GhostActs[] = {ACT_MARK_STAND_POINT, ACT_GHOST_CHARGE, ACT_REMOVE_CLONE};
    TargetRecord* r = currentRecord(u);
    if (r != nullptr && r->position != TARGET_END_MARK) {
        Action* g = startCopy(unit, GhostActs, 3, r, 1);
        if (BattleUnit* gu = getBattleUnit(g)) {
            g->animId = GHOST_GRAPHIC;
            setTranslucent(g, 1);
            gu->afterimageOn = 1;
            gu->position = GHOST_POSITION;
        }
    }
    endAct(unit);
}

void fell(Action* victim, Action* by)
{
    if (Action* s = spawnHitSpark(victim, SPARK_FIRST + randomRange(0, 2), 0)) {
        s->scaleX = (float)SPARK_SCALE;
        s->scaleY = (float)SPARK_SCALE;
    }
    showSpiritElementSparks(by, victim);
    playSe(SOUND_FELLED, victim->x);
    victim->lp = 0;
}

// The charge reaches T: every record's outcome at once.
void resolveCharge(Action* unit, BattleUnit* u)
{
    for (int guard = 0; guard < MAX_TARGET_RECORDS; ++guard) {
        TargetRecord* r = currentRecord(u);
        if (r == nullptr || r->position == TARGET_END_MARK)
            return;
        Action* t = getActiveUnit(r->position);
        BattleUnit* tu = getBattleUnit(t);
        int f = r->flags;
        if (tu != nullptr) {
            faceUnit(t, unit);
            tu->lastHitFlags = f;
            applyHitExtras(u->position, unit);
            if (!(f & BLOW_DODGE) && (f & BLOW_CLASS_ICON)) {
                if (!(f & FELLING_FLAGS)) {
                    fell(t, unit);
                    if (f & BLOW_DOWN)
                        putUnitDown(t);
                }
                if (f & BLOW_STRUCK_BACK) {
                    fell(unit, unit);
                    if (f & BLOW_DOWN)
                        putUnitDown(unit);
                    popAct(unit);
                }
            }
            if (f & BLOW_DODGE)
                tu->act = ACT_DODGE;
            popAct(t);
            u->hitPauseFrames = (f & BLOW_CLASS_ICON) ? STRIKE_PAUSE_DOWN : STRIKE_PAUSE;
        }
        // A record without a unit is passed over.
        if (nextTarget(unit))
            return;
    }
}

void ghostCharge(Action* g, BattleUnit* u)
{
    if (u->comboFlag) {
        // The hold phase: the unit drifts on without animation steps.
        g->speed = (float)HOLD_SPEED;
        g->animSpeed = 100;
        if (u->hitPauseFrames > 0) {
            u->hitPauseFrames -= 1;
            stepForward(g);
            return;
        }
        g->speed = (float)END_SPEED;
        g->act = BATTLE_MOTION_RUN;
        u->frameCounter = 0;
        u->hitPauseFrames = 0;
        u->comboFlag = 0;
        endAct(g);
        return;
    }
    Action* t = targetUnit(u);
    g->act = BATTLE_MOTION_RUN;
    g->speed = (float)CHARGE_SPEED;
    g->animSpeed = CHARGE_ANIM_SPEED;
    if (t != nullptr)
        turnTowardUnit(g, t, 1, 0);
    int before = u->frameCounter;
    u->frameCounter += 1;
    if (before < CHARGE_WIND_UP_FRAMES) {
        // Winding up on the spot, the animation slowing down.
        if (u->frameCounter < CHARGE_WIND_UP_FRAMES)
            g->animSpeed = CHARGE_ANIM_SPEED - 4 * u->frameCounter;
        loopStep(g);
        return;
    }
    g->animSpeed = CHARGE_RUSH_ANIM_SPEED;
    loopStep(g);
    // Without T the charge has nothing to run at: it goes into the hold
    // phase at once instead of running on for ever.
    if (t != nullptr && distanceToUnit(g, t) >= CHARGE_REACH) {
        stepForward(g);
        return;
    }
    if (u->position >= 0)
        resolveCharge(g, u);
    stepForward(g);
    u->frameCounter = 0;
    u->comboFlag = 1;
    u->afterimageOn = 0;
    g->act = BATTLE_MOTION_ATTACK;
    g->cue = 0;
    for (int i = 0; i < CUE_SEARCH_STEPS; ++i) {
        if (g->cue >= 10000 && g->cue <= 19999)
            break;
        if (holdStep(g))
            break;
    }
    g->cue = 0;
}

} // namespace

int playCloneAct(Action* unit, int act)
{
    BattleUnit* u = getBattleUnit(unit);
    switch (act) {
    case ACT_SPLIT_CLONES: splitClones(unit, u); return 1;
    case ACT_REMOVE_CLONE: KillAction(unit); return 1;
    case ACT_SEND_GHOST: sendGhost(unit, u); return 1;
    case ACT_GHOST_CHARGE: ghostCharge(unit, u); return 1;
    default: return 0;
    }
}
