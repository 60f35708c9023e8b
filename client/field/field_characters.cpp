/*
 * Keeps the table of everything standing on the field apart from the own character, and the
 * Actions that show it. A setter finds the record by object id or takes a free slot, makes the
 * Action and stores the slot number in its work area, so that fieldCharacterOf can get back from
 * Action to record. Records can outlive their Actions: detachCharacterActions drops the pointers
 * and the restore functions build new Actions from the stored graphic, cell and direction. Slot
 * counts, the free hint and the search cache are shared state, so slots are taken through
 * allocFieldCharacter and given back through releaseSlot or a clearing of the whole table.
 */
#include "field/field_characters.h"

#include "base/action.h"
#include "base/dbcs_text.h"
#include "field/carriers.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"
#include "net/payload_fields.h"

#include <cstdint>
#include <cstring>

// A record stays in its slot for as long as it is in use, because work areas refer to it by index.
FieldCharacter FieldCharacters[MAX_FIELD_CHARACTERS];
// Every slot in use lies below highWater, which lets the searches stop early. freeHint is -1 when
// no other slot was free at the last allocation.
FieldCharacterTableState FieldCharacterTable;
int LifeBarSwitch = 1;

enum {
    FIELD_RUN_PRIORITY = 2,
    FIELD_DRAW_PRIORITY = 10,
    RECORD_TEXT_SIZE = 255,
    LIFE_BAR_LAYER = 207,
    LIFE_BAR_LP = 245232,
    LIFE_BAR_FP = 245231,
    LIFE_BAR_FRAME = 245230,
};

// ------------------------------------------------------------ slots

// The next free slot after from, wrapping round; -1 when none is free.
static int nextFreeSlot(int from)
{
    // The slot named by from is not looked at in either loop. With from -1 this first loop covers
    // the whole table.
    for (int s = from + 1; s < MAX_FIELD_CHARACTERS; ++s)
        if (FieldCharacters[s].inUse == 0)
            return s;
    for (int s = 0; s < from && s < MAX_FIELD_CHARACTERS; ++s)
        if (FieldCharacters[s].inUse == 0)
            return s;
    return -1;
}

// Leaves highWater one past the last slot in use: with highWater 5 and slots 3 and 4 free but 2 in
// use, it becomes 3.
static void lowerHighWater(void)
{
    FieldCharacterTableState* t = &FieldCharacterTable;
    while (t->highWater > 0 && FieldCharacters[t->highWater - 1].inUse == 0)
        --t->highWater;
}

// Returns a slot that is counted but not yet marked in use, or -1 when the table is full. The
// caller must set inUse before anything else is allocated, or hand the slot to releaseSlot.
int allocFieldCharacter(void)
{
    FieldCharacterTableState* t = &FieldCharacterTable;
    if (t->usedCount >= MAX_FIELD_CHARACTERS)
        return -1;
    int slot = t->freeHint;
    // The hint always names a free slot; a table that was full has none and
    // takes the first free one, so no slot in use is ever handed out twice.
    if (slot < 0 || slot >= MAX_FIELD_CHARACTERS || FieldCharacters[slot].inUse != 0)
        slot = nextFreeSlot(-1);
    if (slot < 0)
        return -1;
    t->usedCount += 1;
    if (slot + 1 > t->highWater)
        t->highWater = slot + 1;
    // The slot being handed out still has inUse 0 at this point. It is not offered again only
    // because nextFreeSlot passes over the slot it starts from.
    t->freeHint = nextFreeSlot(slot);
    return slot;
}

// Gives a slot back: the removal's bookkeeping, also used to undo an
// allocation whose Action could not be created.
static void releaseSlot(int slot)
{
    FieldCharacterTableState* t = &FieldCharacterTable;
    FieldCharacter* c = &FieldCharacters[slot];
    // The Action is forgotten here, not killed, so callers kill it beforehand. The status and
    // marker bits are zeroed because the setters only add bits to them, and the next user of the
    // slot would inherit the old ones.
    c->inUse = 0;
    c->action = nullptr;
    c->statusBits = 0;
    c->markerBits = 0;
    c->pendingDirection = -1;
    if (t->usedCount > 0)
        t->usedCount -= 1;
    // The hint only moves down: with the hint at 7, freeing slot 3 makes it 3, while freeing slot
    // 9 leaves it at 7.
    if (t->freeHint < 0 || slot < t->freeHint)
        t->freeHint = slot;
    lowerHighWater();
}

