/*
 * Holds the running screen and step; two setters overwrite them at once, while requestGameMode
 * fills only the pending pair.
 */
#include "base/game_state.h"

int GameMode = GAME_MODE_LOGIN;
int ScreenStep;
int PendingGameMode = -1;
int PendingScreenStep;

void setGameMode(int mode)
{
    GameMode = mode;
    ScreenStep = 0;
}

void setGameModeStep(int mode, int step)
{
    GameMode = mode;
    ScreenStep = step;
}

void requestGameMode(int mode)
{
    PendingGameMode = mode;
    PendingScreenStep = 0;
}
