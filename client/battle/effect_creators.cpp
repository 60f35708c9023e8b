/*
 * Makes the battle's short-lived effects as Actions: one-shots that play an animation and end,
 * emitters that send out particles, copies of units, and the swinging tiled backdrop. A creator
 * takes an Action, sets its fields and leaves the rest to the callback, which kills the Action
 * when it is done. Particles hold their owner by handle and raise its genCount on passing their
 * end line; an emitter ends when that count reaches its total, so each particle must be counted,
 * even one that could not be made. Creators return null when no Action can be had.
 */
#include "battle/effect_creators.h"

#include "base/game_math.h"
#include "battle/battle_effects.h"
#include "battle/battle_units.h"
#include "battle/unit_marks.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"

#include <cstring>

// Sixteen offsets around a ring, one index shared by the x and y tables. RingAY and RingBY differ
// only at indexes 5 and 13 (33 against 44, -33 against -44).
const int RingX[RING_POINTS] = {48, 44, 34, 18, 0, -18, -34, -44, -48, -44, -34, -18, 0, 18, 34, 44};
const int RingAY[RING_POINTS] = {0, 14, 26, 44, 47, 33, 26, 14, 0, -14, -26, -44, -47, -33, -26, -14};
const int RingBY[RING_POINTS] = {0, 14, 26, 44, 47, 44, 26, 14, 0, -14, -26, -44, -47, -44, -26, -14};
BackdropSwing BattleBackdropSwing;

