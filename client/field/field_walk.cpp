/*
 * Turns the mouse into the own character's walking, turning and interaction. In a field frame
 * updateFieldCursor has to run before updateFieldWalk, because it fills FieldMouse with the cell,
 * the clicks and the hold that the walk reads. The walk makes a target in WalkState out of them
 * and then runs the leader's or the follower's stepper. Turns and interactions are sent to the
 * server directly, held back by separate timers in WalkState.
 */
#include "field/field_walk.h"

#include "base/action.h"
#include "field/field_characters.h"
#include "field/field_mode_hooks.h"
#include "field/map_renderer.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "field/walk_steps.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"

#include <cstdlib>

enum {
    BOTTOM_PANEL_Y = 456,
    TILE_MARKER_GRAPHIC = 245401,
    TILE_MARKER_LAYER = 100,
    HOLD_WALK_MS = 500,
    RETARGET_MS = 250,
    TURN_MS = 500,
    INTERACT_MS = 500,
    CURSOR_WALK_BASE = 3,   // CursorTable rows 3-10: walking toward direction 0-7
    PROFILE_CLASS = 0x08,
    INTERACT_CLASS_MASK = 7,
    PROFILE_CARD_KIND = 3,
};

FieldMouseOverrideData FieldMouseOverride;

void updateFieldCursor(void)
{
    FieldMouseData& m = FieldMouse;
    float wx, wy;
    screenToWorld((float)MouseState.x, (float)MouseState.y, &wx, &wy);
    int ux = (int)(wx + 0.5f), uy = (int)(wy + 0.5f);
    // Cells are centred on multiples of 64, so half a cell is added first: world 95 gives (95 +
    // 32) / 64 = 1, and 96 gives 2.
    m.tileX = (ux + 32) / 64;
    m.tileY = (uy + 32) / 64;
    float sx, sy;
    worldToScreen((float)(m.tileX * 64), (float)(m.tileY * 64), &sx, &sy);

    // Both flags last a single pass. They are cleared ahead of the early returns, so an old click
    // can't be acted on twice.
    m.leftClick = 0;
    m.rightPress = 0;
    if (MouseState.y >= BOTTOM_PANEL_Y) {
        // Dropping the press time here keeps a button still held on return from counting as a long
        // hold. A hold walk already running is not ended.
        m.leftPressTime = 0;
        m.leftHold = 0;
        return;
    }
    // The hover layer is the last pass's: a mouse that jumped onto a window
    // and pressed there within one pass is the window's already.
    int owns = MouseState.hoverLayer < HOVER_TEXT_LAYER &&
               !(FieldModeHooks.windowUnderMouse && FieldModeHooks.windowUnderMouse());
    if ((owns || FieldMouseOverride.cursor) && !m.holdWalk)
        putSprite((int)sx, (int)sy, TILE_MARKER_LAYER, TILE_MARKER_GRAPHIC, 0, nullptr);
    if (!owns && !FieldMouseOverride.clicks) {
        m.leftHold = 0;
        m.leftPressTime = 0;
        return;
    }
    uint32_t now = platTickCount();
    if (MouseState.events & MOUSE_LEFT_DOWN) {
        m.leftClick = 1;
        m.leftHold = 0;
        m.leftPressTime = now;
    } else if (MouseState.down & MOUSE_LEFT) {
        // A button already down when the mouse came onto the field has no
        // press time and keeps hold 0.
        if (m.leftPressTime != 0)
            m.leftHold = now - m.leftPressTime;
    } else {
        m.leftHold = 0;
        m.leftPressTime = 0;
    }
    if (MouseState.events & MOUSE_RIGHT_DOWN)
        m.rightPress = 1;
}

int walksOnOwn(void)
{
    return !partyActive || (PlayerRecord.statusBits & OWN_STATUS_LEADER) != 0;
}

// The mouse tile becomes the walk target, at most every 250 ms.
static void retargetToMouse(uint32_t now)
{
    // The unsigned difference stays right when the tick counter wraps. Clicks and hold walking
    // share this timer: after a retarget at 1000, a click at 1200 is dropped and one at 1250 is
    // taken.
    if (now - WalkState.lastRetargetTime < RETARGET_MS)
        return;
    WalkState.lastRetargetTime = now;
    WalkState.walkTargetX = FieldMouse.tileX;
    WalkState.walkTargetY = FieldMouse.tileY;
    WalkState.replan = 1;
}

