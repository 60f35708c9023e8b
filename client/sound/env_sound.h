// Ambient sounds of the field: emitters and looping voices by map position.
#pragma once

// Empties the emitter table (at sound start and map set-up).
void clearEnvEmitters(void);
// Each frame from the sound step, before the music steps.
void updateEnvSounds(void);
// One ambient source (number 250-299 at a screen position) for this frame.
int addEnvSound(int number, int x, int y);
// Each frame from the map renderer: the server-placed emitters as sources.
void feedEnvEmitters(void);
