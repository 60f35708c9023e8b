/*
 * Tests MIDI parsing first on byte images alone, then playback through a sink on the recorder
 * output. No real time passes in the playback tests: mixing frames is what moves a song forward,
 * at 22050 frames a second, so 96 ticks of makeNoteSong last 11025 frames. The recorder tests read
 * pass, end, stop and refusal events with their frame numbers; the synthesizer tests also measure
 * the samples that come back. An output must be open before a sink can be, which fixes the order
 * in each SetUp.
 */
#include "audio_fixture.h"
#include "plat_midi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

typedef std::vector<uint8_t> Bytes;

const Bytes END_OF_TRACK = {0x00, 0xFF, 0x2F, 0x00};

// Pass withEnd as false when the events stop in the middle of a message; otherwise the end event's
// bytes would be read as the missing ones.
Bytes track(Bytes events, bool withEnd = true)
{
    if (withEnd)
        events.insert(events.end(), END_OF_TRACK.begin(), END_OF_TRACK.end());
    return events;
}

// The 16-byte stub song: a header for one track at 48 ticks per quarter
// note and the first two bytes of a track header.
Bytes stubSong()
{
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 48, 'M', 'T'};
    return b;
}

// Returns events in recorded order, counted since the output opened, so a test that plays several
// songs has to skip the earlier ones itself.
std::vector<PlatMidiEvent> midiEvents(int kind)
{
    std::vector<PlatMidiEvent> found;
    for (int i = 0; i < platHeadlessMidiEventCount(); ++i) {
        PlatMidiEvent e;
        if (platHeadlessMidiGetEvent(i, &e) && e.kind == kind)
            found.push_back(e);
    }
    return found;
}

// The largest distance from zero, 0 for an empty vector. Widening to int first matters for -32768,
// whose absolute value does not fit in 16 bits.
int peak(const std::vector<int16_t>& samples)
{
    int most = 0;
    for (int16_t s : samples)
        most = std::max(most, std::abs((int)s));
    return most;
}

} // namespace

TEST(MidiParse, GoodFilesGiveTheirLengthInTicksAndTime)
{
    struct Case {
        const char* name;
        Bytes file;
        int format, tracks;
        uint32_t ticks;
        uint64_t micros;
        int noteOns;
    };
    // A tempo track that doubles the speed after two quarter notes, and a
    // track of three quarter notes: 1 s + 0.25 s.
    Bytes tempoTrack = track({0x00, 0xFF, 0x03, 0x03, 'P', 'N', 'O',
                              0x81, 0x40, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90});
    // The delta 0x82 0x20 is 2 * 128 + 32 = 288 ticks. The tempo change stands at 0x81 0x40, or
    // 192, and sets 0x03D090 = 250000 microseconds a quarter. So 192 ticks take 1 s at the default
    // tempo and the last 96 take 0.25 s.
    Bytes notes = track({0x00, 0x90, 60, 100, 0x82, 0x20, 0x80, 60, 0});
    Bytes twoTracks = makeSmf(1, 96, {tempoTrack, notes});
    // An unknown chunk between the tracks is skipped.
    Bytes withAlien = makeSmf(1, 96, {tempoTrack});
    // Byte 11 is the low byte of the header's track count. It has to say 2 because the second
    // track is appended by hand, after the unknown chunk.
    withAlien[11] = 2;
    withAlien.insert(withAlien.end(), {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 0xAA, 0xBB});
    Bytes notesChunk = makeSmf(0, 96, {notes});
    // Skips the 14 bytes of the file header, leaving just the track chunk.
    withAlien.insert(withAlien.end(), notesChunk.begin() + 14, notesChunk.end());
    // Running status, a note-on of velocity 0 (a note-off) and a system
    // exclusive message.
    Bytes running = makeSmf(0, 96, {track({0x00, 0x90, 60, 100, 0x10, 62, 100, 0x10, 60, 0,
                                           0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x20, 0xB0, 7, 100})});
    // SMPTE timing: 25 frames of 40 ticks a second.
    Bytes smpte = makeSmf(0, 0xE728, {track({0x83, 0x74, 0x90, 60, 1})});
    // Expected times follow from the ticks. Running status: 16 + 16 + 32 = 64 ticks, and 64 / 96
    // of 500000 is 333333 microseconds; its velocity-0 note-on is not counted, so noteOns is 2.
    // SMPTE: 0xE7 is -25 and 0x28 is 40, giving 1000 ticks a second, and the delta 0x83 0x74 is
    // 500 ticks, half a second.
    const Case cases[] = {
        {"one note", makeNoteSong(60, 96), 0, 1, 96, 500000, 1},
        {"tempo change in format 1", twoTracks, 1, 2, 288, 1250000, 1},
        {"unknown chunk", withAlien, 1, 2, 288, 1250000, 1},
        {"running status and sysex", running, 0, 1, 64, 333333, 2},
        {"SMPTE timing", smpte, 0, 1, 500, 500000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatMidiInfo info;
        ASSERT_EQ(platMidiParse(c.file.data(), c.file.size(), &info), PLAT_MIDI_OK);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.tracks, c.tracks);
        EXPECT_EQ(info.lengthTicks, c.ticks);
        // Allows one microsecond for rounding, as 64 ticks do not come to a whole number of
        // microseconds.
        EXPECT_NEAR((double)info.lengthMicros, (double)c.micros, 1.0);
        EXPECT_EQ(info.noteOns, c.noteOns);
    }
}

