// Ambient sounds of the field: emitters and looping voices by map position.
#pragma once

// Empties the emitter table (at sound start and map set-up).
void clearEnvEmitters(void);
// Each frame from the sound step, before the music steps.
void updateEnvSounds(void);
