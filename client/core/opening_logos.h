// The opening logos and the loading screen, each with a loop of its own.
// Each returns 1, or 0 when the client must end (0 after the quit message
// has already run shutdownGame).
#pragma once

#include "base/draw_params.h"

#include <cstdint>

int playOpeningLogos(void);
int fadeInNowLoading(void);
int fadeOutNowLoading(void);

// The logo sequence's state (0 at the start, 15 the last pass).
extern int LogoState;
// The logo shown (a graphic, 0 none), the state's own tick mark, and the
// fading logo's colour (its three components, 0..255) with its draw
// parameters on the 3D path.
extern int LogoGraphic;
extern uint32_t LogoTick;
extern int LogoColour;
extern DrawParams LogoDrawParams;
// The loading screen's graphic, chosen by the data edition.
extern int LoadingGraphic;