// The search starts at the slot found last time, as messages about one object tend to follow each
// other, then wraps round to the slots before it. A start beyond highWater, left over from a table
// that has shrunk, falls back to 0. A miss leaves the cache as it was.
int findFieldCharacter(int objectId)
{
    FieldCharacterTableState* t = &FieldCharacterTable;
    int start = t->findCache;
    if (start < 0 || start > t->highWater)
        start = 0;
    for (int s = start; s < t->highWater; ++s)
        if (FieldCharacters[s].inUse && FieldCharacters[s].objectId == objectId)
            return t->findCache = s;
    for (int s = 0; s < start; ++s)
        if (FieldCharacters[s].inUse && FieldCharacters[s].objectId == objectId)
            return t->findCache = s;
    return -1;
}

// Null means either that the id is unknown or that its record has no Action at the moment.
Action* getCharacterAction(int objectId)
{
    int s = findFieldCharacter(objectId);
    return s < 0 ? nullptr : FieldCharacters[s].action;
}

// The own character and its companion give null, as they have no record here. The companion of
// another character carries its owner's index and so gives the owner's record.
FieldCharacter* fieldCharacterOf(const Action* act)
{
    FieldCharacterWork* w = fieldWork(act);
    if (w == nullptr || act == ownCharacterAction || w->tableIndex < 0 || w->tableIndex >= MAX_FIELD_CHARACTERS)
        return nullptr;
    FieldCharacter* c = &FieldCharacters[w->tableIndex];
    return c->inUse ? c : nullptr;
}

// Compares the cell the Action is on now, not the one in the record, so a record without an Action
// stands nowhere. One shared class bit is enough for a match.
static int standsAt(int s, int x, int y, int classMask)
{
    FieldCharacter* c = &FieldCharacters[s];
    return c->inUse && c->action != nullptr && actCellX(c->action) == x && actCellY(c->action) == y &&
           (c->classBits & classMask) != 0;
}

int hasCharacterAt(int x, int y, int classMask)
{
    for (int s = 0; s < FieldCharacterTable.highWater; ++s)
        if (standsAt(s, x, y, classMask))
            return 1;
    return 0;
}

int findCharacterIdAt(int x, int y, int classMask)
{
    for (int s = 0; s < FieldCharacterTable.highWater; ++s)
        if (standsAt(s, x, y, classMask))
            return FieldCharacters[s].objectId;
    return -1;
}

// A mask of 0 sets no condition; otherwise one shared bit is enough, and both conditions must
// hold. The lowest matching slot wins, and *slot is written only on success.
int findCharacterAtWithFlags(int x, int y, int classMask, int statusMask, int markerMask, int* slot)
{
    for (int s = 0; s < FieldCharacterTable.highWater; ++s) {
        if (!standsAt(s, x, y, classMask))
            continue;
        FieldCharacter* c = &FieldCharacters[s];
        if (statusMask != 0 && (c->statusBits & statusMask) == 0)
            continue;
        if (markerMask != 0 && (c->markerBits & markerMask) == 0)
            continue;
        if (slot != nullptr)
            *slot = s;
        return 1;
    }
    return 0;
}

// Looks for a character with none of the bits in either mask, so a mask of 0 rules nobody out.
int hasCharacterAtWithoutFlags(int x, int y, int classMask, int statusMask, int markerMask)
{
    for (int s = 0; s < FieldCharacterTable.highWater; ++s) {
        if (!standsAt(s, x, y, classMask))
            continue;
        FieldCharacter* c = &FieldCharacters[s];
        if ((c->statusBits & statusMask) == 0 && (c->markerBits & markerMask) == 0)
            return 1;
    }
    return 0;
}

// ------------------------------------------------------------ Actions

