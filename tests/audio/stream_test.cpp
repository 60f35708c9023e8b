// Position notifications and a streaming buffer refilled by its own thread,
// as the music stream uses them. This program is also built with
// ThreadSanitizer by the test command.
#include "audio_fixture.h"
#include "plat_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

int eventSet(int event)
{
    return platEventWait(event, 0) == 1;
}

// The notifications the recorder saw at one offset of one buffer.
int notifyCount(int buffer, uint32_t offset)
{
    int n = 0;
    for (const PlatAudioEvent& e : recordedEvents(PLAT_AUDIO_EV_NOTIFY))
        n += e.buffer == buffer && e.value == offset;
    return n;
}

// A looping play buffer of two halves fed from a source by a thread that
// waits on three events: cursor at the start (refill the second half),
// cursor at the middle (refill the first half), stopped (end).
struct Stream {
    int buffer = 0;
    int events[3] = {};
    std::vector<uint8_t> source;
    uint32_t loopStart = 0;
    uint32_t wrap = 0;
    uint32_t half = 0;
    uint32_t position = 0;   // the thread's read position in the source
    int thread = 0;
    std::atomic<int> started{0};
    std::atomic<int> stopped{0};
    std::atomic<int> refills{0};
};

void refill(Stream* s, uint32_t offset, uint32_t length)
{
    while (length > 0) {
        if (s->position >= s->wrap)
            s->position = s->loopStart;
        uint32_t n = std::min(length, s->wrap - s->position);
        EXPECT_EQ(platAudioWriteBuffer(s->buffer, offset, s->source.data() + s->position, n), 1);
        offset += n;
        length -= n;
        s->position += n;
    }
}

int streamThread(void* arg)
{
    Stream* s = (Stream*)arg;
    refill(s, 0, s->half);
    s->started = 1;
    for (;;) {
        int r = platEventWaitAny(s->events, 3, PLAT_WAIT_FOREVER);
        if (r == 0)
            refill(s, s->half, s->half);
        else if (r == 1)
            refill(s, 0, s->half);
        else
            break;
        s->refills++;
    }
    s->stopped = 1;
    return 0;
}

// Starts the stream of a mono 16-bit source at 22050 Hz looping between
// the given frames, with halves of halfFrames.
void startStream(Stream* s, int sourceFrames, uint32_t loopStart, uint32_t loopEnd, uint32_t halfFrames)
{
    std::vector<int16_t> samples((size_t)sourceFrames);
    for (int i = 0; i < sourceFrames; ++i)
        samples[(size_t)i] = (int16_t)(i * 7 - 10000);
    s->source = pcm16(samples);
    s->loopStart = loopStart * 2;
    s->wrap = loopEnd * 2;
    s->half = halfFrames * 2;
    PlatWaveFormat f = pcmFormat(1, 22050, 16);
    s->buffer = platAudioCreateBuffer(&f, 2 * s->half);
    ASSERT_NE(s->buffer, 0);
    for (int& e : s->events) {
        e = platEventCreate(0, 0);
        ASSERT_NE(e, 0);
    }
    PlatAudioNotify points[3] = {{0, s->events[0]}, {s->half, s->events[1]}, {PLAT_AUDIO_NOTIFY_STOP, s->events[2]}};
    ASSERT_EQ(platAudioSetNotify(s->buffer, points, 3), 1);
    s->thread = platThreadStart(streamThread, s);
    ASSERT_NE(s->thread, 0);
    while (!s->started)
        std::this_thread::yield();
    ASSERT_EQ(platAudioPlay(s->buffer, 1), 1);
}

