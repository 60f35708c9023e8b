// Background music on the recording output: playing rows, held and
// streamed tracks, failures, the change cycle by music code with its fade,
// silence, and the music volume.
#include "sound_fixture.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "plat_headless.h"
#include "sound/bgm.h"
#include "sound/bgm_stream.h"
#include "sound/sound_system.h"
#include "sound/sound_tables.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Bgm : public SoundTest {
protected:
    // Track 5 lasts 3 s and loops from 1 s to 2.5 s, track 6 is 2 s of stereo, and track 24 is
    // half a second. The save folders and slots are needed because the change cycle writes
    // data/0/save.dat, which several tests look for.
    void SetUp() override
    {
        SoundTest::SetUp();
        DgWave looped = countingWave(22050, 1, 16, 66150);   // 3 s
        looped.hasLoop = true;
        looped.loopStart = 22050;
        looped.loopEnd = 55125;
        writeTrack(5, looped);
        writeTrack(6, countingWave(22050, 2, 16, 44100));
        writeTrack(24, countingWave(11025, 1, 8, 5513));     // played once, held whole
        makeSaveFolders();
        initSaveSlots();
        ASSERT_EQ(initSound(), 1);
    }

    PlatAudioBufferState state(void)
    {
        PlatAudioBufferState s = {};
        EXPECT_EQ(platAudioGetState(bgmBuffer, &s), 1);
        return s;
    }

    // Runs frames with the music code asked for every frame, as the map
    // renderer does while a music marker is in view, until row plays or
    // limit frames have passed; returns the frames run.
    int requestUntil(int code, int row, int limit)
    {
        // With BGM_NO_ROW the loop runs all limit frames. A result of limit does not tell a
        // timeout from a row that started on the last frame, so a caller that must know checks
        // currentBgmRow.
        for (int n = 1; n <= limit; ++n) {
            requestBgm(code);
            bgmChangePending = 1;
            frames(1);
            if (row != BGM_NO_ROW && currentBgmRow == row)
                return n;
        }
        return limit;
    }
};

TEST_F(Bgm, AStreamedTrackPlaysAndTheSameRowKeepsIt)
{
    ASSERT_EQ(playBgm(5), 1);
    EXPECT_EQ(currentBgmRow, 5);
    EXPECT_EQ(bgmPlaying, 1);
    EXPECT_EQ(bgmStreamed, 1);
    EXPECT_EQ(bgmStreamRunning(), 1);
    PlatAudioBufferState s = state();
    EXPECT_EQ(s.playing, 1);
    EXPECT_EQ(s.looping, 1);
    // 22050 frames a second of 2 bytes each make 44100 bytes a second. The 3 s track does not fit,
    // so the buffer has to be refilled while it plays.
    EXPECT_EQ(s.size, 2u * 44100u) << "two seconds of play buffer";
    EXPECT_EQ(s.volume, VolumeTable[90]);
    size_t created = audioEvents(PLAT_AUDIO_EV_CREATE).size();
    EXPECT_EQ(playBgm(5), 1);
    EXPECT_EQ(audioEvents(PLAT_AUDIO_EV_CREATE).size(), created) << "nothing new for the row playing";

    // The rows end at 42. A request for a row that does not exist still stops the track that was
    // playing.
    EXPECT_EQ(playBgm(43), -1);
    EXPECT_EQ(bgmStreamRunning(), 0) << "the track before was stopped";
    EXPECT_EQ(bgmBuffer, 0);
    EXPECT_EQ(currentBgmRow, BGM_NO_ROW);
    EXPECT_EQ(playBgm(5), 1) << "after a stop the row plays again";
    EXPECT_TRUE(platAudioIsPlaying(bgmBuffer));
}

TEST_F(Bgm, TracksPlayAtTheirFilesOwnRateWhateverThePitchStep)
{
    writeTrack(6, countingWave(44100, 1, 16, 88200));
    bgmPitchSteps[6] = 12;
    ASSERT_EQ(playBgm(6), 1);
    EXPECT_EQ(state().sampleRate, 44100);
    // 44100 frames of 2 bytes are 88200 bytes a second, so the buffer grows with the file's rate
    // to keep its two seconds.
    EXPECT_EQ(state().size, 2u * 88200u);
}

TEST_F(Bgm, AHeldTrackOfModeZeroPlaysOnce)
{
    ASSERT_EQ(playBgm(24), 1);
    EXPECT_EQ(bgmStreamed, 0);
    PlatAudioBufferState s = state();
    EXPECT_EQ(s.looping, 0);
    // The whole file is in the buffer: 5513 frames of one byte each.
    EXPECT_EQ(s.size, 5513u);
    EXPECT_EQ(s.sampleRate, 11025);
    int buffer = bgmBuffer;
    // The output runs at 22050 frames a second, so the 5513 frames at 11025 take about 11026
    // output frames; 12000 go past the end.
    platHeadlessAudioMix(nullptr, 12000);
    EXPECT_EQ(lastEvent(PLAT_AUDIO_EV_END, buffer).buffer, buffer);
    EXPECT_FALSE(platAudioIsPlaying(buffer));
}

