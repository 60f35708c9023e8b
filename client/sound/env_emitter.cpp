#include "sound/env_emitter.h"

#include "sound/env_sound.h"

EnvEmitter EnvEmitters[ENV_EMITTERS];
void (*EnvWorldToScreenHook)(float wx, float wy, float* sx, float* sy);

namespace {

// Screen coordinates far outside the view all sound alike (not at all); kept
// within this bound they stay exact integers and their squares fit 64 bits.
const double SCREEN_BOUND = 100000.0;

int boundedScreenCoordinate(double v)
{
    if (!(v > -SCREEN_BOUND))   // also a NaN
        return (int)-SCREEN_BOUND;
    if (v > SCREEN_BOUND)
        return (int)SCREEN_BOUND;
    return (int)v;
}

} // namespace

void clearEnvEmitters(void)
{
    for (EnvEmitter& e : EnvEmitters) {
        e.fed = 1;
        e.id = -1;
    }
}

void setEnvEmitter(int id, int x, int y)
{
    if (id < 0 || id >= ENV_EMITTERS || EnvWorldToScreenHook == nullptr)
        return;
    // Server cells scale by 64 in double: a cell of 2,000,000 does not
    // overflow, it only lies far away.
    float sx, sy;
    EnvWorldToScreenHook((float)((double)x * 64.0), (float)((double)y * 64.0), &sx, &sy);
    int screenX = boundedScreenCoordinate(sx);
    int screenY = boundedScreenCoordinate(sy);
    int d = envDistance(screenX, screenY);
    EnvEmitter& e = EnvEmitters[id];
    if (e.fed == 0 && e.id != -1 && e.distance <= d)
        return;
    e.id = id;
    e.x = screenX;
    e.y = screenY;
    e.distance = d;
    e.fed = 0;
}

void feedEnvEmitters(void)
{
    for (EnvEmitter& e : EnvEmitters) {
        if (e.id == -1 || envDistanceLevel(envDistance(e.x, e.y)) >= ENV_LEVEL_LIMIT)
            continue;
        addEnvSound(e.id + ENV_SOUND_EFFECT_BASE, e.x, e.y);
        e.fed = 1;
    }
}
