/*
 * Moves, animates and draws a field character frame by frame, and turns action codes into changes
 * of its state. applyCharacterAction queues waypoints, sets motions or starts a special motion;
 * fieldCharacterProc uses them up later. There a special motion takes the whole frame; otherwise
 * the character walks, gets its screen position, steps its animation and queues its draw entries.
 * Both sides share the waypoint queue (counter is its length), the target cell and the work area's
 * mount and motionCounter. World positions run 64 units to a cell.
 */
#include "field/character_motion.h"

#include "base/action.h"
#include "field/carriers.h"
#include "field/character_draw_entries.h"
#include "field/character_marks.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "gfx/animation.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"
#include "sound/sound_effects.h"

#include <cmath>
#include <cstdlib>

enum {
    JUMP_ON_EFFECT = 110096,
    JUMP_OFF_EFFECT = 110097,
    SOUND_JUMP_ON_START = 465,
    SOUND_JUMP_ON_LAND = 462,
    SOUND_JUMP_OFF_START = 463,
    SOUND_JUMP_OFF_LAND = 457,
    SPIRAL_FRAMES = 360,
    ITEM_RANGE = 16,
};

static int inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

static int isRidingGraphic(int g)
{
    return inRange(g, 114000, 114169);
}

// Motion 11 (sitting on a mount) exists for these character graphics.
static int sitsOnMount(int g)
{
    return inRange(g, 100000, 100999) || inRange(g, 105000, 106800);
}

// The current animation frame's own shift (without the graphic's offset).
static int frameOffset(const Action* act, int axis)
{
    return getAnimationFrameOffset(act, axis);
}

void refreshScreenPosition(Action* act)
{
    float sx, sy;
    worldToScreen(act->movePos[0], act->movePos[1], &sx, &sy);
    act->x = (int)(sx + 0.5f);
    act->y = (int)(sy + 0.5f);
}

// ------------------------------------------------------------ motion

void setCharacterMotion(Action* act, int code, int restart)
{
    if (act == nullptr)
        return;
    FieldCharacterWork* w = fieldWork(act);
    Action* mount = w != nullptr ? w->mount : nullptr;
    if (mount == nullptr) {
        act->act = code;
    } else {
        // The mount plays the code itself, while a rider with a riding graphic gets it folded onto
        // 0, 1, 3, 5, 8 or 9: code 4 puts the mount in 4 and the rider in 3. A code outside the
        // table, such as 7, resets both to 0.
        mount->act = code;
        if (isRidingGraphic(act->animId)) {
            int rider;
            if (code == 0 || code == 1 || code == 9)
                rider = code;
            else if (code >= 2 && code <= 4)
                rider = 3;
            else if (code == 5 || code == 6)
                rider = 5;
            else if (code == 8 || code == 10)
                rider = 8;
            else
                rider = mount->act = 0;
            act->act = rider;
        } else {
            act->act = sitsOnMount(act->animId) ? 11 : 0;
        }
    }
    if (restart) {
        act->lastAct = -1;
        if (mount != nullptr)
            mount->lastAct = -1;
    }
}

// ------------------------------------------------------------ waypoints

void placeAtCell(Action* act, int x, int y)
{
    if (act == nullptr)
        return;
    // Cell, target and position change together and the step is cleared, so the character counts
    // as arrived here. The waypoint queue is not touched; callers that want it empty reset counter
    // themselves.
    actCellX(act) = actTargetX(act) = x;
    actCellY(act) = actTargetY(act) = y;
    act->moveStep[0] = act->moveStep[1] = 0.0f;
    act->movePos[0] = (float)(x * 64);
    act->movePos[1] = (float)(y * 64);
}

void queueWaypoint(Action* act, int x, int y)
{
    if (act == nullptr)
        return;
    // With a full queue the character is too far behind: the queue is dropped and it appears at
    // the cell at once. A negative counter goes the same way, which keeps the index below in
    // range.
    if (act->counter >= WAYPOINT_MAX || act->counter < 0) {
        act->counter = 0;
        placeAtCell(act, x, y);
        return;
    }
    setWaypoint(act, act->counter, x, y);
    act->counter += 1;
}

