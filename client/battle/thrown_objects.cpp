/*
 * Creates the objects that fly from a thrower toward its targets. makeCarrier builds a carrier
 * with the thrower's place and attack data, target records are copied onto it, and startFlight
 * gives it the one act it plays. For arrows and thrown weapons a second Action draws the object in
 * the air; it finds the carrier through a handle and ends when the carrier does. The boomerang has
 * no such sprite and takes the thrower's remaining records along. A carrier is turned before it
 * steps, because the step follows its heading. posX and posY hold the exact place, which
 * followPosition cuts to whole numbers for x and y.
 */
#include "battle/thrown_objects.h"

#include "base/game_math.h"
#include "battle/attack_builder.h"
#include "battle/battle_effects.h"
#include "gfx/animation.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"

#include <algorithm>
#include <functional>

namespace {

enum {
    FLOAT_SPEED = 10,
    FOLLOW_UP_FLAG = 0x800000,
};

// The surface is loaded before its size is asked for, and the sizes start at 0 in case the lookup
// fails.
void graphicSize(Action* a, int* w, int* h)
{
    loadGraphicSurface(a->graphic);
    short sw = 0, sh = 0;
    getGraphicSize(a->graphic, &sw, &sh);
    *w = sw;
    *h = sh;
}

int graphicWidth(Action* a)
{
    int w = 0, h = 0;
    graphicSize(a, &w, &h);
    return w;
}

// The middle of a unit's figure, where a flying object leaves or arrives.
float figureMiddleY(Action* a)
{
    int w = 0, h = 0;
    graphicSize(a, &w, &h);
    // With posY 300, frame offset -80 and height 80 the middle is at 260.
    return a->posY + (float)a->frameOffY + (float)h * 0.5f;
}

void followPosition(Action* a)
{
    a->x = (int)a->posX;
    a->y = (int)a->posY;
}

// A carrier: plays acts like a unit, never entered in the unit table.
Action* makeCarrier(Action* thrower)
{
    // The thrower must have unit data, since it is read below without a test; the creators check
    // this before they call.
    Action* c = GetAction(thrower->runPriority, (int)sizeof(BattleUnit));
    if (c == nullptr)
        return nullptr;
    c->callback = battleUnitProc;
    c->animSpeed = 100;
    c->act = 0;
    c->posX = thrower->posX;
    c->posY = thrower->posY;
    c->angle = thrower->angle;
    followPosition(c);
    BattleUnit* u = (BattleUnit*)c->yobi;
    BattleUnit* s = getBattleUnit(thrower);
    u->position = s->position;
    u->unitTechniqueClass = s->unitTechniqueClass;
    u->attackKind = s->attackKind;
    // Target list and act queue both start empty, with an end mark in the first slot. actWrite is
    // -1 because no act has been written yet.
    u->targets[0].position = TARGET_END_MARK;
    u->actRead = 0;
    u->actWrite = -1;
    u->actQueue[0] = ACT_QUEUE_END_MARK;
    u->timePenaltyCount = 0;
    return c;
}

// The carrier starts its flight act; when it ends the queue runs out.
void startFlight(Action* carrier, int act)
{
    BattleUnit* u = getBattleUnit(carrier);
    u->act = act;
    // The queue holds this one act and then the end mark, and actWrite 0 is the index of the last
    // act written.
    u->actQueue[0] = act;
    u->actQueue[1] = ACT_QUEUE_END_MARK;
    u->actWrite = 0;
}

// The record becomes the carrier's target list; a record with follow-up
// records takes the thrower past both of them.
void takeRecord(Action* carrier, Action* thrower, const TargetRecord* r)
{
    pushTarget2(carrier, r->position, r->flags, r->value, r->value2);
    if (r->flags & FOLLOW_UP_FLAG) {
        BattleUnit* s = getBattleUnit(thrower);
        if (s == nullptr)
            return;
        // The follow-up records stand right after the record in the
        // thrower's list (the current one when the record is a copy).
        std::less<const TargetRecord*> before;
        // std::less orders pointers even when r lies outside the array, where a plain < promises
        // no result. A record in the list gives its own index, and a copy falls back on
        // targetIndex.
        bool inList = !before(r, s->targets) && before(r, s->targets + MAX_TARGET_RECORDS);
        int i = inList ? (int)(r - s->targets) : s->targetIndex;
        // Both follow-up records have to fit in the list; otherwise the extra targets are left
        // out.
        if (i >= 0 && i + 2 < MAX_TARGET_RECORDS) {
            const TargetRecord& first = s->targets[i + 1];
            const TargetRecord& second = s->targets[i + 2];
            applyExtraTargets(carrier, first.position, r->flags, first.value, first.value2, second.value);
        }
        // With targetIndex at 4, records 5 and 6 belong to the same throw, so the index goes on to
        // 7. Without the flag it is not moved here.
        s->targetIndex += 3;
    }
}

int flyingSpriteProc(Action* a)
{
    Action* carrier = actionFromHandle(a->linkAction);
    if (carrier == nullptr || carrier->dead) {
        KillAction(a);
        return 0;
    }
    a->speed = (float)FLOAT_SPEED;
    BattleUnit* cu = getBattleUnit(carrier);
    // During the carrier's hit pause the sprite holds its place too, or it would run ahead of the
    // carrier. Its animation is still stepped.
    if (cu == nullptr || cu->hitPauseFrames == 0)
        stepForward(a);
    a->drawPriority = carrier->drawPriority;
    stepBattleAnimation(a, 0);
    followPosition(a);
    return 0;
}

// The arrow's and the weapon's flight toward T's figure middle; without T
// they fly straight on along the carrier's heading.
void flyFromCarrier(Action* carrier, Action* thrower, Action* t, int graphic)
{
    // The sprite starts as far above the carrier's ground point as the figure's middle is above
    // the thrower's: with the middle at 260, the thrower at 300 and the carrier at 310, y is 270.
    float x = carrier->posX, y = figureMiddleY(thrower) - thrower->posY + carrier->posY;
    float tx = carrier->posX + (float)cosDeg(carrier->angle) * 1000.0f;
    float ty = y + (float)sinDeg(carrier->angle) * 1000.0f;
    if (t != nullptr) {
        tx = t->posX;
        ty = figureMiddleY(t);
    }
    spawnFlyingSprite(carrier, x, y, tx, ty, graphic);
}

} // namespace

