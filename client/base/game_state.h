// The game state: the running screen (GameMode) and its step (ScreenStep),
// and the three ways to change them. Every floor reads it; the dispatcher
// that runs the state each frame is the core's (core/game_mode.h).
#pragma once

enum {
    GAME_MODE_LOGIN = 1,
    GAME_MODE_SERVER_SELECT = 2,
    GAME_MODE_CHARACTER_SELECT = 3,
    GAME_MODE_CHARACTER_CREATE = 4,
    GAME_MODE_ENTER_GAME = 5,
    GAME_MODE_LOAD_CHARACTER = 6,
    GAME_MODE_LOGOUT = 7,
    GAME_MODE_FIELD = 9,
    GAME_MODE_BATTLE = 10,
    GAME_MODE_CONNECTION_LOST = 11,
};

extern int GameMode;
extern int ScreenStep;
// A change asked for with requestGameMode, applied at the start of the next
// runGameMode; -1 none.
extern int PendingGameMode;
extern int PendingScreenStep;

// Change at once (the rest of the frame runs in the new state's variables).
void setGameMode(int mode);
void setGameModeStep(int mode, int step);
// Change at the start of the next frame, at step 0; the last request wins.
void requestGameMode(int mode);
