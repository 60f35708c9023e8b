// The game state: the running screen (GameMode) and its step (ScreenStep),
// the three ways to change them, and the per-frame dispatcher.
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

// Once per main-loop pass: applies a pending change and runs the state.
void runGameMode(void);
// Change at once (the rest of the frame runs in the new state's variables).
void setGameMode(int mode);
void setGameModeStep(int mode, int step);
// Change at the start of the next frame, at step 0; the last request wins.
void requestGameMode(int mode);
// The back buffer copied into the battle surface, the picture the screen
// transitions start from.
void snapshotScreen(void);

// State 5: everything of the previous game is reset; then state 6.
void runEnterGameReset(void);
// State 11: the connection is gone; the notice and back to server select.
void runConnectionLost(void);
