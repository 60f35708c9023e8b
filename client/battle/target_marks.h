// Target marks of the battlefield during command input: which units a
// command may aim at (the target mark), the unit picked with the mouse and
// the boxes around the units a cross, side or all pick takes in, and the
// commanded mark of the units that have entered their command this turn.
#pragma once

// Target flags of a technique, an item or the attack.
enum {
    TARGET_NEEDED = 0x001,
    TARGET_DOWN_TOO = 0x002,        // units with LP 0 or less count too
    TARGET_PARTNER = 0x004,
    TARGET_SELF = 0x008,
    TARGET_OWN_SIDE = 0x010,        // the acting side without actor and partner
    TARGET_OTHER_SIDE = 0x020,
    TARGET_PICK_SINGLE = 0x040,
    TARGET_PICK_CROSS = 0x080,
    TARGET_PICK_SIDE = 0x100,
    TARGET_PICK_ALL = 0x200,
    TARGET_REACH_RULE = 0x400,
    TARGET_FLAGS_ATTACK = 0x475,
};

// Target codes sent with a command.
enum {
    TARGET_CODE_CROSS = 20,         // 20 + the centre position
    TARGET_CODE_SIDE_LOW = 40,      // positions 0-9
    TARGET_CODE_SIDE_HIGH = 41,     // positions 10-19
    TARGET_CODE_ALL = 42,
    TARGET_BOX_LAYER = 206,
    TURN_OWN_REACH_RULE = 0x80,     // the reach rule holds for the own unit too
};

// The flags of the last setTargetMarks call: its pick mode.
extern int targetKindFlags;

// Marks the units the acting position may aim at with these flags; 1 when
// the flags need a target, 0 (and nothing marked) otherwise.
int setTargetMarks(int actor, int flags);
// The target code of the marked unit under the mouse, or -1; queues the
// boxes of the other units a cross, side or all pick takes in.
int findTargetUnderCursor(void);
// The position of the marked unit under the mouse, or -1 (no boxes).
int markedUnitUnderCursor(void);
// 1 when a unit 0-19 carries the target mark.
int anyTargetMarked(void);
// Every unit 0-19 loses its target mark and keeps its hit test.
void clearTargetMarks(void);
// The outline box around a marked unit's picture.
void drawTargetBox(int position);
// Clears the commanded mark of units 0-19.
void clearCommandedMarks(void);
// markCommandedUnits is declared with the texts that call it (battle_texts.h).

// Rows and columns of the battlefield (row 0 the far back row).
int battleRowOf(int position);
int battleColumnOf(int position);
int battlePositionAt(int row, int column);
