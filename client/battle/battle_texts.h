// What the server's battle texts ("B") leave for the battle screen: the
// status and movie text rings, the battle state values, the commanded units
// of the turn and the end of a watched battle.
#pragma once

enum {
    BATTLE_TEXT_SLOTS = 4,
    BATTLE_TEXT_SIZE = 4096,       // 4095 bytes and the terminator
    BATTLE_STATE_VALUES = 6,
};

// One ring of texts waiting for the battle screen. The receive handler
// pushes, the battle screen pops, the battle start clears. The ring counts
// its unread slots, so four unread texts read as four; a push onto a full
// ring overwrites the oldest unread text and moves the read index on.
struct BattleTextRing {
    char slots[BATTLE_TEXT_SLOTS][BATTLE_TEXT_SIZE];
    int writeIndex;   // the slot the next push fills, 0..3
    int readIndex;    // the slot the next pop takes, 0..3
    int unread;       // texts pushed and not yet popped, 0..4
};

// Stores the text into the slot at the write index, cut to 4095 bytes on a
// character boundary.
void pushBattleText(BattleTextRing* ring, const char* text);
// Copies the oldest unread text (up to its terminator) into out, which holds
// BATTLE_TEXT_SIZE bytes; 1 when a text was taken, 0 when none waits.
int popBattleText(BattleTextRing* ring, char* out);
// Empties the ring: indexes and count 0, every slot's first byte 0.
void clearBattleText(BattleTextRing* ring);

// Status texts (first letter 'C') and movie texts ('M'), each as sent.
extern BattleTextRing BattleStatusRing;
extern BattleTextRing BattleMovieRing;

// The values of the last 'P' text, by these indexes.
enum {
    BATTLE_PENDING_OWN_POSITION = 0,
    BATTLE_TURN_FLAGS = 1,
    BATTLE_USABLE_SKILLS = 2,
    BATTLE_USABLE_PET_TECHNIQUES = 3,
    BATTLE_FIFTH_VALUE = 4,          // stored, read by nothing
    BATTLE_CONTROLLED_PET = 5,
};
extern int BattleStateValues[BATTLE_STATE_VALUES];
extern int BattleCommandedMask;
extern int BattleCommandTurn;
extern int BattleCurrentTurn;     // the turn counter
extern int BattleFirstTurn;       // 1 until the first 'A' text after EN
extern int BattleWatchEnd;        // a text with second letter 'U' ends the battle

// Marks the battle units that have entered their command this turn.
void markCommandedUnits(void);