int headingSector(float heading)
{
    // Adding half a sector before the cut rounds to the nearest one: 30 gives 41.25 / 22.5, so
    // sector 1. A heading of 350 gives 16, which the remainder brings back to 0.
    int s = (int)((heading + 11.25f) / 22.5f);
    s %= THROWN_HEADINGS;
    if (s < 0)
        s += THROWN_HEADINGS;
    return s;
}

void boomerangAim(int targetPosition, int throwerPosition, int px, int py, int* ax, int* ay)
{
    if (targetPosition >= BATTLE_SIDE_POSITIONS) {
        // Positions 10-14 are the back row of the target's side. From there the aim moves 100 to
        // the left unless py is greater than ay; for other throwers it moves 100 to the right, and
        // only when py is greater.
        if (throwerPosition >= 10 && throwerPosition <= 14) {
            if (!(py > *ay))
                *ax -= 100;
        } else if (py > *ay) {
            *ax += 100;
        }
    } else {
        if (throwerPosition >= 0 && throwerPosition <= 4) {
            if (!(py < *ay))
                *ax += 100;
        } else if (py < *ay) {
            *ax -= 100;
        }
    }
    // With thrower 0, the carrier at (300, 400) and target 12 at (300, 200), ax is already 400.
    // The correction is 100 * 100 / 200 = 50, so the aim becomes (400, 250). It is capped at 100,
    // and py - ay cannot be 0 in this branch.
    if (*ay < py && *ax > px) {
        *ay += std::min(100, (*ax - px) * 100 / (py - *ay));
    } else if (*ay >= py && *ax < px) {
        // On the carrier's own line there is no slope to correct by (and
        // the correction would divide by zero): the aim stays as it is.
        if (*ay != py)
            *ay = py - std::min(100, (px - *ax) * 100 / (*ay - py));
    }
}

Action* spawnFlyingSprite(Action* carrier, float x, float y, float targetX, float targetY, int graphic)
{
    if (carrier == nullptr)
        return nullptr;
    Action* a = GetAction(EFFECT_RUN_PRIORITY, (int)sizeof(BattleUnit));
    if (a == nullptr)
        return nullptr;
    a->callback = flyingSpriteProc;
    a->flags |= ACT_FLAG_HIT_STOP;
    a->act = 0;
    a->animSpeed = 10;
    // A handle instead of a pointer lets flyingSpriteProc find out that the carrier is gone.
    a->linkAction = actionHandleOf(carrier);
    a->drawPriority = carrier->drawPriority;
    a->animId = graphic;
    a->posX = x;
    a->posY = y;
    BattleUnit* u = (BattleUnit*)a->yobi;
    u->pointX = (int)targetX;
    u->pointY = (int)targetY;
    // The heading is taken from the stored whole-number point, so the two agree.
    turnTowardPoint(a, (float)u->pointX, (float)u->pointY, 0, 0);
    a->speed = (float)FLOAT_SPEED;
    // The arrow starts two steps ahead, which needs the heading and speed set above. spawnArrow
    // moves its carrier by two steps to match.
    if (graphic == ARROW_GRAPHIC) {
        a->flagMask = DRAW_NO_FADE;
        a->flagBits = DRAW_NO_FADE;
        stepForward(a);
        stepForward(a);
    }
    followPosition(a);
    return a;
}

