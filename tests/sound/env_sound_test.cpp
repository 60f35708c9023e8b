// Ambient sounds on the recording output: sources by screen position loop on
// one voice per ambient number, at the nearest source's volume and an eased
// pan, set only when they change; emitters placed by the server.
#include "sound_fixture.h"

#include "base/options.h"
#include "field/own_walk.h"
#include "sound/env_sound.h"
#include "sound/sound_effects.h"
#include "sound/sound_system.h"
#include "sound/sound_tables.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

DgWave loopWave(void)
{
    DgWave w;
    w.rate = 11025;
    w.bits = 8;
    w.samples = dgToneSamples(w.rate, 2205, 300, 300, 0.4, false);
    return w;
}

int masterOf(int effect)
{
    return MasterBuffers[ToneTable[effect].master];
}

// The starts of an effect's duplicates.
std::vector<PlatAudioEvent> startsOf(int effect)
{
    std::vector<PlatAudioEvent> out;
    for (const PlatAudioEvent& e : audioEvents(PLAT_AUDIO_EV_PLAY))
        if (e.source == masterOf(effect))
            out.push_back(e);
    return out;
}

std::vector<PlatAudioEvent> eventsOf(int kind, int buffer)
{
    std::vector<PlatAudioEvent> out;
    for (const PlatAudioEvent& e : audioEvents(kind))
        if (e.buffer == buffer)
            out.push_back(e);
    return out;
}

EnvVoice& rowOf(int number)
{
    return EnvVoices[number - ENV_SOUND_FIRST];
}

class EnvSounds : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        for (int effect = 1; effect <= 26; ++effect)
            writeEffect(effect, loopWave());
        for (int effect = 51; effect <= 60; ++effect)
            writeEffect(effect, loopWave());
        ASSERT_EQ(initSound(), 1);
        WalkState.cameraX = 0;
        WalkState.cameraY = 0;
    }
};

TEST_F(EnvSounds, TheNearestSourceSetsVolumeAndPanOfTheOneVoice)
{
    // Number 251 plays effect 2 (volume 80): the far source first, the near
    // one replaces it.
    addEnvSound(251, 20, 240);    // 300 pixels
    addEnvSound(251, 420, 240);   // 100 pixels: level 15
    frames(1);
    std::vector<PlatAudioEvent> starts = startsOf(2);
    ASSERT_EQ(starts.size(), 1u) << "one voice for both sources";
    EXPECT_EQ(starts[0].looping, 1);
    EXPECT_EQ(starts[0].volume, VolumeTable[80 * (127 - 15) / 127]);
    EXPECT_EQ(starts[0].pan, PanTable[420 / 5]);
    int voice = rowOf(251).voice;
    ASSERT_GE(voice, 0);
    EXPECT_EQ(VoiceSlots[voice].looping, 1);
    EXPECT_NE(CurrentVoice, voice) << "the ring moved past the looping voice";

    // The first frame without a source stops it and frees the voice.
    frames(1);
    EXPECT_EQ(rowOf(251).voice, -1);
    EXPECT_EQ(VoiceSlots[voice].looping, 0);
    EXPECT_FALSE(platAudioIsPlaying(VoiceBuffers[voice]));
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_STOP, VoiceBuffers[voice]).size(), 1u);
}

TEST_F(EnvSounds, DistanceLevelsScaleTheVolumeAndFarSourcesAreNotHeard)
{
    struct Case {
        int x, y, seVolume;
        int level;   // -1: not heard
    };
    const Case cases[] = {
        {320, 240, 15, 0},
        {820, 240, 15, 75},               // 500 pixels
        {820, 240, 10, 75},
        {320 + 540, 240 + 720, 15, -1},   // 900 pixels: level 135
        {320 + 836, 240 + 100, 15, 126},  // 841 pixels
        {320 + 838, 240 + 100, 15, -1},   // 843 pixels: level 127
        // Squares of 65536 wrap to 0 in 32 bits: this point lies far away.
        {320 + 65536, 240, 15, -1},
        {INT_MIN, INT_MAX, 15, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + " volume " + std::to_string(c.seVolume));
        seVolume = c.seVolume;
        size_t before = startsOf(2).size();
        addEnvSound(251, c.x, c.y);
        frames(1);
        if (c.level < 0) {
            EXPECT_EQ(startsOf(2).size(), before);
            EXPECT_EQ(rowOf(251).voice, -1);
        } else {
            ASSERT_EQ(startsOf(2).size(), before + 1);
            EXPECT_EQ(startsOf(2).back().volume, VolumeTable[80 * (127 - c.level) / 127 * c.seVolume / 15]);
        }
        frames(1);   // no source: stopped
    }
}

