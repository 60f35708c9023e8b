#include "net/game_model.h"

#include "core/stand_in_calls.h"

int receiveSuspended;
int watchingBattle;
int16_t fieldSuspended;
PlayerRecordData PlayerRecord;

// Stand-in until the game model is built.
void resetGameModel(void)
{
    noteStandInCall("resetGameModel");
}
