/*
 * Walks the own character as leader, one frame per stepLeaderWalk call, and reports the walk to
 * the server. Directions move from WalkPlan into the batch in WalkState.sendDirections, which is
 * cut at the first touch cell, event cell or encounter, sent as one W message and then walked cell
 * by cell. aimPlayer sets the step vector and movePlayer applies it until the cell is reached and
 * arrived is set; that flag counts a pending event down to the moment it is sent. While a wait
 * flag is set, no new step starts.
 */
#include "field/walk_steps.h"

#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/field_mode.h"
#include "field/field_wait_flags.h"
#include "field/game_clock.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/call_stubs.h"
#include "net/connection.h"

#include <cmath>

enum {
    ATTRIBUTE_TOUCH = 2,
    ENCOUNTER_GROWTH_STEPS = 6,
    FIELD_STEP_EVENT = 200,
    TOUCH_EVENT_KIND = 2,
    RIDE_END_CODE = 70,
    MOTION_STAND = 0,
    MOTION_WALK = 1,
};

int16_t WalkingDirection = -1;
int16_t EventTileKind;
int (*ServerWindowOpenHook)(void);
int (*MapWindowOpenHook)(void);

static int anyWait(void)
{
    return WalkState.waitingForBattle || WalkState.waitingForEvent || WalkState.waitingForTouch;
}

static int standing(void)
{
    // Exact float comparison works because movePlayer assigns these same products on arrival
    // instead of adding a last step.
    return WalkState.worldX == (float)(WalkState.moveTargetX * 64) &&
           WalkState.worldY == (float)(WalkState.moveTargetY * 64);
}

// The move speed the server gave; a character without one yet walks at 100,
// as its Action does, instead of never reaching the cell it set out for.
static int walkSpeed(void)
{
    return PlayerRecord.moveSpeed > 0 ? PlayerRecord.moveSpeed : 100;
}

static void rememberMapWindow(void)
{
    if (!WalkState.mapWindowWasOpen && MapWindowOpenHook != nullptr)
        WalkState.mapWindowWasOpen = MapWindowOpenHook();
}

char stepLetter(int direction, int isTurn)
{
    // Direction 3 is 'd' as a step and 'D' as a turn.
    return (char)((isTurn ? 'A' : 'a') + direction);
}

int popPathStep(void)
{
    WalkPlanData& p = WalkPlan;
    if (p.count <= 0)
        return -1;
    int d = p.steps[0].direction;
    for (int i = 1; i < p.count; ++i)
        p.steps[i - 1] = p.steps[i];
    p.count -= 1;
    return d;
}

int popSendStep(void)
{
    WalkStateData& w = WalkState;
    if (w.sendCount <= 0)
        return -1;
    int d = w.sendDirections[0];
    for (int i = 1; i < w.sendCount; ++i)
        w.sendDirections[i - 1] = w.sendDirections[i];
    w.sendCount -= 1;
    return d;
}

void takeStepsToSend(void)
{
    WalkStateData& w = WalkState;
    // Steps that do not fit stay in WalkPlan, in order, for the next batch.
    for (int k = 0; k < WALK_SEND_MAX && WalkPlan.count > 0 && w.sendCount < WALK_SEND_MAX; ++k)
        w.sendDirections[w.sendCount++] = (int16_t)popPathStep();
}

static int attributeKindAt(int x, int y)
{
    const MapViewportData& v = MapViewport;
    // Outside the viewport the answer is 0, which is neither a touch nor an event kind.
    if (x < v.x0 || x >= v.x1 || y < v.y0 || y >= v.y1)
        return 0;
    // Cells are stored row by row: with x0 = 10, y0 = 20 and width 30, cell (12, 21) has index 32.
    int i = (y - v.y0) * v.width + (x - v.x0);
    if (i < 0 || i >= VIEWPORT_CELLS)
        return 0;
    return v.attributes[i] & 0xFF;
}

