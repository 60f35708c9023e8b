// Start-up behind the opening logos and the loading screen, and shutdown.
#pragma once

// Brings up every service in order; 1 when everything is up, 0 when the
// client must end (after its box; nothing is released then).
int initGame(void);
// Releases everything, in order.
void shutdownGame(void);
