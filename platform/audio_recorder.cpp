// The headless output: a record of every change that reached a buffer, and
// mixing on demand (by an explicit call or as the fake clock moves).
#include "audio_internal.h"
#include "plat_core.h"

#include <cstring>

namespace {

PlatAudioEvent eventLog[PLAT_AUDIO_EVENT_LOG];
int eventTotal = 0;

// The fake clock at the last update, and the part of a frame left over.
uint32_t clockLast = 0;
uint64_t clockRemainder = 0;

} // namespace

void audioRecordLocked(const PlatAudioEvent* event)
{
    eventLog[eventTotal % PLAT_AUDIO_EVENT_LOG] = *event;
    if (eventTotal < 0x7FFFFFFF)
        ++eventTotal;
}

void audioRecorderResetLocked(void)
{
    eventTotal = 0;
}

void audioClockResetLocked(void)
{
    clockLast = platTickCount();
    clockRemainder = 0;
}

int platHeadlessAudioEventCount(void)
{
    std::lock_guard<std::mutex> hold(audioLock);
    return eventTotal;
}

int platHeadlessAudioGetEvent(int index, PlatAudioEvent* out)
{
    std::lock_guard<std::mutex> hold(audioLock);
    if (out == nullptr || index < 0 || index >= eventTotal || index < eventTotal - PLAT_AUDIO_EVENT_LOG)
        return 0;
    *out = eventLog[index % PLAT_AUDIO_EVENT_LOG];
    return 1;
}

void platHeadlessAudioClearEvents(void)
{
    std::lock_guard<std::mutex> hold(audioLock);
    eventTotal = 0;
}

int platHeadlessAudioMix(int16_t* out, int frames)
{
    int done = 0;
    while (done < frames) {
        int n = frames - done < AUDIO_MIX_CHUNK ? frames - done : AUDIO_MIX_CHUNK;
        // The lock is taken per chunk so that other threads (a stream
        // refilling its buffer) get their turn in between, as they would
        // between the device's callbacks.
        std::lock_guard<std::mutex> hold(audioLock);
        if (audioOutput != PLAT_AUDIO_RECORDER)
            break;
        audioMixLocked(out ? out + 2 * done : nullptr, n);
        done += n;
    }
    return done;
}

uint64_t platHeadlessAudioFramesMixed(void)
{
    std::lock_guard<std::mutex> hold(audioLock);
    return audioFramesMixed;
}

void platAudioUpdate(void)
{
    int frames;
    {
        std::lock_guard<std::mutex> hold(audioLock);
        if (audioOutput != PLAT_AUDIO_RECORDER)
            return;
        uint32_t now = platTickCount();
        int32_t elapsed = (int32_t)(now - clockLast);
        clockLast = now;
        if (elapsed <= 0)
            return;   // a clock set back only moves the mark
        uint64_t units = (uint64_t)elapsed * PLAT_AUDIO_RATE + clockRemainder;
        uint64_t due = units / 1000u;
        clockRemainder = units % 1000u;
        // A long jump of the clock mixes its last minute only: nothing
        // waits that long for a sound, and mixing hours would stall the run.
        const uint64_t most = 60u * PLAT_AUDIO_RATE;
        frames = (int)(due > most ? most : due);
    }
    platHeadlessAudioMix(nullptr, frames);
}