namespace {

// Fields of the one-shots, particles and emitters: genCount the finished
// particles of an emitter, gen1 an emitter's frame counter, gen2 the
// particles a ring emitter made or a particle's end line, genFloat[0] a
// particle's vertical speed and genFloat[1] its pull.
enum {
    DISSOLVE_PARTICLES = 50,
    DISSOLVE_HIDE_FRAME = 40,
    SPIRAL_INDEXES = 32,
    SPIRAL_PER_INDEX = 4,
    RING_PARTICLES = 32,
};

// made[i] counts the particles started from index i; limit is the highest index opened so far,
// itself included.
struct SpiralWork {
    int made[SPIRAL_INDEXES];
    int limit;
};

// The position is kept in floats so that steps below one pixel add up; the drawn integers are cut
// from it anew each time.
void followPosition(Action* a)
{
    a->x = (int)a->posX;
    a->y = (int)a->posY;
}

int isGone(Action* a)
{
    return a == nullptr || a->dead;
}

int fixedOnceProc(Action* a)
{
    if (stepBattleAnimation(a, 1) != 0)
        KillAction(a);
    return 0;
}

// Unlike fixedOnceProc this copies posX and posY to the drawn position every frame, so a change
// made to them from outside shows.
int movingOnceProc(Action* a)
{
    if (stepBattleAnimation(a, 1) != 0) {
        KillAction(a);
        return 0;
    }
    followPosition(a);
    return 0;
}

int debrisProc(Action* a)
{
    stepForward(a);
    if (stepBattleAnimation(a, 1) != 0) {
        KillAction(a);
        return 0;
    }
    followPosition(a);
    return 0;
}

// A falling particle outlives its emitter and may find it gone, hence the test; a rising one is
// killed together with its owner.
void countFinished(Action* emitter)
{
    if (!isGone(emitter))
        ++emitter->genCount;
}

int risingParticleProc(Action* p)
{
    Action* owner = actionFromHandle(p->linkAction);
    if (isGone(owner)) {
        KillAction(p);
        return 0;
    }
    p->genFloat[0] -= p->genFloat[1];
    p->posY += p->genFloat[0];
    if (p->posY < (float)p->gen2) {
        ++owner->genCount;
        KillAction(p);
        return 0;
    }
    stepBattleAnimation(p, 0);
    followPosition(p);
    return 0;
}

int fallingParticleProc(Action* p)
{
    // At a steady 3 per frame the spiral's 60 pixels are reached on frame 20, but the test is
    // strict, so the particle ends on frame 21.
    p->posY += 3.0f;
    if (p->posY > (float)p->gen2) {
        countFinished(actionFromHandle(p->linkAction));
        KillAction(p);
        return 0;
    }
    stepBattleAnimation(p, 0);
    followPosition(p);
    return 0;
}

Action* makeOneShot(int graphic, ActionCallback proc)
{
    Action* a = GetAction(EFFECT_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    setEffectDefaults(a);
    a->flagMask = 0;
    a->flagBits = 0;
    a->callback = proc;
    a->animId = graphic;
    a->drawPriority = EFFECT_LAYER;
    return a;
}

void unshaded(Action* a)
{
    a->flagMask = DRAW_NO_FADE;
    a->flagBits = DRAW_NO_FADE;
}

// A particle of an emitter (or of a unit for a rising spark), counted by its
// owner when it passes its end line.
Action* makeParticle(Action* owner, int graphic, float x, float y, int endLine, int rising, float pull)
{
    Action* p = makeOneShot(graphic, rising ? risingParticleProc : fallingParticleProc);
    if (p == nullptr)
        return nullptr;
    unshaded(p);
    p->posX = x;
    p->posY = y;
    p->gen2 = endLine;
    p->genFloat[0] = 0.0f;
    p->genFloat[1] = pull;
    // A handle, not a pointer: the owner may die before the particle, and the callbacks look it up
    // again when they need it.
    p->linkAction = actionHandleOf(owner);
    followPosition(p);
    return p;
}

// gen3 holds the unit set by makeDissolveEmitter and takes precedence; at 0 the emitter's own link
// is used.
Action* emitterUnit(Action* e)
{
    return actionFromHandle(e->gen3 != 0 ? (ActionHandle)e->gen3 : e->linkAction);
}

// Makes one particle per frame for the first 50 frames, then waits until all of them are counted.
// If the unit goes first, the emitter dies without finishing its link.
int dissolveProc(Action* e)
{
    Action* unit = emitterUnit(e);
    if (isGone(unit)) {
        KillAction(e);
        return 0;
    }
    int before = e->gen1++;
    if (before < DISSOLVE_PARTICLES) {
        // gen1 is already raised here, so the unit is hidden on the 40th frame, while ten more
        // particles are still to come.
        if (e->gen1 == DISSOLVE_HIDE_FRAME)
            unit->flags |= ACT_FLAG_HIDDEN;
        int r = randomRange(0, 15);
        Action* p = makeParticle(e, 110004, (float)(e->x + RingX[r]), (float)(e->y + RingAY[r]),
                                 e->y + RingAY[r] - 100, 1, 0.2f);
        // A particle that cannot be made counts as finished, so the emitter ends.
        if (p == nullptr)
            ++e->genCount;
        else
            p->flags |= flickeringFlag();
    }
    if (e->genCount >= DISSOLVE_PARTICLES) {
        finishLinkedEffect(e);
        KillAction(e);
    }
    return 0;
}

// Every third call is a burst: one particle from each opened index that has made fewer than four,
// then one more index is opened. Index 0 is thus done after four bursts while its neighbours carry
// on, which moves a band of at most four points around the ring.
int spiralProc(Action* e)
{
    SpiralWork* w = (SpiralWork*)e->yobi;
    int before = e->gen1++;
    if (before > 1) {
        e->gen1 = 0;
        for (int i = 0; i <= w->limit; ++i) {
            if (w->made[i] >= SPIRAL_PER_INDEX)
                continue;
            // Runs the ring backwards, and twice over for the 32 indexes: i = 0 gives 15, i = 15
            // gives 0, i = 16 gives 15 again.
            int r = 15 - i % 16;
            Action* p = makeParticle(e, 110060, (float)(e->x + RingX[r]), (float)(e->y + RingBY[r] - 100),
                                     e->y + RingBY[r] - 40, 0, 0.0f);
            // A particle that cannot be made counts as finished, so the emitter ends.
            if (p == nullptr)
                ++e->genCount;
            ++w->made[i];
        }
        // The loop above includes limit itself, so limit has to stop at 31 to stay inside made.
        if (w->limit < SPIRAL_INDEXES - 1)
            ++w->limit;
    }
    if (e->genCount >= SPIRAL_INDEXES * SPIRAL_PER_INDEX) {
        finishLinkedEffect(e);
        KillAction(e);
    }
    return 0;
}

// Makes one particle on every second call, 32 in all. gen2 counts them and also picks the point,
// so the ring is gone round twice in order.
int risingRingProc(Action* e)
{
    int before = e->gen1++;
    if (before > 0) {
        e->gen1 = 0;
        if (e->gen2 < RING_PARTICLES) {
            int r = e->gen2 % 16;
            Action* p = makeParticle(e, 110011, (float)(e->x + RingX[r]), (float)(e->y + RingBY[r]),
                                     e->y + RingBY[r] - 100, 1, 0.1f);
            // A particle that cannot be made counts as finished, so the emitter ends.
            if (p == nullptr)
                ++e->genCount;
            ++e->gen2;
        }
    }
    if (e->genCount >= RING_PARTICLES) {
        finishLinkedEffect(e);
        KillAction(e);
    }
    return 0;
}

// The unit is only tested for null. Neither its position nor a link is taken from it here, though
// the emitter callbacks place their particles around e->x and e->y.
Action* makeEmitter(Action* unit, int priority, int workSize, ActionCallback proc)
{
    if (unit == nullptr)
        return nullptr;
    Action* e = GetAction((uint8_t)priority, workSize);
    if (e == nullptr)
        return nullptr;
    setEffectDefaults(e);
    e->callback = proc;
    e->drawPriority = EFFECT_LAYER;
    return e;
}

// The animation is not stepped, so the copy stays frozen in the pose it was taken in until its
// frame count runs out.
int afterimageProc(Action* a)
{
    BattleUnit* u = (BattleUnit*)a->yobi;
    if (++u->frameCounter >= AFTERIMAGE_FRAMES)
        KillAction(a);
    return 0;
}

// Rows 0 to 3 change graphic every second step (row 0 at step 5 gives 28883), row 4 swaps between
// two graphics on each step, and the last row changes every fourth.
int backdropGraphic(int row, int s)
{
    switch (row) {
    case 0:
        return 28881 + s / 2;
    case 1:
        return 28889 + s / 2;
    case 2:
        return 28897 + s / 2;
    case 3:
        return 28905 + s / 2;
    case 4:
        return s % 2 == 0 ? 28895 : 28904;
    default:
        return 28913 + s / 4;
    }
}

} // namespace

Action* spawnUnitOneShot(Action* unit, int graphic)
{
    if (unit == nullptr)
        return nullptr;
    Action* a = makeOneShot(graphic, fixedOnceProc);
    if (a == nullptr)
        return nullptr;
    a->posX = unit->posX;
    a->posY = unit->posY;
    followPosition(a);
    // One step at once, with the end result ignored, so the animation is already under way before
    // the callback first runs.
    stepBattleAnimation(a, 0);
    return a;
}

// A fixed one-shot at a screen point, facing direction, with the given
// translucency flag.
static Action* placeFixedOneShot(int x, int y, int graphic, int direction, int translucency)
{
    Action* a = makeOneShot(graphic, fixedOnceProc);
    if (a == nullptr)
        return nullptr;
    unshaded(a);
    a->flags |= translucency;
    a->dir = direction;
    a->posX = (float)x;
    a->posY = (float)y;
    a->x = x;
    a->y = y;
    return a;
}

Action* spawnEffectAt(int x, int y, int graphic, int direction)
{
    return placeFixedOneShot(x, y, graphic, direction, translucentFlag());
}

Action* spawnHitSpark(Action* unit, int graphic, int direction)
{
    if (unit == nullptr)
        return nullptr;
    loadGraphicSurface(unit->graphic);
    short w = 0, h = 0;
    getGraphicSize(unit->graphic, &w, &h);
    int fh = unit->frameOffY;
    // Spreads the spark over the middle half of the graphic's width: with w = 64 the offset runs
    // from -16 to +16.
    int x = unit->x - w / 4 + randomRange(0, w / 2);
    int y = unit->y + fh / 4 - randomRange(0, fh / 3);
    return placeFixedOneShot(x, y, graphic, direction, oddFrameTranslucentFlag());
}

Action* spawnUnitPuff(Action* unit, int graphic)
{
    if (unit == nullptr)
        return nullptr;
    Action* a = makeOneShot(graphic, movingOnceProc);
    if (a == nullptr)
        return nullptr;
    a->flags |= translucentFlag() | ACT_FLAG_DEPTH_SORTED;
    a->posX = unit->posX;
    a->posY = unit->posY;
    followPosition(a);
    return a;
}

Action* spawnPuffAt(float x, float y, int graphic)
{
    Action* a = makeOneShot(graphic, movingOnceProc);
    if (a == nullptr)
        return nullptr;
    unshaded(a);
    a->flags |= translucentFlag() | ACT_FLAG_DEPTH_SORTED;
    a->posX = x;
    a->posY = y;
    followPosition(a);
    return a;
}

// The depth flag is set only for sorted equal to 1, not for other nonzero values. The layer is cut
// to 8 bits.
Action* spawnTrailPuff(float x, float y, int graphic, int sorted, int layer)
{
    Action* a = makeOneShot(graphic, movingOnceProc);
    if (a == nullptr)
        return nullptr;
    a->flags |= flickeringFlag();
    if (sorted == 1)
        a->flags |= ACT_FLAG_DEPTH_SORTED;
    a->drawPriority = (uint8_t)layer;
    a->animSpeed = 200;
    a->posX = x;
    a->posY = y;
    followPosition(a);
    return a;
}

Action* spawnDebris(Action* unit, int graphic)
{
    if (unit == nullptr)
        return nullptr;
    Action* a = makeOneShot(graphic, debrisProc);
    if (a == nullptr)
        return nullptr;
    // Speed, direction and animation rate are drawn separately, so pieces spawned together from
    // one unit scatter and end at different times.
    a->animSpeed = randomRange(10, 200);
    a->angle = (float)randomRange(0, 359);
    a->speed = (float)randomRange(5, 20);
    a->posX = unit->posX;
    a->posY = unit->posY + (float)(unit->frameOffY / 2);
    followPosition(a);
    return a;
}

Action* spawnRisingSpark(Action* unit)
{
    if (unit == nullptr)
        return nullptr;
    int r = randomRange(0, 15);
    // The unit itself is the owner here: the spark dies with it, and on reaching its end line
    // raises the unit's genCount.
    Action* p = makeParticle(unit, 110004, (float)(unit->x + RingX[r]), (float)(unit->y + RingAY[r]),
                             unit->y + RingAY[r] - 100, 1, 0.2f);
    if (p == nullptr)
        return nullptr;
    p->flags = (p->flags & ~ACT_FLAG_HIT_STOP) | flickeringFlag();
    return p;
}

// The source's work area must be at least a BattleUnit in size, since that much is copied whatever
// the source is; spawnAfterimage checks for a unit first.
Action* cloneAction(Action* source)
{
    if (source == nullptr || source->yobi == nullptr)
        return nullptr;
    Action* c = GetAction(EFFECT_RUN_PRIORITY, (int)sizeof(BattleUnit));
    if (c == nullptr)
        return nullptr;
    // The copy below overwrites the whole Action, so its list links and work pointer are saved and
    // put back. Otherwise the list would break and both Actions would share one work area.
    Action* prev = c->prev;
    Action* next = c->next;
    void* work = c->yobi;
    memcpy(c, source, sizeof(Action));
    c->prev = prev;
    c->next = next;
    c->yobi = work;
    // The copy is an Action of its own: its own place in the list, no handle yet.
    c->runPriority = EFFECT_RUN_PRIORITY;
    c->handleSlot = 0;
    c->dead = 0;
    memcpy(work, source->yobi, sizeof(BattleUnit));
    return c;
}

Action* spawnAfterimage(Action* unit)
{
    if (getBattleUnit(unit) == nullptr)
        return nullptr;
    Action* c = cloneAction(unit);
    if (c == nullptr)
        return nullptr;
    // Replaces the unit's own callback, which the copy would otherwise go on running.
    c->callback = afterimageProc;
    ((BattleUnit*)c->yobi)->frameCounter = 0;
    c->flags |= translucentFlag();
    return c;
}

// Unlike cloneAction this fills a new Action field by field and runs it as a unit in its own
// right, with the original's pose and place but none of its queued acts or targets.
Action* spawnUnitClone(Action* unit)
{
    const BattleUnit* from = getBattleUnit(unit);
    if (from == nullptr)
        return nullptr;
    Action* c = GetAction(EFFECT_RUN_PRIORITY, (int)sizeof(BattleUnit));
    if (c == nullptr)
        return nullptr;
    BattleUnit* u = (BattleUnit*)c->yobi;
    c->callback = battleUnitProc;
    c->flags |= ACT_FLAG_DEPTH_SORTED;
    c->drawPriority = unit->drawPriority;
    c->animId = unit->animId;
    c->angle = unit->angle;
    c->dir = unit->dir;
    c->posX = unit->posX;
    c->posY = unit->posY;
    c->speed = 0.0f;
    c->act = 0;
    c->animSpeed = 100;
    c->linkAction = actionHandleOf(unit);
    u->unitTechniqueClass = from->unitTechniqueClass;
    u->attackKind = from->attackKind;
    u->position = from->position;
    u->actRead = 0;
    u->actWrite = -1;
    u->actQueue[0] = ACT_QUEUE_END_MARK;
    u->targets[0].position = TARGET_END_MARK;
    u->timePenaltyCount = 0;
    stepBattleAnimation(c, 0);
    followPosition(c);
    return c;
}

// Each call with a valid row moves the shared swing by one step, up to BACKDROP_STEPS - 1 and back
// down to 0, so the speed follows the number of calls. An invalid row draws nothing and leaves the
// swing alone.
void drawBattleBackdrop(int row)
{
    if (row < 0 || row >= BACKDROP_ROWS)
        return;
    BackdropSwing& s = BattleBackdropSwing;
    if (!s.falling) {
        if (++s.step >= BACKDROP_STEPS - 1)
            s.falling = 1;
    } else if (--s.step <= 0) {
        s.falling = 0;
    }
    int graphic = backdropGraphic(row, s.step);
    // Ten by ten tiles of 64 by 48 cover the 640 by 480 screen; 32 and 24 are half a tile.
    for (int x = 0; x < 640; x += 64)
        for (int y = 0; y < 480; y += 48)
            putSprite(x + 32, y + 24, 3, graphic, 0, nullptr);
}

// Looks up the same graphic without moving the swing; 0 stands for a row or step out of range.
int backdropGraphicAt(int row, int step)
{
    if (row < 0 || row >= BACKDROP_ROWS || step < 0 || step >= BACKDROP_STEPS)
        return 0;
    return backdropGraphic(row, step);
}

Action* makeRisingRingEmitter(Action* unit)
{
    return makeEmitter(unit, EFFECT_RUN_PRIORITY, 0, risingRingProc);
}

Action* makeSpiralFallEmitter(Action* unit)
{
    return makeEmitter(unit, EFFECT_RUN_PRIORITY, (int)sizeof(SpiralWork), spiralProc);
}

Action* makeDissolveEmitter(Action* unit)
{
    const BattleUnit* u = getBattleUnit(unit);
    // The run priority depends on the unit's position, for example 31 for position 3. Values
    // outside 1 to 254 fall back to the default, because makeEmitter narrows the priority to 8
    // bits and a larger one would wrap.
    int priority = u ? u->position * 10 + 1 : EFFECT_RUN_PRIORITY;
    if (priority < 1 || priority > 254)
        priority = EFFECT_RUN_PRIORITY;
    Action* e = makeEmitter(unit, priority, 0, dissolveProc);
    // The dissolve always follows its unit, whatever the link.
    if (e != nullptr)
        e->gen3 = (int)actionHandleOf(unit);
    return e;
}