TEST(MidiParse, DamagedFilesAreRefused)
{
    struct Case {
        const char* name;
        Bytes file;
        int result;
    };
    auto one = [](Bytes events, bool withEnd = true) { return makeSmf(0, 96, {track(events, withEnd)}); };
    Bytes longTrack = one({0x00, 0x90, 60, 100});
    longTrack[21] += 1;   // the track's length claims a byte more than there is
    Bytes shortHeader = makeNoteSong(60, 10);
    // Byte 7 is the low byte of the header's declared size; the six header bytes themselves stay
    // in place.
    shortHeader[7] = 4;
    Bytes format2 = makeNoteSong(60, 10);
    format2[9] = 2;
    Bytes format0TwoTracks = makeSmf(0, 96, {track({}), track({})});
    Bytes noTracks = makeSmf(1, 96, {});
    Bytes badFps = makeSmf(0, 0xE928, {track({})});   // -23 frames a second
    Bytes missing = makeSmf(1, 96, {track({})});
    // The header promises two tracks and the file ends cleanly after one, which has its own
    // result, apart from a chunk that is cut short.
    missing[11] = 2;
    // Each case breaks one rule and expects that rule's own result. The cut cases pass false for
    // withEnd: after 0x90 60, for example, the end event's leading 0x00 would serve as the missing
    // velocity. In the five-byte number the fourth byte still has its top bit set, so the number
    // is refused although its value is small.
    const Case cases[] = {
        {"the 16-byte stub song", stubSong(), PLAT_MIDI_TRUNCATED},
        {"empty", {}, PLAT_MIDI_NOT_SMF},
        {"a wave file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, PLAT_MIDI_NOT_SMF},
        {"header shorter than 6", shortHeader, PLAT_MIDI_NOT_SMF},
        {"format 2", format2, PLAT_MIDI_BAD_HEADER},
        {"format 0 with two tracks", format0TwoTracks, PLAT_MIDI_BAD_HEADER},
        {"no tracks", noTracks, PLAT_MIDI_BAD_HEADER},
        {"division 0", makeSmf(0, 0, {track({})}), PLAT_MIDI_BAD_HEADER},
        {"23 frames a second", badFps, PLAT_MIDI_BAD_HEADER},
        {"a track missing", missing, PLAT_MIDI_MISSING_TRACK},
        {"track longer than the file", longTrack, PLAT_MIDI_TRUNCATED},
        {"data byte before any status", one({0x00, 0x40, 0x40}), PLAT_MIDI_BAD_EVENT},
        {"five-byte number", one({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 1}), PLAT_MIDI_BAD_EVENT},
        {"number running off the track", one({0x00, 0x90, 60, 1, 0x81}, false), PLAT_MIDI_TRUNCATED},
        {"message cut", one({0x00, 0x90, 60}, false), PLAT_MIDI_TRUNCATED},
        {"data byte with the top bit", one({0x00, 0x90, 60, 0x80}), PLAT_MIDI_BAD_EVENT},
        {"meta text past the end", one({0x00, 0xFF, 0x01, 0x7F, 'a'}, false), PLAT_MIDI_TRUNCATED},
        {"sysex past the end", one({0x00, 0xF0, 0x7F, 0x7E}, false), PLAT_MIDI_TRUNCATED},
        {"meta type with the top bit", one({0x00, 0xFF, 0x81, 0x00}), PLAT_MIDI_BAD_EVENT},
        {"real-time byte", one({0x00, 0xF8}), PLAT_MIDI_BAD_EVENT},
        {"tempo of two bytes", one({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1}), PLAT_MIDI_BAD_EVENT},
        {"tempo 0", one({0x00, 0xFF, 0x51, 0x03, 0, 0, 0}), PLAT_MIDI_BAD_EVENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatMidiInfo info;
        EXPECT_EQ(platMidiParse(c.file.empty() ? nullptr : c.file.data(), c.file.size(), &info), c.result);
    }
}

// Tries each length from 0 to one byte short of the whole file. The uncut file must parse first,
// or the refusals would prove nothing. The test only asks for a negative result, since the reason
// changes with the place of the cut.
TEST(MidiParse, EveryCutOfAFileIsRefused)
{
    Bytes file = makeSmf(1, 96, {track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}),
                                 track({0x00, 0xC0, 5, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0})});
    PlatMidiInfo info;
    ASSERT_EQ(platMidiParse(file.data(), file.size(), &info), PLAT_MIDI_OK);
    for (size_t n = 0; n < file.size(); ++n) {
        Bytes cut(file.begin(), file.begin() + (long)n);
        EXPECT_LT(platMidiParse(cut.empty() ? nullptr : cut.data(), n, &info), 0) << "cut at " << n;
    }
}

