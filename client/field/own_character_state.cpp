/*
 * Keeps the player's own character in step between PlayerRecord, which lasts, WalkState, which
 * holds its cell, and ownCharacterAction, its Action on the field, which may be null. The setters
 * write the record or the walk state and touch the Action just when there is one, so
 * refreshOwnCharacter can later build or update the Action from what was stored.
 * applyOwnCharacterAction turns numbered action codes into calls of these setters and direct
 * changes to the Action's work area. The action state and the leader and member bits live in the
 * record, and setActionState also reports its state with ACS.
 */
#include "field/own_character_state.h"

#include "base/action.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"

#include <cstdio>
#include <cstring>

enum {
    // Limits in bytes without the terminator, so a destination needs one byte more.
    OWN_NAME_LIMIT = 16,
    OWN_LABEL_LIMIT = 32,
    LABEL_TEXT_MAX = 255,
};

// ------------------------------------------------------------ the own Action

void setOwnObjectId(int id)
{
    PlayerRecord.objectId = id;
}

// Changes WalkState and leaves the Action where it was; syncOwnCharacterAction has to follow when
// the Action must move at once.
void setOwnCell(int x, int y)
{
    setPlayerCell(x, y);
}

void syncOwnCharacterAction(void)
{
    Action* a = ownCharacterAction;
    if (a == nullptr)
        return;
    // WalkState is the source here, so it must hold the new position before this runs.
    a->movePos[0] = WalkState.worldX;
    a->movePos[1] = WalkState.worldY;
    actTargetX(a) = WalkState.moveTargetX;
    actTargetY(a) = WalkState.moveTargetY;
    // A step the Action was still making would carry it off the position just copied.
    a->moveStep[0] = a->moveStep[1] = 0.0f;
    actCellX(a) = WalkState.playerX;
    actCellY(a) = WalkState.playerY;
    refreshScreenPosition(a);
}

void setOwnGraphic(int graphic, int direction)
{
    PlayerRecord.graphic = graphic;
    PlayerRecord.direction = direction;
    Action* a = ownCharacterAction;
    if (a == nullptr)
        return;
    a->dir = direction;
    FieldCharacterWork* w = fieldWork(a);
    // A rider shows the riding graphic while the record keeps the plain one, from which the riding
    // graphic can be derived again on a later change.
    a->animId = w != nullptr && w->mount != nullptr ? getRidingGraphic(graphic) : graphic;
}

void placeOwnCharacter(int graphic, int x, int y, int direction)
{
    PlayerRecord.graphic = graphic;
    PlayerRecord.direction = direction;
    // An existing Action is reused, and the cell is set before the sync because the sync reads it
    // from WalkState. The creation path below passes (x, y) to the new Action without writing
    // WalkState.
    if (ownCharacterAction != nullptr) {
        setOwnGraphic(graphic, direction);
        setOwnCell(x, y);
        syncOwnCharacterAction();
        return;
    }
    Action* a = createFieldCharacterAction(graphic, x, y, direction);
    if (a == nullptr)
        return;
    fieldWork(a)->tableIndex = -1;
    a->flags |= FIELD_ACTION_OWN;
    // Kept: a move speed of 0 or less walks at 100, or it would never arrive.
    a->percent = PlayerRecord.moveSpeed > 0 ? PlayerRecord.moveSpeed : 100;
    ownCharacterAction = a;
}

void setOwnDirection(int d)
{
    PlayerRecord.direction = d;
    if (ownCharacterAction != nullptr)
        ownCharacterAction->dir = d;
}

void setOwnMotion(int code)
{
    // The last argument is 0 for code 1 and 1 for other codes.
    if (ownCharacterAction != nullptr)
        setCharacterMotion(ownCharacterAction, code, code != 1);
}

void setOwnWalking(void)
{
    if (ownCharacterAction != nullptr)
        actWalkingMark(ownCharacterAction) = 1;
}

void clearOwnWalking(void)
{
    if (ownCharacterAction != nullptr)
        actWalkingMark(ownCharacterAction) = 0;
}

int isOwnWalking(void)
{
    return ownCharacterAction != nullptr && actWalkingMark(ownCharacterAction) != 0;
}

void setOwnActionMoveSpeed(int percent)
{
    // PlayerRecord.moveSpeed keeps its value, and an Action created later takes its percent from
    // there.
    if (ownCharacterAction != nullptr)
        ownCharacterAction->percent = percent;
}

// ------------------------------------------------------------ texts

