// State shared by the sound files of the platform layer (mixer, device,
// recorder, MIDI sink). Nothing outside platform/ includes this.
#pragma once

#include "plat_audio.h"

#include <cstdint>
#include <mutex>

// The one lock of the sound output: buffers, the recorder and the MIDI sink
// are only touched while it is held. Events are set while it is held (their
// own lock nests inside it, never the other way round).
extern std::mutex audioLock;

// The open output (0, PLAT_AUDIO_DEVICE or PLAT_AUDIO_RECORDER); written
// with audioLock held.
extern int audioOutput;

// Mixes frames output frames (at most AUDIO_MIX_CHUNK) into out as
// interleaved stereo samples, advancing every playing buffer and the MIDI
// sink. audioLock must be held.
enum { AUDIO_MIX_CHUNK = 1024 };
void audioMixLocked(int16_t* out, int frames);
// Output frames mixed since the output opened; audioLock held.
extern uint64_t audioFramesMixed;

// Releases every buffer (firing stop notifications) and resets the mixer's
// tables; audioLock held.
void audioReleaseAllLocked(void);

// Recorder: appends one record when the output is the recorder; audioLock held.
void audioRecordLocked(const PlatAudioEvent* event);
void audioRecorderResetLocked(void);

// The device (audio_device.cpp). Open returns 1 or 0; close waits until
// the callback has returned for the last time. Called without audioLock.
int audioDeviceOpen(void);
void audioDeviceClose(void);

// Headless: the fake clock at the time the output opened; audioLock held.
void audioClockResetLocked(void);

// The MIDI sink's part of the mix (midi_sink.cpp): adds frames of MIDI
// output (at PLAT_AUDIO_RATE) to acc, interleaved stereo in sample units.
// audioLock held.
void midiRenderLocked(float* acc, int frames);