// Opens the output through the base class before the sink. The default sink on a recorder output
// has to be the recording one, or the event counts in these tests would have nothing to read.
class MidiRecorder : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        ASSERT_EQ(platMidiOpen(PLAT_MIDI_SINK_DEFAULT), 1);
        ASSERT_EQ(platMidiSinkKind(), PLAT_MIDI_SINK_RECORDER);
    }
};

// The repeats argument counts the passes after the first, so 2 gives three passes. Pass events
// carry their index in value, starting at 0 for each play.
TEST_F(MidiRecorder, ASongPlaysOnceAndThenItsRepeats)
{
    // Half a second of song each pass.
    const Bytes song = makeNoteSong(60, 96);
    struct Case {
        int repeats;
        int passes;
    };
    const Case cases[] = {{0, 1}, {2, 3}, {5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "repeats " << c.repeats);
        platHeadlessAudioMix(nullptr, 100);   // the song need not start at frame 0
        uint64_t start = platHeadlessAudioFramesMixed();
        // The output stays open across the cases, so earlier passes are still listed. This count
        // marks where the new ones begin.
        int before = (int)midiEvents(PLAT_MIDI_EV_PASS).size();
        ASSERT_EQ(platMidiPlay(song.data(), song.size(), c.repeats), 1);
        // Stops 2048 frames short of the expected end, and the next mix goes 2048 past it. For one
        // pass that is frame 8977, still playing, then 13073, ended.
        mix(11025 * c.passes - 2048);
        EXPECT_EQ(platMidiIsPlaying(), 1);
        mix(4096);
        EXPECT_EQ(platMidiIsPlaying(), 0);
        std::vector<PlatMidiEvent> passes = midiEvents(PLAT_MIDI_EV_PASS);
        ASSERT_EQ((int)passes.size() - before, c.passes);
        for (int i = 0; i < c.passes; ++i) {
            const PlatMidiEvent& p = passes[(size_t)(before + i)];
            EXPECT_EQ(p.value, i);
            EXPECT_EQ(p.size, song.size());
            // Each pass begins half a second after the one before.
            EXPECT_EQ(p.frame - start, 11025u * (uint64_t)i);
        }
        std::vector<PlatMidiEvent> ends = midiEvents(PLAT_MIDI_EV_END);
        ASSERT_FALSE(ends.empty());
        EXPECT_EQ(ends.back().frame - start, 11025u * (uint64_t)c.passes);
    }
}

