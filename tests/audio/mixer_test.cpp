/*
 * Plays buffers of known samples through the platAudio functions and checks the mixed output
 * sample by sample. The fixture's mix(n) hands back n stereo frames at 22050 Hz, so out[2 * i] is
 * the left and out[2 * i + 1] the right sample of frame i. Positions and sizes are in bytes,
 * lengths passed to mix in output frames. Voices that are left playing add into later mixes, so
 * tests stop or release them before measuring something else. Besides the sound, the tests read
 * the buffer state and the recorder's event log. The last test opens and closes the output itself.
 */
#include "audio_fixture.h"
#include "plat_headless.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A stereo 16-bit buffer holding one value in every sample.
std::vector<uint8_t> constant16(int frames, int16_t value)
{
    return pcm16(std::vector<int16_t>((size_t)frames * 2, value));
}

// A mono ramp in which sample i holds i * step, so an output value tells which source frame it
// came from. The largest value must fit 16 bits: 200 frames with step 100 end at 19900.
std::vector<uint8_t> ramp16(int frames, int16_t step)
{
    std::vector<int16_t> s((size_t)frames);
    for (int i = 0; i < frames; ++i)
        s[(size_t)i] = (int16_t)(i * step);
    return pcm16(s);
}

// Counts the recorded events of one kind that belong to one buffer; the comparison adds 0 or 1 for
// an event.
int countEvents(int kind, int buffer)
{
    int n = 0;
    for (const PlatAudioEvent& e : recordedEvents(kind))
        n += e.buffer == buffer;
    return n;
}

} // namespace

using AudioMixer = RecorderTest;

// A value v in hundredths of a decibel means a gain of 10^(v / 2000): -1489 gives 10^-0.7445,
// about 0.180094. Pan lowers the side it moves away from and leaves the other at full gain.
TEST_F(AudioMixer, VolumeAndPanInHundredthsOfADecibelAtTheirTablePoints)
{
    // The client's volume table gives -1489 at level 64 and -4499 at 16;
    // its pan table gives +-4067 at 2 and 126, +-17 next to the centre.
    struct Case {
        int volume, pan;
        double left, right;   // gain factors expected on each side
    };
    // Volume and pan multiply. In the last row the right side has the volume's gain alone, 30000 *
    // 0.180094 = about 5403, while the left is also cut by the pan to about 50.
    const Case cases[] = {
        {0, 0, 1.0, 1.0},
        {-10000, 0, 0.0, 0.0},
        {-1489, 0, 0.180094, 0.180094},
        {-4499, 0, 0.005630, 0.005630},
        {-20000, 0, 0.0, 0.0},          // clamped to silence
        {500, 0, 1.0, 1.0},             // clamped to full
        {0, -10000, 1.0, 0.0},          // fully left
        {0, 10000, 0.0, 1.0},           // fully right
        {0, -4067, 1.0, 0.009258},
        {0, 4067, 0.009258, 1.0},
        {0, -17, 1.0, 0.980618},
        {0, 17, 0.980618, 1.0},
        {-1489, 4067, 0.180094 * 0.009258, 0.180094},
    };
    const int16_t level = 30000;
    // The buffer loops because the 13 cases mix 8 frames apiece, 104 in total, which is more than
    // its 64 frames. Both channels hold the same constant, so the place of the cursor does not
    // affect the result.
    int buffer = makeBuffer(pcmFormat(2, 22050, 16), constant16(64, level));
    ASSERT_EQ(platAudioPlay(buffer, 1), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        ASSERT_EQ(platAudioSetVolume(buffer, c.volume), 1);
        ASSERT_EQ(platAudioSetPan(buffer, c.pan), 1);
        std::vector<int16_t> out = mix(8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(out[(size_t)(2 * i)], level * c.left, 1.0);
            EXPECT_NEAR(out[(size_t)(2 * i + 1)], level * c.right, 1.0);
        }
    }
    // The state reports the values as they were set by the last case, in hundredths of a decibel,
    // not as gain factors.
    PlatAudioBufferState state;
    ASSERT_EQ(platAudioGetState(buffer, &state), 1);
    EXPECT_EQ(state.volume, -1489);
    EXPECT_EQ(state.pan, 4067);
}

