// The field character table: every other character, item and money drop the
// server shows on the map is one record of a fixed table of 1000, bound to an
// Action that moves and draws it.
#pragma once

#include <cstdint>

struct Action;

enum {
    MAX_FIELD_CHARACTERS = 1000,
    FIELD_NAME_SIZE = 17,
    FIELD_ITEM_NAME_SIZE = 61,
    MAX_ITEM_STACKS = 100,

    FIELD_SLOT_IN_USE = 2,

    CLASS_CHARACTER = 0x01,
    CLASS_ITEM = 0x02,
    CLASS_GOLD = 0x04,
    CLASS_PLAYER = 0x08,

    KIND_CHARACTER = 0x100,
    KIND_TITLED = 0x200,
    KIND_ITEM = 0x400,
    KIND_GOLD = 0x800,
    KIND_OBJECT = 0x1000,
    KIND_OBJECT_STILL = 0x400000,
    KIND_COMPANION = 0x80100,

    STATUS_FLAG_A = 0x40,
    STATUS_FLAG_B = 0x80,
    STATUS_PARTY_LEADER = 0x100,
    STATUS_PARTY_MEMBER = 0x200,
    STATUS_MARK_A = 0x400,
    STATUS_BALLOON = 0x2000,
    STATUS_MARK_B = 0x4000,
    STATUS_MARK_C = 0x8000,

    MARKER_FLAG = 0x01,
    MARKER_STATUS_ICON = 0x02,
    MARKER_TIMED = 0x24,
    MARKER_COMPANION_FLAG = 0x08,
    MARKER_COMPANION_TIMED = 0x50,
    MARKER_HIDDEN = 0x80,

    // The Action's flag word of a field character.
    FIELD_ACTION_FLAGS = 0x34,
    FIELD_ACTION_OWN = 0x80,
    FIELD_ACTION_NO_COMPANION_FOLLOW = 0x200000,
};

struct FieldCharacter {
    int16_t inUse;
    uint16_t classBits;
    int32_t objectId;
    int32_t graphic;
    int32_t cellX, cellY;
    int32_t level;
    int32_t direction;
    int32_t pendingDirection;
    int32_t pendingX, pendingY;
    uint16_t statusBits;
    char name[FIELD_NAME_SIZE];
    char title[FIELD_NAME_SIZE];
    char itemName[FIELD_ITEM_NAME_SIZE];
    int32_t kindFlags;
    Action* action;
    uint16_t markerBits;
    int32_t markerValue;
};

struct ItemStackEntry {
    int graphicIndex, x, y;
};

struct FieldCharacterTableState {
    int usedCount;
    int highWater;
    int findCache;
    int freeHint;       // -1: no free slot is known (the table was full)
    ItemStackEntry stacks[MAX_ITEM_STACKS];
    int stackCount;
};

extern FieldCharacter FieldCharacters[MAX_FIELD_CHARACTERS];
extern FieldCharacterTableState FieldCharacterTable;
// 1: the life bars of party members and the own character are drawn.
extern int LifeBarSwitch;

// Table and lookups.
int allocFieldCharacter(void);
int findFieldCharacter(int objectId);
Action* getCharacterAction(int objectId);
int hasCharacterAt(int x, int y, int classMask);
int findCharacterIdAt(int x, int y, int classMask);
int findCharacterAtWithFlags(int x, int y, int classMask, int statusMask, int markerMask, int* slot);
int hasCharacterAtWithoutFlags(int x, int y, int classMask, int statusMask, int markerMask);
// The record of a field character's Action (its companion shares the
// owner's), null for the own character and Actions without a record.
FieldCharacter* fieldCharacterOf(const Action* act);

// Updates from the server.
void setFieldCharacter(int objectId, int graphic, int x, int y, int direction, const char* name,
                       const char* labelText, const char* extraText, int level, int secondValue, int flagA,
                       int flagB, int type);
int addFieldCharacterRecord(int objectId, int graphic, int x, int y, int direction, const char* name,
                            const char* labelText, int level, int secondValue, int flagA, int flagB, int type);
void setFieldItem(int objectId, int graphic, int x, int y, int direction, int itemValue, const char* name,
                  int itemExtra);
void setFieldGold(int objectId, int graphic, int x, int y, int direction, int amount, const char* amountText);
int parseCharacterExtras(Action* act, const char* recordText, int firstField);
void removeFieldCharacter(int objectId);
void markPartyLeader(Action* act);
void markPartyMember(Action* act);
void unmarkPartyMember(Action* act);
void faceCharacterToPlayer(Action* act);

// Table-wide operations.
void clearFieldCharacters(void);
void removeAllFieldCharacters(void);
void detachCharacterActions(void);
void restoreCharacterActions(void);
void restoreCharacterAction(int objectId);

// Supporting operations.
Action* createFieldCharacterAction(int graphic, int x, int y, int direction);
Action* createAttachedAction(int graphic);
int classForType(int type);
int kindFlagsForType(int type);
void resetItemStackCheck(void);
int isItemStackedAt(int graphicIndex, int x, int y);
// Kills every Action a field character's work area holds (overlays,
// companion, attached graphic, mount, status icon) and empties the slots.
void killWorkAreaActions(Action* act);

// The count an item on the ground carries in its Action's work area (shown
// in its hover hint), 0 for anything else.
int getFieldItemCount(const Action* act);

// The LP and FP bars under a character, on layer 207.
// The width of one bar: value x 32 / maximum in 64 bits, clamped to 0..32;
// 0 for a maximum of 0 or less (no bar is queued then).
int lifeBarWidth(int value, int maximum);
void drawLifeBars(Action* act, int dx, int dy, int colour);
// The graphic a rider returns to: the own graphic for the own character and
// its companion, else the record's.
int baseGraphicOf(const Action* act);
// A bare mount Action showing graphic.
Action* createMountAction(int graphic);
