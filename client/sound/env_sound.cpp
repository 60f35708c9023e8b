#include "sound/env_sound.h"

#include "base/stand_in_calls.h"

// Stand-in until the field's ambient sounds are built: no emitters.
void clearEnvEmitters(void)
{
    noteStandInCall("clearEnvEmitters");
}

// Stand-in: no ambient sound plays yet.
void updateEnvSounds(void)
{
    noteStandInCall("updateEnvSounds");
}

// Stand-in: the source is recorded, nothing plays yet.
int addEnvSound(int number, int x, int y)
{
    noteStandInCall("addEnvSound");
    (void)number;
    (void)x;
    (void)y;
    return 0;
}

// Stand-in: no emitters are kept yet.
void feedEnvEmitters(void)
{
    noteStandInCall("feedEnvEmitters");
}
