// The party's trail of cells: the leader's side hands every cell it leaves
// to the next member, which hands its own on; a follower walks the trail the
// leader's CN messages queue, faster while it lags behind.
#include "base/action.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/party_links.h"
#include "field/walk_steps.h"
#include "model/game_model.h"
#include "model/own_character.h"

// The size test ends the count even when no -1 is found.
static int listedCount(void)
{
    int n = 0;
    while (n < WALK_PARTY_ROWS && WalkState.partyRows[n] >= 0)
        ++n;
    return n;
}

static Action* listedAction(int k)
{
    // k is a place in the list, not a party row. Null is also possible for a listed row, as its
    // member may have gone from view since the rows were collected.
    if (k < 0 || k >= listedCount())
        return nullptr;
    return partyRowAction(WalkState.partyRows[k]);
}

void collectPartyRows(void)
{
    int n = 0;
    if (partyActive) {
        for (int row = 0; row < MAX_PARTY; ++row)
            if (partyRowAction(row) != nullptr)
                WalkState.partyRows[n++] = (int16_t)row;
    }
    // The rest becomes -1, so without an active party the list is empty.
    for (int k = n; k < WALK_PARTY_ROWS; ++k)
        WalkState.partyRows[k] = -1;
}

void pushLeaderWaypoint(int x, int y)
{
    // Just the second in line is told; the others receive their cells from the member ahead in
    // advanceFollowers.
    Action* second = listedAction(1);
    if (second != nullptr)
        queueWaypoint(second, x, y);
}

void advanceFollowers(void)
{
    int n = listedCount();
    for (int k = 1; k < n; ++k) {
        Action* a = listedAction(k);
        if (a == nullptr || a->counter <= 0 || !actionStandsOnTarget(a))
            continue;
        // Read before the step starts, because the cell being left is what the next member has to
        // walk to.
        int cellX = actCellX(a), cellY = actCellY(a);
        // The first waypoint is read before popWaypoint takes it off the queue.
        startStepToward(a, waypointX(a, 0), waypointY(a, 0), PlayerRecord.moveSpeed, 0.0f);
        popWaypoint(a);
        Action* next = listedAction(k + 1);
        if (next != nullptr)
            queueWaypoint(next, cellX, cellY);
    }
}

void moveFollowers(void)
{
    int n = listedCount();
    for (int k = 1; k < n; ++k)
        stepToTarget(listedAction(k));
}

// The speed factor of a follower by the leader's queued waypoints.
static float catchUpFactor(int waypoints)
{
    // Tested from the longest queue down, so that six waypoints give 2.0 and not 1.2.
    if (waypoints >= 6)
        return 2.0f;
    if (waypoints >= 4)
        return 1.6f;
    if (waypoints >= 2)
        return 1.2f;
    return 1.0f;
}

void stepFollowerWalk(void)
{
    WalkStateData& w = WalkState;
    int n = listedCount();
    Action* first = listedAction(0);
    // The first listed member sets the pace for the whole line, or 100 percent when it has no
    // Action.
    int speed = first != nullptr ? first->percent : 100;
    for (int k = 0; k < n; ++k) {
        Action* a = listedAction(k);
        if (a == nullptr)
            continue;
        int own = a == ownCharacterAction;
        // The own character's position is taken from WalkState, while its waypoints are queued on
        // its Action like those of the others.
        int onTarget = own ? (w.worldX == (float)(w.moveTargetX * 64) && w.worldY == (float)(w.moveTargetY * 64))
                           : actionStandsOnTarget(a);
        if (onTarget && a->counter > 0) {
            int cellX = own ? w.playerX : actCellX(a);
            int cellY = own ? w.playerY : actCellY(a);
            if (own)
                followerStep(waypointX(a, 0), waypointY(a, 0), speed);
            else
                startStepAtSpeed(a, waypointX(a, 0), waypointY(a, 0), speed);
            popWaypoint(a);
            Action* next = listedAction(k + 1);
            if (next != nullptr)
                queueWaypoint(next, cellX, cellY);
        }
        // Counted after the pop above: a first member with five waypoints that starts a step has
        // four left and gives 1.6.
        if (k == 0)
            w.speedFactor = catchUpFactor(a->counter);
    }
    // Moving is a second pass, so the steps and the speed factor are settled before anyone moves.
    for (int k = 0; k < n; ++k) {
        Action* a = listedAction(k);
        if (a == nullptr)
            continue;
        if (a == ownCharacterAction)
            movePlayer();
        else
            stepToTargetScaled(a);
    }
    updateViewport();
    // Copied after the move, so the view centre matches the new position.
    w.cameraX = w.worldX;
    w.cameraY = w.worldY;
}
