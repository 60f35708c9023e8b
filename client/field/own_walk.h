// The own character's walking: the walk state and the field mouse.
#pragma once

#include <cstdint>

enum {
    WALK_SEND_MAX = 2,
    // Used party rows with a character, in row order, -1 terminated: a full
    // party of five needs a sixth entry for the terminator.
    WALK_PARTY_ROWS = 6,
};

// What a step that is already walked still has to trigger.
enum { STEP_EVENT_NONE = 0, STEP_EVENT_TILE = 1, STEP_EVENT_ENCOUNTER = 2, STEP_EVENT_TOUCH = 3 };

// The field mouse, written once per field frame.
struct FieldMouseData {
    int32_t tileX, tileY;   // the cell under the mouse
    int32_t leftClick, rightPress;
    uint32_t leftPressTime;   // tick of the left press
    uint32_t leftHold;        // ms the left button has been held, 0 when up
    int16_t holdWalk;         // 1 while the character follows the mouse
};
extern FieldMouseData FieldMouse;

// The own character's walk. The planned steps and the final facing are
// WalkPlan's (path_planner.h).
struct WalkStateData {
    int32_t playerX, playerY;           // the cell last placed on or arrived at
    int32_t moveTargetX, moveTargetY;   // the cell of the current step
    float worldX, worldY;               // map units
    float cameraX, cameraY;             // the renderer's view centre
    float stepX, stepY;                 // map units per frame, 0 standing
    float speedFactor;                  // 1.0, or 1.2, 1.6, 2.0 following a leader
    int16_t arrived;                    // 1 in the frame after reaching the move target
    int32_t walkTargetX, walkTargetY;   // the clicked cell
    int32_t replan;
    int16_t sendDirections[WALK_SEND_MAX];
    int16_t sendCount;
    int32_t waitingForStrips;
    int16_t stripDirection;
    int16_t inputLock;
    int16_t waitingForBattle, waitingForEvent, waitingForTouch;
    // The event sequence grows with every EV sent and comes back in the
    // answer as 32 bits; kept in 32 bits so that answers keep matching past
    // 32,767 requests.
    int32_t eventSequence;
    int32_t lastEventSequence, lastTouchSequence;
    int32_t touchDirection;
    int32_t pendingStepEvent;
    int16_t pendingCountdown;   // cell arrivals still to go
    int16_t pendingKind;        // STEP_EVENT_*
    int16_t encounterBaseRate, encounterMaxRate, encounterRate;   // percent
    int16_t encounterSteps;
    int32_t mapWindowWasOpen;
    uint32_t lastRetargetTime, lastMouseTurnTime, lastPlannedTurnTime, lastInteractionTime;
    int16_t partyRows[WALK_PARTY_ROWS];
};
extern WalkStateData WalkState;

// Pending step event, its countdown and kind cleared.
void clearPendingStepEvent(void);
// Entering the game: map header, walk, waits and renderer start afresh. The
// pending step event is cleared separately, just before.
void resetField(void);
// The own character stands on cell (x, y): player cell and move target,
// world and camera position; standing, speed 1.0; the viewport reloads.
void setPlayerCell(int x, int y);
// The walk in progress is dropped: back on the move target cell, no path,
// nothing to send, no replan, the left button's hold forgotten.
void resetWalkState(void);
