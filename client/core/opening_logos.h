// The opening logos and the loading screen, each with a loop of its own.
// Each returns 1, or 0 when the client must end (0 after the quit message
// has already run shutdownGame).
#pragma once

int playOpeningLogos(void);
int fadeInNowLoading(void);
int fadeOutNowLoading(void);

// The logo sequence's state (0 at the start, 15 the last pass).
extern int LogoState;
