// What the server's battle texts ("B") leave for the battle screen: the
// status and movie text rings, the battle state values, the commanded units
// of the turn and the end of a watched battle.
#pragma once

enum {
    BATTLE_TEXT_SLOTS = 4,
    BATTLE_TEXT_SIZE = 4096,       // 4095 bytes and the terminator
    BATTLE_STATE_VALUES = 6,
};

extern char BattleStatusText[BATTLE_TEXT_SLOTS][BATTLE_TEXT_SIZE];
extern int BattleStatusWritePos;
extern char BattleMovieText[BATTLE_TEXT_SLOTS][BATTLE_TEXT_SIZE];
extern int BattleMovieWritePos;
extern int BattleStateValues[BATTLE_STATE_VALUES];
extern int BattleCommandedMask;
extern int BattleCommandTurn;
extern int BattleCurrentTurn;
extern int BattleFirstTurn;
extern int BattleWatchEnd;

// Marks the battle units that have entered their command this turn.
void markCommandedUnits(void);
