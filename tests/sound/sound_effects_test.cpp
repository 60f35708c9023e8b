// Sound start-up and the effects on the recording output: loading, the
// voice ring with its cooldown, volume and pan, and what switches sound off.
#include "sound_fixture.h"

#include "base/options.h"
#include "input/keyboard.h"
#include "plat_core.h"
#include "sound/bgm.h"
#include "sound/midi.h"
#include "sound/sound_effects.h"
#include "sound/sound_system.h"
#include "sound/sound_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Two seconds of tone: long enough to be still playing in every test.
DgWave effectWave(int rate)
{
    DgWave w;
    w.rate = rate;
    // rate * 2 samples last two seconds at any rate, so the three rates used below give tones of
    // equal length.
    w.samples = dgToneSamples(rate, (uint32_t)rate * 2, 440, 440, 0.5, false);
    return w;
}

// Goes from the effect number to its master index and from there to the buffer handle. The effect
// must have been loaded: a missing one has master -1, which is no valid index.
int masterOf(int number)
{
    return MasterBuffers[ToneTable[number].master];
}

// The effects that started, by their master buffer.
std::vector<PlatAudioEvent> plays(int number)
{
    std::vector<PlatAudioEvent> out;
    // A voice plays a duplicate with a handle of its own, so the effect is recognised by the
    // record's source, not by its buffer.
    for (const PlatAudioEvent& e : audioEvents(PLAT_AUDIO_EV_PLAY))
        if (e.source == masterOf(number))
            out.push_back(e);
    return out;
}

// The complete log of a successful start, compared as a whole file, so an added, missing or
// reordered step fails the test.
const char* const SoundStartLog = "\tinitDSound() Start\r\n\t\tDirectSoundCreate Start\r\n\t\tLoadTone Start\r\n"
                                  "\t\tDuplicateSoundBuffer Start\r\n\tinitDSound OK\r\n\tmusic_init() Start\r\n"
                                  "t_music_init OK\r\n";

// Writes the files of effects 51 to 57 before sound starts, as initSound loads them. The first
// three differ in sample rate; seven effects are enough to rotate through without running into the
// cooldown.
class SoundEffects : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        writeEffect(51, effectWave(22050));
        writeEffect(52, effectWave(11025));
        writeEffect(53, effectWave(44100));
        for (int n : {54, 55, 56, 57})
            writeEffect(n, effectWave(22050));
    }
};

TEST_F(SoundEffects, StartUpLoadsTheEffectsThatExistAndLogsItsSteps)
{
    ASSERT_EQ(initSound(), 1);
    EXPECT_EQ(soundDisabled, 0);
    EXPECT_EQ(readWholeFile("systemlog.txt"), SoundStartLog);
    // Doubling the rate raises the base note by 12 and halving it lowers it by 12: 25 at 11025 Hz,
    // 37 at 22050 Hz, 49 at 44100 Hz.
    const int loaded[][2] = {{51, 37}, {52, 25}, {53, 49}};   // number, base note by rate
    for (const auto& l : loaded) {
        ASSERT_GE(ToneTable[l[0]].master, 0) << l[0];
        EXPECT_EQ(ToneTable[l[0]].baseNote, l[1]) << l[0];
        // Effects 51, 52 and 53 have the volumes 100, 110 and 80; the volume test further down
        // counts on the 100 of effect 51.
        EXPECT_EQ(ToneTable[l[0]].volume, l[0] == 52 ? 110 : l[0] == 53 ? 80 : 100);
    }
    EXPECT_STREQ(ToneTable[51].path, "Bin\\se\\qmsys00.wav");
    EXPECT_EQ(ToneTable[58].master, -1) << "a missing file is only silent";
    EXPECT_EQ(playSe(58, 320), -1);
    // One master for each of the seven files written by the fixture.
    EXPECT_EQ(MasterBufferCount, 7);
    // The voices start as duplicates of the first loaded effect.
    EXPECT_EQ(audioEvents(PLAT_AUDIO_EV_DUPLICATE).size(), (size_t)SE_VOICES);
    // A 44100 Hz effect plays at its own rate.
    ASSERT_EQ(playSe(53, 320), 0);
    EXPECT_EQ(plays(53).at(0).sampleRate, 44100);
}

