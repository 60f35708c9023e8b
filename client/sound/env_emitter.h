// Ambient sound sources placed by the server (ES): one row per emitter id,
// each fed to the ambient sounds every frame until the next map set-up.
#pragma once

enum { ENV_EMITTERS = 50 };

struct EnvEmitter {
    int fed = 1;         // 1: consumed by a feed (or empty), 0: freshly set
    int id = -1;         // the row's own number while set, -1 none
    int x = 0, y = 0;    // screen position when it was set
    int distance = 0;    // pixels from the screen centre when it was set
};
extern EnvEmitter EnvEmitters[ENV_EMITTERS];

// A map position in world units (64 per cell) on the screen. The field sets
// it at start (installClientHooks); without it emitters are not placed.
extern void (*EnvWorldToScreenHook)(float wx, float wy, float* sx, float* sy);

// Registers emitter id (0..49; others are ignored) at map cell (x, y),
// unless the row holds a fresh emitter nearer to the screen centre.
void setEnvEmitter(int id, int x, int y);
