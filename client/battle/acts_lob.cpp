// Lobbed objects: the thrower makes an object and its shadow; the object
// flies to its landing point on an arc over the shadow's ground track and
// lands its blow on every record it carries.
#include "battle/acts_strike.h"

#include "base/game_math.h"
#include "battle/acts_common.h"
#include "battle/battle_acts.h"
#include "battle/effect_creators.h"
#include "gfx/animation.h"

#include <cmath>

namespace {

enum {
    ACT_LOB = 110,
    ACT_LOB_FLIGHT = 111,
    ACT_LOB_IMPACT = 112,
    ACT_REMOVE_CLONE = 105,
    LOB_SHADOW = 22106,
    LOB_OBJECT = 26220,
    LOB_FRAMES = 60,
    LOB_ARC_HEIGHT = 100,
    LOB_WIDE_LEVEL = 9,             // from this level one object carries every record
    LOB_WIDE_NEAR_X = 449,          // landing point against positions 0-9
    LOB_WIDE_NEAR_Y = 336,
    LOB_WIDE_FAR_X = 188,           // ... and against 10-19
    LOB_WIDE_FAR_Y = 203,
    MOTION_LOB_THROW = 7,
    SPARK_FIRST = 110001,
    SPARK_IMPACT = 110158,
};

// The object's own numbers in its general fields.
float& baseY(Action* o) { return o->genFloat[0]; }
float& arcFactor(Action* o) { return o->genFloat[1]; }

int throwsWithMotion7(int graphic)
{
    return (graphic >= 100000 && graphic <= 100999) || (graphic >= 105000 && graphic <= 106800);
}

Action* makeLobPart(Action* thrower, int graphic)
{
    Action* c = spawnUnitClone(thrower);
    if (c == nullptr)
        return nullptr;
    c->animId = graphic;
    c->act = 0;
    c->dir = 0;
    stepBattleAnimation(c, 0);
    return c;
}

void launch(Action* a, BattleUnit* u, Action* t)
{
    const TargetRecord* r = currentRecord(u);
    if (r == nullptr || r->position == TARGET_END_MARK)
        return;
    int level = u->unitTechniqueLevel;
    float px = 0, py = 0;
    if (level < LOB_WIDE_LEVEL) {
        // The object needs a unit to land on.
        if (t == nullptr)
            return;
        px = (float)(int)t->posX;
        py = (float)(int)t->posY;
    } else {
        px = (float)(r->position < BATTLE_SIDE_POSITIONS ? LOB_WIDE_NEAR_X : LOB_WIDE_FAR_X);
        py = (float)(r->position < BATTLE_SIDE_POSITIONS ? LOB_WIDE_NEAR_Y : LOB_WIDE_FAR_Y);
        facePoint(a, px, py);
    }
    Action* s = makeLobPart(a, LOB_SHADOW);
    Action* o = makeLobPart(a, LOB_OBJECT);
    BattleUnit* ou = getBattleUnit(o);
    if (s == nullptr || ou == nullptr) {
        // Half an object cannot fly: what was made goes again.
        KillAction(s);
        KillAction(o);
        return;
    }
    o->linkAction = actionHandleOf(s);
    ou->unitTechniqueLevel = level;
    ou->pointX = (int)px;
    ou->pointY = (int)py;
    o->posY += (float)(a->frameOffY / 2);
    turnTowardPoint(o, px, py, 1, 0);
    turnTowardPoint(s, px, py, 1, 0);
    float dx = std::fabs(px - o->posX);
    float dy = std::fabs(py - o->posY);
    o->speed = dx / (float)LOB_FRAMES * (float)std::fabs(cosDeg(o->angle))
               + dy / (float)LOB_FRAMES * (float)std::fabs(sinDeg(o->angle));
    arcFactor(o) = (float)LOB_ARC_HEIGHT / 900.0f;
    baseY(o) = o->posY;
    ou->frameCounter = 0;
    Action* command = actionFromHandle(u->owningCommand);
    setActAt(command, o, ACT_IDLE, -1);
    pushAct(command, o, ACT_LOB_FLIGHT);
    if (level >= LOB_WIDE_LEVEL) {
        pushAct(command, o, ACT_SPIN_GROW);
        pushAct(command, o, ACT_WAIT_30);
    }
    pushAct(command, o, ACT_LOB_IMPACT);
    pushAct(command, o, ACT_REMOVE_CLONE);
    ou->targetCount = 0;
    ou->targets[0].position = TARGET_END_MARK;
    for (int i = u->targetIndex; i >= 0 && i < MAX_TARGET_RECORDS; ++i) {
        const TargetRecord& x = u->targets[i];
        if (x.position == TARGET_END_MARK)
            break;
        pushTarget2(o, x.position, x.flags, x.value, x.value2);
        if (level < LOB_WIDE_LEVEL)
            break;
    }
    ou->targetIndex = 0;
    popAct(o);
}

void lob(Action* a, BattleUnit* u)
{
    int level = u->unitTechniqueLevel;
    Action* t = targetUnit(u);
    a->act = throwsWithMotion7(a->animId) ? (int)MOTION_LOB_THROW : (int)BATTLE_MOTION_ATTACK;
    if (level < LOB_WIDE_LEVEL)
        faceUnit(a, t);
    int played = holdStep(a);
    // Turning to the landing point restarts the motion and shows its hit
    // cue again: frameCounter keeps the act from throwing a second time.
    if (a->cue >= 10000 && a->cue <= 19999 && u->frameCounter == 0) {
        launch(a, u, t);
        u->frameCounter = 1;
        a->cue = 0;
        int i = u->targetIndex;
        if (level < LOB_WIDE_LEVEL && i >= 0 && i + 1 < MAX_TARGET_RECORDS && u->targets[i].position != TARGET_END_MARK
            && u->targets[i + 1].position != TARGET_END_MARK) {
            u->frameCounter = 0;
            endAct(a);
            return;
        }
    }
    a->cue = 0;
    if (played) {
        u->frameCounter = 0;
        endAct(a);
    }
}

void lobFlight(Action* o, BattleUnit* ou)
{
    Action* s = actionFromHandle(o->linkAction);
    o->posY = baseY(o);
    stepForward(o);
    if (s != nullptr) {
        s->posX = o->posX;
        s->posY = o->posY - (float)o->frameOffY;
    }
    baseY(o) = o->posY;
    float n = (float)ou->frameCounter;
    o->posY = baseY(o) + (n - 30.0f) * (n - 30.0f) * arcFactor(o) - (float)LOB_ARC_HEIGHT;
    ou->frameCounter += 1;
    if (ou->frameCounter >= LOB_FRAMES) {
        o->posX = (float)ou->pointX;
        o->posY = (float)ou->pointY;
        KillAction(s);
        o->linkAction = ACTION_HANDLE_NONE;
        ou->frameCounter = 0;
        endAct(o);
    }
}

void lobImpact(Action* o, BattleUnit* ou)
{
    int level = ou->unitTechniqueLevel;
    Action* thrower = getActiveUnit(ou->position);
    // A thrower that has gone meanwhile leaves the object to land the blow
    // in its place, so the struck units still take their reactions.
    Action* striker = thrower != nullptr ? thrower : o;
    int first = 1;
    for (int guard = 0; guard < MAX_TARGET_RECORDS; ++guard, first = 0) {
        const TargetRecord* r = currentRecord(ou);
        if (r == nullptr || r->position == TARGET_END_MARK)
            break;
        Action* t = getActiveUnit(r->position);
        BattleUnit* tu = getBattleUnit(t);
        if (tu != nullptr) {
            int f = r->flags;
            int spark = (f & BLOW_PLAIN_SPARK) ? BLOW_SPARK_PLAIN : (f & BLOW_BLUE_SPARK) ? BLOW_SPARK_BLUE : SPARK_FIRST + randomRange(0, 2);
            spawnHitSpark(t, spark, 0);
            faceUnit(t, level < LOB_WIDE_LEVEL ? striker : o);
            tu->lastHitFlags = f;
            applyHitExtras(ou->position, o);
            if (first && level < LOB_WIDE_LEVEL) {
                if (Action* b = spawnHitSpark(o, SPARK_IMPACT, 0)) {
                    float raise = (float)(level / 10) + 0.1f;
                    b->scaleX += raise;
                    b->scaleY += raise;
                }
            }
            landLobBlow(striker, t, r);
        }
        // A record without a unit is passed over.
        if (nextTarget(o))
            break;
    }
    endAct(o);
}

} // namespace

int playLobAct(Action* unit, int act)
{
    BattleUnit* u = getBattleUnit(unit);
    switch (act) {
    case ACT_LOB: lob(unit, u); return 1;
    case ACT_LOB_FLIGHT: lobFlight(unit, u); return 1;
    case ACT_LOB_IMPACT: lobImpact(unit, u); return 1;
    default: return 0;
    }
}