TEST_F(AudioMixer, MonoAndEightBitSamplesReachBothChannels)
{
    struct Case {
        int channels, bits;
        std::vector<uint8_t> frame;
        int16_t left, right;
    };
    // 8-bit samples are unsigned with silence at 0x80, so 0xC0 becomes (192 - 128) * 256 = 16384
    // and 0x00 becomes -32768. 16-bit samples are little-endian and signed: the bytes CC ED read
    // as 0xEDCC, which is -0x1234. A mono sample goes to both sides unchanged.
    const Case cases[] = {
        {1, 8, {0xC0}, 16384, 16384},
        {1, 8, {0x00}, -32768, -32768},
        {2, 8, {0xC0, 0x40}, 16384, -16384},
        {1, 16, {0x34, 0x12}, 0x1234, 0x1234},
        {2, 16, {0x34, 0x12, 0xCC, 0xED}, 0x1234, -0x1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 16; ++i)
            bytes.insert(bytes.end(), c.frame.begin(), c.frame.end());
        int buffer = makeBuffer(pcmFormat(c.channels, 22050, c.bits), bytes);
        platAudioPlay(buffer, 1);
        std::vector<int16_t> out = mix(4);
        EXPECT_EQ(out[0], c.left);
        EXPECT_EQ(out[1], c.right);
        // The buffer loops, so without this release it would still sound in the next case and add
        // to its samples.
        platAudioReleaseBuffer(buffer);
    }
}

TEST_F(AudioMixer, DuplicatesShareTheSamplesButPlayOnTheirOwn)
{
    int master = makeBuffer(pcmFormat(2, 22050, 16), constant16(100, 1000));
    // Set before duplicating, so that the state of b can show the volume passing down through a.
    ASSERT_EQ(platAudioSetVolume(master, -1489), 1);
    int a = platAudioDuplicateBuffer(master);
    int b = platAudioDuplicateBuffer(a);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    PlatAudioBufferState state;
    ASSERT_EQ(platAudioGetState(b, &state), 1);
    EXPECT_EQ(state.source, master);       // a duplicate of a duplicate still names the original
    EXPECT_EQ(state.volume, -1489);        // copied from the original
    EXPECT_EQ(state.playing, 0);
    EXPECT_EQ(state.position, 0u);

    // Writing the original reaches every duplicate; releasing it does not
    // take the samples away from them.
    std::vector<uint8_t> loud = constant16(100, 2000);
    ASSERT_EQ(platAudioWriteBuffer(master, 0, loud.data(), (uint32_t)loud.size()), 1);
    platAudioReleaseBuffer(master);
    EXPECT_EQ(platAudioGetState(master, &state), 0);
    // Both voices still carry the copied -1489. At full volume the rewritten samples come through
    // unchanged, and the sum of 2000 + 2000 can be compared exactly.
    platAudioSetVolume(a, 0);
    platAudioSetVolume(b, 0);
    platAudioPlay(a, 0);
    platAudioPlay(b, 0);
    std::vector<int16_t> out = mix(10);
    EXPECT_EQ(out[0], 4000);               // two voices at once add up

    platAudioStop(a);
    // Voice b has played 20 of its 100 frames by the end of this mix and is still running, while a
    // stays at the 10 frames of 4 bytes it reached before the stop.
    out = mix(10);
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(platAudioIsPlaying(b), 1);
    ASSERT_EQ(platAudioGetState(a, &state), 1);
    EXPECT_EQ(state.position, 10u * 4);    // a stopped voice keeps its place
}

// The master itself is not played, so the sum is 64 duplicates * 100 = 6400. Frame 49 is the last
// one with sound, and the mix runs 10 frames past it to catch the end of the voices.
TEST_F(AudioMixer, SixtyFourVoicesOfOneEffectPlayTogether)
{
    int master = makeBuffer(pcmFormat(1, 22050, 16), pcm16(std::vector<int16_t>(50, 100)));
    std::vector<int> voices;
    for (int i = 0; i < 64; ++i) {
        int v = platAudioDuplicateBuffer(master);
        ASSERT_NE(v, 0);
        platAudioPlay(v, 0);
        voices.push_back(v);
    }
    std::vector<int16_t> out = mix(60);
    EXPECT_EQ(out[0], 6400);
    EXPECT_EQ(out[2 * 49], 6400);
    EXPECT_EQ(out[2 * 50], 0);            // all ended after 50 frames
    EXPECT_EQ((int)recordedEvents(PLAT_AUDIO_EV_END).size(), 64);
    for (int v : voices)
        EXPECT_EQ(platAudioIsPlaying(v), 0);
}

