// The stream of a streamed music track: the whole sample data in memory
// and a two-second play buffer whose halves a thread refills as the play
// cursor passes them, looping on the file's sampler loop.
#pragma once

#include "plat_wave.h"

#include <atomic>
#include <cstdint>

enum {
    BGM_STREAM_EVENT_START = 0,    // the cursor reached offset 0: refill the second half
    BGM_STREAM_EVENT_MIDDLE = 1,   // the cursor reached one second: refill the first half
    BGM_STREAM_EVENT_STOP = 2,     // the buffer stopped: the thread ends
    BGM_STREAM_EVENTS = 3,
};

struct BgmStream {
    int buffer;                       // the play buffer (2 x bytesPerSecond)
    int events[BGM_STREAM_EVENTS];
    int thread;
    PlatWave source;                  // the track's file with its sample data
    uint32_t dataSize;                // whole frames of sample data
    uint32_t loopStart;               // bytes into the data
    std::atomic<uint32_t> wrapPoint;  // the loop end: play continues at loopStart
    uint32_t half;                    // bytes of one half (one second)
    uint32_t position;                // the thread's read position in the data
    uint8_t* scratch;                 // one half, assembled before it is written
    std::atomic<int> refills;         // halves written since the start
};

extern BgmStream BgmStreamState;
// Handshakes with the thread: set by it after the first fill, and when it
// ends on the stop event.
extern std::atomic<int> bgmStreamStarted;
extern std::atomic<int> bgmStreamStopped;

// Starts the stream of a loaded wave (taken over: freed by stopBgmStream or
// here on failure) looping from loopStart to wrapPoint (bytes, checked by
// the caller against the data). Returns 1 when the thread runs and the
// first half is filled, else 0 with everything released.
int createBgmStream(PlatWave* wave, uint32_t loopStart, uint32_t wrapPoint);
// Copies length bytes of the source into the play buffer at offset,
// continuing from the loop start whenever the wrap point is reached.
void refillBgmStream(BgmStream* stream, uint32_t offset, uint32_t length);
// The stream thread's body.
int bgmStreamThread(void* arg);
// Stops the play buffer, waits for the thread to end (it is always joined
// before anything it reads is released) and releases the stream. Nothing
// when no stream exists.
void closeBgmStream(void);
// 1 while a stream exists.
int bgmStreamRunning(void);