int isTouchTile(int x, int y)
{
    return attributeKindAt(x, y) == ATTRIBUTE_TOUCH;
}

int isEventTile(int x, int y)
{
    int kind = attributeKindAt(x, y);
    // sendEventStep sends this value later, so no other cell may be tested between the hit and the
    // send.
    EventTileKind = (int16_t)kind;
    int phase = getDayPhase(&GameClock);
    switch (kind) {
    case 3: case 9: case 10: case 11: case 13:
        return 1;
    case 6:
        return phase == DAY_PHASE_DAWN;
    case 7:
        return phase == DAY_PHASE_DAY || phase == DAY_PHASE_EVENING;
    case 8:
        return phase == DAY_PHASE_NIGHT;
    default:
        return 0;
    }
}

int rollEncounter(void)
{
    // From a count of 0, six calls only count up; from the seventh on the rate rises by 1 a call
    // up to its maximum. A hit restarts the count but leaves the rate as it is.
    WalkStateData& w = WalkState;
    int due = 0;
    if (walksOnOwn()) {
        int r = nextRandomSequence();
        if (w.encounterRate > r) {
            due = 1;
            w.encounterSteps = 0;
            rememberMapWindow();
        }
    }
    // The roll used the rate from before this step's growth.
    if (w.encounterSteps < ENCOUNTER_GROWTH_STEPS)
        w.encounterSteps += 1;
    else if (w.encounterRate < w.encounterMaxRate)
        w.encounterRate += 1;
    return due;
}

static void pendStepEvent(int kind, int countdown, int keep)
{
    WalkState.pendingStepEvent = 1;
    WalkState.pendingKind = (int16_t)kind;
    WalkState.pendingCountdown = (int16_t)countdown;
    WalkState.sendCount = (int16_t)keep;
    // Emptying the plan keeps the character from walking on past the event.
    WalkPlan.count = 0;
}

void checkStepEvents(void)
{
    WalkStateData& w = WalkState;
    int x = w.playerX, y = w.playerY;
    for (int i = 0; i < w.sendCount; ++i) {
        int d = w.sendDirections[i];
        x += DirDeltaX[d];
        y += DirDeltaY[d];
        if (isTouchTile(x, y)) {
            // The character stops in front of the touch cell.
            w.touchDirection = d;
            pendStepEvent(STEP_EVENT_TOUCH, i, i);
            return;
        }
        if (isEventTile(x, y)) {
            // This cell is still walked onto. With the event on the second of three steps, i is 1,
            // so two steps stay and the event fires after two arrivals.
            pendStepEvent(STEP_EVENT_TILE, i + 1, i + 1);
            return;
        }
        if (rollEncounter() == 1) {
            pendStepEvent(STEP_EVENT_ENCOUNTER, i + 1, i + 1);
            return;
        }
    }
}

void sendWalkSteps(void)
{
    WalkStateData& w = WalkState;
    // A batch cut to nothing (a touch cell first) sends no W.
    if (w.sendCount <= 0 || !walksOnOwn())
        return;
    char letters[WALK_SEND_MAX + 1];
    int n = 0;
    for (int i = 0; i < w.sendCount && i < WALK_SEND_MAX; ++i)
        letters[n++] = stepLetter(w.sendDirections[i], 0);
    letters[n] = 0;
    sendW(Connection.socket, w.playerX, w.playerY, letters);
}

void sendEventStep(void)
{
    WalkStateData& w = WalkState;
    rememberMapWindow();
    // The wait and lock flags are set after this reset so that they outlast it. The cell and
    // eventSequence are also read after it, so it must leave them alone.
    resetWalkState();
    w.lastEventSequence = w.eventSequence;
    w.waitingForEvent = 1;
    w.inputLock = 1;
    sendEV(Connection.socket, EventTileKind, w.eventSequence, w.playerX, w.playerY, -1);
    w.eventSequence += 1;
    ScreenStep = FIELD_STEP_EVENT;
    prepareMapChange();
    waitingForMap = 1;
    eventMapChange = 1;
    sceneWaiting = 1;
}