TEST_F(AudioMixer, APlayedOnceBufferEndsAndRewindsALoopingOneWraps)
{
    const int frames = 100;
    int once = makeBuffer(pcmFormat(1, 22050, 16), ramp16(frames, 3));
    int looping = makeBuffer(pcmFormat(1, 22050, 16), ramp16(frames, 3));
    platAudioPlay(once, 0);
    std::vector<int16_t> out = mix(150);
    for (int i = 0; i < frames; ++i)
        ASSERT_EQ(out[(size_t)(2 * i)], i * 3) << i;
    for (int i = frames; i < 150; ++i)
        ASSERT_EQ(out[(size_t)(2 * i)], 0) << i;
    PlatAudioBufferState state;
    // Reaching the end differs from a stop: the cursor goes back to 0 and an end event is
    // recorded, whereas a stopped voice keeps its position.
    platAudioGetState(once, &state);
    EXPECT_EQ(state.playing, 0);
    EXPECT_EQ(state.position, 0u);
    EXPECT_EQ(countEvents(PLAT_AUDIO_EV_END, once), 1);

    platAudioPlay(looping, 1);
    out = mix(250);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(out[(size_t)(2 * i)], (i % frames) * 3) << i;
    platAudioGetState(looping, &state);
    EXPECT_EQ(state.playing, 1);
    // 250 frames over a 100-frame loop are two full passes and 50 frames more, at 2 bytes a frame.
    // Wrapping does not count as an end, so no end event is expected.
    EXPECT_EQ(state.position, 50u * 2);
    EXPECT_EQ(countEvents(PLAT_AUDIO_EV_END, looping), 0);

    // Rewinding and playing again starts from the first sample.
    platAudioStop(looping);
    // The stop left the cursor at frame 50, so without this call the next play would begin with
    // 150 instead of 0.
    ASSERT_EQ(platAudioSetPosition(looping, 0), 1);
    platAudioPlay(looping, 0);
    out = mix(2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 3);
}

TEST_F(AudioMixer, EachBufferPlaysAtItsOwnRate)
{
    const int frames = 200;
    std::vector<uint8_t> ramp = ramp16(frames, 100);
    // 44100 Hz: two source frames per output frame, so it keeps its pitch
    // and lasts half as many output frames.
    int fast = makeBuffer(pcmFormat(1, 44100, 16), ramp);
    platAudioPlay(fast, 0);
    std::vector<int16_t> out = mix(frames);
    // Output frame k takes source frame 2k, whose ramp value is 2k * 100. The 200 source frames
    // are used up after 100 output frames, and output frame 100 is already silent.
    for (int k = 0; k < frames / 2; ++k)
        ASSERT_EQ(out[(size_t)(2 * k)], 2 * k * 100) << k;
    EXPECT_EQ(out[(size_t)(2 * (frames / 2))], 0);
    PlatAudioBufferState state;
    platAudioGetState(fast, &state);
    EXPECT_EQ(state.sampleRate, 44100);
    EXPECT_EQ(state.playing, 0);

    // 11025 Hz: every source frame lasts two output frames, with the
    // halfway value in between.
    int slow = makeBuffer(pcmFormat(1, 11025, 16), ramp);
    platAudioPlay(slow, 0);
    out = mix(2 * frames);
    // Source frame k lands on output frame 2k, at index 4k because a frame has two samples; index
    // 4k + 2 is the frame after it, halfway to the next source value. The last source frame is
    // left out since it has no successor to blend with.
    for (int k = 0; k + 1 < frames; ++k) {
        ASSERT_EQ(out[(size_t)(4 * k)], k * 100) << k;
        ASSERT_EQ(out[(size_t)(4 * k + 2)], k * 100 + 50) << k;
    }
    EXPECT_EQ(platAudioIsPlaying(slow), 0);
}