Action* createFieldCharacterAction(int graphic, int x, int y, int direction)
{
    // The work area is requested together with the Action. Its tableIndex is left to the caller,
    // who must set it before the index is used to look up a record.
    Action* a = GetAction(FIELD_RUN_PRIORITY, (int)sizeof(FieldCharacterWork));
    if (a == nullptr)
        return nullptr;
    a->callback = fieldCharacterProc;
    a->drawPriority = FIELD_DRAW_PRIORITY;
    a->flags = FIELD_ACTION_FLAGS;
    a->animId = graphic;
    a->dir = direction;
    a->act = 0;
    a->counter = 0;
    a->moveStep[0] = a->moveStep[1] = 0.0f;
    // Current and target cell start out equal and the step is zero, so the character stands still
    // until a waypoint or an action code moves it.
    actCellX(a) = actTargetX(a) = x;
    actCellY(a) = actTargetY(a) = y;
    setSpecialMode(a, SPECIAL_NONE);
    a->movePos[0] = (float)(x * 64);
    a->movePos[1] = (float)(y * 64);
    refreshScreenPosition(a);
    return a;
}

// A bare Action without work area, callback or cell: whoever holds it has to step, place and kill
// it.
Action* createAttachedAction(int graphic)
{
    Action* a = GetAction(FIELD_RUN_PRIORITY, 0);
    if (a == nullptr)
        return nullptr;
    a->animId = graphic;
    a->act = 0;
    a->drawPriority = FIELD_DRAW_PRIORITY;
    a->flags = FIELD_ACTION_FLAGS;
    return a;
}

// The pointers are read from the work area of act, so this has to run before act itself is killed.
// Each one is cleared so that a second call does not kill the same Action twice.
void killWorkAreaActions(Action* act)
{
    FieldCharacterWork* w = fieldWork(act);
    if (w == nullptr)
        return;
    Action** held[] = {&w->leaderMark, &w->jumpEffect, &w->timedMark, &w->flagMark,
                       &w->companion,  &w->attached,   &w->mount,     &w->statusIcon};
    for (Action** p : held) {
        KillAction(*p);
        *p = nullptr;
    }
}

// The class is tested in two ways: the cell searches accept any shared bit, while
// faceCharacterToPlayer and restoreCharacterActions compare the whole value. A new combined class
// has to be checked against both.
int classForType(int type)
{
    switch (type) {
    case 1: return CLASS_PLAYER;
    case 6: case 13: case 27: return 0x11;
    case 32: return 0x21;
    case 71: return 0x101;
    default: return CLASS_CHARACTER;
    }
}

// The result is added to the Action's flags, where the overlay uses it to choose the label.
int kindFlagsForType(int type)
{
    if (type == 1 || type == 32)
        return KIND_CHARACTER;
    if (type == 3)
        return KIND_TITLED;
    return KIND_OBJECT;
}

// Copies text into a field of size bytes only when it fits whole.
static void storeIfFits(char* dst, int size, const char* text)
{
    // A text that is too long leaves the old content in place instead of being cut: a field of 17
    // bytes takes 16 bytes of text and ignores 17.
    size_t n = strlen(text);
    if (n <= (size_t)(size - 1))
        memcpy(dst, text, n + 1);
}

// Sub-field k of a label text, unescaped.
static void labelSubField(const char* labelText, int k, char* out)
{
    // Splitting comes before unescaping, so that a separator brought out by unescaping does not
    // split the text. out must have room for RECORD_TEXT_SIZE bytes and the terminator.
    getStringToken(labelText, '|', k, RECORD_TEXT_SIZE, out);
    unescapeFieldText(out);
}

// ------------------------------------------------------------ updates

