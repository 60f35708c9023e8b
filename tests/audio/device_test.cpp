// The real output path: SDL's audio device, here SDL's file-writing driver
// so that what the device was given can be read back.
#include "audio_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string makeTempDir()
{
    char pattern[] = "/tmp/tovi_audio_XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "";
}

std::vector<int16_t> readRaw(const std::string& path)
{
    std::vector<int16_t> samples;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return samples;
    int16_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, sizeof(int16_t), 4096, f)) > 0)
        samples.insert(samples.end(), buffer, buffer + n);
    fclose(f);
    return samples;
}

long fileSize(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long)st.st_size : 0;
}

} // namespace

TEST(AudioDevice, PlaysThroughSdlsDeviceWithoutAWindow)
{
    std::string dir = makeTempDir();
    ASSERT_FALSE(dir.empty());
    std::string raw = dir + "/out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    ASSERT_EQ(platAudioOpen(PLAT_AUDIO_DEVICE), 1);
    EXPECT_EQ(platAudioOutput(), PLAT_AUDIO_DEVICE);
    EXPECT_EQ(platHeadlessAudioMix(nullptr, 100), 0);   // the device mixes, not the caller

    // A square wave of 8000 and -8000, 50 frames each way, looping.
    std::vector<int16_t> square;
    for (int i = 0; i < 100; ++i)
        square.push_back(i < 50 ? 8000 : -8000);
    PlatWaveFormat mono = pcmFormat(1, 22050, 16);
    int b = platAudioCreateBuffer(&mono, 200);
    ASSERT_NE(b, 0);
    std::vector<uint8_t> bytes = pcm16(square);
    platAudioWriteBuffer(b, 0, bytes.data(), 200);
    platAudioPlay(b, 1);
    // Wait until the device has written about half a second.
    const long wanted = 22050 * 4 / 2;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
    while (fileSize(raw) < wanted && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(platAudioIsPlaying(b), 1);
    platAudioClose();
    EXPECT_EQ(platAudioOutput(), 0);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::vector<int16_t> out = readRaw(raw);
    ASSERT_GE((long)out.size() * 2, wanted);
    int high = 0, low = 0, other = 0;
    for (int16_t s : out) {
        if (s == 8000)
            ++high;
        else if (s == -8000)
            ++low;
        else
            ++other;
    }
    // Half high, half low; only the square's edges and the silence before
    // the play began are other values.
    EXPECT_GT(high, (int)out.size() / 3);
    EXPECT_GT(low, (int)out.size() / 3);
    EXPECT_LT(other, (int)out.size() / 4);
    unlink(raw.c_str());
    rmdir(dir.c_str());
}

TEST(AudioDevice, AMissingDeviceIsReportedAndNothingOpens)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(platAudioOpen(PLAT_AUDIO_DEVICE), 0);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(platAudioOutput(), 0);
    PlatWaveFormat f = pcmFormat(2, 22050, 16);
    EXPECT_EQ(platAudioCreateBuffer(&f, 400), 0);
}
