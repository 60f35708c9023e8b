// Sound output: a software mixer of sound buffers, played through SDL's
// audio device or, headless, through a recorder that tests inspect.
//
// The output ("primary") format is fixed: 22050 samples per second, 16 bits,
// stereo. Every buffer holds PCM data in its own format (8 or 16 bits, mono
// or stereo, any rate from 100 to 192000) and plays at its own rate: a
// 44100 Hz buffer keeps its pitch.
//
// Buffers are int handles (0 is never valid; a released handle stays
// invalid, and so does every handle once the output closes). A buffer is created with a format and a size and then written;
// a duplicate shares the sample memory of its original (which may be
// released first) but has its own play state, position, volume and pan.
// Any number of buffers play at once, up to PLAT_AUDIO_MAX_BUFFERS in all.
//
// Levels are in hundredths of a decibel, as the client's tables give them:
// volume -10000 (silence) .. 0 (full); pan -10000 (right channel silent) ..
// 0 (centre, both full) .. 10000 (left channel silent). A negative pan
// lowers the right channel by |pan|, a positive pan the left by pan.
//
// A buffer may carry position notifications: events (plat_thread.h) that
// are set when the play cursor reaches an offset, and one that is set when
// the buffer stops (by platAudioStop, by playing to its end, or by being
// released while it plays). A buffer that starts playing at an offset
// reaches that offset at once. This is what a streaming thread waits on to
// refill the half of a looping buffer that has just been played.
//
// Threads: every function may be called from any thread. The mixer runs on
// the device's callback thread (SDL) or inside platHeadlessAudioMix /
// platAudioUpdate (headless); one lock keeps them apart. Events are set from
// the mixer; never wait for an event while holding a lock of your own that
// the mixer's thread could need.
#pragma once

#include "plat_wave.h"

#include <cstdint>

enum {
    PLAT_AUDIO_RATE = 22050,
    PLAT_AUDIO_CHANNELS = 2,
    PLAT_AUDIO_BITS = 16,
    PLAT_AUDIO_MAX_BUFFERS = 1024,
    PLAT_AUDIO_MAX_NOTIFY = 8,       // notification points per buffer
    PLAT_AUDIO_SILENCE = -10000,     // the lowest volume, and the pan that silences a side
    PLAT_AUDIO_PAN_RIGHT = 10000,
};

// Largest buffer platAudioCreateBuffer makes (256 MB).
static const uint32_t PLAT_AUDIO_MAX_BUFFER_BYTES = 256u * 1024u * 1024u;

// The offset of a notification that fires when the buffer stops.
static const uint32_t PLAT_AUDIO_NOTIFY_STOP = 0xFFFFFFFFu;

enum PlatAudioOutput {
    PLAT_AUDIO_DEFAULT = 0,    // the recorder with the headless backend (or TOVI_HEADLESS set before platInit), else the device
    PLAT_AUDIO_DEVICE = 1,     // SDL's audio device (only SDL's audio subsystem is started)
    PLAT_AUDIO_RECORDER = 2,   // no device: mixing runs on demand and every change is recorded
};

// ---------------------------------------------------------------- output

// Opens the output. Returns 1, or 0 when the device cannot be opened (no
// audio device, SDL's audio refused); nothing else works then. Opening an
// open output returns 1 and changes nothing.
int platAudioOpen(int output);
// Stops the device, closes the MIDI sink (plat_midi.h) and releases every
// buffer (their stop notifications fire). Safe to call twice.
void platAudioClose(void);
// PLAT_AUDIO_DEVICE or PLAT_AUDIO_RECORDER while open, else 0.
int platAudioOutput(void);
// The output format (22050 Hz, 16 bits, 2 channels).
void platAudioPrimaryFormat(PlatWaveFormat* out);

// Headless: mixes the time the fake clock (platTickCount) has moved since
// the output opened or the last update, as the device would have played it
// (a jump of more than a minute mixes one minute). Call it from the thread
// that moves the clock, once a frame: the client's sound step does. Device
// output: does nothing.
void platAudioUpdate(void);

// ---------------------------------------------------------------- buffers

// Creates a silent, stopped buffer of bytes (cut to whole sample frames) in
// format (platWaveFormatUsable). Volume 0, pan 0, position 0. Returns its
// handle, or 0 (output closed, bad format, size 0 or over
// PLAT_AUDIO_MAX_BUFFER_BYTES, table full, out of memory).
int platAudioCreateBuffer(const PlatWaveFormat* format, uint32_t bytes);
// A new buffer sharing buffer's sample memory, with its volume and pan,
// stopped at position 0. Returns the handle, or 0.
int platAudioDuplicateBuffer(int buffer);
// Stops (a playing buffer's stop notification fires) and releases the
// handle. The sample memory goes with the last buffer that shares it.
void platAudioReleaseBuffer(int buffer);