void sendEncounter(void)
{
    WalkStateData& w = WalkState;
    resetWalkState();
    w.waitingForBattle = 1;
    w.inputLock = 1;
    sendEN(Connection.socket, w.playerX, w.playerY);
}

void sendTouchStep(void)
{
    WalkStateData& w = WalkState;
    rememberMapWindow();
    resetWalkState();
    w.waitingForTouch = 1;
    w.inputLock = 1;
    w.lastTouchSequence = w.eventSequence;
    // touchDirection comes from checkStepEvents and has to survive the reset. The cell sent is the
    // one in front of the touch cell.
    sendEV(Connection.socket, TOUCH_EVENT_KIND, w.eventSequence, w.playerX, w.playerY, w.touchDirection);
    w.eventSequence += 1;
}

int runPendingStepEvent(void)
{
    WalkStateData& w = WalkState;
    if (!w.pendingStepEvent)
        return 0;
    // arrived was set by the previous frame's movePlayer. A touch cell directly ahead has a
    // countdown of 0 and fires without any arrival.
    if (w.arrived && w.pendingCountdown > 0)
        w.pendingCountdown -= 1;
    if (w.pendingCountdown > 0)
        return 0;
    int kind = w.pendingKind;
    clearPendingStepEvent();
    if (kind == STEP_EVENT_TILE)
        sendEventStep();
    else if (kind == STEP_EVENT_ENCOUNTER)
        sendEncounter();
    else if (kind == STEP_EVENT_TOUCH)
        sendTouchStep();
    return 1;
}

void requestMapEdges(void)
{
    if (WalkState.sendCount <= 0)
        return;
    // Entry 0 is the step about to start, so this has to run before popSendStep.
    int d = WalkState.sendDirections[0];
    if (!findMissingEdges(d))
        return;
    for (int i = 0; i < MapViewport.stripCount && i < 2; ++i) {
        const MapStrip& s = MapViewport.strips[i];
        sendM(Connection.socket, CurrentMap.kind, CurrentMap.id, s.x1, s.y1, s.x2, s.y2);
    }
    // The step is still aimed in this frame, but neither it nor the followers move until the flag
    // is cleared.
    WalkState.waitingForStrips = 1;
    WalkState.stripDirection = (int16_t)d;
}

// The step toward cell (x, y), length map units a frame; turns the own
// character and marks it walking when it moves.
static void aimPlayer(int x, int y, float length)
{
    WalkStateData& w = WalkState;
    w.moveTargetX = x;
    w.moveTargetY = y;
    float vx = (float)(x * 64) - w.worldX, vy = (float)(y * 64) - w.worldY;
    float l = std::sqrt(vx * vx + vy * vy);
    // Dividing by the distance keeps diagonals from being faster: at 4 units a frame, 64 units
    // straight take 16 frames and about 90.5 diagonally take 23. At distance 0 the step is zero
    // and the facing stays.
    float ux = l > 0.0f ? vx / l : 0.0f, uy = l > 0.0f ? vy / l : 0.0f;
    w.stepX = ux * length;
    w.stepY = uy * length;
    if (ux != 0.0f || uy != 0.0f) {
        setOwnDirection(directionFromVector(ux, uy));
        setOwnWalking();
    }
    syncOwnCharacterAction();
}

void startPlayerStep(int x, int y, int speedPercent)
{
    // The companion is sent to the cell the player is leaving.
    int fromX = WalkState.playerX, fromY = WalkState.playerY;
    aimPlayer(x, y, (float)speedPercent * 0.01f * 4.0f);
    FieldCharacterWork* work = fieldWork(ownCharacterAction);
    if (work != nullptr && work->companion != nullptr)
        startStepToward(work->companion, fromX, fromY, speedPercent, (float)speedPercent * 0.01f);
}