// Two voices of 30000 sum to 60000, which must be held at 32767; cut to 16 bits it would turn into
// -5536, a loud click of the opposite sign. The negative pair checks the lower limit in the same
// way.
TEST_F(AudioMixer, LoudVoicesSaturateInsteadOfWrapping)
{
    int master = makeBuffer(pcmFormat(2, 22050, 16), constant16(10, 30000));
    int low = makeBuffer(pcmFormat(2, 22050, 16), constant16(10, -30000));
    int copy = platAudioDuplicateBuffer(master);
    int lowCopy = platAudioDuplicateBuffer(low);
    platAudioPlay(master, 1);
    platAudioPlay(copy, 1);
    std::vector<int16_t> out = mix(4);
    EXPECT_EQ(out[0], 32767);
    // The first pair loops, so it has to be stopped here: left running, it would cancel the
    // negative pair to 0.
    platAudioStop(master);
    platAudioStop(copy);
    platAudioPlay(low, 1);
    platAudioPlay(lowCopy, 1);
    out = mix(4);
    EXPECT_EQ(out[0], -32768);
}

TEST_F(AudioMixer, BadHandlesFormatsAndRegionsAreRefused)
{
    PlatWaveFormat good = pcmFormat(2, 22050, 16);
    PlatWaveFormat float32 = good;
    float32.formatTag = 3;
    PlatWaveFormat badAlign = good;
    // Two channels of 16 bits need a block align of 4, so 3 contradicts the other fields.
    badAlign.blockAlign = 3;
    EXPECT_EQ(platAudioCreateBuffer(&float32, 100), 0);
    EXPECT_EQ(platAudioCreateBuffer(&badAlign, 100), 0);
    EXPECT_EQ(platAudioCreateBuffer(nullptr, 100), 0);
    EXPECT_EQ(platAudioCreateBuffer(&good, 3), 0);    // less than a frame
    EXPECT_EQ(platAudioCreateBuffer(&good, PLAT_AUDIO_MAX_BUFFER_BYTES + 4), 0);

    // The size is rounded down to whole frames: 402 / 4 = 100 frames, which leaves 400 bytes.
    // Offsets and positions then run from 0 to 399, and 400 itself is refused below.
    int b = platAudioCreateBuffer(&good, 402);          // cut to 100 frames
    ASSERT_NE(b, 0);
    PlatAudioBufferState state;
    platAudioGetState(b, &state);
    EXPECT_EQ(state.size, 400u);
    uint8_t bytes[400] = {};
    EXPECT_EQ(platAudioWriteBuffer(b, 400, bytes, 4), 0);     // offset outside
    EXPECT_EQ(platAudioWriteBuffer(b, 0, bytes, 401), 0);     // more than the buffer
    EXPECT_EQ(platAudioWriteBuffer(b, 0, nullptr, 4), 0);
    EXPECT_EQ(platAudioSetPosition(b, 400), 0);

    // A write past the end wraps to the start.
    std::vector<uint8_t> marks = constant16(2, 77);
    // The first 4 of the 8 bytes fill frame 99 at offset 396 and the other 4 go to frame 0. Frame
    // 1 was not written since the buffer was created and is expected to be silent.
    ASSERT_EQ(platAudioWriteBuffer(b, 396, marks.data(), 8), 1);
    platAudioPlay(b, 1);
    platAudioSetPosition(b, 396);
    std::vector<int16_t> out = mix(3);
    EXPECT_EQ(out[0], 77);   // frame 99
    EXPECT_EQ(out[2], 77);   // frame 0
    EXPECT_EQ(out[4], 0);    // frame 1

    platAudioReleaseBuffer(b);
    // A new buffer must get a different handle even when it reuses the slot, otherwise the old
    // handle would act on a sound it does not own.
    int again = platAudioCreateBuffer(&good, 400);   // may take the same slot
    EXPECT_NE(again, b);
    EXPECT_EQ(platAudioPlay(b, 0), 0);
    EXPECT_EQ(platAudioSetVolume(b, 0), 0);
    EXPECT_EQ(platAudioDuplicateBuffer(b), 0);
    EXPECT_EQ(platAudioPlay(0, 0), 0);
    EXPECT_EQ(platAudioPlay(-5, 0), 0);
    platAudioReleaseBuffer(b);   // a stale release leaves the new buffer alone
    EXPECT_EQ(platAudioGetState(again, &state), 1);
}

