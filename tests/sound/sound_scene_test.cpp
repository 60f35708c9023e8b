// The scene that is heard: sound through SDL's real audio device (its
// file-writing driver, so the device's output can be read back), an effect
// from the sample set panned fully left, then a music track of the sample
// set in the centre.
#include "sound_fixture.h"

#include "datagen/dg_sound.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"
#include "sound/sound_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

class SoundScene : public SoundTest {};

TEST_F(SoundScene, AnEffectAndAMusicTrackAreHeardThroughTheDevice)
{
    for (const DgSoundFile& f : dgSoundFiles())
        writeWave(f.path, f.wave);
    std::string raw = folder() + "/device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    ASSERT_EQ(platAudioOpen(PLAT_AUDIO_DEVICE), 1);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_EQ(initSound(), 1);
    ASSERT_GE(ToneTable[51].master, 0) << "the sample set's effect loaded";

    // What the device has written so far: the frames of the effect, panned
    // fully left, and of the mono track in the centre.
    int effectFrames = 0, musicFrames = 0;
    auto readDevice = [&] {
        effectFrames = 0;
        musicFrames = 0;
        FILE* f = fopen(raw.c_str(), "rb");
        if (f == nullptr)
            return;
        int16_t pair[2];
        while (fread(pair, sizeof pair, 1, f) == 1) {
            int left = pair[0], right = pair[1];
            if (std::abs(left) > 300 && right == 0)
                ++effectFrames;
            if (std::abs(left) > 300 && left == right)
                ++musicFrames;
        }
        fclose(f);
    };
    // Sound frames until the device, which writes in a thread of its own, has
    // written what done() asks for (the real time only bounds a hang).
    auto runUntil = [&](const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
        for (;;) {
            soundFrame();
            readDevice();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    };
    ASSERT_EQ(playSe(51, 0), 0);
    EXPECT_TRUE(runUntil([&] { return effectFrames > 1000; })) << "the effect was heard on the left";
    ASSERT_EQ(playBgm(17), 1);
    EXPECT_TRUE(runUntil([&] { return musicFrames > 2000; })) << "the music was heard in the centre";
    endSound();
    platAudioClose();
}

} // namespace
