// Sound start-up, the per-frame sound step and sound shutdown.
#pragma once

// playSe, the effect call every subsystem makes, lives with the effects.
#include "sound/sound_effects.h"

// 1 when sound was switched off at start (Shift held) or the sound output
// could not start, and before sound starts; every sound call then returns
// at once.
extern int soundDisabled;

// The player's sound settings (stereoEnabled, seVolume, bgmVolume).
#include "base/options.h"

// The start-up stage of the game: 1 when sound runs, else 0 with
// soundDisabled set. Writes its steps to the system log.
int initSound(void);
// Opens the sound output and loads the effects; 1 or 0.
int initDSound(void);
// Empties the voice and ambient tables and builds the level tables.
void music_init(void);
// The sound step: cooldowns, ambient sounds, the music change and fade.
void updateSound(void);
// Once per main-loop pass: the sound step, and the headless output mixes
// the time that has passed.
void soundFrame(void);
// At shutdown: stops and releases every sound and closes the output.
void endSound(void);