void setFieldCharacter(int objectId, int graphic, int x, int y, int direction, const char* name,
                       const char* labelText, const char* extraText, int level, int secondValue, int flagA,
                       int flagB, int type)
{
    // Handles both a new object and news of a known one. The Action's cell and direction and the
    // record's class are set only on creation; for a known id the new cell and direction go to the
    // record, from which a later rebuild takes them.
    int slot = findFieldCharacter(objectId);
    FieldCharacter* c;
    if (slot < 0) {
        slot = allocFieldCharacter();
        if (slot < 0)
            return;
        // On maps of mode 0, types above 3 with a still graphic are given direction 0, in the
        // Action and in the record alike.
        if (type > 3 && CurrentMap.mode == 0 && !isAnimationId(graphic))
            direction = 0;
        Action* a = createFieldCharacterAction(graphic, x, y, direction);
        // The slot is already counted, so it has to be given back or the table would slowly fill
        // with slots nobody uses.
        if (a == nullptr) {
            releaseSlot(slot);
            return;
        }
        c = &FieldCharacters[slot];
        c->inUse = FIELD_SLOT_IN_USE;
        c->action = a;
        fieldWork(a)->tableIndex = slot;
        c->classBits = (uint16_t)classForType(type);
        c->objectId = objectId;
        c->pendingDirection = -1;
    }
    c = &FieldCharacters[slot];
    c->graphic = graphic;
    c->level = level;
    c->cellX = x;
    c->cellY = y;
    c->direction = direction;
    // The two flags are only ever set here. A later message with 0 leaves an earlier bit standing.
    if (flagA)
        c->statusBits |= STATUS_FLAG_A;
    if (flagB)
        c->statusBits |= STATUS_FLAG_B;
    storeIfFits(c->name, FIELD_NAME_SIZE, name);
    char sub[RECORD_TEXT_SIZE + 1];
    labelSubField(labelText, 1, sub);
    storeIfFits(c->title, FIELD_NAME_SIZE, sub);
    int kind = kindFlagsForType(type);
    // Both level bits are needed: 0x140 marks the object as still, 0x100 alone does not.
    if (kind == KIND_OBJECT && (level & 0x100) && (level & 0x40))
        kind |= KIND_OBJECT_STILL;
    c->kindFlags = kind;

    Action* a = c->action;
    if (a == nullptr)
        return;
    a->animId = graphic;
    a->level = level;
    a->flags |= kind;
    storeIfFits(actionLabel(a, 1), actionLabelSize(1), name);
    // Label 2 has to be stored now, as sub is overwritten with the next sub-fields below.
    storeIfFits(actionLabel(a, 2), actionLabelSize(2), sub);
    // Sub-fields and labels do not run in parallel: sub-field 2 goes to label 4, sub-field 3 to
    // label 5, and label 3 comes from extraText. Type 3 has only the name and label 2.
    if (type != 3) {
        labelSubField(labelText, 2, sub);
        storeIfFits(actionLabel(a, 4), actionLabelSize(4), sub);
        labelSubField(labelText, 3, sub);
        storeIfFits(actionLabel(a, 5), actionLabelSize(5), sub);
        storeIfFits(actionLabel(a, 3), actionLabelSize(3), extraText);
    }
    a->nameColour = secondValue;
}

// Makes a record without an Action, for restoreCharacterActions or restoreCharacterAction to
// complete later. Returns 1 when a record was added, and 0 when the id is already known or the
// table is full.
int addFieldCharacterRecord(int objectId, int graphic, int x, int y, int direction, const char* name,
                            const char* labelText, int level, int secondValue, int flagA, int flagB, int type)
{
    (void)secondValue;
    if (findFieldCharacter(objectId) >= 0)
        return 0;
    int slot = allocFieldCharacter();
    if (slot < 0)
        return 0;
    FieldCharacter* c = &FieldCharacters[slot];
    c->action = nullptr;
    // Marked at once, since no Action has to be made first and nothing after this can fail.
    c->inUse = FIELD_SLOT_IN_USE;
    c->classBits = (uint16_t)classForType(type);
    c->objectId = objectId;
    c->graphic = graphic;
    c->level = level;
    c->cellX = x;
    c->cellY = y;
    c->direction = direction;
    c->pendingDirection = -1;
    if (flagA)
        c->statusBits |= STATUS_FLAG_A;
    if (flagB)
        c->statusBits |= STATUS_FLAG_B;
    storeIfFits(c->name, FIELD_NAME_SIZE, name);
    char sub[RECORD_TEXT_SIZE + 1];
    getStringToken(labelText, '|', 1, RECORD_TEXT_SIZE, sub);
    storeIfFits(c->title, FIELD_NAME_SIZE, sub);
    c->kindFlags = kindFlagsForType(type);
    return 1;
}

