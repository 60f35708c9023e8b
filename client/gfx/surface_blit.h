// Fills and blits of the back buffer and the work surfaces.
#pragma once

// Fills the whole back buffer with the clear colour.
void clearBackBuffer(void);
// The whole back buffer into the battle surface, with a waiting fast copy.
void copyBackBufferToBattleSurface(void);
