// Sound effects: the built-in definition table, the effects loaded at
// start, and the ring of 64 voices that plays them.
#pragma once

#include "base/options.h"

enum {
    SE_DEFINITIONS = 270,
    SE_MAX_NUMBER = 500,
    SE_TONES = SE_MAX_NUMBER + 1,    // one row per effect number 0..500
    SE_VOICES = 64,
    SE_COOLDOWN_FRAMES = 5,          // one effect starts at most once in 5 frames
    SE_FILE_SIZE = 64,
    SE_MAX_PITCH = 60,
    // The folder, a backslash and the file always fit.
    SOUND_PATH_SIZE = FOLDER_NAME_SIZE + 1 + SE_FILE_SIZE,
};

// A built-in effect definition. The table ends with a row of number -1.
struct SoundEffectDef {
    short number;             // 1..500
    char file[SE_FILE_SIZE];  // below the bin folder
    int volume;               // 0..127
    signed char pitch;        // at most 60 (0 in every row)
    unsigned char loop;       // 1: loops when played as an ambient sound
};
extern const SoundEffectDef SoundEffectDefs[SE_DEFINITIONS + 1];

// One row per effect number.
struct ToneEntry {
    int master;      // index into MasterBuffers, -1 not loaded
    int loop;
    int volume;      // 0..127
    int pitch;
    int cooldown;    // frames until the effect may start again
    int baseNote;    // from the file's rate: 11025 25, 22050 37, 44100 49, else 0
    char path[SOUND_PATH_SIZE];
};
extern ToneEntry ToneTable[SE_TONES];

// One static buffer per loaded effect, in loading order.
extern int MasterBuffers[SE_TONES];
extern int MasterBufferCount;

// The voice ring. effect: the number whose duplicate the voice holds (-1
// none, -2 its last duplication failed); looping: 1 while an ambient sound
// loops on it, so that effects pass it by.
enum { VOICE_EMPTY = -1, VOICE_FAILED = -2 };
struct VoiceSlot {
    int effect;
    int looping;
};
extern VoiceSlot VoiceSlots[SE_VOICES];
extern int VoiceBuffers[SE_VOICES];
extern int CurrentVoice;

// Loads every defined effect whose file exists. 0 when a definition row is
// bad or an existing file cannot be loaded (everything loaded is released
// again); 1 otherwise.
int loadSoundEffects(void);
// Fills the voices with duplicates of the first loaded effect (none when
// nothing is loaded). Returns 1, or 0 when a duplication failed.
int createVoiceBuffers(void);
// Empties the voice table (buffers are kept) and points at voice 0.
void clearVoiceSlots(void);
// Stops and releases the voices and the master buffers.
void releaseSoundEffects(void);

// Plays effect number (1..500) panned by the screen x of its source.
// Returns 0 when it started or is cooling down, -1 when nothing could play.
int playSe(int number, int x);
// Moves the ring on by one voice, passing voices that loop.
void advanceVoice(void);
// Lowers every cooldown by one frame.
void updateSeCooldowns(void);
