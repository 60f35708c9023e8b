// MIDI songs: Standard MIDI Files played from memory through a sink that
// renders into the sound output (plat_audio.h).
//
// Two sinks: the synthesizer (FluidSynth with the system's General MIDI
// sound font) and, headless, a recorder that keeps the calls and counts the
// passes of a song as the output is mixed. One song plays at a time; playing
// a song stops the one before. A song plays once and then repeats the given
// number of times. Everything is silent and every call fails when no sink is
// open, so the client can apply its own rule for a missing synthesizer.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- song files

// What a Standard MIDI File holds, from a walk over every event.
struct PlatMidiInfo {
    int format;              // 0 or 1
    int tracks;              // track chunks read (as the header counts them)
    int division;            // ticks per quarter note, or the SMPTE word (bit 15 set)
    uint32_t lengthTicks;    // the longest track, up to its end
    uint64_t lengthMicros;   // that length in time, by the file's tempo changes
    int noteOns;             // note-on events with a velocity above 0
};

enum PlatMidiResult {
    PLAT_MIDI_OK = 1,
    PLAT_MIDI_NOT_SMF = -1,        // no "MThd" header of at least 6 bytes
    PLAT_MIDI_TRUNCATED = -2,      // a chunk or an event reaches past its end
    PLAT_MIDI_BAD_HEADER = -3,     // format other than 0 or 1, no tracks, a bad division
    PLAT_MIDI_BAD_EVENT = -4,      // an event without a status, a bad data byte or length
    PLAT_MIDI_MISSING_TRACK = -5,  // fewer track chunks than the header counts
};

// Largest song file the sinks take (1 MB) and the most tracks.
enum { PLAT_MIDI_MAX_FILE = 1024 * 1024, PLAT_MIDI_MAX_TRACKS = 256 };

// Checks every chunk, event and length of the file. Returns PLAT_MIDI_OK
// with *out filled, or a negative PlatMidiResult.
int platMidiParse(const void* file, size_t size, PlatMidiInfo* out);

// ---------------------------------------------------------------- sink

enum PlatMidiSinkKind {
    PLAT_MIDI_SINK_DEFAULT = 0,       // the recorder on the recorder output, else the synthesizer
    PLAT_MIDI_SINK_SYNTH = 1,         // FluidSynth (renders into the output on either backend)
    PLAT_MIDI_SINK_RECORDER = 2,
};

// Opens the sink on the open sound output. Returns 1, or 0 when the output
// is not open, or for the synthesizer when FluidSynth cannot start or no
// General MIDI sound font is found (TOVI_SOUNDFONT, then
// /usr/share/sounds/sf2/default-GM.sf2, then TimGM6mb.sf2 beside it).
// Opening an open sink returns 1 and changes nothing.
int platMidiOpen(int kind);
// Stops and closes the sink. Safe to call twice.
void platMidiClose(void);
// The open sink's kind, or 0.
int platMidiSinkKind(void);

// Stops the song playing, then plays the file (copied; the caller's memory
// is not kept) once and then repeats more times (0 none, -1 for ever).
// Returns 1 when it started, 0 when no sink is open or the file is refused
// (platMidiParse).
int platMidiPlay(const void* file, size_t size, int repeats);
// Stops the song and silences every sounding note. Returns 1, or 0 without a sink.
int platMidiStop(void);
// 1 while a song plays (its last pass has not ended).
int platMidiIsPlaying(void);
// Master volume in hundredths of a decibel (-10000 silence .. 0 full),
// clamped; it applies at once, also to the song playing. Returns 1 or 0.
int platMidiSetVolume(int hundredthsDb);
// Reverb: input gain and mix in decibels, decay time in milliseconds and
// the ratio of the high-frequency decay time to it. The synthesizer maps
// these onto its own reverb (level from the mix, room size from the time,
// damping from the ratio). Returns 1 or 0.
int platMidiSetReverb(float inputGainDb, float mixDb, float timeMs, float highFrequencyRatio);

// ---------------------------------------------------------------- recorder

enum PlatMidiEventKind {
    PLAT_MIDI_EV_PLAY = 1,    // a song accepted: size, repeats
    PLAT_MIDI_EV_REFUSED,     // a file refused: size, value = the PlatMidiResult
    PLAT_MIDI_EV_PASS,        // a pass of the song began (value: 0 the first play, 1.. the repeats)
    PLAT_MIDI_EV_END,         // the last pass ended
    PLAT_MIDI_EV_STOP,        // platMidiStop
    PLAT_MIDI_EV_VOLUME,      // value: hundredths of a decibel
    PLAT_MIDI_EV_REVERB,      // reverb[]
};

struct PlatMidiEvent {
    int kind;
    uint32_t size;           // the song file's size
    int repeats;
    int value;
    float reverb[4];         // input gain dB, mix dB, time ms, high-frequency ratio
    uint64_t frame;          // output frames mixed before it
};

enum { PLAT_MIDI_EVENT_LOG = 1024 };
// As the sound recorder's: count of all records since the sink opened,
// record i while kept. Both sinks write them. A pass lasts the song's
// length (platMidiParse), at least 64 frames.
int platHeadlessMidiEventCount(void);
int platHeadlessMidiGetEvent(int index, PlatMidiEvent* out);
