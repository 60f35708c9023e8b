// Ambient sounds of the field: sources by map position (marker cells the
// renderer passes every frame, emitters the server places) loop on voices
// of the effect ring while they are near the screen centre, louder when
// nearer and panned by their screen x.
#pragma once

#include "sound/env_emitter.h"

enum {
    ENV_SOUND_FIRST = 250,     // ambient numbers 250..299 play effects 1..50
    ENV_SOUND_COUNT = 50,
    ENV_SOUND_EFFECT_BASE = 249,
    ENV_LEVEL_LIMIT = 127,     // a source at this distance level or farther is not heard
    ENV_PAN_STEP = 2,          // the pan moves at most this much a frame
};

// One row per ambient number: the voice it loops on and what this frame's
// sources asked for.
struct EnvVoice {
    int voice = -1;            // index into the voice ring, -1 none
    int effect = 0;            // ambient number - 249
    int contributions = 0;     // sources this frame
    int nearest = 0;           // distance of the nearest source this frame, pixels
    int volume = 0;            // level 0..127
    int appliedVolume = -1;    // level last set on the voice, -1 none yet
    int x = 0;                 // screen x of the nearest source
    int pan = 64;              // pan index 0..127, eased toward the target
    int appliedPan = -1;       // pan index last set on the voice, -1 none yet
};
extern EnvVoice EnvVoices[ENV_SOUND_COUNT];

// Distance in pixels of a screen point from the screen centre (320, 240),
// truncated; the squares are taken in 64 bits, so any int point works.
int envDistance(int x, int y);
// trunc(16 d / 106): 127 is about 842 pixels from the centre.
int envDistanceLevel(int distance);

// Empties the emitter table (at sound start and map set-up).
void clearEnvEmitters(void);
// Each frame from the sound step, before the music steps.
void updateEnvSounds(void);
// Applies one row to its voice: starts it when newly started, then sets
// volume and pan where they changed. Returns 1 when the voice sounds the
// row's effect, 0 when nothing could play.
int updateEnvVoice(int row, int newlyStarted);
// One ambient source (number 250-299 at a screen position) for this frame.
// Returns 0.
int addEnvSound(int number, int x, int y);
// Each frame from the map renderer: the server-placed emitters as sources.
void feedEnvEmitters(void);