// Splits a step of two cells into single cells, counted from the last queued waypoint, or from the
// walk target when none is queued. Returns the number of waypoints added, or 0 when they did not
// fit and the character was placed at the cell instead.
int queueWalkStep(Action* act, int x, int y)
{
    if (act == nullptr)
        return 0;
    int n = act->counter;
    int lastX = n > 0 && n <= WAYPOINT_MAX ? waypointX(act, n - 1) : actTargetX(act);
    int lastY = n > 0 && n <= WAYPOINT_MAX ? waypointY(act, n - 1) : actTargetY(act);
    int dx = x - lastX, dy = y - lastY;
    int px[2], py[2], points;
    if (abs(dx) == 2 && abs(dy) == 2) {
        px[0] = lastX + dx / 2, py[0] = lastY + dy / 2;
        points = 2;
    } else if (abs(dx) == 2) {
        // With just one axis at two, the diagonal part comes first: (10, 10) to (12, 11) goes by
        // way of (11, 11).
        px[0] = lastX + dx / 2, py[0] = y;
        points = 2;
    } else if (abs(dy) == 2) {
        px[0] = x, py[0] = lastY + dy / 2;
        points = 2;
    } else {
        points = 1;
    }
    px[points - 1] = x;
    py[points - 1] = y;
    // Tested for all points together, so a split step is never queued by half.
    if (n < 0 || n + points > WAYPOINT_MAX) {
        act->counter = 0;
        placeAtCell(act, x, y);
        return 0;
    }
    for (int k = 0; k < points; ++k)
        setWaypoint(act, act->counter++, px[k], py[k]);
    return points;
}

// Lets a character that lags catch up: 0 or 1 waypoint gives 1.0, 2 or 3 give 1.2, 4 or 5 give
// 1.6, more give 2.0.
static float queueFactor(int queued)
{
    if (queued > 5)
        return 2.0f;
    if (queued >= 4)
        return 1.6f;
    if (queued >= 2)
        return 1.2f;
    return 1.0f;
}

// Velocity toward cell (x, y) of the given length; turns and marks moving.
static void aimAt(Action* act, int x, int y, float length)
{
    float vx = (float)(x * 64) - act->movePos[0];
    float vy = (float)(y * 64) - act->movePos[1];
    float d = std::sqrt(vx * vx + vy * vy);
    // Standing on the target already gives a zero vector instead of a division by zero; direction
    // and toggle then keep their values.
    float ux = d > 0.0f ? vx / d : 0.0f;
    float uy = d > 0.0f ? vy / d : 0.0f;
    actTargetX(act) = x;
    actTargetY(act) = y;
    act->moveStep[0] = ux * length;
    act->moveStep[1] = uy * length;
    if (ux != 0.0f || uy != 0.0f) {
        act->dir = directionFromVector(ux, uy);
        act->toggle = 1;
    }
}

// Magnitude 0 asks for a pace worked out from speed (a percentage) and the queue length; any other
// value is used as given, so a companion can keep its owner's pace. Speed 100 with one waypoint
// gives 1.0, a step of 4 units, so a straight cell takes 16 frames. With four waypoints it is 1.6,
// or 6.4 units.
float startStepToward(Action* act, int x, int y, int speed, float magnitude)
{
    if (act == nullptr)
        return magnitude;
    if (magnitude == 0.0f)
        magnitude = queueFactor(act->counter) * (float)speed * 0.01f;
    aimAt(act, x, y, magnitude * 4.0f);
    return magnitude;
}

void startStepAtSpeed(Action* act, int x, int y, int speed)
{
    if (act != nullptr)
        aimAt(act, x, y, (float)speed * 0.04f);
}

void popWaypoint(Action* act)
{
    if (act == nullptr || act->counter <= 0)
        return;
    int n = act->counter > WAYPOINT_MAX ? (int)WAYPOINT_MAX : (int)act->counter;
    for (int k = 1; k < n; ++k)
        setWaypoint(act, k - 1, waypointX(act, k), waypointY(act, k));
    act->counter = (int16_t)(n - 1);
}

