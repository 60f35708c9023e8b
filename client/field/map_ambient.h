// Map ambient effects.
#pragma once

// Once per frame while the window is active.
void updateMapAmbient(void);
// 1 for the maps with drifting particles and the wave distortion.
int isAmbientParticleMap(int mapNo);
// A scripted map sequence command of the server (SH).
void handleMapScriptCommand(int a, int b, int c, int d, int e);