TEST_F(Bgm, ATrackThatCannotPlayLeavesNothingPlayingAndTheNextRequestPlays)
{
    std::vector<uint8_t> notPcm = dgEncodeWave(countingWave(22050, 1, 16, 1000));
    notPcm[20] = 3;   // format tag: floating point
    writeBytes("Bin\\bgm\\qmbgm_f2.wav", notPcm);
    std::vector<uint8_t> cut = dgEncodeWave(countingWave(22050, 1, 16, 1000));
    // A PCM wave header takes at least 44 bytes, so a file of 40 has no samples left.
    cut.resize(40);
    writeBytes("Bin\\bgm\\qmbgm_d0.wav", cut);
    // A result of 0 means the row has a track whose file could not be used, -1 that there is no
    // track to play. Rows 7 and 8 are the two files damaged above.
    struct Case {
        const char* name;
        int row;
        int result;
    };
    const Case cases[] = {
        {"missing file", 9, 0}, {"not PCM", 7, 0}, {"cut short", 8, 0}, {"silence", BGM_SILENCE_ROW, -1},
        {"no such row", 43, -1}, {"negative row", -5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 5 plays before each case, so the checks below show that a failed request clears a
        // running track, and the next round shows that it blocks nothing.
        ASSERT_EQ(playBgm(5), 1);
        EXPECT_EQ(playBgm(c.row), c.result);
        EXPECT_EQ(bgmBuffer, 0);
        EXPECT_EQ(bgmStreamRunning(), 0);
        EXPECT_EQ(bgmPlaying, 0);
        EXPECT_EQ(currentBgmRow, BGM_NO_ROW);
    }
    bgmEnabled = 0;
    EXPECT_EQ(playBgm(5), -1) << "music switched off";
    bgmEnabled = 1;
    EXPECT_EQ(playBgm(5), 1);
}

TEST_F(Bgm, AMusicCodeChangeFadesTheTrackOverNinetyFramesThenStartsTheNewOne)
{
    EXPECT_EQ(requestUntil(209, 5, 10), 4) << "with nothing playing the row starts 3 frames after the request";
    int oldBuffer = bgmBuffer;
    // Drops the events of the first start, so that only the fade's volume settings are counted
    // below.
    platHeadlessAudioClearEvents();

    int ran = requestUntil(210, 6, 200);
    ASSERT_EQ(currentBgmRow, 6);
    std::vector<int> levels;
    for (const PlatAudioEvent& e : audioEvents(PLAT_AUDIO_EV_VOLUME))
        if (e.buffer == oldBuffer)
            levels.push_back(e.volume);
    ASSERT_EQ(levels.size(), 90u) << "one level a frame from 90";
    // The first step already lies one below the starting level: step 0 sets level 89 and step 89
    // sets level 0.
    for (int i = 0; i < 90; ++i)
        EXPECT_EQ(levels[(size_t)i], VolumeTable[89 - i]) << "step " << i;
    EXPECT_GE(ran, 92);
    EXPECT_LE(ran, 97) << "the new row starts a few frames after the fade";
    EXPECT_EQ(lastEvent(PLAT_AUDIO_EV_RELEASE, oldBuffer).buffer, oldBuffer);
    EXPECT_EQ(state().volume, VolumeTable[90]);
    EXPECT_EQ(SettingsRecord[SETTINGS_BGM_REQUEST], 6) << "remembered for the character";
    EXPECT_TRUE(std::filesystem::exists("data/0/save.dat"));
}

TEST_F(Bgm, SilenceFadesTheTrackOutAndStaysWithoutRewritingTheSettings)
{
    ASSERT_EQ(playBgm(5), 1);
    // The 100 frames cover the 90 of the fade and the few around it that the change cycle takes.
    requestUntil(218, BGM_NO_ROW, 100);
    EXPECT_EQ(currentBgmRow, BGM_NO_ROW);
    EXPECT_EQ(bgmPlaying, 0);
    EXPECT_EQ(bgmBuffer, 0);
    EXPECT_EQ(bgmStreamRunning(), 0);
    // The request is kept in two bytes, low byte first: FE FF reads as 0xFFFE, which is -2 as a
    // signed 16-bit number.
    EXPECT_EQ(SettingsRecord[SETTINGS_BGM_REQUEST], 0xFE);
    EXPECT_EQ(SettingsRecord[SETTINGS_BGM_REQUEST + 1], 0xFF);
    // remove returns true only if the file was there, so this also proves the first save. With the
    // file gone, any later write would show as a new one.
    ASSERT_TRUE(std::filesystem::remove("data/0/save.dat"));
    requestUntil(218, BGM_NO_ROW, 100);
    EXPECT_FALSE(std::filesystem::exists("data/0/save.dat")) << "silence counts as reached";
    EXPECT_EQ(bgmChangeState, 0);

    // Another code afterwards changes the music again.
    EXPECT_LE(requestUntil(209, 5, 10), 4);
    EXPECT_TRUE(std::filesystem::exists("data/0/save.dat"));
}

// The map asks for its music code every frame. A row the change cycle could
// not play (row 9, code 213, has no file; or music is off) is tried once,
// not every fourth frame, until another row has played.
TEST_F(Bgm, ARowThatCannotPlayIsTriedOnceUntilAnotherRowPlays)
{
    struct Case {
        const char* name;
        int code, row;
        int musicOn;
    };
    const Case cases[] = {{"missing file", 213, 9, 1}, {"music off", 209, 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stopBgm();
        bgmEnabled = c.musicOn;
        // A change with nothing to fade takes 4 frames, so 8 leave room for a second try if the
        // refused row were not remembered.
        requestUntil(c.code, BGM_NO_ROW, 8);
        EXPECT_EQ(bgmRefusedRow, c.row);
        EXPECT_EQ(SettingsRecord[SETTINGS_BGM_REQUEST], c.row) << "the request is remembered once";
        ASSERT_TRUE(std::filesystem::remove("data/0/save.dat"));
        requestUntil(c.code, BGM_NO_ROW, 40);
        EXPECT_EQ(bgmChangeState, 0);
        EXPECT_FALSE(std::filesystem::exists("data/0/save.dat")) << "the cycle did not run again";

        bgmEnabled = 1;
        EXPECT_LE(requestUntil(210, 6, 10), 4);
        EXPECT_EQ(bgmRefusedRow, BGM_NO_ROW);
        ASSERT_TRUE(std::filesystem::remove("data/0/save.dat"));
        // Row 6 is playing now, so the limit has to cover its fade of 90 frames. The missing file
        // is refused a second time, while row 5 plays because music is on again.
        requestUntil(c.code, c.musicOn ? BGM_NO_ROW : c.row, 120);
        EXPECT_EQ(currentBgmRow, c.musicOn ? BGM_NO_ROW : c.row) << "asked for again after row 6 played";
        EXPECT_EQ(bgmRefusedRow, c.musicOn ? c.row : BGM_NO_ROW);
        EXPECT_TRUE(std::filesystem::exists("data/0/save.dat"));
    }
}

TEST_F(Bgm, TheMusicVolumeScalesTheTrackAndAFadeAtZeroEndsOnTheNextFrame)
{
    bgmVolume = 0;
    ASSERT_EQ(playBgm(5), 1);
    EXPECT_EQ(state().volume, -10000);
    bgmVolume = 7;
    applyBgmVolume();
    // The music volume runs from 0 to 15 and scales the track's level of 90: 90 * 7 / 15 = 42.
    EXPECT_EQ(state().volume, VolumeTable[42]);
    bgmVolume = 20;
    applyBgmVolume();
    // applyBgmVolume cuts 20 to 15 in bgmVolume itself, not just in the level it sets.
    EXPECT_EQ(bgmVolume, 15);
    EXPECT_EQ(state().volume, VolumeTable[90]);

    // applyBgmVolume is not called here, so the buffer is still at level 90. The fade takes its
    // start from bgmVolume instead, which gives level 0 and nothing left to count down.
    bgmVolume = 0;
    fadeOutBgm();
    EXPECT_EQ(bgmFading, 1);
    EXPECT_EQ(bgmFadeLevel, 0);
    frames(1);
    EXPECT_EQ(bgmPlaying, 0);
    EXPECT_EQ(currentBgmRow, BGM_NO_ROW);
    EXPECT_EQ(bgmStreamRunning(), 0);
}

TEST(BgmCodes, MusicCodesMapToRows)
{
    // The pairs sit at the ends of runs in which row and code rise together: 200 to 204 give rows
    // 0 to 4, 205 to 208 rows 13 to 16, 209 to 216 rows 5 to 12, and 219 to 243 rows 18 to 42.
    const int codes[][2] = {{200, 0}, {204, 4}, {205, 13}, {208, 16}, {209, 5}, {216, 12},
                            {217, 17}, {218, BGM_SILENCE_ROW}, {219, 18}, {243, 42}};
    for (const auto& c : codes) {
        // 99 is no row, so a code that set nothing could not pass by a value left from the pair
        // before.
        requestedBgmRow = 99;
        EXPECT_EQ(requestBgm(c[0]), 0);
        EXPECT_EQ(requestedBgmRow, c[1]) << "code " << c[0];
    }
    // 199 and 244 lie just outside the codes 200 to 243.
    for (int code : {199, 244, -1}) {
        requestedBgmRow = 7;
        requestBgm(code);
        EXPECT_EQ(requestedBgmRow, 7) << "code " << code << " changes nothing";
    }
}

} // namespace