static void moveTowardTarget(Action* act, float scale)
{
    // toggle marks a walk in progress, so the idle motion is set once at its end and other motions
    // of a standing character are left alone. The arrival frame still sets motion 1; idle comes a
    // frame later, unless a new step has begun.
    if (act->moveStep[0] == 0.0f && act->moveStep[1] == 0.0f) {
        if (act->toggle)
            setCharacterMotion(act, 0, 0);
        act->toggle = 0;
    } else {
        float sx = act->moveStep[0] * scale, sy = act->moveStep[1] * scale;
        float tx = (float)(actTargetX(act) * 64), ty = (float)(actTargetY(act) * 64);
        float dx = tx - act->movePos[0], dy = ty - act->movePos[1];
        // When the rest is no longer than this frame's step, the position becomes the target
        // itself. Adding the step could overshoot, and stepAlongWaypoints starts the next step on
        // exact equality.
        if (dx * dx + dy * dy <= sx * sx + sy * sy) {
            act->movePos[0] = tx;
            act->movePos[1] = ty;
            act->moveStep[0] = act->moveStep[1] = 0.0f;
        } else {
            act->movePos[0] += sx;
            act->movePos[1] += sy;
        }
        setCharacterMotion(act, 1, 0);
    }
    // The cast cuts the fraction: walking toward lower cells changes the cell at once (640 to 636
    // gives 9), toward higher ones not until the next cell is reached.
    actCellX(act) = (int)(act->movePos[0] / 64.0f);
    actCellY(act) = (int)(act->movePos[1] / 64.0f);
}

void stepToTarget(Action* act)
{
    if (act != nullptr)
        moveTowardTarget(act, 1.0f);
}

void stepToTargetScaled(Action* act)
{
    // Scales the frame's advance and not moveStep, so a new speedFactor takes effect in the middle
    // of a step.
    if (act != nullptr)
        moveTowardTarget(act, WalkState.speedFactor);
}

void stepAlongWaypoints(Action* act)
{
    if (act == nullptr)
        return;
    if (act->counter > 0 && act->movePos[0] == (float)(actTargetX(act) * 64) &&
        act->movePos[1] == (float)(actTargetY(act) * 64)) {
        // The cell being left is read before the move, because the companion walks to it. The pace
        // is set before popWaypoint, so the waypoint now starting still counts in the queue
        // length.
        int fromX = actCellX(act), fromY = actCellY(act);
        float magnitude = startStepToward(act, waypointX(act, 0), waypointY(act, 0), act->percent, 0.0f);
        popWaypoint(act);
        FieldCharacterWork* w = fieldWork(act);
        if (!(act->flags & FIELD_ACTION_NO_COMPANION_FOLLOW) && w != nullptr && w->companion != nullptr)
            startStepToward(w->companion, fromX, fromY, w->companion->percent, magnitude);
    }
    moveTowardTarget(act, 1.0f);
}

// ------------------------------------------------------------ per frame

// The walking of a character with a record, then its pending direction.
static void walkRecordCharacter(Action* act)
{
    if (act == ownCharacterAction)
        return;
    FieldCharacterWork* w = fieldWork(act);
    FieldCharacter* c = fieldCharacterOf(act);
    if (c == nullptr) {
        if (w != nullptr && w->tableIndex == -1)
            stepAlongWaypoints(act);
        return;
    }
    // Party members are moved by the follower walking.
    if (!(c->statusBits & STATUS_PARTY_MEMBER))
        stepAlongWaypoints(act);
    // The stored turn waits until the character stands still on the cell it was sent with, then is
    // used once. Another Action that shares the record does not use it up.
    if (c->action == act && act->moveStep[0] == 0.0f && act->moveStep[1] == 0.0f && c->pendingDirection >= 0 &&
        actCellX(act) == c->pendingX && actCellY(act) == c->pendingY) {
        act->dir = c->pendingDirection;
        c->pendingDirection = -1;
        c->pendingX = c->pendingY = 0;
    }
}

static int isHidden(const Action* act)
{
    FieldCharacterWork* w = fieldWork(act);
    // Actions with tableIndex -1 hide together with the own character, by the player's record
    // instead of a marker bit.
    if (act == ownCharacterAction || (w != nullptr && w->tableIndex == -1))
        return (PlayerRecord.actionBits & 0x80) != 0;
    FieldCharacter* c = fieldCharacterOf(act);
    return c != nullptr && (c->markerBits & MARKER_HIDDEN) != 0;
}

static int isLoopMotion(int code, const int* loops, int count)
{
    for (int k = 0; k < count; ++k)
        if (loops[k] == code)
            return 1;
    return 0;
}