TEST_F(MidiRecorder, ForeverRepeatsUntilStoppedAndAStopEndsThePasses)
{
    const Bytes song = makeNoteSong(60, 48);   // a quarter of a second
    ASSERT_EQ(platMidiPlay(song.data(), song.size(), -1), 1);
    // Three seconds hold twelve passes of 0.25 s. A thirteenth may begin right on the boundary,
    // hence the check for at least twelve.
    mix(22050 * 3);
    EXPECT_EQ(platMidiIsPlaying(), 1);
    EXPECT_GE(midiEvents(PLAT_MIDI_EV_PASS).size(), 12u);
    ASSERT_EQ(platMidiStop(), 1);
    size_t passes = midiEvents(PLAT_MIDI_EV_PASS).size();
    mix(22050);
    EXPECT_EQ(platMidiIsPlaying(), 0);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_PASS).size(), passes);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_STOP).size(), 1u);
    // An end event belongs to a song that ran out of passes; one that was stopped leaves only the
    // stop event.
    EXPECT_TRUE(midiEvents(PLAT_MIDI_EV_END).empty());
}

// A refusal does not leave the earlier song running. That song had two repeats to go, so if it had
// survived, the two seconds mixed at the end would have shown more passes than the one from before
// the refusal.
TEST_F(MidiRecorder, ARefusedSongStopsTheOneBeforeAndPlaysNothing)
{
    const Bytes song = makeNoteSong(60, 96);
    ASSERT_EQ(platMidiPlay(song.data(), song.size(), 2), 1);
    mix(1000);
    const Bytes stub = stubSong();
    EXPECT_EQ(platMidiPlay(stub.data(), stub.size(), 2), 0);
    EXPECT_EQ(platMidiIsPlaying(), 0);
    std::vector<PlatMidiEvent> refused = midiEvents(PLAT_MIDI_EV_REFUSED);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].value, PLAT_MIDI_TRUNCATED);
    EXPECT_EQ(platMidiPlay(nullptr, 0, 0), 0);
    // The null song comes after the refused events were read, so it does not disturb their count
    // of one.
    mix(22050 * 2);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_PASS).size(), 1u);   // only the first song's first pass
}

TEST_F(MidiRecorder, PlayingASongAgainRestartsIt)
{
    const Bytes song = makeNoteSong(60, 96);
    platMidiPlay(song.data(), song.size(), 0);
    mix(8000);
    platMidiPlay(song.data(), song.size(), 0);
    mix(8000);
    EXPECT_EQ(platMidiIsPlaying(), 1);   // 16000 frames in all, but only 8000 of this play
    // Brings the second play to 12000 frames, past its 11025. Each play counts one pass, which
    // makes two.
    mix(4000);
    EXPECT_EQ(platMidiIsPlaying(), 0);
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_PASS).size(), 2u);
}

