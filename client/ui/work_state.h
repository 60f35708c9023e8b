// What the work windows (skills, production, gathering) keep between frames
// that the window manager also reads.
#pragma once

// A spirit transformation is running; it ends when the player's time limit
// has run out, and closing all windows ends it too.
extern int spiritTransformed;

// The production window asks the server for its recipes again.
void refreshCraftRecipes(void);