// Counting frames from the start, effect 51 plays at frames 0, 5 and 13 and effect 52 at frames 0,
// 8 and 13. A return of 0 does not tell a start from a held-back call, so the number of play
// records is checked after the calls.
TEST_F(SoundEffects, TheSameEffectStartsAtMostOnceInFiveFrames)
{
    ASSERT_EQ(initSound(), 1);
    EXPECT_EQ(playSe(51, 320), 0);
    EXPECT_EQ(playSe(51, 320), 0) << "cooling down still answers 0";
    EXPECT_EQ(plays(51).size(), 1u);
    EXPECT_EQ(playSe(52, 320), 0) << "another effect is not held back";
    // At frame 4 the effect is still held back; the single frame after it makes five and lets it
    // start.
    frames(4);
    EXPECT_EQ(playSe(51, 320), 0);
    EXPECT_EQ(plays(51).size(), 1u);
    frames(1);
    EXPECT_EQ(playSe(51, 320), 0);
    ASSERT_EQ(plays(51).size(), 2u);
    EXPECT_EQ(plays(51)[1].position, 0u) << "played from the start";

    // Effects started in different frames each cool down from their own start.
    frames(3);
    // Frame 8: effect 52 last started at frame 0, so it is free, and its new cooldown runs to
    // frame 13 whatever effect 51 does.
    EXPECT_EQ(playSe(52, 320), 0);
    ASSERT_EQ(plays(52).size(), 2u);
    frames(2);
    EXPECT_EQ(playSe(52, 320), 0);
    EXPECT_EQ(plays(52).size(), 2u) << "two frames after its start";
    frames(3);
    EXPECT_EQ(playSe(52, 320), 0);
    EXPECT_EQ(plays(52).size(), 3u) << "five frames after its start";
    // Effect 51 last started at frame 5 and is free again at frame 13 too.
    EXPECT_EQ(playSe(51, 320), 0);
    EXPECT_EQ(plays(51).size(), 3u);
}

// Each case sets the options, plays effect 51 once and compares pan and volume of the newest play
// record. Pan 0 is the centre, and -10000 and 10000 are the two sides.
TEST_F(SoundEffects, VolumeAndPanFollowTheSettingsAndTheSourcesScreenX)
{
    ASSERT_EQ(initSound(), 1);
    struct Case {
        int x, stereo, volume;
        int pan, gain;
    };
    // In the fourth case the effect's volume 100 is scaled by the setting 7 of 15: 700 / 15 gives
    // level 46 in whole numbers. Its x of 100 gives pan index 20, and the centre x of 320 lies at
    // index 64, one index for each five pixels. Both outer positions lie off the screen and end at
    // the limits.
    const Case cases[] = {
        {-10, 1, 15, -10000, VolumeTable[100]},   // fully left
        {700, 1, 15, 10000, VolumeTable[100]},    // fully right
        {320, 1, 15, 0, VolumeTable[100]},        // centre
        {100, 1, 7, PanTable[20], VolumeTable[46]},
        {700, 0, 15, 0, VolumeTable[100]},        // stereo off: x has no effect
        {-10, 0, 15, 0, VolumeTable[100]},
        {320, 1, 0, 0, -10000},                   // effect volume 0: silent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " stereo " + std::to_string(c.stereo) + " volume " +
                     std::to_string(c.volume));
        stereoEnabled = c.stereo;
        seVolume = c.volume;
        // No frames run between the cases, so without this the second and later cases would be
        // held back and plays().back() would still be the first case's record.
        ToneTable[51].cooldown = 0;
        ASSERT_EQ(playSe(51, c.x), 0);
        PlatAudioEvent e = plays(51).back();
        EXPECT_EQ(e.pan, c.pan);
        EXPECT_EQ(e.volume, c.gain);
        EXPECT_EQ(e.looping, 0);
    }
}