// Volume is limited to the range -10000 to 0, and the event holds the limited value: -12000 is
// recorded as -10000 and 300 as 0. The reverb's four numbers are recorded in argument order,
// unchanged.
TEST_F(MidiRecorder, VolumeAndReverbAreKept)
{
    ASSERT_EQ(platMidiSetVolume(-1489), 1);
    ASSERT_EQ(platMidiSetVolume(-12000), 1);
    ASSERT_EQ(platMidiSetVolume(300), 1);
    ASSERT_EQ(platMidiSetReverb(0.0f, -10.0f, 2500.0f, 0.001f), 1);
    std::vector<PlatMidiEvent> volumes = midiEvents(PLAT_MIDI_EV_VOLUME);
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].value, -1489);
    EXPECT_EQ(volumes[1].value, -10000);
    EXPECT_EQ(volumes[2].value, 0);
    std::vector<PlatMidiEvent> reverbs = midiEvents(PLAT_MIDI_EV_REVERB);
    ASSERT_EQ(reverbs.size(), 1u);
    EXPECT_FLOAT_EQ(reverbs[0].reverb[0], 0.0f);
    EXPECT_FLOAT_EQ(reverbs[0].reverb[1], -10.0f);
    EXPECT_FLOAT_EQ(reverbs[0].reverb[2], 2500.0f);
    EXPECT_FLOAT_EQ(reverbs[0].reverb[3], 0.001f);
}

// Uses no fixture because the first calls need a closed output. Without a sink each call answers 0
// instead of failing hard. An unknown sink kind is refused too, and the recorder sink can still be
// opened after it.
TEST(MidiSink, NeedsAnOpenOutputAndFailsQuietlyWithoutASink)
{
    EXPECT_EQ(platMidiOpen(PLAT_MIDI_SINK_RECORDER), 0);
    const Bytes song = makeNoteSong(60, 96);
    EXPECT_EQ(platMidiPlay(song.data(), song.size(), 0), 0);
    EXPECT_EQ(platMidiStop(), 0);
    EXPECT_EQ(platMidiSetVolume(0), 0);
    EXPECT_EQ(platMidiSetReverb(0, 0, 0, 0), 0);
    EXPECT_EQ(platMidiIsPlaying(), 0);
    ASSERT_EQ(platAudioOpen(PLAT_AUDIO_RECORDER), 1);
    EXPECT_EQ(platMidiOpen(99), 0);
    ASSERT_EQ(platMidiOpen(PLAT_MIDI_SINK_RECORDER), 1);
    ASSERT_EQ(platMidiPlay(song.data(), song.size(), 0), 1);
    // Closing the output closes the sink with it.
    platAudioClose();
    EXPECT_EQ(platMidiSinkKind(), 0);
    EXPECT_EQ(platMidiIsPlaying(), 0);
}

// The variable points the synthesizer at a file that does not exist. It is cleared right after the
// open, before any check can fail, so that later synthesizer tests do not inherit the path.
TEST(MidiSynth, WithoutASoundFontTheSynthesizerDoesNotOpen)
{
    ASSERT_EQ(platAudioOpen(PLAT_AUDIO_RECORDER), 1);
    setenv("TOVI_SOUNDFONT", "/nonexistent/none.sf2", 1);
    EXPECT_EQ(platMidiOpen(PLAT_MIDI_SINK_SYNTH), 0);
    unsetenv("TOVI_SOUNDFONT");
    EXPECT_EQ(platMidiSinkKind(), 0);
    const Bytes song = makeNoteSong(60, 96);
    EXPECT_EQ(platMidiPlay(song.data(), song.size(), 0), 0);
    platAudioClose();
}

// The output is still the recorder, so mix returns the samples that the synthesizer rendered.
class MidiSynthesizer : public RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // The test command installs the General MIDI sound font.
        ASSERT_EQ(platMidiOpen(PLAT_MIDI_SINK_SYNTH), 1) << "FluidSynth or the sound font is missing";
    }
};