static void storeIfFits(char* dst, size_t limit, const char* text)
{
    // A text over the limit is not cut; the old text stays. With a limit of 16, a 16-byte name
    // copies 17 bytes with its terminator and a 17-byte name copies nothing. The two buffers must
    // not overlap, as memcpy requires.
    size_t n = strlen(text);
    if (n <= limit)
        memcpy(dst, text, n + 1);
}

void setOwnNameTexts(const char* name, const char* labelText, int level, int secondValue, int flagA, int flagB)
{
    PlayerRecordData* p = &PlayerRecord;
    char sub[3][LABEL_TEXT_MAX + 1];
    for (int k = 0; k < 3; ++k) {
        // The fields are numbered from 1. Splitting comes before unescaping, so that an escaped
        // '|' inside a field does not end it.
        getStringToken(labelText, '|', k + 1, LABEL_TEXT_MAX, sub[k]);
        unescapeFieldText(sub[k]);
    }
    storeIfFits(p->name, OWN_NAME_LIMIT, name);
    storeIfFits(p->titleText, OWN_NAME_LIMIT, sub[0]);
    storeIfFits(p->secondLabel, OWN_LABEL_LIMIT, sub[1]);
    storeIfFits(p->thirdLabel, OWN_LABEL_LIMIT, sub[2]);
    p->level = level;
    p->secondValue = secondValue;
    // A flag of 0 leaves its bit as it was; these lines can just switch bits on.
    if (flagA)
        p->statusBits |= OWN_STATUS_FLAG_A;
    if (flagB)
        p->statusBits |= OWN_STATUS_FLAG_B;
    Action* a = ownCharacterAction;
    if (a == nullptr)
        return;
    // The limits match those used for the record, so a text refused there is refused here too and
    // both sides keep their old one.
    storeIfFits(actionLabel(a, 1), OWN_NAME_LIMIT, name);
    storeIfFits(actionLabel(a, 2), OWN_NAME_LIMIT, sub[0]);
    storeIfFits(actionLabel(a, 4), OWN_LABEL_LIMIT, sub[1]);
    storeIfFits(actionLabel(a, 5), OWN_LABEL_LIMIT, sub[2]);
    a->level = level;
    a->nameColour = secondValue;
}

void copyOwnNamesToAction(void)
{
    Action* a = ownCharacterAction;
    if (a == nullptr)
        return;
    // Covers the name and title only; the second and third labels and the name colour are left to
    // setOwnNameTexts.
    storeIfFits(actionLabel(a, 1), OWN_NAME_LIMIT, PlayerRecord.name);
    storeIfFits(actionLabel(a, 2), OWN_NAME_LIMIT, PlayerRecord.titleText);
    a->level = PlayerRecord.level;
    a->lp = PlayerRecord.lp;
    a->maxLp = PlayerRecord.lpMax;
}

void refreshOwnCharacter(void)
{
    PlayerRecordData* p = &PlayerRecord;
    // Comes first so that the steps below find an Action to fill when one could be created.
    placeOwnCharacter(p->graphic, WalkState.playerX, WalkState.playerY, p->direction);
    // Each label escaped, so that '|' bytes inside double-byte characters
    // and texts survive the split below.
    char parts[3][2 * 33 + 1];
    // Each buffer has 67 bytes, enough for a 32-byte label with each byte escaped to two, which
    // takes 65 with the terminator.
    escapeFieldText(p->titleText, parts[0], (int)sizeof parts[0]);
    escapeFieldText(p->secondLabel, parts[1], (int)sizeof parts[1]);
    escapeFieldText(p->thirdLabel, parts[2], (int)sizeof parts[2]);
    char label[3 * sizeof parts[0] + 3];
    snprintf(label, sizeof label, "%s|%s|%s", parts[0], parts[1], parts[2]);
    // setOwnNameTexts copies its argument into p->name, so the name goes through a local copy to
    // keep source and destination apart.
    char name[sizeof p->name];
    memcpy(name, p->name, sizeof name);
    setOwnNameTexts(name, label, p->level, p->secondValue, (p->statusBits & OWN_STATUS_FLAG_A) != 0,
                    (p->statusBits & OWN_STATUS_FLAG_B) != 0);
    Action* a = ownCharacterAction;
    if (a == nullptr)
        return;
    a->lp = p->lp;
    a->maxLp = p->lpMax;
    // The Action may be a new one, so the party row of the own character is pointed at it again.
    for (PartyMemberData& m : PartyMember)
        if (m.used && m.objectId == p->objectId)
            m.action = a;
}

