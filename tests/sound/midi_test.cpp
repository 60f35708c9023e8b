// MIDI songs: start-up with the recording sink, repeats, refused songs,
// volume and reverb, the built-in song's file, and the synthesizer's sound.
#include "sound_fixture.h"

#include "plat_midi.h"
#include "sound/midi.h"
#include "sound/midi_songs.h"
#include "sound/sound_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Copies the recorder's MIDI records in the order they were made; kind 0 takes records of every
// kind. Each call returns a new list, so the tests call it again after each action and compare
// sizes or look at back().
std::vector<PlatMidiEvent> midiEvents(int kind)
{
    std::vector<PlatMidiEvent> out;
    for (int i = 0; i < platHeadlessMidiEventCount(); ++i) {
        PlatMidiEvent e;
        // A record goes in only when the recorder could deliver it for index i, so e is never read
        // unfilled.
        if (platHeadlessMidiGetEvent(i, &e) && (kind == 0 || e.kind == kind))
            out.push_back(e);
    }
    return out;
}

// Compares all four reverb parameters. The first and last are the same for the start-up reverb and
// the song's own; only the mix in dB and the time in ms differ, so only those two are arguments.
void expectReverb(const PlatMidiEvent& e, float mixDb, float timeMs)
{
    EXPECT_FLOAT_EQ(e.reverb[0], 0.0f);
    EXPECT_FLOAT_EQ(e.reverb[1], mixDb);
    EXPECT_FLOAT_EQ(e.reverb[2], timeMs);
    EXPECT_FLOAT_EQ(e.reverb[3], 0.001f);
}

// Sound is started before each test because the MIDI start is tested on top of a running sound
// system. The ASSERT in SetUp keeps the test body from running when sound did not start.
class Midi : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        ASSERT_EQ(initSound(), 1);
    }
};

TEST_F(Midi, StartsAfterSoundWithItsReverb)
{
    EXPECT_EQ(initDirectMusic(0), 0);
    EXPECT_EQ(midiReady, 1);
    EXPECT_EQ(platMidiSinkKind(), PLAT_MIDI_SINK_RECORDER);
    std::vector<PlatMidiEvent> reverb = midiEvents(PLAT_MIDI_EV_REVERB);
    // ASSERT rather than EXPECT, since the next line reads element 0 of the list.
    ASSERT_EQ(reverb.size(), 1u);
    expectReverb(reverb[0], -10.0f, 2500.0f);
    releaseDirectMusic();
    EXPECT_EQ(midiReady, 0);
    EXPECT_EQ(platMidiSinkKind(), 0);
    EXPECT_EQ(playMidiSong(0, 0), 0) << "nothing plays once released";
}

TEST_F(Midi, RepeatsTwoPlaysTheSongThreeTimesInARow)
{
    ASSERT_EQ(initDirectMusic(0), 0);
    ASSERT_EQ(playMidiSong(0, 2), 1);
    std::vector<PlatMidiEvent> reverb = midiEvents(PLAT_MIDI_EV_REVERB);
    // Record 0 is the reverb set by initDirectMusic; record 1 is the one the song brings with it.
    ASSERT_EQ(reverb.size(), 2u);
    expectReverb(reverb[1], -9.0f, 3000.0f);
    ASSERT_EQ(midiEvents(PLAT_MIDI_EV_VOLUME).size(), 1u);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_VOLUME)[0].value, 0) << "full level with the music volume at 15";
    std::vector<PlatMidiEvent> plays = midiEvents(PLAT_MIDI_EV_PLAY);
    ASSERT_EQ(plays.size(), 1u);
    size_t size = 0;
    // The size is asked from the song table, so the check on the play record holds if the song's
    // bytes change.
    midiSongData(0, &size);
    EXPECT_EQ(plays[0].size, size);
    EXPECT_EQ(plays[0].repeats, 2);

    // 70 seconds at 22050 Hz. One pass lasts 19.2 s, so three take 57.6 s and the rest is silence
    // in which a wrong fourth pass would show. The null buffer means that the samples are not
    // wanted.
    platHeadlessAudioMix(nullptr, 22050 * 70);   // more than three passes of the song
    std::vector<PlatMidiEvent> passes = midiEvents(PLAT_MIDI_EV_PASS);
    // A repeat count of 2 means two further passes after the first: values 0, 1 and 2, then a
    // single end record.
    ASSERT_EQ(passes.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(passes[(size_t)i].value, i);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_END).size(), 1u);
    EXPECT_FALSE(platMidiIsPlaying());
}