TEST_F(MidiSynthesizer, RendersASongThatCanBeHeardAndFollowsTheVolume)
{
    const Bytes song = makeNoteSong(60, 96);
    std::vector<int16_t> before = mix(2205);
    EXPECT_EQ(peak(before), 0);
    ASSERT_EQ(platMidiPlay(song.data(), song.size(), 0), 1);
    std::vector<int16_t> out = mix(8820);
    EXPECT_GT(peak(out), 1000);
    // The earlier 8820 frames and the silent 2205 add up to 11025, where the note-off falls. The
    // last mix therefore hears the note as it is released; longer mixes before it would leave less
    // to measure.
    ASSERT_EQ(platMidiSetVolume(-10000), 1);
    EXPECT_EQ(peak(mix(2205)), 0);
    ASSERT_EQ(platMidiSetVolume(0), 1);
    EXPECT_GT(peak(mix(2205)), 1000);
}

TEST_F(MidiSynthesizer, RepeatsAsItsPlayerEndsAndStopSilences)
{
    const Bytes song = makeNoteSong(72, 40);   // about 0.21 s
    ASSERT_EQ(platMidiPlay(song.data(), song.size(), 2), 1);
    mix(22050);
    EXPECT_EQ(platMidiIsPlaying(), 0);
    std::vector<PlatMidiEvent> passes = midiEvents(PLAT_MIDI_EV_PASS);
    ASSERT_EQ(passes.size(), 3u);
    // 40 ticks last 40 / 96 of 11025 frames, which is 4593.75; passes begin on whole frames, so
    // the distance is 4593.
    for (size_t i = 1; i < passes.size(); ++i)
        EXPECT_EQ(passes[i].frame - passes[i - 1].frame, 4593u);   // 40 ticks at 96 a half second
    EXPECT_EQ(midiEvents(PLAT_MIDI_EV_END).size(), 1u);

    // A stop cuts the notes at once; only the reverb's tail is left, and it dies away.
    ASSERT_EQ(platMidiPlay(song.data(), song.size(), -1), 1);
    // Measured within the first pass, as the level that the sound after the stop is compared with:
    // under an eighth of it at first, then almost nothing a second later.
    int playing = peak(mix(2205));
    EXPECT_GT(playing, 1000);
    ASSERT_EQ(platMidiStop(), 1);
    mix(256);   // the synthesizer's block under way when the stop came
    EXPECT_LT(peak(mix(2205)), playing / 8);
    mix(22050);
    EXPECT_LT(peak(mix(2205)), 10);
}

// The music port has a reverb and no chorus: what a song sends to the
// reverb (controller 91) is heard, what it sends to a chorus (93) is not.
TEST_F(MidiSynthesizer, ReverbSendsAreHeardAndChorusSendsChangeNothing)
{
    // A fresh synthesizer for every rendering, so that each starts alike.
    auto render = [&](int controller, int value) {
        // The first call closes the sink that SetUp opened. Reusing a synthesizer would carry the
        // last rendering's reverb tail and controller values into the next, and the comparison
        // below needs equal starts.
        platMidiClose();
        EXPECT_EQ(platMidiOpen(PLAT_MIDI_SINK_SYNTH), 1);
        // The controller comes before the note, so its value holds from the first sample of sound.
        const std::vector<uint8_t> t = {0x00, 0xB0, (uint8_t)controller, (uint8_t)value,
                                        0x00, 0xC0, 48,                            // strings
                                        0x00, 0x90, 60, 0x70, 0x60, 0x80, 60, 0x40, // a quarter note
                                        0x00, 0xFF, 0x2F, 0x00};
        const Bytes song = makeSmf(0, 96, {t});
        EXPECT_EQ(platMidiPlay(song.data(), song.size(), 0), 1);
        return mix(22050);
    };
    struct Case {
        int controller;
        bool heard;
    };
    const Case cases[] = {{91, true}, {93, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "controller " << c.controller);
        // Both renderings send the same controller and differ only in its value, so a difference
        // in the samples can come only from that send.
        std::vector<int16_t> none = render(c.controller, 0);
        std::vector<int16_t> full = render(c.controller, 127);
        // Guards the chorus case: two silent renderings would be equal as well.
        EXPECT_GT(peak(none), 1000);
        EXPECT_EQ(none != full, c.heard);
    }
}
