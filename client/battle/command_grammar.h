// The field grammar of the movie text's commands: for each tag (and for SKL
// by technique class) the fields in their order, which of them are
// positions and which positions a command involves. The sequencer's
// look-ahead, the battle-end flush and the chaining of merged tags all pass
// over a command by this one table, so a capital run inside a name or a
// number is never taken for a tag.
#pragma once

#include <cstdint>

enum {
    BATTLE_TAG_COUNT = 24,
    BATTLE_TAG_SKL = 0,
    BATTLE_TAG_ESC = 1,
    BATTLE_TAG_CLR = 2,
    BATTLE_TAG_SUP = 3,
    BATTLE_TAG_POS = 4,
    BATTLE_TAG_MON = 5,
    BATTLE_TAG_EQU = 6,
    BATTLE_TAG_ITM = 7,
    BATTLE_TAG_CMB = 8,
    BATTLE_TAG_PSN = 9,
    BATTLE_TAG_ANR = 10,
    BATTLE_TAG_PUE = 11,
    BATTLE_TAG_ACT = 12,
    BATTLE_TAG_CFP = 13,
    BATTLE_TAG_CHT = 14,
    BATTLE_TAG_PNO = 15,
    BATTLE_TAG_PLV = 16,
    BATTLE_TAG_CBC = 17,
    BATTLE_TAG_PDN = 18,
    BATTLE_TAG_REB = 19,
    BATTLE_TAG_BST = 20,
    BATTLE_TAG_GMN = 21,
    BATTLE_TAG_RID = 22,
    // BATTLE_TAG_END (23) is declared with the settle test (battle_units.h).
    COMMAND_MAIN_NONE = -1,
    COMMAND_MAIN_LIST = 255,        // CLR, SUP and CMB: a list, no single actor
    BATTLE_GRAMMAR_POSITIONS = 22,
};

// The 24 tags by index.
extern const char BattleTagNames[BATTLE_TAG_COUNT][4];
// The index of a three-letter run, -1 when it spells no tag.
int findBattleTag(const char* tag);

// What walking one command's fields found.
struct CommandFields {
    uint8_t counts[BATTLE_GRAMMAR_POSITIONS]; // mentions of each position 0-21
    int mainPosition;   // the command's main position, -1 none, 255 a list
    int stagger;        // 1: the commands after it start later
    int endCursor;      // behind its fields and the rides taken with it
    int ownFieldsEnd;   // behind its own fields (the rides not counted)
    int known;          // 0: the layout is not known past endCursor (an SKL
                        // class or kind the grammar has no fields for)
    int textEnded;      // the text ended inside the command
};

// Walks the fields of a command of tag index tag whose first field is at
// cursor in text (size bytes at most). Pure: reads nothing but the text.
void collectCommandPositions(const char* text, int size, int tag, int cursor, CommandFields* out);
// The attack records of an SKL of technique class techniqueClass at
// *cursor, each position counted in counts; the cursor moves behind the
// list. Returns the first attacker's position (mapped), -1 when the list is
// empty or the text ended before it.
int collectAttackPositions(const char* text, int size, int techniqueClass, int* cursor,
                           uint8_t counts[BATTLE_GRAMMAR_POSITIONS]);
// The rides that follow a command (RID of kind 0 with a rider down): each
// one's two positions counted, the cursor moved behind it.
void collectFollowingRides(const char* text, int size, int* cursor, uint8_t counts[BATTLE_GRAMMAR_POSITIONS]);