// The common part of setFieldItem and setFieldGold; the record's slot or -1.
static int setGroundThing(int objectId, int graphic, int x, int y, int direction, const char* name, int classBits,
                          int kind, int nameLimit)
{
    int slot = findFieldCharacter(objectId);
    if (slot < 0) {
        slot = allocFieldCharacter();
        if (slot < 0)
            return -1;
        Action* a = createFieldCharacterAction(graphic, x, y, direction);
        if (a == nullptr) {
            releaseSlot(slot);
            return -1;
        }
        FieldCharacter* c = &FieldCharacters[slot];
        // Set only once the Action exists; until then the failure path above can return the slot.
        c->inUse = FIELD_SLOT_IN_USE;
        c->action = a;
        fieldWork(a)->tableIndex = slot;
        c->classBits = (uint16_t)classBits;
        c->objectId = objectId;
        c->pendingDirection = -1;
    }
    FieldCharacter* c = &FieldCharacters[slot];
    c->graphic = graphic;
    c->cellX = x;
    c->cellY = y;
    c->direction = direction;
    storeIfFits(c->itemName, FIELD_ITEM_NAME_SIZE, name);
    c->kindFlags = kind;
    if (Action* a = c->action) {
        a->animId = graphic;
        // A name over the limit is replaced as a whole. The 28 allowed for items is the most that
        // fits the 29 bytes of label 1 with its terminator; one byte more would run into label 2.
        if (strlen(name) > (size_t)nameLimit)
            strcpy(a->names, "???");
        else
            strcpy(a->names, name);
        a->flags |= kind;
    }
    return slot;
}

void setFieldItem(int objectId, int graphic, int x, int y, int direction, int itemValue, const char* name,
                  int itemExtra)
{
    int slot = setGroundThing(objectId, graphic, x, y, direction, name, CLASS_ITEM, KIND_ITEM, 28);
    if (slot < 0 || FieldCharacters[slot].action == nullptr)
        return;
    // Both values live with the Action, not in the record, so they can be stored only when there
    // is one. getFieldItemCount reads itemExtra back.
    Action* a = FieldCharacters[slot].action;
    a->nameColour = itemValue;
    fieldWork(a)->itemExtra = itemExtra;
}

void setFieldGold(int objectId, int graphic, int x, int y, int direction, int amount, const char* amountText)
{
    (void)amount;
    setGroundThing(objectId, graphic, x, y, direction, amountText, CLASS_GOLD, KIND_GOLD, 16);
}

// The graphic a rider returns to: the own graphic for the own character and
// its companion, else the record's.
int baseGraphicOf(const Action* act)
{
    // While riding, animId shows the rider's graphic, so the plain graphic has to come from the
    // record. An Action without a work area, or with an index outside the table, falls back to the
    // own graphic.
    FieldCharacterWork* w = fieldWork(act);
    if (act == ownCharacterAction || w == nullptr || w->tableIndex < 0 || w->tableIndex >= MAX_FIELD_CHARACTERS)
        return PlayerRecord.graphic;
    return FieldCharacters[w->tableIndex].graphic;
}

// A mount is a bare Action like an attached graphic.
Action* createMountAction(int graphic)
{
    return createAttachedAction(graphic);
}