Action* spawnArrow(Action* thrower, const TargetRecord* record, int graphic)
{
    if (getBattleUnit(thrower) == nullptr || record == nullptr)
        return nullptr;
    Action* c = makeCarrier(thrower);
    if (c == nullptr)
        return nullptr;
    c->flags |= (int)ACT_FLAG_DEPTH_SORTED | (int)ACT_FLAG_HIT_STOP | (int)ACT_FLAG_HIDDEN;
    c->animId = 0;
    c->speed = (float)FLOAT_SPEED;
    c->drawPriority = THROWN_CARRIER_LAYER;
    Action* t = getActiveUnit(record->position);
    turnTowardUnit(c, t, 0, 0);
    takeRecord(c, thrower, record);
    startFlight(c, ACT_THROWN_FLIGHT);
    flyFromCarrier(c, thrower, t, graphic);
    // The arrow has already taken its own two steps, so these bring the carrier level with it.
    // Taken before flyFromCarrier, they would shift the arrow's starting point as well.
    stepForward(c);
    stepForward(c);
    followPosition(c);
    return c;
}

Action* spawnThrownWeapon(Action* thrower, const TargetRecord* record, int baseGraphic)
{
    if (getBattleUnit(thrower) == nullptr || record == nullptr)
        return nullptr;
    Action* c = makeCarrier(thrower);
    if (c == nullptr)
        return nullptr;
    c->flags |= (int)ACT_FLAG_DEPTH_SORTED | (int)ACT_FLAG_HIT_STOP;
    c->animSpeed = 10;
    c->drawPriority = THROWN_CARRIER_LAYER;
    Action* t = getActiveUnit(record->position);
    turnTowardUnit(c, t, 1, 0);
    // One step of half the figure's width takes the carrier from the thrower's middle to its edge
    // before the flight speed is set. It comes before flyFromCarrier, so the weapon starts from
    // there too.
    c->speed = (float)(graphicWidth(thrower) / 2);
    stepForward(c);
    c->speed = (float)FLOAT_SPEED;
    // The carrier must already be turned, as its angle picks both pictures: a heading of 90 is
    // sector 4, so the shadow is base + 20 and the weapon base + 4.
    int sector = headingSector(c->angle);
    c->animId = baseGraphic + THROWN_HEADINGS + sector;
    takeRecord(c, thrower, record);
    startFlight(c, ACT_THROWN_FLIGHT);
    flyFromCarrier(c, thrower, t, baseGraphic + sector);
    followPosition(c);
    return c;
}

Action* spawnBoomerang(Action* thrower)
{
    BattleUnit* s = getBattleUnit(thrower);
    if (s == nullptr)
        return nullptr;
    Action* c = makeCarrier(thrower);
    if (c == nullptr)
        return nullptr;
    c->flags |= ACT_FLAG_HIT_STOP;
    c->animSpeed = 100;
    c->drawPriority = BOOMERANG_LAYER;
    c->linkAction = actionHandleOf(thrower);
    c->animId = BOOMERANG_GRAPHIC;
    c->dir = 0;
    // Every remaining record flies with the boomerang, follow-up records
    // included as they stand.
    while (s->targetIndex >= 0 && s->targetIndex < MAX_TARGET_RECORDS &&
           s->targets[s->targetIndex].position != TARGET_END_MARK) {
        const TargetRecord& r = s->targets[s->targetIndex];
        pushTarget2(c, r.position, r.flags, r.value, r.value2);
        s->targetIndex += 1;
    }
    BattleUnit* u = getBattleUnit(c);
    // When there is no record, or no unit at the first one's position, the boomerang keeps the
    // thrower's heading, and homeX and homeY are not set here.
    Action* p = u->targetCount > 0 ? getActiveUnit(u->targets[0].position) : nullptr;
    if (p != nullptr) {
        int ax = p->x, ay = p->y;
        boomerangAim(u->targets[0].position, s->position, c->x, c->y, &ax, &ay);
        turnTowardPoint(c, (float)ax, (float)ay, 0, 0);
        // The aim point beside the first target is where the outward flight
        // turns in toward its targets.
        u->homeX = ax;
        u->homeY = ay;
    }
    // The half-width step follows the turn, so it leads toward the aim point; the flight act then
    // begins at the normal speed.
    c->speed = (float)(graphicWidth(thrower) / 2);
    stepForward(c);
    c->speed = (float)FLOAT_SPEED;
    startFlight(c, ACT_BOOMERANG_FLIGHT);
    followPosition(c);
    return c;
}