// ------------------------------------------------------------ removal, codes

void removeOwnCharacter(void)
{
    if (ownCharacterAction != nullptr) {
        // The work area is reached through the Action, so its Actions go while it still exists.
        killWorkAreaActions(ownCharacterAction);
        KillAction(ownCharacterAction);
        ownCharacterAction = nullptr;
    }
    PlayerRecord.statusBits &= (uint16_t)~OWN_STATUS_LEADER;
    // Tested first because setActionState(0) would send an ACS even when no state is in effect.
    if (getActionState() != 0)
        setActionState(0);
}

// Codes 40, 41, 42 and 44: the own character stands on (x, y).
static void standOwnAt(int x, int y, int direction)
{
    // setOwnCell makes (x, y) the move target, and resetWalkState then settles the character on
    // that target and drops the planned path.
    setOwnCell(x, y);
    setOwnDirection(direction);
    resetWalkState();
}

static void setOwnStatus(int bit, int on)
{
    // The argument is a mask, not a bit number; the cast keeps the result in the record's 16 bits.
    if (on)
        PlayerRecord.statusBits |= (uint16_t)bit;
    else
        PlayerRecord.statusBits &= (uint16_t)~bit;
}

static void setOwnActionBits(int bits, int on)
{
    // A mask may hold several bits: OWN_ACTION_TIMED_MARK, 0x24, switches 0x20 and 0x04 together.
    if (on)
        PlayerRecord.actionBits |= (uint16_t)bits;
    else
        PlayerRecord.actionBits &= (uint16_t)~bits;
}

