// The per-frame dispatcher of the game state (base/game_state.h) and the
// states that only the core runs.
#pragma once

#include "base/game_state.h"

// Once per main-loop pass: applies a pending change and runs the state.
void runGameMode(void);
// The back buffer copied into the battle surface, the picture the screen
// transitions start from.
void snapshotScreen(void);

// State 5: everything of the previous game is reset; then state 6.
void runEnterGameReset(void);
// State 11: the connection is gone; the notice and back to server select.
void runConnectionLost(void);