TEST_F(Midi, OnlySongZeroPlaysAndStartingItAgainRestartsIt)
{
    ASSERT_EQ(initDirectMusic(0), 0);
    ASSERT_EQ(playMidiSong(0, -1), 1);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_PLAY).back().repeats, -1) << "a negative count repeats for ever";
    platHeadlessAudioMix(nullptr, 22050);
    // The endless song is still playing after one second, so this call has to replace it: a second
    // play record, and a pass numbered 0 again.
    ASSERT_EQ(playMidiSong(0, 0), 1);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_PLAY).size(), 2u);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_PASS).back().value, 0) << "from the beginning";
    // Song 1 has data that the parser refuses, and song 2 has no data at all. The first refused
    // call stops the running song; the later ones must leave it stopped.
    for (int song : {1, 2, -1, 1000}) {
        SCOPED_TRACE(song);
        EXPECT_EQ(playMidiSong(song, 2), 0);
        EXPECT_FALSE(platMidiIsPlaying()) << "what played was stopped and nothing new started";
    }
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_PLAY).size(), 2u);
    // Stopping answers 1 here although nothing is playing any more.
    EXPECT_EQ(stopMidi(), 1);
}

TEST_F(Midi, TheSongsLevelFollowsTheMusicVolume)
{
    ASSERT_EQ(initDirectMusic(0), 0);
    // Set before the song starts, because the level recorded last is the one sent for this start.
    bgmVolume = 0;
    ASSERT_EQ(playMidiSong(0, 0), 1);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_VOLUME).back().value, -10000) << "silent";
    bgmVolume = 15;
    setMidiVolume(64);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_VOLUME).back().value, MidiVolumeTable[64]);
    EXPECT_EQ(MidiVolumeTable[64], -1489);
    // Counted after the valid level 64. The calls with 128 and -1, one step outside the range on
    // either side, must add no record.
    size_t count = midiEvents(PLAT_MIDI_EV_VOLUME).size();
    setMidiVolume(128);
    setMidiVolume(-1);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_VOLUME).size(), count) << "levels outside 0..127 are ignored";
}

// A plain TEST: parsing the song's bytes needs neither sound nor a MIDI sink.
TEST(MidiSongs, SongZeroIsAFormatOneFileOfEightTracksAndSongOneIsRefused)
{
    size_t size = 0;
    const uint8_t* song = midiSongData(0, &size);
    ASSERT_NE(song, nullptr);
    PlatMidiInfo info;
    ASSERT_EQ(platMidiParse(song, size, &info), PLAT_MIDI_OK);
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.tracks, 8);
    EXPECT_EQ(info.division, 96);
    // 8 * 4 * 96 = 3072 ticks, or 32 beats. At 100 beats a minute a beat takes 0.6 s, which gives
    // the 19.2 s checked below.
    EXPECT_EQ(info.lengthTicks, 8u * 4u * 96u) << "eight bars of 4/4";
    EXPECT_GT(info.noteOns, 100);
    EXPECT_NEAR((double)info.lengthMicros, 19.2e6, 1e4) << "at 100 beats a minute";
    // Built with an explicit size because the file contains zero bytes, at which a plain C string
    // would end.
    std::string text((const char*)song, size);
    // The names open the first two tracks: the chunk header, then a name event.
    size_t first = text.find("MTrk");
    ASSERT_NE(first, std::string::npos);
    // The offset 8 skips the four-letter tag and the four-byte chunk length. The bytes compared
    // are a zero delta time, the track name event and its length 0x0C, the 12 characters checked
    // next. The explicit count 4 is needed because the literal starts with a zero byte.
    EXPECT_EQ(text.compare(first + 8, 4, std::string("\x00\xFF\x03\x0C", 4)), 0);
    EXPECT_EQ(text.compare(first + 12, 12, "PIANO SCORE\r"), 0);
    size_t second = text.find("MTrk", first + 4);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(text.compare(second + 12, 12, "GM_SYSTEM_ON"), 0);

    const uint8_t* stub = midiSongData(1, &size);
    // size must have been overwritten by this call, since it still held the length of song 0.
    ASSERT_EQ(size, 16u);
    EXPECT_LT(platMidiParse(stub, size, &info), 0);
    EXPECT_EQ(midiSongData(2, &size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST_F(Midi, TheSynthesizerRendersSongZeroAudibly)
{
    // The synthesizer is opened before initDirectMusic, which is expected to keep a sink that is
    // already open; the check of the sink kind below relies on that.
    if (!platMidiOpen(PLAT_MIDI_SINK_SYNTH))
        GTEST_SKIP() << "FluidSynth or its General MIDI sound font is missing";
    ASSERT_EQ(initDirectMusic(0), 0);
    EXPECT_EQ(platMidiSinkKind(), PLAT_MIDI_SINK_SYNTH);
    ASSERT_EQ(playMidiSong(0, 0), 1);
    // Two seconds of interleaved stereo: 22050 * 2 frames of two samples, 88200 values.
    std::vector<int16_t> out(22050 * 2 * 2);
    ASSERT_EQ(platHeadlessAudioMix(out.data(), 22050 * 2), 22050 * 2);
    int loud = 0;
    for (int16_t s : out)
        loud += std::abs((int)s) > 500;
    EXPECT_GT(loud, 1000) << "two seconds of song 0 carry sound";
}

} // namespace
