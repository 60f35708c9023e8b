#include "battle/battle_movie.h"

#include "base/stand_in_calls.h"

int sequencerBusy;
int movieEnded;
int mainCursor;
int scanCursor;

// Stand-in until the movie controller is built.
void createBattleMovieController(void)
{
    noteStandInCall("createBattleMovieController");
}

void stopBattleMovie(void)
{
    noteStandInCall("stopBattleMovie");
}