// Stops the stream and checks that the thread ends on the stop event.
void stopStream(Stream* s)
{
    ASSERT_EQ(platAudioStop(s->buffer), 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
    while (!s->stopped && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(s->stopped.load(), 1) << "the stream thread did not see the stop";
    ASSERT_EQ(platThreadJoin(s->thread, nullptr), 1);
    platAudioReleaseBuffer(s->buffer);
    for (int e : s->events)
        platEventDestroy(e);
}

// The samples the stream should give: the source to the wrap point, then
// the loop again and again.
int16_t expectedSample(const Stream& s, uint64_t k)
{
    uint64_t at = k * 2;
    if (at >= s.wrap)
        at = s.loopStart + (at - s.wrap) % (s.wrap - s.loopStart);
    return (int16_t)(s.source[at] | (s.source[at + 1] << 8));
}

} // namespace

using AudioNotify = RecorderTest;

TEST_F(AudioNotify, PointsFireAsTheCursorReachesThemAndTheStopFiresOnce)
{
    // 100 frames at 44100 Hz: the cursor moves two frames per output frame,
    // so the point at frame 31 is passed over, not landed on.
    int buffer = makeBuffer(pcmFormat(1, 44100, 16), pcm16(std::vector<int16_t>(100, 1)));
    int start = platEventCreate(0, 0), middle = platEventCreate(0, 0), stop = platEventCreate(0, 0);
    PlatAudioNotify points[3] = {{0, start}, {31 * 2, middle}, {PLAT_AUDIO_NOTIFY_STOP, stop}};
    ASSERT_EQ(platAudioSetNotify(buffer, points, 3), 1);
    platAudioPlay(buffer, 1);
    mix(1);
    EXPECT_TRUE(eventSet(start));            // playing from 0 reaches 0 at once
    mix(14);                                  // frames 2 .. 28
    EXPECT_FALSE(eventSet(middle));
    mix(1);                                   // frame 30
    EXPECT_FALSE(eventSet(middle));
    mix(1);                                   // frame 32: 31 passed
    EXPECT_TRUE(eventSet(middle));
    EXPECT_FALSE(eventSet(start));
    mix(34);                                  // frames 34 .. 98, then 0 again
    EXPECT_TRUE(eventSet(start));
    EXPECT_FALSE(eventSet(middle));
    mix(50 * 3);                              // three more passes
    EXPECT_EQ(notifyCount(buffer, 0), 5);
    EXPECT_EQ(notifyCount(buffer, 62), 4);
    EXPECT_FALSE(eventSet(stop));
    platAudioStop(buffer);
    EXPECT_TRUE(eventSet(stop));
    platAudioStop(buffer);                    // already stopped: no second stop
    EXPECT_FALSE(eventSet(stop));

    // Playing on from where it stopped reaches that place at once.
    platAudioSetPosition(buffer, 62);
    platAudioPlay(buffer, 0);
    mix(1);
    EXPECT_TRUE(eventSet(middle));
    // Played to its end, a buffer fires its stop point; so does a release.
    mix(50);
    EXPECT_TRUE(eventSet(stop));
    platAudioPlay(buffer, 1);
    platAudioReleaseBuffer(buffer);
    EXPECT_TRUE(eventSet(stop));
    for (int e : {start, middle, stop})
        platEventDestroy(e);
}

TEST_F(AudioNotify, BadNotificationPointsAreRefused)
{
    int buffer = makeBuffer(pcmFormat(2, 22050, 16), std::vector<uint8_t>(400, 0));
    int e = platEventCreate(0, 0);
    PlatAudioNotify outside[1] = {{400, e}};
    EXPECT_EQ(platAudioSetNotify(buffer, outside, 1), 0);
    PlatAudioNotify many[PLAT_AUDIO_MAX_NOTIFY + 1];
    for (auto& p : many)
        p = {0, e};
    EXPECT_EQ(platAudioSetNotify(buffer, many, PLAT_AUDIO_MAX_NOTIFY + 1), 0);
    EXPECT_EQ(platAudioSetNotify(buffer, nullptr, 1), 0);
    EXPECT_EQ(platAudioSetNotify(buffer, many, PLAT_AUDIO_MAX_NOTIFY), 1);
    EXPECT_EQ(platAudioSetNotify(buffer, nullptr, 0), 1);   // clears them
    platAudioPlay(buffer, 1);
    mix(10);
    EXPECT_FALSE(eventSet(e));
    platEventDestroy(e);
}

TEST_F(AudioNotify, AStreamThreadKeepsAPlayBufferFilledAcrossItsLoop)
{
    struct Case {
        const char* name;
        int sourceFrames;
        uint32_t loopStart, loopEnd, half;
    };
    const Case cases[] = {
        {"loop longer than a half", 3000, 500, 2200, 1000},
        {"loop ending inside the first half", 3000, 100, 700, 1000},
        {"loop shorter than one mix", 3000, 40, 90, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream s;
        startStream(&s, c.sourceFrames, c.loopStart, c.loopEnd, c.half);
        if (HasFatalFailure())
            return;
        const int total = 9000, chunk = 100;
        std::vector<int16_t> out;
        for (int done = 0; done < total; done += chunk) {
            std::vector<int16_t> part = mix(chunk);
            out.insert(out.end(), part.begin(), part.end());
            // Let the thread finish the refill of every point passed so far,
            // as a real device's second half of a second would.
            int due = notifyCount(s.buffer, 0) + notifyCount(s.buffer, s.half);
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
            while (s.refills < due && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ASSERT_EQ(s.refills.load(), due);
        }
        for (int k = 0; k < total; ++k) {
            ASSERT_EQ(out[(size_t)(2 * k)], expectedSample(s, (uint64_t)k)) << "frame " << k;
            ASSERT_EQ(out[(size_t)(2 * k + 1)], out[(size_t)(2 * k)]);
        }
        stopStream(&s);
    }
}

TEST(AudioDeviceStream, AStreamThreadRefillsWhileTheDeviceMixes)
{
    // The device's own thread mixes here: the stream thread, the device's
    // callback and this thread all work on the buffer at once.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(platAudioOpen(PLAT_AUDIO_DEVICE), 1);
    unsetenv("SDL_AUDIODRIVER");
    Stream s;
    startStream(&s, 22050, 100, 20000, 2205);   // halves of 0.1 s
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
    while (s.refills < 4 && std::chrono::steady_clock::now() < deadline) {
        PlatAudioBufferState state;
        platAudioGetState(s.buffer, &state);   // the main thread looks on, as the sound step does
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(s.refills.load(), 4);
    stopStream(&s);
    platAudioClose();
}