void updateFieldWalk(void)
{
    WalkStateData& w = WalkState;
    FieldMouseData& m = FieldMouse;
    // The lock lasts as long as one of the three waits is set.
    if (!w.waitingForBattle && !w.waitingForEvent && !w.waitingForTouch)
        w.inputLock = 0;
    // This return also skips the party's steps below, not just the mouse.
    if (PlayerRecord.actionBits & OWN_ACTION_LOCKED)
        return;
    if (m.rightPress) {
        turnTowardMouse();
        interactWithClickedCell();
        int id = findCharacterIdAt(m.tileX, m.tileY, PROFILE_CLASS);
        if (id != -1)
            sendPRD(Connection.socket, PROFILE_CARD_KIND, id);
    }
    if (walksOnOwn() && !w.inputLock) {
        uint32_t now = platTickCount();
        if (m.leftHold >= HOLD_WALK_MS)
            m.holdWalk = 1;
        if (m.holdWalk) {
            if (m.leftClick) {
                // Hold walking goes on after the button is released; the next click ends it and
                // sets no target itself.
                m.holdWalk = 0;
            } else {
                retargetToMouse(now);
                // On the character's own cell there is no direction to show, so no walking cursor
                // is requested.
                if (m.tileX != w.playerX || m.tileY != w.playerY)
                    requestCursor(CURSOR_WALK_BASE + directionBetween(w.playerX, w.playerY, m.tileX, m.tileY), 0);
            }
        } else if (m.leftClick) {
            retargetToMouse(now);
        }
    }
    collectPartyRows();
    if (partyActive && !(PlayerRecord.statusBits & OWN_STATUS_LEADER))
        stepFollowerWalk();
    else
        stepLeaderWalk();
}

void turnTowardMouse(void)
{
    WalkStateData& w = WalkState;
    uint32_t now = platTickCount();
    // A turn is refused in mid-step: both step parts must be zero.
    if (ownCharacterAction == nullptr || w.stepX != 0.0f || w.stepY != 0.0f || w.inputLock)
        return;
    if (FieldMouse.tileX == w.playerX && FieldMouse.tileY == w.playerY)
        return;
    if (now - w.lastMouseTurnTime <= TURN_MS)
        return;
    int d = directionBetween(w.playerX, w.playerY, FieldMouse.tileX, FieldMouse.tileY);
    setOwnDirection(d);
    // One direction letter and its terminator; the W carries the cell the character already stands
    // on.
    char letters[2] = {stepLetter(d, 1), 0};
    sendW(Connection.socket, w.playerX, w.playerY, letters);
    w.lastMouseTurnTime = now;
}

void sendTurn(int direction)
{
    WalkStateData& w = WalkState;
    uint32_t now = platTickCount();
    if (direction < 0 || direction > 7 || direction == PlayerRecord.direction || ownCharacterAction == nullptr)
        return;
    // This timer is separate from the mouse's, so a mouse turn doesn't hold back a planned one,
    // nor the reverse.
    if (now - w.lastPlannedTurnTime <= TURN_MS)
        return;
    setOwnDirection(direction);
    char letters[2] = {stepLetter(direction, 1), 0};
    sendW(Connection.socket, w.playerX, w.playerY, letters);
    w.lastPlannedTurnTime = now;
}

void interactWithClickedCell(void)
{
    WalkStateData& w = WalkState;
    uint32_t now = platTickCount();
    if (ServerWindowOpenHook != nullptr && ServerWindowOpenHook())
        return;
    // Diagonals count as adjacent: from (10, 10) the cell (11, 9) passes and (12, 10) doesn't.
    if (abs(FieldMouse.tileX - w.playerX) > 1 || abs(FieldMouse.tileY - w.playerY) > 1)
        return;
    if (!hasCharacterAt(FieldMouse.tileX, FieldMouse.tileY, INTERACT_CLASS_MASK))
        return;
    if (now - w.lastInteractionTime <= INTERACT_MS)
        return;
    sendPI(Connection.socket, w.playerX, w.playerY,
           directionBetween(w.playerX, w.playerY, FieldMouse.tileX, FieldMouse.tileY));
    // Stamped only after a send, so refused clicks don't use up the half second.
    w.lastInteractionTime = now;
}
