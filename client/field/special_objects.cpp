/*
 * Runs short scripted figures on the field as Actions: createSpecialFieldObject places one on a
 * cell, and its callback, specialFieldObjectProc, then runs one behaviour step per call. Progress
 * is kept in the SpecialObjectWork behind the Action's yobi pointer, with time measured from
 * startTick. Wandering leaves the drawing to the end of the callback, while the other behaviours
 * draw for themselves or show only effects. An object and its effects point at each other, so
 * whichever ends first clears the other's pointer. Behaviours 0 to 9 finish through endObject,
 * which also restores the linked character.
 */
#include "field/special_objects.h"

#include "base/action.h"
#include "base/game_math.h"
#include "field/character_draw_entries.h"
#include "field/character_motion.h"
#include "field/direction_wrap.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_draw_lists.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/pass_grid.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "plat_core.h"

#include <cstdlib>
#include <initializer_list>

enum {
    SPECIAL_RUN_PRIORITY = 2,
    SPECIAL_DRAW_PRIORITY = 10,
    EFFECT_FLAGS = 0x20,
    WANDER_EFFECT_A_MS = 7200,
    WANDER_EFFECT_B_MS = 7500,
    WANDER_END_MS = 8000,
    BLINK_WALK_END_MS = 6000,
    REVEAL_SECOND_MS = 500,
    REVEAL_END_MS = 1200,
    SPIRAL_WAIT_MS = 1000,
    SPIRAL_RADIUS = 800,
    JUMP_FRAMES = 30,
    JUMP_END_FRAMES = 40,
};

static SpecialObjectWork* workOf(const Action* a)
{
    return (SpecialObjectWork*)a->yobi;
}

void roundUpToOdd(int16_t& value)
{
    // Even values go up by one: 4 becomes 5, 0 becomes 1. An odd heading then stays odd, since
    // later turns change it by 2.
    if (value % 2 == 0)
        value = (int16_t)(value + 1);
}

static int16_t wrapped(int value)
{
    return (int16_t)wrapDirection(value);
}

static int standing(const Action* a)
{
    return a->moveStep[0] == 0.0f && a->moveStep[1] == 0.0f;
}

static int nearPlayer(Action* a)
{
    // The range is a square: 12 cells away on an axis is still near, 13 is not.
    return std::abs(actCellX(a) - WalkState.playerX) < SPECIAL_OBJECT_RANGE &&
           std::abs(actCellY(a) - WalkState.playerY) < SPECIAL_OBJECT_RANGE;
}

static int viewportReady(const Action* a)
{
    // A step is chosen only once counter is 0 and the viewport was loaded for the player's present
    // cell, because chooseWanderStep tests viewport cells for walls.
    return a->counter == 0 && MapViewport.loadedForX == WalkState.playerX &&
           MapViewport.loadedForY == WalkState.playerY;
}

static uint32_t elapsed(const SpecialObjectWork* w)
{
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    return platTickCount() - w->startTick;
}

// ------------------------------------------------------------ one-shot effects

static int oneShotEffectProc(Action* a)
{
    refreshScreenPosition(a);
    int r = stepAnimation(a, 100, 1, 0);
    if (r != 0 || a->loops > 0) {
        // The object that made it forgets it, so it never touches a freed
        // Action.
        if (a->owner != nullptr && a->owner->yobi != nullptr) {
            SpecialObjectWork* w = workOf(a->owner);
            if (w->effectA == a)
                w->effectA = nullptr;
            if (w->effectB == a)
                w->effectB = nullptr;
        }
        KillAction(a);
        return 0;
    }
    putMapCharacterEntry(a->graphic, a->movePos[0], a->movePos[1], a->x + getAnimationFrameOffset(a, 0),
                         a->y + getAnimationFrameOffset(a, 1), 0, &a->drawParams);
    return 0;
}