void applyOwnCharacterAction(int x, int y, int direction, int code, int valueA, int valueB)
{
    Action* a = ownCharacterAction;
    // Without an Action the whole code is dropped, including the parts that would just change
    // PlayerRecord.
    if (a == nullptr)
        return;
    FieldCharacterWork* w = fieldWork(a);
    switch (code) {
    case 0:
        setOwnMotion(0);
        break;
    case 1:
        // -1 asks for the normal pace; a speed of 0 or less never arrives.
        PlayerRecord.moveSpeed = valueA > 0 ? valueA : 100;
        a->percent = PlayerRecord.moveSpeed;
        setOwnMotion(1);
        break;
    // These motions keep the present direction; the next group turns the character first.
    case 2: case 3: case 4: case 6: case 17: case 18: case 19:
        setOwnMotion(code);
        break;
    case 5: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
        setOwnDirection(direction);
        setOwnMotion(code);
        break;
    case 30:
        setOwnDirection(direction);
        setOwnMotion(1);
        break;
    case 31:
        setOwnDirection(direction);
        setOwnMotion(0);
        break;
    case 40:
        standOwnAt(x, y, direction);
        break;
    case 41:
        standOwnAt(x, y, direction);
        // A valueA other than 1 clears the bit, here and in the flag cases below.
        setOwnStatus(OWN_STATUS_LEADER, valueA == 1);
        break;
    case 42:
        standOwnAt(x, y, direction);
        setOwnStatus(OWN_STATUS_MARK_B, valueA == 1);
        break;
    case 44:
        standOwnAt(x, y, direction);
        setOwnStatus(OWN_STATUS_MARK_C, valueA == 1);
        break;
    case 45:
        setOwnActionBits(OWN_ACTION_FLAG_MARK, valueA == 1);
        setOwnDirection(direction);
        break;
    case 47:
        setOwnActionBits(OWN_ACTION_TIMED_MARK, 1);
        setOwnDirection(direction);
        break;
    case 48:
        setOwnActionBits(OWN_ACTION_COMPANION_FLAG, valueA == 1);
        setOwnDirection(direction);
        break;
    case 49:
        setOwnActionBits(OWN_ACTION_COMPANION_TIMED, 1);
        setOwnDirection(direction);
        break;
    case 50:
        setOwnDirection(direction);
        break;
    case 51:
        // The cell is written before the sync that reads it, and the walk is reset at the end so
        // that no planned step moves the character on.
        setOwnCell(x, y);
        syncOwnCharacterAction();
        setOwnDirection(direction);
        setOwnMotion(0);
        resetWalkState();
        break;
    case 60:
        PlayerRecord.graphic = valueA;
        a->animId = valueA;
        if (valueB != 0) {
            // An attached Action that exists is kept and just gets the new graphic; creation may
            // give null, hence the second test.
            if (w->attached == nullptr)
                w->attached = createAttachedAction(valueB);
            if (w->attached != nullptr)
                w->attached->animId = valueB;
        } else {
            KillAction(w->attached);
            // Cleared so that a later code 60 creates a new Action instead of writing to the
            // killed one.
            w->attached = nullptr;
        }
        break;
    case 46:
    case 63:
    case 64:
        // Code 46 with valueA 3 stores state 3, while 46 with 0 and code 64 clear it. The record
        // is written directly, not through setActionState, so no ACS goes out.
        if (code == 63 || (code == 46 && valueA != 0)) {
            PlayerRecord.actionState = valueA;
            setOwnActionBits(OWN_ACTION_STATE_VALID, 1);
        } else {
            PlayerRecord.actionState = 0;
            setOwnActionBits(OWN_ACTION_STATE_VALID, 0);
        }
        setOwnDirection(direction);
        break;
    case 70:
        // Zero or more is the mount's graphic and starts the jump on; a negative value starts the
        // jump off.
        if (valueA >= 0) {
            if (w->mount == nullptr)
                w->mount = createMountAction(valueA);
            if (w->mount != nullptr) {
                w->mount->animId = valueA;
                w->mount->act = a->act == 1 ? 1 : 0;
            }
            a->animId = getRidingGraphic(PlayerRecord.graphic);
            setSpecialMode(a, SPECIAL_JUMP_ON);
            w->motionCounter = 0;
            w->rideSteps = 0;
            PlayerRecord.mountValue = valueB;
        } else if (specialMode(a) != SPECIAL_JUMP_OFF) {
            // Skipped when the jump off is already set, so a repeated code does not restart its
            // counters. The mount stays linked here.
            setSpecialMode(a, SPECIAL_JUMP_OFF);
            w->motionCounter = 0;
            w->rideSteps = 0;
            if (w->mount != nullptr)
                w->mount->act = a->act == 1 ? 1 : 0;
            PlayerRecord.mountValue = 0;
        }
        break;
    case 80:
        setSpecialMode(a, SPECIAL_SPIRAL);
        // The record keeps its graphic, so refreshOwnCharacter puts the former look back.
        a->animId = valueA;
        w->motionCounter = 0;
        w->rideSteps = 0;
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ party, state

void leaveParty(void)
{
    // Read before any bit changes, since it decides below whether the other members are stopped
    // too.
    int leader = (PlayerRecord.statusBits & OWN_STATUS_LEADER) != 0;
    for (PartyMemberData& m : PartyMember) {
        if (!m.used)
            continue;
        if (m.objectId == PlayerRecord.objectId) {
            if (ownCharacterAction != nullptr)
                ownCharacterAction->counter = 0;
            PlayerRecord.statusBits &= (uint16_t)~OWN_STATUS_MEMBER;
        } else {
            // Only a leader's members stop and lose their mark.
            Action* member = getCharacterAction(m.objectId);
            if (leader && member != nullptr) {
                member->counter = 0;
                unmarkPartyMember(member);
            }
        }
    }
    // A separate pass, since the loop above still needs the object ids.
    for (PartyMemberData& m : PartyMember) {
        m.used = 0;
        m.objectId = 0;
        m.action = nullptr;
    }
    PlayerRecord.statusBits &= (uint16_t)~OWN_STATUS_LEADER;
}

void clearPartyMemberActions(void)
{
    // The rows stay used and keep their ids, so partyRowAction can still find the members.
    for (PartyMemberData& m : PartyMember)
        m.action = nullptr;
}

void setActionState(int state)
{
    PlayerRecordData* p = &PlayerRecord;
    // Nothing is sent when a valid state is set again. After setActionState(0) the valid bit is
    // off, so a second call with 0 sends once more.
    if (!((p->actionBits & OWN_ACTION_STATE_VALID) && state == p->actionState))
        sendACS(Connection.socket, WalkState.playerX, WalkState.playerY, state);
    setOwnActionBits(OWN_ACTION_STATE_VALID, state != 0);
    p->actionState = state;
}

int getActionState(void)
{
    return (PlayerRecord.actionBits & OWN_ACTION_STATE_VALID) ? PlayerRecord.actionState : 0;
}

void lockOwnActions(void)
{
    PlayerRecord.actionBits |= OWN_ACTION_LOCKED;
}

void unlockOwnActions(void)
{
    PlayerRecord.actionBits &= (uint16_t)~OWN_ACTION_LOCKED;
}
