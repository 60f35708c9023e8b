#include "net/game_model.h"

#include "core/stand_in_calls.h"

int receiveSuspended;
int watchingBattle;
PlayerRecordData PlayerRecord;

// Stand-in until the game model is built.
void resetGameModel(void)
{
    noteStandInCall("resetGameModel");
}