TEST_F(AudioMixer, TheRecorderKeepsEveryChangeWithTheVoiceState)
{
    int master = makeBuffer(pcmFormat(1, 44100, 16), pcm16(std::vector<int16_t>(4410, 5)));
    int voice = platAudioDuplicateBuffer(master);
    platAudioSetVolume(voice, -1489);
    platAudioSetPan(voice, -4067);
    platAudioSetPosition(voice, 0);
    platAudioPlay(voice, 0);
    mix(300);
    platAudioStop(voice);
    platAudioReleaseBuffer(voice);

    std::vector<PlatAudioEvent> mine;
    // Events of all buffers share one log in the order they happened. Filtering by the voice drops
    // those of the master.
    for (int i = 0; i < platHeadlessAudioEventCount(); ++i) {
        PlatAudioEvent e;
        ASSERT_EQ(platHeadlessAudioGetEvent(i, &e), 1);
        if (e.buffer == voice)
            mine.push_back(e);
    }
    const int kinds[] = {PLAT_AUDIO_EV_DUPLICATE, PLAT_AUDIO_EV_VOLUME, PLAT_AUDIO_EV_PAN, PLAT_AUDIO_EV_POSITION,
                         PLAT_AUDIO_EV_PLAY, PLAT_AUDIO_EV_STOP, PLAT_AUDIO_EV_RELEASE};
    // The sizes must match exactly: mixing adds no event of its own, and 600 of 4410 source frames
    // are too few to reach the end. Setting the position to 0 is recorded although the cursor was
    // already there.
    ASSERT_EQ(mine.size(), sizeof kinds / sizeof kinds[0]);
    for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(mine[i].kind, kinds[i]) << i;
        EXPECT_EQ(mine[i].source, master);
        EXPECT_EQ(mine[i].sampleRate, 44100);
    }
    // Indexes 4 and 5 are the play and the stop in the list of kinds above. An event's frame
    // counts output frames, its position source bytes.
    const PlatAudioEvent& play = mine[4];
    EXPECT_EQ(play.volume, -1489);
    EXPECT_EQ(play.pan, -4067);
    EXPECT_EQ(play.looping, 0);
    EXPECT_EQ(play.position, 0u);
    EXPECT_EQ(play.frame, 0u);
    const PlatAudioEvent& stop = mine[5];
    EXPECT_EQ(stop.frame, 300u);
    EXPECT_EQ(stop.position, 600u * 2);   // 300 output frames = 600 source frames
}

TEST_F(AudioMixer, TheRecorderKeepsTheLatestRecordsWhenItsLogIsFull)
{
    int b = makeBuffer(pcmFormat(1, 22050, 16), pcm16({1, 2}));
    int before = platHeadlessAudioEventCount();
    // The volume -i marks the record with its turn, so a record read back shows which call it came
    // from.
    for (int i = 0; i < PLAT_AUDIO_EVENT_LOG + 10; ++i)
        platAudioSetVolume(b, -i);
    int total = platHeadlessAudioEventCount();
    EXPECT_EQ(total, before + PLAT_AUDIO_EVENT_LOG + 10);
    PlatAudioEvent e;
    // Event indexes count on past the size of the log and are not slot numbers. Of the LOG + 10
    // volume records the first ten are overwritten: this index belongs to i = 9 and is gone, while
    // total - LOG belongs to i = 10 and is the oldest one left.
    EXPECT_EQ(platHeadlessAudioGetEvent(total - PLAT_AUDIO_EVENT_LOG - 1, &e), 0);
    ASSERT_EQ(platHeadlessAudioGetEvent(total - 1, &e), 1);
    EXPECT_EQ(e.volume, -(PLAT_AUDIO_EVENT_LOG + 9));
    ASSERT_EQ(platHeadlessAudioGetEvent(total - PLAT_AUDIO_EVENT_LOG, &e), 1);
    EXPECT_EQ(e.volume, -10);
    EXPECT_EQ(platHeadlessAudioGetEvent(total, &e), 0);
    platHeadlessAudioClearEvents();
    EXPECT_EQ(platHeadlessAudioEventCount(), 0);
}