Action* createOneShotEffect(int graphic, int x, int y, int motion, int direction, int drawPriority)
{
    Action* a = GetAction(SPECIAL_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    a->flags = EFFECT_FLAGS;
    a->animId = graphic;
    a->act = motion;
    a->dir = direction;
    a->drawPriority = (uint8_t)drawPriority;
    actCellX(a) = actTargetX(a) = x;
    actCellY(a) = actTargetY(a) = y;
    // A cell is 64 map units wide, so cell 10 lies at 640.
    a->movePos[0] = (float)x * 64.0f;
    a->movePos[1] = (float)y * 64.0f;
    a->callback = oneShotEffectProc;
    refreshScreenPosition(a);
    return a;
}

static Action* effectFor(Action* a)
{
    Action* e = createOneShotEffect(SPECIAL_OBJECT_EFFECT, actCellX(a), actCellY(a), 0, 0, a->drawPriority);
    // The link lets the effect clear its slot when it ends. On null the callers still mark the
    // effect as made, so it is not tried again.
    if (e != nullptr)
        e->owner = a;
    return e;
}

// ------------------------------------------------------------ the end

static void endObject(Action* a)
{
    SpecialObjectWork* w = workOf(a);
    // Effects still playing outlive the object: they no longer report to it.
    if (w->effectA != nullptr)
        w->effectA->owner = nullptr;
    if (w->effectB != nullptr)
        w->effectB->owner = nullptr;
    if (w->linkedId >= 0)
        restoreCharacterAction(w->linkedId);
    // This comes last because the work area is read up to here; callers return 0 afterwards, so
    // nothing more is drawn.
    KillAction(a);
}

// ------------------------------------------------------------ steps

void chooseWanderStep(Action* a)
{
    SpecialObjectWork* w = workOf(a);
    if (!viewportReady(a))
        return;
    int d = w->heading;
    // The growths add up to offsets 0, 2, 6 and 12. On a circle of eight, heading 3 tries 3, 5, 1
    // and then 7: ahead, one side, the other side, back.
    static const int GROWTH[4] = {0, 2, 4, 6};
    int x = actCellX(a), y = actCellY(a);
    for (int k = 0; k < 4; ++k) {
        d = wrapDirection(d + GROWTH[k]);
        int nx = x + DirDeltaX[d], ny = y + DirDeltaY[d];
        // The cell it just left is refused, so it does not pace between two cells. At creation
        // prevX and prevY are its own cell, which rules out no neighbour.
        if ((nx == w->prevX && ny == w->prevY) || isViewportCellBlocked(nx, ny))
            continue;
        // After two changes of step direction in a row the heading itself turns by 2. The step d
        // is already chosen, so the new heading counts from the next call.
        if (w->turnCount >= 2) {
            w->turnCount = 0;
            w->heading = wrapped(w->heading + 2);
        }
        w->turnCount = d == w->lastStep ? 0 : (int16_t)(w->turnCount + 1);
        w->lastStep = (int16_t)d;
        queueWaypoint(a, nx, ny);
        w->prevX = x;
        w->prevY = y;
        return;
    }
    // A dead end: turn left and forget where it came from.
    w->prevX = w->prevY = -1;
    // Nothing is queued here, so the object stands until the next call tries the new heading, now
    // free to go back.
    w->heading = wrapped(w->heading - 2);
}

void queueHeadingStep(Action* a)
{
    SpecialObjectWork* w = workOf(a);
    if (!viewportReady(a))
        return;
    int d = wrapDirection(w->heading);
    // Unlike chooseWanderStep, this makes no test for blocked cells.
    queueWaypoint(a, actCellX(a) + DirDeltaX[d], actCellY(a) + DirDeltaY[d]);
    w->prevX = actCellX(a);
    w->prevY = actCellY(a);
}

static int sign(int v)
{
    return (v > 0) - (v < 0);
}

void queueStepTowardPlayer(Action* a)
{
    SpecialObjectWork* w = workOf(a);
    if (!viewportReady(a))
        return;
    int dx = WalkState.playerX - actCellX(a), dy = WalkState.playerY - actCellY(a);
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
        return;
    // Moves one cell on each axis that still differs: an offset of (5, -1) gives the step (1, -1)
    // and leaves (4, 0).
    queueWaypoint(a, actCellX(a) + sign(dx), actCellY(a) + sign(dy));
    w->prevX = actCellX(a);
    w->prevY = actCellY(a);
}

// ------------------------------------------------------------ drawing

static void blinkDraw(Action* a)
{
    if (workOf(a)->visible)
        putSpriteIndex(a->x + getAnimationFrameOffset(a, 0), a->y + getAnimationFrameOffset(a, 1),
                       SPECIAL_OBJECT_LAYER, a->graphic, 0, &a->drawParams);
}

// One frame of blinking: a flip when the countdown runs out on a frame of
// the other parity; 1 when the interval reached its end.
static int blink(SpecialObjectWork* w, int step)
{
    if (FrameParity != w->lastParity) {
        w->countdown -= 1;
        if (w->countdown < 1) {
            w->visible ^= 1;
            // The gap is half the interval, but at least one count. With a step of -1 from 20 the
            // gaps are 10, 9, 9, 8 and so on, and from interval 3 down the figure flips at every
            // count.
            w->countdown = w->interval / 2 > 1 ? w->interval / 2 : 1;
            w->interval += step;
        }
    }
    w->lastParity = FrameParity;
    return 0;
}

static void startBlink(SpecialObjectWork* w, int interval, int countdown)
{
    w->visible = 1;
    w->interval = interval;
    w->countdown = countdown;
    // The opposite parity makes the very first blink call count.
    w->lastParity = FrameParity ? 0 : 1;
}

// ------------------------------------------------------------ behaviours

static int wander(Action* a, SpecialObjectWork* w)
{
    // Leaving the range ends it at once, but when the time is up it first finishes the step it is
    // on.
    if (!nearPlayer(a) || (elapsed(w) > WANDER_END_MS && standing(a))) {
        endObject(a);
        return 0;
    }
    // The bit in effectsMade keeps the effect to one showing; the pointer alone would not, as it
    // is null again once the effect has ended.
    if (elapsed(w) > WANDER_EFFECT_A_MS && w->effectA == nullptr && !(w->effectsMade & 1)) {
        w->effectA = effectFor(a);
        w->effectsMade |= 1;
    }
    if (elapsed(w) > WANDER_EFFECT_B_MS && w->effectB == nullptr && !(w->effectsMade & 2)) {
        w->effectB = effectFor(a);
        w->effectsMade |= 2;
    }
    if (standing(a))
        chooseWanderStep(a);
    stepAlongWaypoints(a);
    // Running effects are carried along with the object and work out their screen position in
    // their own callback.
    for (Action* e : {w->effectA, w->effectB})
        if (e != nullptr) {
            e->movePos[0] = a->movePos[0];
            e->movePos[1] = a->movePos[1];
        }
    return 1;
}

static int reveal(Action* a, SpecialObjectWork* w)
{
    // The object itself stays undrawn, as 0 is returned throughout. One effect starts on the first
    // call and one after 500 ms; at 1200 ms the object ends.
    if (!(w->effectsMade & 1)) {
        w->effectA = effectFor(a);
        w->effectsMade |= 1;
    }
    if (elapsed(w) >= REVEAL_SECOND_MS && !(w->effectsMade & 2)) {
        w->effectB = effectFor(a);
        w->effectsMade |= 2;
    }
    if (elapsed(w) >= REVEAL_END_MS)
        endObject(a);
    return 0;
}

// Three copies at thirds of a turn around the object's place.
static void drawSpiral(Action* a, SpecialObjectWork* w, int depthSorted)
{
    for (int k = 0; k < 3; ++k) {
        int angle = (w->angle + 120 * k) % 360;
        float wx = a->movePos[0] + (float)(cosDeg((float)angle) * w->radius);
        float wy = a->movePos[1] + (float)(sinDeg((float)angle) * w->radius);
        float sx, sy;
        worldToScreen(wx, wy, &sx, &sy);
        int x = (int)(sx + 0.5f), y = (int)(sy + 0.5f);
        stepAnimation(a, 100, 0, 0);
        x += getAnimationFrameOffset(a, 0);
        y += getAnimationFrameOffset(a, 1);
        // Without depth sorting the copies appear only on frames of parity 1, so they flicker.
        if (depthSorted)
            putMapCharacterEntry(a->graphic, wx, wy, x, y, 0, &a->drawParams);
        else if (FrameParity == 1)
            putSpriteIndex(x, y, SPECIAL_OBJECT_LAYER, a->graphic, 0, &a->drawParams);
    }
}

static int spiralAway(Action* a, SpecialObjectWork* w)
{
    if (!w->started) {
        w->started = 1;
        w->angle = 0;
        w->radius = 0;
    }
    // Growing by 4, the radius first exceeds 800 at 804, after 201 frames and 1206 degrees of
    // turning; the next call ends the object.
    if (w->radius > SPIRAL_RADIUS) {
        endObject(a);
        return 0;
    }
    if (elapsed(w) > SPIRAL_WAIT_MS) {
        w->radius += 4;
        w->angle = (w->angle + 6) % 360;
    }
    // During the wait the radius is 0, so the three copies coincide and are sorted by depth; once
    // they spread they go to the fixed layer.
    drawSpiral(a, w, w->radius == 0);
    return 0;
}

static int spiralIn(Action* a, SpecialObjectWork* w)
{
    if (!w->started) {
        w->started = 1;
        w->angle = 0;
        w->radius = SPIRAL_RADIUS;
    }
    if (w->radius <= 0) {
        endObject(a);
        return 0;
    }
    // Going from 800 to 0 takes 200 frames. The last one draws the copies together at radius 0,
    // and the next call ends the object.
    w->radius -= 4;
    w->angle = (w->angle + 6) % 360;
    drawSpiral(a, w, 0);
    return 0;
}

static int blinkAway(Action* a, SpecialObjectWork* w, int walking, int toPlayer)
{
    if (!w->started) {
        w->started = 1;
        if (toPlayer)
            startBlink(w, -10, 1);
        else
            startBlink(w, 20, 10);
    }
    if (walking) {
        // Only the variant that follows its heading ends out of range; both walking variants end
        // after 6000 ms once a step is finished.
        if ((!toPlayer && !nearPlayer(a)) || (elapsed(w) > BLINK_WALK_END_MS && standing(a))) {
            endObject(a);
            return 0;
        }
        if (standing(a)) {
            if (toPlayer)
                queueStepTowardPlayer(a);
            else
                queueHeadingStep(a);
        }
        stepAlongWaypoints(a);
        refreshScreenPosition(a);
    } else if ((!toPlayer && w->interval < -19) || (toPlayer && w->interval >= 31)) {
        // In place, the blinking is the clock: each flip moves the interval by 1, so the end comes
        // after 40 flips from 20 to -20, or 41 from -10 to 31.
        endObject(a);
        return 0;
    }
    blink(w, toPlayer ? 1 : -1);
    stepAnimation(a, 100, 0, 0);
    blinkDraw(a);
    return 0;
}

static int jumpWithTrail(Action* a, SpecialObjectWork* w)
{
    if (!w->started) {
        w->started = 1;
        w->frameCounter = 0;
        w->velocityX = w->velocityY = 0.0f;
        w->height = 0;
        // Negative height is up the screen. Climb runs from -15 to 14, so height reaches -120 at
        // frame 15, stays there one more frame and is back at -15 at frame 30; the next frame sets
        // it to 0.
        w->climb = -15;
        for (SpecialObjectTrail& t : w->trail)
            t.graphic = -1;
    }
    if (w->frameCounter >= JUMP_END_FRAMES) {
        endObject(a);
        return 0;
    }
    if (w->frameCounter < JUMP_FRAMES) {
        a->movePos[0] += w->velocityX;
        a->movePos[1] += w->velocityY;
        w->height += w->climb;
        w->climb += 1;
    } else {
        w->height = 0;
    }
    w->frameCounter += 1;
    refreshScreenPosition(a);
    stepAnimation(a, 100, 0, 0);
    int ox = getAnimationFrameOffset(a, 0), oy = getAnimationFrameOffset(a, 1);
    if (!(a->flags & ACT_FLAG_HIDDEN))
        putSpriteIndex(a->x + ox, a->y + oy + w->height, SPECIAL_OBJECT_LAYER, a->graphic, 0, &a->drawParams);
    // The trail is drawn before this frame's position is added, so it shows earlier positions
    // only.
    if (FrameParity == 1)
        for (const SpecialObjectTrail& t : w->trail)
            if (t.graphic >= 0)
                putSpriteIndex(t.x + ox, t.y + oy, SPECIAL_OBJECT_LAYER, t.graphic, 0, nullptr);
    // Shifting from the tail copies each entry before it is overwritten.
    for (int k = SPECIAL_OBJECT_TRAIL - 1; k > 0; --k)
        w->trail[k] = w->trail[k - 1];
    // Frames 31 to 40 push ten empty entries, which clears the ten-entry trail just before the
    // object ends.
    if (w->frameCounter > JUMP_FRAMES)
        w->trail[0] = {-1, 0, 0, 0.0f, 0.0f};
    else
        w->trail[0] = {a->graphic, a->x, a->y + w->height, a->movePos[0], a->movePos[1]};
    return 0;
}

int specialFieldObjectProc(Action* a)
{
    SpecialObjectWork* w = workOf(a);
    int draw = 1;
    switch (w->behaviour) {
    case 0: draw = wander(a, w); break;
    case 1: draw = reveal(a, w); break;
    case 2: draw = spiralAway(a, w); break;
    case 3: draw = spiralIn(a, w); break;
    case 4: draw = blinkAway(a, w, 0, 0); break;
    case 5: draw = blinkAway(a, w, 0, 1); break;
    case 6: draw = blinkAway(a, w, 1, 0); break;
    case 7: draw = blinkAway(a, w, 1, 1); break;
    case 8:
    case 9: draw = jumpWithTrail(a, w); break;
    default: break;
    }
    if (!draw || a->dead)
        return 0;
    refreshScreenPosition(a);
    int hold = !(a->act == 0 || a->act == 1 || (a->act >= 12 && a->act <= 16));
    stepAnimation(a, 100, hold, 0);
    if (!(a->flags & ACT_FLAG_HIDDEN))
        putCharacterDrawEntry(a, a->x + getAnimationFrameOffset(a, 0), a->y + getAnimationFrameOffset(a, 1),
                              a->movePos[1], 0);
    return 0;
}

Action* createSpecialFieldObject(int graphic, int x, int y, int direction, int behaviour, int parameter,
                                 int linkedId)
{
    // The first callback reads started, effectsMade and the effect pointers, which are not set
    // below, so the work area has to come zeroed from GetAction.
    Action* a = GetAction(SPECIAL_RUN_PRIORITY, (int)sizeof(SpecialObjectWork));
    if (a == nullptr)
        return nullptr;
    a->animId = graphic;
    a->dir = wrapDirection(direction);
    actCellX(a) = actTargetX(a) = x;
    actCellY(a) = actTargetY(a) = y;
    a->movePos[0] = (float)x * 64.0f;
    a->movePos[1] = (float)y * 64.0f;
    a->moveStep[0] = a->moveStep[1] = 0.0f;
    a->counter = 0;
    a->percent = 100;
    a->act = 0;
    a->drawPriority = SPECIAL_DRAW_PRIORITY;
    a->flags = SPECIAL_OBJECT_FLAGS;
    a->callback = specialFieldObjectProc;
    SpecialObjectWork* w = workOf(a);
    w->behaviour = (int16_t)behaviour;
    w->heading = (int16_t)parameter;
    roundUpToOdd(w->heading);
    w->lastStep = w->heading;
    w->prevX = x;
    w->prevY = y;
    w->startTick = platTickCount();
    w->linkedId = linkedId;
    refreshScreenPosition(a);
    return a;
}
