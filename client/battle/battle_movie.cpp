#include "battle/battle_movie.h"

#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"

int sequencerBusy;
int movieEnded;
int mainCursor;
int scanCursor;

// Stand-in until the movie controller is built: there is no task; the
// battle's frames play each movie through runBattleMovie.
Action* createBattleMovieController(void)
{
    noteStandInCall("createBattleMovieController");
    return nullptr;
}

void stopBattleMovie(void)
{
    noteStandInCall("stopBattleMovie");
}

// Stand-in: the movie is dropped and the turn ends at once.
void runBattleMovie(void)
{
    noteStandInCall("runBattleMovie");
    movieEnded = 0;
    sequencerBusy = 0;
    BattleCurrentTurn++;
    ScreenStep = BATTLE_STEP_WAIT_STATUS;
}

// Stand-in: no command of the movie was started, none is flushed.
void flushBattleEnd(void)
{
    noteStandInCall("flushBattleEnd");
}