static int inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Reads a mask and then only the groups whose bits are set, and returns the index of the next
// unread field. With firstField 5 and mask 5, the mask is field 5, the attached graphic field 6
// and the companion fields 7 to 11, so the result is 12. A cleared bit takes the matching extra
// away.
int parseCharacterExtras(Action* act, const char* recordText, int firstField)
{
    FieldCharacterWork* w = fieldWork(act);
    int i = firstField;
    if (w == nullptr || recordText == nullptr)
        return i;
    int mask = getIntegerToken(recordText, '|', i++);
    if (mask & 1) {
        int g = getIntegerToken(recordText, '|', i++);
        KillAction(w->attached);
        w->attached = createAttachedAction(g);
    } else if (w->attached != nullptr) {
        KillAction(w->attached);
        w->attached = nullptr;
    }
    if (mask & 2) {
        int g = getIntegerToken(recordText, '|', i++);
        // Worked out from the plain graphic, as the current animId may already be a riding one.
        int riding = getRidingGraphic(baseGraphicOf(act));
        // Already mounted: only the graphics change, and the motion under way goes on.
        if (w->mount != nullptr) {
            w->mount->animId = g;
            act->animId = riding;
        } else {
            w->mount = createMountAction(g);
            act->animId = riding;
            // Riding graphics in these ranges start in motion 11, all others in motion 0: 100500
            // gives 11, 107000 gives 0.
            if (inRange(riding, 100000, 100999) || inRange(riding, 105000, 106800) ||
                inRange(riding, 110350, 110373))
                act->act = 11;
            else
                act->act = 0;
        }
    } else if (w->mount != nullptr) {
        // The mount is not killed here. The character is switched to the dismounting motion, with
        // its counter back at 0, and still has its mount while that begins.
        setSpecialMode(act, SPECIAL_JUMP_OFF);
        w->motionCounter = 0;
    }
    if (mask & 4) {
        // The companion is placed relative to the cell its owner is on now.
        int cx = actCellX(act), cy = actCellY(act);
        int g = getIntegerToken(recordText, '|', i);
        int code = getIntegerToken(recordText, '|', i + 1);
        int value1 = getIntegerToken(recordText, '|', i + 2);
        int value2 = getIntegerToken(recordText, '|', i + 3);
        char name[RECORD_TEXT_SIZE + 1];
        getStringToken(recordText, '|', i + 4, RECORD_TEXT_SIZE, name);
        unescapeFieldText(name);
        i += 5;
        KillAction(w->companion);
        w->companion = nullptr;
        // Codes naming no direction face north; only last digits 1-8 name a step.
        int dir = code / 10 - 1;
        if (dir < 0 || dir > 7)
            dir = 0;
        // The digits before the last hold the direction plus one, the last digit the step plus
        // one: code 34 faces direction 2 and stands one step away in direction 3. Code 5 has no
        // direction and faces 0, and code 30 stands on the owner's own cell.
        int step = code % 10;
        if (step >= 1 && step <= 8) {
            cx += DirDeltaX[step - 1];
            cy += DirDeltaY[step - 1];
        }
        Action* c = createFieldCharacterAction(g, cx, cy, dir);
        if (c != nullptr) {
            // Sharing the owner's index lets the overlay find the owner's marker bits. For the own
            // character -1 points it to PlayerRecord instead.
            fieldWork(c)->tableIndex = act == ownCharacterAction ? -1 : w->tableIndex;
            c->flags |= KIND_COMPANION;
            // A name longer than the field is cut on a character boundary.
            copyTextField(c->names, LABEL_NAME_SIZE, name, RECORD_TEXT_SIZE + 1);
            c->level = value1;
            c->nameColour = value2;
            w->companion = c;
        }
    } else if (w->companion != nullptr) {
        KillAction(w->companion);
        w->companion = nullptr;
    }
    return i;
}

// The own character has no slot in the table, so its id is sent to its own removal first. For the
// others the order matters: held Actions, then the Action holding them, then the slot.
void removeFieldCharacter(int objectId)
{
    if (objectId == PlayerRecord.objectId) {
        removeOwnCharacter();
        return;
    }
    int slot = findFieldCharacter(objectId);
    if (slot < 0)
        return;
    FieldCharacter* c = &FieldCharacters[slot];
    if (c->action != nullptr) {
        killWorkAreaActions(c->action);
        KillAction(c->action);
        c->action = nullptr;
    }
    releaseSlot(slot);
}

void markPartyLeader(Action* act)
{
    if (FieldCharacter* c = fieldCharacterOf(act))
        c->statusBits |= STATUS_PARTY_LEADER;
}

void markPartyMember(Action* act)
{
    if (FieldCharacter* c = fieldCharacterOf(act))
        c->statusBits |= STATUS_PARTY_MEMBER;
}

void unmarkPartyMember(Action* act)
{
    // During a flight scene the member bit is kept, so the life bars that depend on it stay.
    if (isInFlightScene())
        return;
    if (FieldCharacter* c = fieldCharacterOf(act))
        c->statusBits &= (uint16_t)~STATUS_PARTY_MEMBER;
}