// Checks that a looping voice is passed over when the ring comes round, by marking 50 voices as
// looping and starting enough effects to go round the others twice.
TEST_F(SoundEffects, EffectsRotateOverTheVoicesThatDoNotLoop)
{
    ASSERT_EQ(initSound(), 1);
    // 50 ambient sounds loop on voices 0..49.
    for (int v = 0; v < 50; ++v)
        VoiceSlots[v].looping = 1;
    CurrentVoice = 50;
    std::set<int> used;
    std::vector<int> order;
    // 28 starts are two rounds over the 14 voices 50 to 63. With seven effects and one frame per
    // start, each effect comes back after seven frames, past its cooldown of five.
    for (int i = 0; i < 28; ++i) {
        int number = 51 + i % 7;
        // Read before the call, because playSe moves CurrentVoice on.
        int voice = CurrentVoice;
        ASSERT_EQ(playSe(number, 320), 0) << "call " << i;
        EXPECT_EQ(VoiceSlots[voice].effect, number);
        used.insert(voice);
        order.push_back(voice);
        frames(1);
    }
    EXPECT_EQ(used.size(), 14u);
    EXPECT_EQ(*used.begin(), 50);
    // Indices 0 to 13 are the first round, so index 14 is the first start of the second round.
    EXPECT_EQ(order[14], 50) << "the 15th effect takes the first free voice again";
    for (int v = 0; v < 50; ++v)
        EXPECT_EQ(VoiceSlots[v].effect, VOICE_EMPTY) << "looping voice " << v << " untouched";
}

TEST_F(SoundEffects, TheSixtyFifthEffectCutsOffTheOldestVoice)
{
    ASSERT_EQ(initSound(), 1);
    int first = 0;
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(playSe(51 + i % 7, 320), 0);
        // Keeps the buffer handle of voice 0, since VoiceBuffers[0] gets another one once the
        // voice is replaced.
        if (i == 0)
            first = VoiceBuffers[0];
        frames(1);
    }
    // 64 starts have filled voices 0 to 63 and brought the ring back to 0. They took 64 frames of
    // 16 ms, about one second, so the two-second tone of voice 0 has not ended by itself.
    EXPECT_EQ(CurrentVoice, 0);
    EXPECT_TRUE(platAudioIsPlaying(first)) << "the oldest voice still sounds";
    // 64 % 7 is 1, so this is effect 52. Effect 51 here would take the rewind path, which keeps
    // the buffer, and nothing would be cut off.
    int number = 51 + 64 % 7;   // voice 0 holds 51: another effect replaces it
    ASSERT_EQ(playSe(number, 320), 0);
    EXPECT_EQ(VoiceSlots[0].effect, number);
    EXPECT_FALSE(platAudioIsPlaying(first));
    EXPECT_EQ(audioEvents(PLAT_AUDIO_EV_RELEASE).back().buffer, first);
    EXPECT_TRUE(platAudioIsPlaying(VoiceBuffers[0]));
    EXPECT_EQ(CurrentVoice, 1);
}

TEST_F(SoundEffects, AVoiceThatHoldsTheEffectIsRewoundNotDuplicated)
{
    ASSERT_EQ(initSound(), 1);
    ASSERT_EQ(playSe(51, 320), 0);
    int buffer = VoiceBuffers[0];
    // Puts the ring back on the voice that still holds effect 51; otherwise the second start would
    // go to voice 1 and need a duplicate.
    CurrentVoice = 0;
    // Without this wait the second playSe would also answer 0, but only because of the cooldown.
    frames(SE_COOLDOWN_FRAMES);
    size_t duplicates = audioEvents(PLAT_AUDIO_EV_DUPLICATE).size();
    ASSERT_EQ(playSe(51, 320), 0);
    EXPECT_EQ(VoiceBuffers[0], buffer);
    EXPECT_EQ(audioEvents(PLAT_AUDIO_EV_DUPLICATE).size(), duplicates);
    EXPECT_EQ(lastEvent(PLAT_AUDIO_EV_POSITION, buffer).position, 0u);
}

TEST_F(SoundEffects, CallsThatCannotPlayReturnMinusOne)
{
    // The effect's file exists here; only the missing start of sound makes the call fail.
    EXPECT_EQ(playSe(51, 320), -1) << "before sound starts";
    ASSERT_EQ(initSound(), 1);
    for (int number : {-1, 0, 501, 100000})
        EXPECT_EQ(playSe(number, 320), -1) << number;
    seEnabled = 0;
    EXPECT_EQ(playSe(51, 320), -1) << "effects switched off";
    seEnabled = 1;
    EXPECT_EQ(playSe(51, 320), 0);
}

