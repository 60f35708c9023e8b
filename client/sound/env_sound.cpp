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