// Turns only plain characters, and only on maps of mode 1 while the own character has an Action.
void faceCharacterToPlayer(Action* act)
{
    FieldCharacter* c = fieldCharacterOf(act);
    if (c == nullptr || CurrentMap.mode != 1 || ownCharacterAction == nullptr || c->classBits != CLASS_CHARACTER)
        return;
    // Only the signs of the differences count, not the angle: a player 1 unit to the right and 640
    // down gives direction 3, not 4. On exactly the same spot the direction stays as it was.
    int dx = (int)WalkState.worldX - (int)act->movePos[0];
    int dy = (int)WalkState.worldY - (int)act->movePos[1];
    if (dx < 0)
        act->dir = dy < 0 ? 7 : dy == 0 ? 6 : 5;
    else if (dx == 0 && dy != 0)
        act->dir = dy < 0 ? 0 : 4;
    else if (dx > 0)
        act->dir = dy < 0 ? 1 : dy == 0 ? 2 : 3;
}

// ------------------------------------------------------------ table-wide

void clearFieldCharacters(void)
{
    // The Action pointers are dropped without killing anything, so this is for a table whose
    // Actions are already gone. removeAllFieldCharacters is the one that kills them.
    for (FieldCharacter& c : FieldCharacters) {
        c.inUse = 0;
        c.action = nullptr;
        c.statusBits = 0;
        c.markerBits = 0;
        c.objectId = 0;
        c.pendingDirection = -1;
        c.name[0] = '\0';
    }
    FieldCharacterTableState* t = &FieldCharacterTable;
    t->usedCount = t->highWater = t->freeHint = t->findCache = 0;
}

// Kills what each work area holds before the Action itself, then leaves the table as empty as
// clearFieldCharacters does.
void removeAllFieldCharacters(void)
{
    for (FieldCharacter& c : FieldCharacters) {
        if (c.action != nullptr) {
            killWorkAreaActions(c.action);
            KillAction(c.action);
        }
        c.action = nullptr;
        c.inUse = 0;
        c.statusBits = 0;
        c.markerBits = 0;
        c.pendingDirection = -1;
        c.objectId = 0;
    }
    FieldCharacterTableState* t = &FieldCharacterTable;
    t->usedCount = t->highWater = t->freeHint = t->findCache = 0;
}

// Forgets the Actions without killing them and keeps the records, so that restoreCharacterActions
// can show the same characters again. A direction still pending is dropped with them.
void detachCharacterActions(void)
{
    for (FieldCharacter& c : FieldCharacters) {
        if (!c.inUse)
            continue;
        c.action = nullptr;
        c.pendingDirection = -1;
    }
}

// A new Action for an in-use slot without one; null when it cannot be made.
static Action* rebuildAction(int slot)
{
    // Takes only graphic, cell and direction from the record; level, labels and flags are left to
    // the caller.
    FieldCharacter* c = &FieldCharacters[slot];
    Action* a = createFieldCharacterAction(c->graphic, c->cellX, c->cellY, c->direction);
    if (a == nullptr)
        return nullptr;
    c->action = a;
    c->inUse = FIELD_SLOT_IN_USE;
    fieldWork(a)->tableIndex = slot;
    return a;
}

void restoreCharacterActions(void)
{
    for (int s = 0; s < MAX_FIELD_CHARACTERS; ++s) {
        FieldCharacter* c = &FieldCharacters[s];
        // Slots that still have an Action are passed over, so a repeated call makes no duplicates,
        // and a slot whose Action could not be made is tried again next time.
        if (!c->inUse || c->action != nullptr)
            continue;
        Action* a = rebuildAction(s);
        if (a == nullptr)
            continue;
        switch (c->classBits) {
        case CLASS_CHARACTER:
        case CLASS_PLAYER:
            a->level = c->level;
            storeIfFits(a->names, LABEL_NAME_SIZE, c->name);
            break;
        case CLASS_ITEM:
        case CLASS_GOLD: {
            // The same limits that setFieldItem and setFieldGold pass on, so a rebuilt name reads
            // as it did at first.
            size_t limit = c->classBits == CLASS_ITEM ? 28 : 16;
            strcpy(a->names, strlen(c->itemName) > limit ? "???" : c->itemName);
            break;
        }
        default:
            continue;
        }
        a->flags |= c->kindFlags;
    }
}

