// The music stream: what the play buffer gives across the file's loop, and
// the stream thread's start and stop. The test command also builds this
// program with ThreadSanitizer and runs it there.
#include "sound_fixture.h"

#include "plat_core.h"
#include "plat_thread.h"
#include "sound/bgm.h"
#include "sound/bgm_stream.h"
#include "sound/sound_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class BgmStreamTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        ASSERT_EQ(initSound(), 1);
    }
};

int notifications(int buffer, uint32_t offset)
{
    int n = 0;
    for (const PlatAudioEvent& e : audioEvents(PLAT_AUDIO_EV_NOTIFY))
        n += e.buffer == buffer && e.value == offset;
    return n;
}

// Mixes frames of output in chunks, letting the stream thread finish every
// refill that the notifications passed so far asked for (as the device's
// next half second would).
std::vector<int16_t> mixStream(int total, int chunk)
{
    std::vector<int16_t> out;
    int buffer = BgmStreamState.buffer;
    uint32_t half = BgmStreamState.half;
    for (int done = 0; done < total; done += chunk) {
        std::vector<int16_t> part((size_t)chunk * 2);
        platHeadlessAudioMix(part.data(), chunk);
        out.insert(out.end(), part.begin(), part.end());
        // The first fill was made before the play started.
        int due = 1 + notifications(buffer, 0) + notifications(buffer, half);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
        while (BgmStreamState.refills < due && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        EXPECT_EQ(BgmStreamState.refills.load(), due);
    }
    return out;
}

TEST_F(BgmStreamTest, ThePlayBufferFollowsTheFilesLoopWithoutReadingOutsideTheData)
{
    struct Case {
        const char* name;
        uint32_t frames;
        bool hasLoop;
        uint32_t loopStart, loopEnd;     // as the file gives them
        uint32_t playStart, playEnd;     // the loop that plays
    };
    const Case cases[] = {
        {"loop end inside the first second", 66150, true, 4410, 15435, 4410, 15435},
        {"loop end beyond the data is cut to it", 33075, true, 11025, 200000, 11025, 33075},
        {"loop start at its end loops the whole data", 33075, true, 20000, 20000, 0, 33075},
        {"loop start beyond its end loops the whole data", 33075, true, 30000, 20000, 0, 33075},
        {"no sampler chunk loops the whole data", 33075, false, 0, 0, 0, 33075},
        {"a loop shorter than one mix", 33075, true, 100, 130, 100, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DgWave wave = countingWave(22050, 1, 16, c.frames);
        wave.hasLoop = c.hasLoop;
        wave.loopStart = c.loopStart;
        wave.loopEnd = c.loopEnd;
        writeTrack(5, wave);
        stopBgm();
        ASSERT_EQ(playBgm(5), 1);
        platAudioSetVolume(bgmBuffer, 0);   // full level: the samples come out unchanged
        const int total = 80000;
        std::vector<int16_t> out = mixStream(total, 1000);
        for (int k = 0; k < total; ++k) {
            uint32_t at = (uint32_t)k;
            if (at >= c.playEnd)
                at = c.playStart + (at - c.playEnd) % (c.playEnd - c.playStart);
            ASSERT_EQ(out[(size_t)(2 * k)], wave.samples[at]) << "output frame " << k;
            ASSERT_EQ(out[(size_t)(2 * k + 1)], wave.samples[at]);
        }
    }
}

TEST_F(BgmStreamTest, TheStreamThreadStartsAndStopsCleanlyOverAndOver)
{
    writeTrack(5, countingWave(22050, 1, 16, 30000));
    writeTrack(6, countingWave(11025, 2, 8, 30000));
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(playBgm(5 + i % 2), 1) << "round " << i;
        EXPECT_EQ(bgmStreamStarted.load(), 1) << "the first half was filled before the play";
        EXPECT_GE(BgmStreamState.refills.load(), 1);
        platHeadlessAudioMix(nullptr, 3000 * (i % 4));
        if (i % 3 == 0)
            fadeOutBgm();
        frames(i % 5);
        stopBgm();
        EXPECT_EQ(bgmStreamRunning(), 0);
        EXPECT_EQ(bgmStreamStopped.load(), 0) << "the handshake is cleared for the next stream";
        EXPECT_EQ(BgmStreamState.buffer, 0);
    }
    // A stream whose buffer never played still ends its thread.
    FILE* f = platOpenFile("Bin\\bgm\\qmbgm_f0.wav", "rb");
    ASSERT_NE(f, nullptr);
    PlatWave wave;
    ASSERT_EQ(platWaveLoad(f, &wave), PLAT_WAVE_OK);
    fclose(f);
    ASSERT_EQ(createBgmStream(&wave, 0, wave.info.dataSize), 1);
    EXPECT_EQ(wave.file, nullptr) << "the stream took the data over";
    closeBgmStream();
    EXPECT_EQ(bgmStreamRunning(), 0);
}

// The device's own thread mixes here, so the main thread, the device's
// callback and the stream thread all meet at the play buffer.
class BgmStreamDevice : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(platAudioOpen(PLAT_AUDIO_DEVICE), 1);
        unsetenv("SDL_AUDIODRIVER");
        writeTrack(5, countingWave(22050, 1, 16, 4410));   // a fifth of a second, looping
        ASSERT_EQ(initSound(), 1);
    }
};

TEST_F(BgmStreamDevice, StartsAndStopsWhileTheDeviceMixes)
{
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(playBgm(5), 1);
        // The first fill, then the second half as the device starts playing;
        // in the last round also the first half again a second later.
        int want = round == 3 ? 3 : 2;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
        while (BgmStreamState.refills < want && std::chrono::steady_clock::now() < deadline) {
            soundFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(BgmStreamState.refills.load(), want);
        stopBgm();
        EXPECT_EQ(bgmStreamRunning(), 0);
    }
}

} // namespace