TEST_F(EnvSounds, PanEasesTwoStepsAFrameAndOnlyChangesReachTheVoice)
{
    addEnvSound(252, 0, 240);   // far left: pan 0, effect 3
    frames(1);
    int buffer = VoiceBuffers[rowOf(252).voice];
    for (int i = 0; i < 80; ++i) {
        addEnvSound(252, 639, 240);   // far right: pan 127
        frames(1);
        int expected = 2 * (i + 1) < 127 ? 2 * (i + 1) : 127;
        ASSERT_EQ(rowOf(252).pan, expected) << "frame " << i;
    }
    std::vector<PlatAudioEvent> pans = eventsOf(PLAT_AUDIO_EV_PAN, buffer);
    // The start, then 2, 4 .. 126 and 127: one setting per change, none after.
    ASSERT_EQ(pans.size(), 65u);
    EXPECT_EQ(pans.front().pan, PanTable[0]);
    EXPECT_EQ(pans[1].pan, PanTable[2]);
    EXPECT_EQ(pans.back().pan, PanTable[127]);
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_VOLUME, buffer).size(), 1u) << "the volume never changed";

    // Coming nearer changes the volume once.
    addEnvSound(252, 320, 240);
    frames(1);
    EXPECT_EQ(eventsOf(PLAT_AUDIO_EV_VOLUME, buffer).size(), 2u);
    EXPECT_EQ(startsOf(3).size(), 1u) << "started once";
}

TEST_F(EnvSounds, AnUndefinedNumberPlaysNothingAndHoldsNoVoice)
{
    // 280 plays effect 31, which no definition names.
    addEnvSound(280, 320, 240);
    frames(1);
    EXPECT_EQ(rowOf(280).voice, -1);
    EXPECT_EQ(audioEvents(PLAT_AUDIO_EV_PLAY).size(), 0u);
    for (int i = 0; i < 3; ++i) {
        addEnvSound(280, 320, 240);
        addEnvSound(251, 320, 240);
        frames(1);
    }
    int voice = rowOf(251).voice;
    ASSERT_GE(voice, 0);
    // 280's source leaves: 251 keeps its voice and its loop.
    addEnvSound(251, 320, 240);
    frames(1);
    EXPECT_TRUE(platAudioIsPlaying(VoiceBuffers[voice]));
    EXPECT_EQ(VoiceSlots[voice].looping, 1);
    EXPECT_EQ(startsOf(2).size(), 1u);
}

TEST_F(EnvSounds, EffectsStillFindTheVoicesAmbientLoopsLeave)
{
    // Every number a source: 26 defined ones loop, the rest play nothing.
    auto allSources = [] {
        for (int n = 250; n < 300; ++n)
            addEnvSound(n, 320, 240);
    };
    allSources();
    frames(1);
    int looping = 0;
    for (const VoiceSlot& v : VoiceSlots)
        looping += v.looping;
    EXPECT_EQ(looping, 26);
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(playSe(51 + i % 10, 320), 0);
        allSources();
        frames(1);
    }
    for (int n = 251; n <= 275; ++n) {
        int voice = rowOf(n).voice;
        ASSERT_GE(voice, 0) << n;
        EXPECT_TRUE(platAudioIsPlaying(VoiceBuffers[voice])) << n;
        EXPECT_EQ(VoiceSlots[voice].effect, n - 249) << "no effect took the voice of " << n;
    }
}

TEST_F(EnvSounds, EmittersFromTheServerFeedTheirNumberEveryFrame)
{
    // Cell (x, y) lies at screen (32 (x + y) + 320, 24 (y - x) + 240).
    setEnvEmitter(5, 0, 0);                // centre: effect 5 loops
    setEnvEmitter(3, 40, 0);               // 1600 pixels off: not fed
    setEnvEmitter(4, 5, 0);                // 200 pixels
    setEnvEmitter(0, 0, 0);                // ambient 249: nothing
    setEnvEmitter(50, 0, 0);               // no such emitter
    setEnvEmitter(-1, 0, 0);
    setEnvEmitter(7, 2000000, 0);          // far beyond any screen: no overflow
    EXPECT_EQ(EnvEmitters[7].x, 100000);
    feedEnvEmitters();
    frames(1);
    EXPECT_EQ(startsOf(5).size(), 1u);
    EXPECT_EQ(startsOf(4).size(), 1u) << "the far emitter before it did not stop the feed";
    EXPECT_EQ(startsOf(3).size(), 0u);
    EXPECT_EQ(startsOf(7).size(), 0u);
    EXPECT_EQ(EnvEmitters[4].fed, 1);
    EXPECT_EQ(EnvEmitters[3].fed, 0);
    int played = (int)audioEvents(PLAT_AUDIO_EV_PLAY).size();
    EXPECT_EQ(played, 2);
    for (int i = 0; i < 5; ++i) {
        feedEnvEmitters();
        frames(1);
    }
    EXPECT_EQ((int)audioEvents(PLAT_AUDIO_EV_PLAY).size(), played) << "they keep looping";
    EXPECT_TRUE(platAudioIsPlaying(VoiceBuffers[rowOf(254).voice]));

    clearEnvEmitters();
    feedEnvEmitters();
    frames(1);
    EXPECT_EQ(rowOf(254).voice, -1) << "cleared at the next map set-up";
}

TEST_F(EnvSounds, AFreshEmitterNearerTheCentreIsKept)
{
    setEnvEmitter(6, 0, 0);    // centre
    setEnvEmitter(6, 5, 0);    // farther while the first is unconsumed: kept
    EXPECT_EQ(EnvEmitters[6].distance, 0);
    feedEnvEmitters();
    setEnvEmitter(6, 5, 0);    // consumed: replaced
    EXPECT_EQ(EnvEmitters[6].distance, 200);
    EXPECT_EQ(EnvEmitters[6].x, 480);
    EXPECT_EQ(EnvEmitters[6].y, 120);
    setEnvEmitter(6, -2, 2);   // nearer: replaces
    EXPECT_EQ(EnvEmitters[6].distance, 96);
}

} // namespace