// Copies bytes into the buffer's sample memory at offset; a region running
// past the end continues at the start (as a looping buffer plays). offset
// must lie inside the buffer and bytes must not exceed its size. Duplicates
// share the memory and so hear the change. Returns 1, or 0.
int platAudioWriteBuffer(int buffer, uint32_t offset, const void* data, uint32_t bytes);

// Plays from the current position, once to the end or looping (a loop
// wraps from the end to offset 0). A buffer played once stops at its end
// with its position back at 0. Playing a playing buffer only changes
// whether it loops. Returns 1, or 0.
int platAudioPlay(int buffer, int looping);
// Stops and keeps the position; the stop notification fires when it was
// playing. Returns 1, or 0 for a bad handle.
int platAudioStop(int buffer);
// Moves the play cursor to offset (cut to a whole frame; must be inside
// the buffer). Returns 1, or 0.
int platAudioSetPosition(int buffer, uint32_t offset);
// Volume and pan in hundredths of a decibel, clamped to their ranges.
// Return 1, or 0 for a bad handle.
int platAudioSetVolume(int buffer, int hundredthsDb);
int platAudioSetPan(int buffer, int hundredthsDb);

// Sets (replaces) the buffer's notification points: count 0 to
// PLAT_AUDIO_MAX_NOTIFY of them, each a byte offset inside the buffer (cut
// to a whole frame) or PLAT_AUDIO_NOTIFY_STOP, and an event handle. Each
// offset fires once every time the play cursor reaches it. Returns 1, or 0
// (bad handle, bad offset, too many points).
struct PlatAudioNotify {
    uint32_t offset;
    int event;
};
int platAudioSetNotify(int buffer, const PlatAudioNotify* points, int count);

// A buffer's state.
struct PlatAudioBufferState {
    int playing;
    int looping;
    int volume;          // hundredths of a decibel
    int pan;
    int sampleRate;      // the rate it plays at (its format's)
    uint32_t position;   // the play cursor, bytes from the start
    uint32_t size;       // bytes
    int source;          // the buffer it was duplicated from (its first original), or itself
};
// Returns 1 with *out filled, or 0 for a bad handle.
int platAudioGetState(int buffer, PlatAudioBufferState* out);
// 1 while playing, 0 when stopped or a bad handle.
int platAudioIsPlaying(int buffer);

// ---------------------------------------------------------------- headless recorder

// What the recorder writes down, one record per change that reached a
// buffer (only while the output is PLAT_AUDIO_RECORDER).
enum PlatAudioEventKind {
    PLAT_AUDIO_EV_CREATE = 1,
    PLAT_AUDIO_EV_DUPLICATE,   // buffer: the duplicate, source: the original's source
    PLAT_AUDIO_EV_RELEASE,
    PLAT_AUDIO_EV_WRITE,       // position: offset written, value: bytes
    PLAT_AUDIO_EV_PLAY,
    PLAT_AUDIO_EV_STOP,        // by platAudioStop or a release while playing
    PLAT_AUDIO_EV_END,         // a buffer played once reached its end and stopped
    PLAT_AUDIO_EV_POSITION,
    PLAT_AUDIO_EV_VOLUME,
    PLAT_AUDIO_EV_PAN,
    PLAT_AUDIO_EV_NOTIFY,      // an event of the buffer was set; value: the point's offset
};

struct PlatAudioEvent {
    int kind;
    int buffer;
    int source;          // as in PlatAudioBufferState
    int looping;         // the buffer's state after the change
    int volume;
    int pan;
    int sampleRate;
    uint32_t position;
    uint32_t value;      // kind-specific, see above
    uint64_t frame;      // output frames mixed before the change
};

// Records are kept in a ring of the last PLAT_AUDIO_EVENT_LOG; count is the
// number ever recorded, and record i (0-based, in order) can be read while
// it is among the kept ones.
enum { PLAT_AUDIO_EVENT_LOG = 8192 };
int platHeadlessAudioEventCount(void);
int platHeadlessAudioGetEvent(int index, PlatAudioEvent* out);   // 1, or 0 when not kept
void platHeadlessAudioClearEvents(void);

// Mixes frames output frames at once (recorder output only), advancing
// every playing buffer and firing its notifications; out (may be null) gets
// frames x 2 interleaved samples. Returns the frames mixed (0 when the
// output is not the recorder). The lock is let go every 1024 frames, but
// nothing waits for a thread that refills a buffer on a notification: a
// test that checks streamed samples mixes in small steps and waits for the
// refill of every point passed before mixing on.
int platHeadlessAudioMix(int16_t* out, int frames);
// Output frames mixed since the output was opened.
uint64_t platHeadlessAudioFramesMixed(void);

// ---------------------------------------------------------------- levels

// The linear factor of a level in hundredths of a decibel (-10000 and
// below give 0).
float platAudioGainOf(int hundredthsDb);