int fieldCharacterProc(Action* act)
{
    if (isInFlightScene() || isHidden(act))
        return 0;
    // Special motions do their own drawing, and the jumps their own walking; going on would do
    // both twice in a frame.
    if (runSpecialMotion(act))
        return 0;
    walkRecordCharacter(act);
    refreshScreenPosition(act);

    FieldCharacterWork* w = fieldWork(act);
    FieldCharacter* c = fieldCharacterOf(act);
    int own = act == ownCharacterAction;
    Action* mount = w != nullptr ? w->mount : nullptr;
    int hold;
    if (!own && c != nullptr && (c->classBits & 0x100)) {
        static const int loops[] = {0, 1, 3, 11, 13, 15, 18, 19};
        hold = !isLoopMotion(act->act, loops, 8);
    } else {
        static const int loops[] = {0, 1, 3, 6, 12, 13, 14, 15, 16};
        // A mounted character is judged by the mount's motion, because the rider's is derived from
        // it.
        hold = !isLoopMotion(mount != nullptr ? mount->act : act->act, loops, 9);
    }
    uint8_t mirror = CurrentMap.mode == 1 && !own && (act->flags & KIND_OBJECT) && !(act->flags & 0x400380);

    int steps = 1;
    // Faster walking also animates faster. A party member goes by the shared speed factor, others
    // by the waypoints left after this frame's walk: 2 or 3 give two animation steps, 4 or more
    // give three.
    if (c != nullptr && c->action == act && (c->statusBits & STATUS_PARTY_MEMBER))
        steps += (WalkState.speedFactor >= 1.2f) + (WalkState.speedFactor >= 1.6f);
    else
        steps += (act->counter >= 2) + (act->counter >= 4);
    for (int k = 0; k < steps; ++k)
        stepAnimation(act, 100, hold, mirror);

    if (inRange(act->animId, 110350, 110373))
        act->drawParams.flags |= DRAW_NO_FADE;
    else
        act->drawParams.flags &= (uint8_t)~DRAW_NO_FADE;

    if (mount != nullptr) {
        mount->dir = act->dir;
        // The mount is stepped before its coordX and coordY, which put the rider in the saddle,
        // are read. The rider owns the draw entry and the mount hangs behind it, so no other
        // character comes between them.
        stepAnimation(mount, 100, hold, 0);
        int e = putCharacterDrawEntry(act, act->x + frameOffset(act, 0) + mount->coordX,
                                      act->y + frameOffset(act, 1) + mount->coordY, act->movePos[1], 1);
        attachDrawEntry(e, 0, mount, act->x + frameOffset(mount, 0), act->y + frameOffset(mount, 1));
        drawCharacterOverlay(act, e);
        return 0;
    }
    if (act->flags & KIND_ITEM) {
        // An item stays up to 16 cells away on both axes and is removed at 17 on either. The
        // return follows directly, since a removed character must not be drawn.
        if (!own && c != nullptr &&
            (abs(actCellX(act) - WalkState.playerX) > ITEM_RANGE || abs(actCellY(act) - WalkState.playerY) > ITEM_RANGE)) {
            removeFieldCharacter(c->objectId);
            return 0;
        }
        if (isItemStackedAt(act->graphic, actCellX(act), actCellY(act))) {
            act->flags |= ACT_FLAG_HIDDEN;
            drawCharacterOverlay(act, -1);
        } else {
            act->flags &= ~ACT_FLAG_HIDDEN;
            drawCharacterOverlay(act, putCharacterDrawEntry(act, act->x, act->y, act->movePos[1], 0));
        }
        return 0;
    }
    drawCharacterOverlay(act, putCharacterDrawEntry(act, act->x, act->y, act->movePos[1], own ? 1 : 0));
    return 0;
}

// ------------------------------------------------------------ special motions

static void endJumpEffect(FieldCharacterWork* w)
{
    KillAction(w->jumpEffect);
    w->jumpEffect = nullptr;
}

