// Map ambient effects.
#pragma once

// Once per frame while the window is active.
void updateMapAmbient(void);
// 1 for the maps with drifting particles and the wave distortion.
int isAmbientParticleMap(int mapNo);
