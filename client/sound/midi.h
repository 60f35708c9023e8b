// MIDI songs: the client's built-in songs played through the sound
// output's General MIDI synthesizer.
#pragma once

#include "sound/sound_tables.h"

// DirectX-generation codes of the version probe (0x600: everything the
// MIDI songs need is there).
enum {
    DX_VERSION_NONE = 0,
    DX_VERSION_5 = 0x500,
    DX_VERSION_6 = 0x600,
};

// Level 0..127 to hundredths of a decibel, as the effects' table.
extern int MidiVolumeTable[SOUND_LEVELS];
// 1 while the synthesizer is started.
extern int midiReady;

// Starts MIDI after the sound output: 0 when done, else the first failing
// step (1 no sound output or an old platform, 5 no synthesizer or sound
// font). Results only inform; MIDI stays silent on any failure.
int initDirectMusic(int window);
// Stops and releases everything; safe to call twice.
void releaseDirectMusic(void);
// Plays built-in song 0 or 1, then repeats it (0 none, negative for ever).
// Returns 1 when it started, else 0 (MIDI not started, an unknown song, a
// song that does not load).
int playMidiSong(int song, int repeats);
// Stops whatever plays; returns 1.
int stopMidi(void);
// The master volume from a level 0..127 scaled by bgmVolume; other levels
// are ignored.
void setMidiVolume(int level);
// Reverb: time t x 100 ms, mix (m - 16) dB.
void setMidiReverb(int t, int m);
void setMidiRepeats(int count);
// Starts the loaded song at full level.
int startMidiSegment(void);
// The platform's generation: DX_VERSION_6 once the platform layer runs,
// else DX_VERSION_NONE.
int getDirectXVersion(void);
int isDirectXBelow501(void);