// One frame of mounting (mode 1) or dismounting (mode 2).
static void runJump(Action* act, FieldCharacterWork* w, int mode)
{
    walkRecordCharacter(act);
    Action* mount = w->mount;
    // Without a mount there is no saddle to aim at, so the jump ends at once in the pose or
    // graphic it would have landed with.
    if (mount == nullptr) {
        setSpecialMode(act, SPECIAL_NONE);
        if (mode == SPECIAL_JUMP_ON) {
            int g = act->animId;
            act->act = sitsOnMount(g) || inRange(g, 110350, 110373) ? 11 : 0;
        } else {
            act->act = 0;
            act->animId = baseGraphicOf(act);
        }
        return;
    }
    mount->dir = act->dir;
    stepAnimation(mount, 100, 0, 0);
    // The saddle's shift from the standing point; mounting ends there and dismounting starts
    // there.
    int ax = mount->coordX, ay = mount->coordY;
    int first = w->motionCounter == 0;
    int n = w->motionCounter;
    // A dismount starts in the saddle, so its first frame skips ahead on the arc to saddle height.
    // With ay -60 the arc gives -29, -56 and -81 for n 1, 2 and 3, so it starts at 3; the search
    // stops at the top, 15.
    if (mode == SPECIAL_JUMP_OFF && first)
        while ((n - 15) * (n - 15) - 225 > ay && n < 15)
            ++n;
    // A parabola that is 0 at frames 0 and 30 and highest, at -225 pixels, at frame 15.
    int arc = (n - 15) * (n - 15) - 225;
    int riderX;
    if (mode == SPECIAL_JUMP_ON) {
        // On the way down the arc is caught at saddle height, and equality with ay is the landing
        // test below. With ay -60, frame 28 gives -56 and is set to -60.
        if (n > 15 && arc > ay)
            arc = ay;
        riderX = n * ax / 30;
    } else {
        if (n > 15 && arc > 0)
            arc = 0;
        // The counter at the start of the frame, before the first frame's
        // advance to saddle height (mode 2).
        riderX = ax - w->motionCounter * ax / 30;
    }
    act->act = 11;
    stepAnimation(act, 100, 0, 0);
    int e = putCharacterDrawEntry(act, act->x + frameOffset(act, 0) + riderX, act->y + frameOffset(act, 1) + arc,
                                  act->movePos[1] + 0.001f, 1);
    attachDrawEntry(e, 0, mount, act->x + frameOffset(mount, 0), act->y + frameOffset(mount, 1));
    if (w->jumpEffect == nullptr)
        w->jumpEffect = createAttachedAction(mode == SPECIAL_JUMP_ON ? JUMP_ON_EFFECT : JUMP_OFF_EFFECT);
    if (w->jumpEffect != nullptr) {
        stepAnimation(w->jumpEffect, 100, 0, 0);
        attachDrawEntry(e, 1, w->jumpEffect, act->x + frameOffset(w->jumpEffect, 0),
                        act->y + frameOffset(w->jumpEffect, 1));
    }
    if (first)
        playSe(mode == SPECIAL_JUMP_ON ? SOUND_JUMP_ON_START : SOUND_JUMP_OFF_START, act->x);
    // Counts on from n, so the frames a dismount skipped stay skipped.
    w->motionCounter = n + 1;
    // No landing on the rising half: frame 0 has arc 0, which could pass for one.
    if (w->motionCounter <= 15)
        return;
    if (mode == SPECIAL_JUMP_ON && arc == ay) {
        setSpecialMode(act, SPECIAL_NONE);
        int g = act->animId;
        act->act = sitsOnMount(g) || inRange(g, 110350, 110373) ? 11 : 0;
        playSe(SOUND_JUMP_ON_LAND, act->x);
        endJumpEffect(w);
    } else if (mode == SPECIAL_JUMP_OFF && arc == 0) {
        setSpecialMode(act, SPECIAL_NONE);
        act->act = 0;
        // The mount is kept until the landing because every frame of the jump draws it and reads
        // its saddle.
        KillAction(w->mount);
        w->mount = nullptr;
        act->animId = baseGraphicOf(act);
        playSe(SOUND_JUMP_OFF_LAND, act->x);
        endJumpEffect(w);
    }
}

