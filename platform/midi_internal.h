// The synthesizer behind the MIDI sink (midi_synth.cpp). Nothing outside
// platform/ includes this. The sink calls these with audioLock held, except
// create and destroy.
#pragma once

#include "audio_internal.h"

#include <cstddef>
#include <cstdint>

struct MidiSynth;

// Starts FluidSynth at the output rate with the General MIDI sound font.
// Returns null when it cannot (the reason goes to stderr).
MidiSynth* midiSynthCreate(void);
void midiSynthDestroy(MidiSynth* synth);
// Replaces the song playing by the file (already checked) from its start.
// Returns 1, or 0 when the synthesizer refuses it.
int midiSynthStart(MidiSynth* synth, const uint8_t* file, size_t size);
// Ends the song and silences every voice at once.
void midiSynthStop(MidiSynth* synth);
// Renders frames into left and right (overwritten), moving the song on.
void midiSynthRender(MidiSynth* synth, float* left, float* right, int frames);
void midiSynthReverb(MidiSynth* synth, float inputGainDb, float mixDb, float timeMs, float highFrequencyRatio);