TEST_F(AudioMixer, MixingFollowsTheFakeClock)
{
    // Three seconds of sound, so that the voice does not end within the two seconds mixed here.
    int b = makeBuffer(pcmFormat(1, 22050, 16), pcm16(std::vector<int16_t>(22050 * 3, 9)));
    platAudioPlay(b, 0);
    platHeadlessAdvanceClock(1000);
    platAudioUpdate();
    EXPECT_EQ(platHeadlessAudioFramesMixed(), 22050u);
    // Frame by frame at 60 frames a second, the parts of a sample frame add up.
    for (int i = 0; i < 60; ++i) {
        // Steps of 17, 17 and 16 ms make 50 ms, and twenty such rounds make one second. A 17 ms
        // step is 374.85 sample frames and a 16 ms step 352.8; dropping the fractions would give
        // 40 * 374 + 20 * 352 = 22000, 50 frames short of 22050.
        platHeadlessAdvanceClock(i % 3 == 2 ? 16 : 17);
        platAudioUpdate();
    }
    EXPECT_EQ(platHeadlessAudioFramesMixed(), 22050u * 2);
    PlatAudioBufferState state;
    platAudioGetState(b, &state);
    EXPECT_EQ(state.position, 22050u * 2 * 2);
    // Nothing moves without the clock.
    platAudioUpdate();
    EXPECT_EQ(platHeadlessAudioFramesMixed(), 22050u * 2);
}

// A plain TEST without the fixture, because it has to begin with the output closed.
TEST(AudioOutput, NothingWorksWhileClosedAndCloseReleasesEverything)
{
    PlatWaveFormat f = pcmFormat(2, 22050, 16);
    EXPECT_EQ(platAudioOutput(), 0);
    EXPECT_EQ(platAudioCreateBuffer(&f, 400), 0);
    EXPECT_EQ(platHeadlessAudioMix(nullptr, 10), 0);
    ASSERT_EQ(platAudioOpen(PLAT_AUDIO_DEFAULT), 1);    // the tests run with TOVI_HEADLESS set
    EXPECT_EQ(platAudioOutput(), PLAT_AUDIO_RECORDER);
    EXPECT_EQ(platAudioOpen(PLAT_AUDIO_DEVICE), 1);     // already open: unchanged
    EXPECT_EQ(platAudioOutput(), PLAT_AUDIO_RECORDER);
    int b = platAudioCreateBuffer(&f, 400);
    ASSERT_NE(b, 0);
    platAudioPlay(b, 1);
    platAudioClose();
    platAudioClose();
    EXPECT_EQ(platAudioIsPlaying(b), 0);
    EXPECT_EQ(platAudioGetState(b, nullptr), 0);
    ASSERT_EQ(platAudioOpen(PLAT_AUDIO_RECORDER), 1);
    PlatAudioBufferState state;
    EXPECT_EQ(platAudioGetState(b, &state), 0);          // handles do not outlive the output
    EXPECT_EQ(platHeadlessAudioEventCount(), 0);
    // The output must be closed before the unknown kind is tried, since an open one answers 1 to a
    // request for another kind, as seen above.
    platAudioClose();
    EXPECT_EQ(platAudioOpen(99), 0);

    PlatWaveFormat primary;
    // The format can be asked for while the output is closed. Its figures agree with each other: 2
    // channels of 16 bits are 4 bytes a frame, and 22050 * 4 = 88200 bytes a second.
    platAudioPrimaryFormat(&primary);
    EXPECT_EQ(primary.sampleRate, 22050);
    EXPECT_EQ(primary.channels, 2);
    EXPECT_EQ(primary.bitsPerSample, 16);
    EXPECT_EQ(primary.blockAlign, 4);
    EXPECT_EQ(primary.bytesPerSecond, 88200);
}