// One frame of the spiral descent.
static void runSpiral(Action* act, FieldCharacterWork* w)
{
    static const int startAngle[8] = {45, 0, 315, 270, 225, 180, 135, 90};
    int n = w->motionCounter;
    int ox = 0, oy = 0;
    if (n <= SPIRAL_FRAMES) {
        // r falls from 360 to 0 and scales the whole offset, so the circle shrinks onto the
        // standing point as the character sinks. At three degrees a frame it makes three turns.
        int r = SPIRAL_FRAMES - n;
        act->act = 3;
        if (n == 0)
            actSavedDir(act) = act->dir;
        int saved = actSavedDir(act);
        // Turns by one of the eight directions every 15 frames, that is 45 degrees, in step with
        // the angle; the 8 rounds to the nearest one. The second modulo keeps the result in 0 to
        // 7: 0 less 3 gives 5.
        act->dir = ((saved - ((r + 8) % 120) / 15) % 8 + 8) % 8;
        // Single precision, so that 1.4 x 360 is 504 pixels.
        float angle = (float)(startAngle[((saved + 4) % 8 + 8) % 8] + 3 * r) * (float)M_PI / 180.0f;
        // Saved direction 0 starts with r 360 and an angle of 225 + 1080 degrees: ox is -445 and
        // oy is -504 + 152 = -352.
        ox = (int)(std::cos(angle) * 1.75f * (float)r);
        oy = (int)(-1.4f * (float)r) + (int)(-std::sin(angle) * 0.6f * (float)r);
        stepAnimation(act, 100, 0, 0);
    } else {
        act->act = 4;
        // The landing motion plays once at the standing point. Its last frame queues an entry
        // before returning, or the character would be missing for that frame.
        if (stepAnimation(act, 100, 1, 0) != 0 || act->loops >= 1) {
            setSpecialMode(act, SPECIAL_NONE);
            w->motionCounter = 0;
            act->act = 0;
            putCharacterDrawEntry(act, act->x, act->y, act->movePos[1], 1);
            return;
        }
    }
    putCharacterDrawEntry(act, act->x + ox, act->y + oy, act->movePos[1], 1);
    w->motionCounter = n + 1;
}

int runSpecialMotion(Action* act)
{
    FieldCharacterWork* w = fieldWork(act);
    if (w == nullptr)
        return 0;
    int mode = specialMode(act);
    if (mode == SPECIAL_NONE)
        return 0;
    // An unknown mode is cleared and the frame goes on as a normal one.
    if (mode < 0 || mode > SPECIAL_SPIRAL) {
        setSpecialMode(act, SPECIAL_NONE);
        return 0;
    }
    refreshScreenPosition(act);
    if (mode == SPECIAL_SPIRAL)
        runSpiral(act, w);
    else
        runJump(act, w, mode);
    return 1;
}

// ------------------------------------------------------------ action codes

// Walk queueing of codes 1 and 50: the leader of the own party splits its
// steps and, with a full queue, pulls every member onto the new cell.
static void queueCharacterWalk(Action* act, FieldCharacter* c, int x, int y)
{
    if (c == nullptr || (c->statusBits & (STATUS_PARTY_LEADER | STATUS_PARTY_MEMBER)) !=
                            (STATUS_PARTY_LEADER | STATUS_PARTY_MEMBER)) {
        queueWaypoint(act, x, y);
        return;
    }
    if (act->counter < WAYPOINT_MAX) {
        queueWalkStep(act, x, y);
        return;
    }
    // As the queue is full, this empties it and places the leader on the cell; the loop then
    // brings the members there, so the party stays together.
    queueWaypoint(act, x, y);
    c->pendingDirection = -1;
    for (int r = 1; r < MAX_PARTY; ++r) {
        PartyMemberData* m = &PartyMember[r];
        if (!m->used)
            continue;
        if (m->objectId == PlayerRecord.objectId) {
            if (ownCharacterAction != nullptr)
                ownCharacterAction->counter = 0;
            setOwnCell(x, y);
        } else if (Action* member = getCharacterAction(m->objectId)) {
            // Looked up anew: a row's pointer may name an Action gone with the list.
            member->counter = 0;
            placeAtCell(member, x, y);
        }
    }
}

static void applyMount(Action* act, FieldCharacter* c, int value)
{
    FieldCharacterWork* w = fieldWork(act);
    if (w == nullptr)
        return;
    if (value < 0) {
        // Starts the jump and no more: runJump removes the mount and restores the standing graphic
        // when it lands.
        setSpecialMode(act, SPECIAL_JUMP_OFF);
        w->motionCounter = 0;
        if (w->mount != nullptr)
            w->mount->act = 0;
    } else {
        if (w->mount == nullptr)
            w->mount = createMountAction(value);
        if (w->mount != nullptr)
            w->mount->animId = value;
        // Worked out from the standing graphic, because animId may already be a riding graphic
        // when one mount replaces another.
        act->animId = getRidingGraphic(c != nullptr ? c->graphic : baseGraphicOf(act));
        setSpecialMode(act, SPECIAL_JUMP_ON);
        w->motionCounter = 0;
        if (w->mount != nullptr)
            w->mount->act = 0;
    }
    // The mount was just set to motion 0; a character in the middle of a walk passes its walking
    // motion on.
    if (act->act == 1 && w->mount != nullptr)
        w->mount->act = 1;
}

