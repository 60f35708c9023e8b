/*
 * Plays one track from sample data held in memory through a play buffer of two halves.
 * createBgmStream fills the single BgmStreamState, starts bgmStreamThread and returns once the
 * first half is written. From then on the thread sleeps on the buffer's position events and
 * refills the half the cursor has just left, while position and scratch are its alone to change.
 * closeBgmStream ends and joins the thread before anything it reads is released, and
 * createBgmStream calls it first because the state is reused.
 */
#include "sound/bgm_stream.h"

#include "base/system_log.h"
#include "plat_audio.h"
#include "plat_thread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

BgmStream BgmStreamState;
std::atomic<int> bgmStreamStarted{0};
std::atomic<int> bgmStreamStopped{0};

namespace {

// A wait for the stream thread longer than this is written to the log.
const int SLOW_WAIT_MS = 1000;

// Waits (without sleeping: both waits are short) until flag is set or the
// thread has ended, and logs a wait that takes unusually long.
void waitForThreadFlag(const std::atomic<int>& flag, int thread, const char* what)
{
    auto start = std::chrono::steady_clock::now();
    int logged = 0;
    while (!flag.load() && platThreadRunning(thread)) {
        std::this_thread::yield();
        if (!logged && std::chrono::steady_clock::now() - start > std::chrono::milliseconds(SLOW_WAIT_MS)) {
            char line[96];
            snprintf(line, sizeof line, "bgm stream thread: %s takes over %d ms", what, SLOW_WAIT_MS);
            writeSystemLog(line);
            logged = 1;
        }
    }
}

// Also clears up a stream that was only partly made. No thread may be running on it. The zeroed
// thread and buffer are what closeBgmStream and bgmStreamRunning test.
void releaseStream(BgmStream* s)
{
    platAudioReleaseBuffer(s->buffer);
    for (int& e : s->events) {
        platEventDestroy(e);
        e = 0;
    }
    free(s->scratch);
    platWaveFree(&s->source);
    s->buffer = 0;
    s->thread = 0;
    s->scratch = nullptr;
    s->dataSize = 0;
    s->loopStart = 0;
    s->wrapPoint = 0;
    s->half = 0;
    s->position = 0;
}

} // namespace

void refillBgmStream(BgmStream* s, uint32_t offset, uint32_t length)
{
    // scratch holds one half, so a longer part would overrun it.
    if (length > s->half)
        length = s->half;
    uint32_t wrap = s->wrapPoint.load();
    if (wrap > s->dataSize)
        wrap = s->dataSize;
    // loopStart must lie below wrap: if equal, n would be 0 and the loop below would never end; if
    // above, wrap - position would underflow.
    uint32_t loopStart = s->loopStart < wrap ? s->loopStart : 0;
    if (wrap == 0) {
        memset(s->scratch, 0, length);
    } else {
        // A loop shorter than the part is copied as often as it fits.
        uint32_t done = 0;
        while (done < length) {
            // position may rest on wrap between calls; the jump is made when more bytes are
            // needed. With wrap 1000, loopStart 200, position 900 and length 300, it copies 100
            // bytes, jumps to 200, copies 200 and leaves position at 400.
            if (s->position >= wrap)
                s->position = loopStart;
            uint32_t n = length - done < wrap - s->position ? length - done : wrap - s->position;
            memcpy(s->scratch + done, s->source.data + s->position, n);
            done += n;
            s->position += n;
        }
    }
    platAudioWriteBuffer(s->buffer, offset, s->scratch, length);
    s->refills++;
}

int bgmStreamThread(void* arg)
{
    BgmStream* s = (BgmStream*)arg;
    // Only the first half is filled here; the second waits for the first start event. Each refill
    // continues from position, so the halves must be written in turn to keep the music in order.
    refillBgmStream(s, 0, s->half);
    bgmStreamStarted = 1;
    for (;;) {
        int r = platEventWaitAny(s->events, BGM_STREAM_EVENTS, PLAT_WAIT_FOREVER);
        if (r == BGM_STREAM_EVENT_START)
            refillBgmStream(s, s->half, s->half);
        else if (r == BGM_STREAM_EVENT_MIDDLE)
            refillBgmStream(s, 0, s->half);
        else
            break;   // stopped, or the wait failed
    }
    bgmStreamStopped = 1;
    return 0;
}

int createBgmStream(PlatWave* wave, uint32_t loopStart, uint32_t wrapPoint)
{
    BgmStream* s = &BgmStreamState;
    closeBgmStream();
    s->source = *wave;
    // The sample data now belongs to the stream. Clearing the caller's copy keeps its own
    // platWaveFree after a failure from freeing the data twice.
    memset(wave, 0, sizeof *wave);
    const PlatWaveFormat& format = s->source.info.format;
    uint32_t align = (uint32_t)format.blockAlign;
    // Rounded down to whole frames: 1003 bytes with a blockAlign of 4 give 1000.
    s->dataSize = s->source.info.dataSize / align * align;
    s->wrapPoint = wrapPoint <= s->dataSize ? wrapPoint : s->dataSize;
    s->loopStart = loopStart < s->wrapPoint.load() ? loopStart : 0;
    s->half = (uint32_t)format.bytesPerSecond;
    s->position = 0;
    s->refills = 0;
    s->scratch = (uint8_t*)malloc(s->half);
    s->buffer = platAudioCreateBuffer(&format, 2 * s->half);
    int made = s->scratch != nullptr && s->buffer != 0;
    for (int& e : s->events) {
        e = platEventCreate(0, 0);
        made = made && e != 0;
    }
    if (made) {
        PlatAudioNotify points[BGM_STREAM_EVENTS] = {
            {0, s->events[BGM_STREAM_EVENT_START]},
            {s->half, s->events[BGM_STREAM_EVENT_MIDDLE]},
            {PLAT_AUDIO_NOTIFY_STOP, s->events[BGM_STREAM_EVENT_STOP]},
        };
        made = platAudioSetNotify(s->buffer, points, BGM_STREAM_EVENTS);
    }
    if (made) {
        // Both flags are cleared before the thread starts; clearing them later could wipe out what
        // it has already set.
        bgmStreamStarted = 0;
        bgmStreamStopped = 0;
        s->thread = platThreadStart(bgmStreamThread, s);
        made = s->thread != 0;
    }
    if (!made) {
        releaseStream(s);
        return 0;
    }
    waitForThreadFlag(bgmStreamStarted, s->thread, "the first fill");
    return 1;
}

void closeBgmStream(void)
{
    BgmStream* s = &BgmStreamState;
    if (s->thread == 0 && s->buffer == 0 && s->source.file == nullptr)
        return;
    if (s->thread != 0) {
        // Stopping the buffer fires the stop event; setting it here as well
        // wakes the thread even when the buffer was not playing.
        platAudioStop(s->buffer);
        platEventSet(s->events[BGM_STREAM_EVENT_STOP]);
        waitForThreadFlag(bgmStreamStopped, s->thread, "the stop");
        // The flag is set shortly before the thread function returns, so the join is still needed
        // before the release.
        platThreadJoin(s->thread, nullptr);
    }
    releaseStream(s);
    bgmStreamStopped = 0;
}

int bgmStreamRunning(void)
{
    return BgmStreamState.thread != 0;
}