// The single-object form, which also restores the title as label 2. Does nothing for a negative or
// unknown id, or when the Action is still there.
void restoreCharacterAction(int objectId)
{
    if (objectId < 0)
        return;
    int slot = findFieldCharacter(objectId);
    if (slot < 0 || FieldCharacters[slot].action != nullptr)
        return;
    Action* a = rebuildAction(slot);
    if (a == nullptr)
        return;
    FieldCharacter* c = &FieldCharacters[slot];
    a->level = c->level;
    storeIfFits(a->names, LABEL_NAME_SIZE, c->name);
    storeIfFits(actionLabel(a, 2), actionLabelSize(2), c->title);
    a->flags |= c->kindFlags;
}

// ------------------------------------------------------------ items, bars

void resetItemStackCheck(void)
{
    // Has to run before each new round of checks, or the entries of the previous round would make
    // every thing count as stacked.
    FieldCharacterTable.stackCount = 0;
}

// Asks and remembers in one call: of three equal graphics on one cell the first gets 0 and the
// other two get 1.
int isItemStackedAt(int graphicIndex, int x, int y)
{
    FieldCharacterTableState* t = &FieldCharacterTable;
    for (int k = 0; k < t->stackCount; ++k)
        if (t->stacks[k].graphicIndex == graphicIndex && t->stacks[k].x == x && t->stacks[k].y == y)
            return 1;
    // Once the list is full, new combinations are no longer remembered and get 0 each time.
    if (t->stackCount < MAX_ITEM_STACKS)
        t->stacks[t->stackCount++] = {graphicIndex, x, y};
    return 0;
}

// A full bar is 32 wide: 50 of 200 gives 8, and 1 of 100 rounds down to 0. Values below 0 or above
// the maximum are held to the ends.
int lifeBarWidth(int value, int maximum)
{
    if (maximum <= 0)
        return 0;
    // In 64 bits: the server's values may be anything an int holds.
    int64_t width = (int64_t)value * 32 / maximum;
    return width < 0 ? 0 : width > 32 ? 32 : (int)width;
}

void drawLifeBars(Action* act, int dx, int dy, int colour)
{
    if (act == nullptr)
        return;
    int x = act->x + dx, y = act->y + dy;
    // One parameter block serves all three sprites. Only the width of the source rectangle changes
    // between the two bars, which cuts each bar image to its length.
    DrawParams p = {};
    p.srcX = -16;
    p.srcY = -1;
    p.srcHeight = 2;
    p.colour = colour;
    p.useSrcRect = 1;
    p.flags = DRAW_NO_FADE;
    // A maximum of 0 or less shows no bar (a negative one would draw a bar
    // of nonsense, or divide INT_MIN by -1).
    if (act->maxLp > 0) {
        p.srcWidth = (int16_t)lifeBarWidth(act->lp, act->maxLp);
        putSpriteAt(x - 12, y - 2, LIFE_BAR_LAYER, LIFE_BAR_LP, 0, 1, &p);
    }
    if (act->maxFp > 0) {
        p.srcWidth = (int16_t)lifeBarWidth(act->fp, act->maxFp);
        putSpriteAt(x - 12, y + 1, LIFE_BAR_LAYER, LIFE_BAR_FP, 0, 1, &p);
    }
    // The frame is drawn whole, so the source rectangle is switched off first. It is put even when
    // neither bar has a usable maximum.
    p.useSrcRect = 0;
    putSprite(x, y, LIFE_BAR_LAYER, LIFE_BAR_FRAME, 0, &p);
}

int getFieldItemCount(const Action* act)
{
    FieldCharacterWork* w = fieldWork(act);
    // The flag is tested because itemExtra is filled in for items only; anything else counts as 0.
    if (w == nullptr || !(act->flags & KIND_ITEM))
        return 0;
    return w->itemExtra;
}