void applyCharacterAction(Action* act, int x, int y, int direction, int code, int value, int extra)
{
    if (act == nullptr)
        return;
    FieldCharacter* c = fieldCharacterOf(act);
    FieldCharacterWork* w = fieldWork(act);
    // Codes that walk, change the graphic or start a special motion clear this; the others end by
    // facing direction.
    int turn = 1;
    switch (code) {
    case 0:
        act->counter = 0;
        setCharacterMotion(act, 0, 1);
        break;
    case 1:
        queueCharacterWalk(act, c, x, y);
        // A speed the character could never arrive with walks at the normal pace.
        act->percent = value > 0 ? value : 100;
        setCharacterMotion(act, 1, 0);
        turn = 0;
        break;
    case 30:
        setCharacterMotion(act, 1, 1);
        break;
    case 31:
        setCharacterMotion(act, 0, 1);
        break;
    case 40:
        if (value >= 0) {
            setStatusMarkA(act, value);
            setCharacterMotion(act, 0, 1);
        } else {
            clearStatusMarkA(act);
        }
        placeAtCell(act, x, y);
        break;
    case 41:
        if (value == 1)
            markPartyLeader(act);
        else
            unmarkPartyLeader(act);
        break;
    case 42:
        if (value >= 0)
            setStatusMarkB(act, value);
        else
            clearStatusMarkB(act);
        placeAtCell(act, x, y);
        break;
    case 44:
        if (value >= 0)
            setStatusMarkC(act, value);
        else
            clearStatusMarkC(act);
        placeAtCell(act, x, y);
        break;
    case 45:
        if (value == 1)
            setFlagMark(act);
        else
            clearFlagMark(act);
        break;
    case 46:
        if (value != 0)
            setStatusIconMark(act, value);
        else
            clearStatusIconMark(act);
        break;
    case 47:
        setTimedMark(act);
        break;
    case 48:
        if (value == 1)
            setCompanionFlagMark(act);
        else
            clearCompanionFlagMark(act);
        break;
    case 49:
        setCompanionTimedMark(act);
        break;
    case 50: {
        turn = 0;
        if (c != nullptr) {
            c->pendingDirection = direction;
            c->pendingX = x;
            c->pendingY = y;
        }
        if (x == actTargetX(act) && y == actTargetY(act))
            break;
        int dx = x - actTargetX(act), dy = y - actTargetY(act);
        // Walks only when the two distances differ by at most one: (2, 1) or (3, 3) is queued, (3,
        // 0) is not. The stored turn stays either way and waits for its cell.
        if (abs(abs(dx) - abs(dy)) > 1)
            break;
        queueCharacterWalk(act, c, x, y);
        setCharacterMotion(act, 1, 0);
        break;
    }
    case 51:
        placeAtCell(act, x, y);
        act->counter = 0;
        setCharacterMotion(act, 0, 1);
        // A turn left from an earlier walk must not replace the direction set here.
        if (c != nullptr)
            c->pendingDirection = -1;
        break;
    case 60:
        turn = 0;
        act->animId = value;
        // The record changes too, because applyMount takes the graphic for riding from it.
        if (c != nullptr)
            c->graphic = value;
        if (w == nullptr)
            break;
        if (extra != 0) {
            if (w->attached == nullptr)
                w->attached = createAttachedAction(extra);
            if (w->attached != nullptr)
                w->attached->animId = extra;
        } else {
            KillAction(w->attached);
            w->attached = nullptr;
        }
        break;
    case 63:
        setStatusIconMark(act, value);
        break;
    case 64:
        clearStatusIconMark(act);
        break;
    case 70:
        turn = 0;
        applyMount(act, c, value);
        break;
    case 80:
        turn = 0;
        if (w == nullptr)
            break;
        setSpecialMode(act, SPECIAL_SPIRAL);
        act->animId = value;
        // Count 0 makes runSpiral save the current direction, on which the whole circle is built.
        w->motionCounter = 0;
        break;
    default:
        // These codes are motion numbers as they stand. Any other code that gets here returns
        // without turning the character.
        if (code >= 2 && code <= 19) {
            setCharacterMotion(act, code, 1);
            break;
        }
        return;
    }
    if (turn)
        act->dir = direction;
}