TEST_F(SoundEffects, EndSoundReleasesEveryBufferAndLeavesSoundOff)
{
    writeTrack(5, countingWave(22050, 1, 16, 30000));
    ASSERT_EQ(initSound(), 1);
    ASSERT_EQ(playSe(51, 320), 0);
    ASSERT_EQ(playBgm(5), 1);
    endSound();
    // Every buffer comes from a create or a duplicate, so the release records must equal their
    // sum. The records can still be read after endSound has closed the output.
    size_t made = audioEvents(PLAT_AUDIO_EV_CREATE).size() + audioEvents(PLAT_AUDIO_EV_DUPLICATE).size();
    EXPECT_EQ(audioEvents(PLAT_AUDIO_EV_RELEASE).size(), made);
    EXPECT_EQ(platAudioOutput(), 0);
    EXPECT_EQ(soundDisabled, 1);
    EXPECT_EQ(playSe(51, 320), -1);
    EXPECT_EQ(playBgm(6), -1);
    // The frame step has to cope with released sound, since the main loop goes on calling it.
    frames(3);
}

// Starts without the seven effect files, so each test decides what is on the disk before
// initSound.
class SoundStart : public SoundTest {};

TEST_F(SoundStart, WithoutAnyEffectFileSoundRunsAndEffectsAreSilent)
{
    writeTrack(5, countingWave(22050, 1, 16, 30000));
    ASSERT_EQ(initSound(), 1);
    EXPECT_EQ(MasterBufferCount, 0);
    // Voices are duplicates of the first loaded effect, so with none loaded there is nothing to
    // copy.
    EXPECT_TRUE(audioEvents(PLAT_AUDIO_EV_DUPLICATE).empty()) << "no voice made from a missing effect";
    EXPECT_EQ(playSe(51, 320), -1);
    frames(2);
    EXPECT_EQ(playBgm(5), 1) << "music still plays";
}

TEST_F(SoundStart, ADamagedEffectFileSwitchesSoundOffForTheRun)
{
    writeEffect(51, effectWave(22050));
    DgWave wave = effectWave(22050);
    std::vector<uint8_t> bytes = dgEncodeWave(wave);
    // A plain PCM wave file begins with a 12-byte RIFF header and an 8-byte chunk header, followed
    // by 16 bytes of format data. Cutting at 30 leaves 10 of those 16.
    bytes.resize(30);   // the format chunk runs past the end
    writeBytes("Bin\\se\\qmsys01.wav", bytes);
    writeTrack(5, countingWave(22050, 1, 16, 30000));
    // A missing file is passed over, but a damaged one fails the whole start, although effect 51
    // was readable.
    EXPECT_EQ(initSound(), 0);
    EXPECT_EQ(soundDisabled, 1);
    EXPECT_EQ(platAudioOutput(), 0) << "everything was released";
    // The log ends with the path of the refused file; no later step was reached.
    EXPECT_EQ(readWholeFile("systemlog.txt"), "\tinitDSound() Start\r\n\t\tDirectSoundCreate Start\r\n"
                                              "\t\tLoadTone Start\r\n\t\tLoadTone NG Bin\\se\\qmsys01.wav\r\n");
    EXPECT_EQ(playSe(51, 320), -1);
    EXPECT_EQ(playBgm(5), -1);
    frames(2);
}

TEST_F(SoundStart, ShiftHeldAtStartLeavesTheGameSilent)
{
    writeEffect(51, effectWave(22050));
    // Has to be set before initSound, which looks at the key. KeyStateTable is among the globals
    // the case reset puts back, so the key does not stay held for the next case.
    KeyStateTable[VK_SHIFT] = KEY_HELD;
    EXPECT_EQ(initSound(), 0);
    EXPECT_EQ(soundDisabled, 1);
    // Nothing is logged: the start is given up before its first step.
    EXPECT_EQ(readWholeFile("systemlog.txt"), "");
    EXPECT_EQ(platAudioOutput(), 0);
    EXPECT_EQ(playSe(51, 320), -1);
    EXPECT_EQ(playBgm(5), -1);
    // initDirectMusic answers 0 for success, unlike initSound, which answers 1.
    EXPECT_NE(initDirectMusic(0), 0);
    EXPECT_EQ(playMidiSong(0, 0), 0);
    frames(2);
}

} // namespace
