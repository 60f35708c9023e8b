#include "battle/battle_texts.h"

#include "base/stand_in_calls.h"

char BattleStatusText[BATTLE_TEXT_SLOTS][BATTLE_TEXT_SIZE];
int BattleStatusWritePos;
char BattleMovieText[BATTLE_TEXT_SLOTS][BATTLE_TEXT_SIZE];
int BattleMovieWritePos;
int BattleStateValues[BATTLE_STATE_VALUES];
int BattleCommandedMask;
int BattleCommandTurn;
int BattleCurrentTurn;
int BattleFirstTurn;
int BattleWatchEnd;

// Stand-in until the battle units are built: there is no unit to mark.
void markCommandedUnits(void)
{
    noteStandInCall("markCommandedUnits");
}
