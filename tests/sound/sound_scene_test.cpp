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
#include <cstdio>
#include <cstdlib>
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

    auto runFor = [](int ms) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            soundFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    };
    ASSERT_EQ(playSe(51, 0), 0);
    runFor(400);   // the effect lasts 0.2 s
    ASSERT_EQ(playBgm(17), 1);
    runFor(600);
    endSound();
    platAudioClose();

    FILE* f = fopen(raw.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<int16_t> out;
    int16_t pair[2];
    while (fread(pair, sizeof pair, 1, f) == 1)
        out.insert(out.end(), pair, pair + 2);
    fclose(f);
    int effectFrames = 0, musicFrames = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        int left = out[i], right = out[i + 1];
        if (std::abs(left) > 300 && right == 0)
            ++effectFrames;   // the effect, panned fully left
        if (std::abs(left) > 300 && left == right)
            ++musicFrames;    // the mono track in the centre
    }
    EXPECT_GT(effectFrames, 1000) << "the effect was heard on the left";
    EXPECT_GT(musicFrames, 2000) << "the music was heard in the centre";
}

} // namespace
