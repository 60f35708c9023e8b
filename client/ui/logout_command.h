// The in-game logout command: the character leaves the game at the start
// of the next frame (game state 7). The windows' logout entry calls it;
// until the window system exists, tests start a logout through it.
#pragma once

void startLogoutCommand(void);