void followerStep(int x, int y, int speedPercent)
{
    // Without its Action the own character takes full cells of 4 units a frame.
    float length = ownCharacterAction != nullptr ? (float)speedPercent * 0.01f * 4.0f : 4.0f;
    aimPlayer(x, y, length);
}

void movePlayer(void)
{
    WalkStateData& w = WalkState;
    if (w.stepX == 0.0f && w.stepY == 0.0f) {
        if (isOwnWalking()) {
            setOwnMotion(MOTION_STAND);
            clearOwnWalking();
        }
        WalkingDirection = -1;
        syncOwnCharacterAction();
        return;
    }
    float sx = w.stepX * w.speedFactor, sy = w.stepY * w.speedFactor;
    float tx = (float)(w.moveTargetX * 64), ty = (float)(w.moveTargetY * 64);
    float dx = tx - w.worldX, dy = ty - w.worldY;
    // When the remaining distance is no longer than this frame's step, the position snaps to the
    // target, so it never overshoots.
    if (dx * dx + dy * dy <= sx * sx + sy * sy) {
        w.worldX = tx;
        w.worldY = ty;
        w.stepX = w.stepY = 0.0f;
        w.arrived = 1;
        // Until this point playerX and playerY name the cell being left.
        w.playerX = w.moveTargetX;
        w.playerY = w.moveTargetY;
        // The ride step count of the own work area (always 0, see rideSteps).
        FieldCharacterWork* work = fieldWork(ownCharacterAction);
        if (work != nullptr && work->rideSteps > 0) {
            work->rideSteps -= 1;
            if (work->rideSteps == 0) {
                setSpecialMode(ownCharacterAction, SPECIAL_JUMP_OFF);
                work->motionCounter = 0;
                if (work->mount != nullptr)
                    work->mount->act = 0;
                sendAC(Connection.socket, w.moveTargetX, w.moveTargetY, RIDE_END_CODE);
            }
        }
    } else {
        w.worldX += sx;
        w.worldY += sy;
    }
    // The walk motion also holds on the arrival frame, so a step started in the next frame follows
    // without a standing frame between.
    setOwnMotion(MOTION_WALK);
    setOwnWalking();
    if (ownCharacterAction != nullptr)
        WalkingDirection = (int16_t)ownCharacterAction->dir;
    syncOwnCharacterAction();
}

void stepLeaderWalk(void)
{
    WalkStateData& w = WalkState;
    w.speedFactor = 1.0f;
    if (w.waitingForStrips)
        return;
    if (!anyWait()) {
        if (runPendingStepEvent())
            return;
        if (standing()) {
            // A new plan waits until the batch is used up, because the server has already been
            // told those steps.
            if (w.replan && w.sendCount == 0) {
                w.replan = 0;
                planPath();
            }
            if (WalkPlan.count == 0 && w.sendCount == 0) {
                sendTurn(WalkPlan.facing);
                // Resetting the facing keeps one planned turn from being passed on twice.
                WalkPlan.facing = -1;
            }
            if (WalkPlan.count > 0 && w.sendCount == 0) {
                takeStepsToSend();
                // Checking comes before sending, so W carries only the steps that are kept.
                if (w.sendCount > 0)
                    checkStepEvents();
                sendWalkSteps();
            }
            if (w.sendCount > 0) {
                requestMapEdges();
                int d = popSendStep();
                int fromX = w.playerX, fromY = w.playerY;
                startPlayerStep(fromX + DirDeltaX[d], fromY + DirDeltaY[d], walkSpeed());
                pushLeaderWaypoint(fromX, fromY);
            }
        }
    }
    advanceFollowers();
    // Cleared after runPendingStepEvent has read it and before movePlayer can set it again, so one
    // arrival counts once.
    w.arrived = 0;
    if (!w.waitingForStrips) {
        movePlayer();
        moveFollowers();
        updateViewport();
        // Copied after the move, so the camera matches this frame's position.
        w.cameraX = w.worldX;
        w.cameraY = w.worldY;
    }
}
