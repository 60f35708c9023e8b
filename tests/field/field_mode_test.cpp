// The field's steps on the fake clock: the client started headless on the
// sample data with its display and sound, in game state 9, one main-loop
// pass a frame. Each test records the step every frame starts in and checks
// the runs of steps, what the waiting frames draw, which transitions run,
// and what the field leaves behind (music, palette, banner, battle request).
#include "ui/window_set.h"
#include "client_display_start.h"
#include "map_scene.h"
#include "sample_data.h"
#include "sample_sound.h"
#include "stand_in_order.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "base/settings.h"
#include "base/stand_in_calls.h"
#include "battle/battle_request.h"
#include "core/init_game.h"
#include "core/main_loop.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/gate_return_pending.h"
#include "field/field_wait_flags.h"
#include "field/game_clock.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/field_mode_hooks.h"
#include "field/weather.h"
#include "gfx/data_edition.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/text_queue.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sound/bgm.h"
#include "ui_legacy/window_kind_table.h"
#include "ui/map_banner.h"
#include "ui/window_manager.h"

#include "model/game_model.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// A run of frames that started in the same step.
struct StepRun {
    int step;
    int frames;
    bool operator==(const StepRun& o) const { return step == o.step && frames == o.frames; }
};

std::ostream& operator<<(std::ostream& os, const StepRun& r)
{
    return os << "{" << r.step << " x" << r.frames << "}";
}

// What one frame did, recorded after the pass.
struct FrameRecord {
    int stepBefore;
    int drawMode;
    int transitionType, transitionCount;
    int queued;   // display queue entries of the frame
};

class FieldMode : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4));
        ASSERT_NO_FATAL_FAILURE(startClientDisplay());
        started = true;
        soundOn = startSampleSound();
        DataEdition = 4;
        PlayerRecord.objectId = 500;
        mapArrivalFlags = 0;
        BattleRequest.requested = 0;
        // The window calls of the field, recorded on their way.
        FieldModeHooks.switchWindowsForMode = [] {
            noteStandInCall("switchWindowsForMode");
            switchWindowsForMode();
        };
        FieldModeHooks.showPendingBattleResult = [] {
            noteStandInCall("showPendingBattleResult");
            showPendingBattleResult();
        };
        FieldModeHooks.updateMapBanner = [] {
            noteStandInCall("updateMapBanner");
            updateMapBanner();
        };
        FieldModeHooks.openWindowAnimated = [](int id, int flags, int mode, void** holder) {
            noteStandInCall("openWindowAnimated");
            openWindowZoomHeld(id, flags, mode, holder);
        };
    }
    void TearDown() override
    {
        if (started)
            shutdownGame();
        platShutdown();
        TempFolderTest::TearDown();
    }

    // One frame of the main loop, recorded.
    FrameRecord pass()
    {
        FrameRecord r = {};
        r.stepBefore = GameMode == GAME_MODE_FIELD ? ScreenStep : -GameMode;
        FieldModeState.transitionType = -1;
        EXPECT_EQ(runMainLoopPass(), 1);
        r.drawMode = FrameDrawMode;
        r.transitionType = FieldModeState.transitionType;
        r.transitionCount = FieldModeState.transitionCount;
        r.queued = DisplayQueue.count;
        frames.push_back(r);
        return r;
    }
    // Frames until done holds after one (at most limit); true when it did.
    bool passUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            pass();
            if (done())
                return true;
        }
        return false;
    }
    bool untilStep(int step) { return passUntil([step] { return GameMode == GAME_MODE_FIELD && ScreenStep == step; }); }
    // The recorded frames' steps as runs, from frame first on.
    std::vector<StepRun> runsFrom(size_t first) const
    {
        std::vector<StepRun> runs;
        for (size_t i = first; i < frames.size(); ++i) {
            if (!runs.empty() && runs.back().step == frames[i].stepBefore)
                runs.back().frames++;
            else
                runs.push_back({frames[i].stepBefore, 1});
        }
        return runs;
    }
    // The frames that started in step, from frame first on.
    std::vector<FrameRecord> framesIn(int step, size_t first = 0) const
    {
        std::vector<FrameRecord> out;
        for (size_t i = first; i < frames.size(); ++i)
            if (frames[i].stepBefore == step)
                out.push_back(frames[i]);
        return out;
    }
    // The field in its playing frame, as after the first fade-in.
    void enterPlaying()
    {
        setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_ENTER);
        ASSERT_TRUE(untilStep(FIELD_STEP_PLAY));
        frames.clear();
    }

    bool started = false;
    bool soundOn = false;
    std::vector<FrameRecord> frames;
};

// Entry: 0 and 100 in the first frame, 101 while the map and the own
// character are awaited, 5 cleared frames in 104, then the first picture
// fades in with transition 15 in 103, and 20 leads into play.
TEST_F(FieldMode, EntryWaitsForTheMapAndFadesTheFirstPictureIn)
{
    mapArrivalFlags = MAP_ARRIVAL_REGION | MAP_ARRIVAL_OWN;
    BattleRequest.requested = 1;   // left from a previous game
    FieldMusicRequest = {1, 205};  // row 13
    CurrentCharacterSlot = 1;
    AddressCard[6].used = 1;
    MailHistory[1][6][0].unread = 1;
    LegacyAddressPage = 2;
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_ENTER);
    resetStandInCalls();
    pass();
    EXPECT_EQ(ScreenStep, FIELD_STEP_WAIT_MAP);
    EXPECT_EQ(BattleRequest.requested, 0);
    EXPECT_EQ(standInCallCount("switchWindowsForMode"), 1);
    EXPECT_EQ(UnreadContactKind, 1) << "the field looks for the first unread mail: a card";
    EXPECT_EQ(UnreadContactPage, 1);
    for (int i = 0; i < 3; ++i)
        pass();
    EXPECT_EQ(ScreenStep, FIELD_STEP_WAIT_MAP) << "held while a map flag is set";
    mapArrivalFlags = MAP_ARRIVAL_OWN;
    pass();
    EXPECT_EQ(ScreenStep, FIELD_STEP_WAIT_MAP);
    mapArrivalFlags = 0;
    size_t first = frames.size();
    uint32_t tickBefore = 0;
    ASSERT_TRUE(passUntil([&] {
        if (ScreenStep == FIELD_STEP_FIRST_FADE)
            tickBefore = platTickCount();
        return ScreenStep == FIELD_STEP_PLAY;
    }));
    std::vector<StepRun> runs = runsFrom(first);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (StepRun{FIELD_STEP_WAIT_MAP, 1}));
    EXPECT_EQ(runs[1], (StepRun{FIELD_STEP_FIRST_PICTURE, 6})) << "5 cleared frames, then the picture";
    EXPECT_EQ(runs[2].step, FIELD_STEP_FIRST_FADE);
    EXPECT_GE(runs[2].frames, 1);
    EXPECT_EQ(runs[3], (StepRun{FIELD_STEP_REDRAW, 1}));
    // A waiting frame queues what the frames waiting for the map queued
    // (the mouse's own entries), nothing of the field.
    int idle = framesIn(FIELD_STEP_WAIT_MAP)[0].queued;
    std::vector<FrameRecord> waiting = framesIn(FIELD_STEP_FIRST_PICTURE, first);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(waiting[i].drawMode, 0) << i;
        EXPECT_EQ(waiting[i].queued, idle) << "only a cleared back buffer, frame " << i;
        EXPECT_EQ(waiting[i].transitionType, -1) << i;
    }
    EXPECT_EQ(waiting[5].drawMode, 2);
    for (const FrameRecord& f : framesIn(FIELD_STEP_FIRST_FADE, first)) {
        EXPECT_EQ(f.transitionType, 15);
        EXPECT_EQ(f.transitionCount, 8);
        EXPECT_EQ(f.drawMode, 2);
    }
    EXPECT_EQ(waiting[5].transitionType, 15) << "the first transition frame runs with the picture";
    EXPECT_EQ(framesIn(FIELD_STEP_REDRAW, first)[0].drawMode, 0);
    EXPECT_EQ(FieldModeState.firstPictureShown, 1);
    EXPECT_GE(MapBannerRequestTime, tickBefore);
    EXPECT_NE(MapBannerRequestTime, 0u);
    // The server's music: kept for the character's slot, played, remembered.
    EXPECT_EQ(FieldMusicRequest.pending, 0);
    EXPECT_EQ(requestedBgmRow, 13);
    EXPECT_EQ(FieldModeState.fieldMusicRow, 13);
    EXPECT_EQ((int)(SettingsRecord[SETTINGS_BGM_REQUEST + 2] | SettingsRecord[SETTINGS_BGM_REQUEST + 3] << 8), 13);
    if (soundOn) {
        EXPECT_EQ(currentBgmRow, 13);
    }
}

// The playing frame's calls in their order; the random sequence moves on by
// one a frame; 20 redraws at once and plays in the same frame.
TEST_F(FieldMode, PlayingFrameRunsItsStepsInOrder)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying());
    ScreenStep = FIELD_STEP_REDRAW;
    MapBannerRequestTime = platTickCount();
    // The window manager's frame, recorded in the order of the calls.
    FieldModeHooks.runWindowFrame = [] { noteStandInCall("runWindowFrame"); };
    resetStandInCalls();
    int position = RandomSequencePos;
    pass();
    EXPECT_EQ(ScreenStep, FIELD_STEP_PLAY);
    EXPECT_EQ(RandomSequencePos, (position + 1) % RANDOM_SEQUENCE_SIZE);
    // The window system's banner step opens the banner; the field's own step
    // then finds its opening pending and opens nothing.
    std::vector<std::string> expected = {"showPendingBattleResult", "updateMapBanner", "runWindowFrame"};
    EXPECT_EQ(callsAmong(expected), expected);
    pass();
    EXPECT_EQ(RandomSequencePos, (position + 2) % RANDOM_SEQUENCE_SIZE);
}

struct BattleReturnCase {
    const char* name;
    int watching;
    int transition;
};

void PrintTo(const BattleReturnCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldReturn : public FieldMode, public ::testing::WithParamInterface<BattleReturnCase> {};

// Back from a battle: 30 cleared frames in 11, then the fade-in (13, or 15
// while watching) in 2, which ends the scene wait and the watching.
TEST_P(FieldReturn, FadesInAfterThirtyClearedFrames)
{
    const BattleReturnCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterPlaying());
    watchingBattle = c.watching;
    sceneWaiting = 1;
    BattleRequest.requested = 1;
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_FROM_BATTLE);
    ASSERT_TRUE(untilStep(FIELD_STEP_PLAY));
    std::vector<StepRun> runs = runsFrom(0);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (StepRun{FIELD_STEP_FROM_BATTLE, 1}));
    EXPECT_EQ(runs[1], (StepRun{FIELD_STEP_LOAD_WAIT, 31}));
    EXPECT_EQ(runs[2].step, FIELD_STEP_FADE_IN);
    EXPECT_EQ(runs[3], (StepRun{FIELD_STEP_REDRAW, 1}));
    std::vector<FrameRecord> waiting = framesIn(FIELD_STEP_LOAD_WAIT);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(waiting[i].drawMode, 0) << i;
    EXPECT_EQ(waiting[30].drawMode, 2);
    for (const FrameRecord& f : framesIn(FIELD_STEP_FADE_IN))
        EXPECT_EQ(f.transitionType, c.transition);
    EXPECT_EQ(sceneWaiting, 0);
    EXPECT_EQ(watchingBattle, 0);
    EXPECT_EQ(BattleRequest.requested, 0) << "the battle does not start again";
}

INSTANTIATE_TEST_SUITE_P(Watching, FieldReturn,
                         ::testing::Values(BattleReturnCase{"Playing", 0, 13}, BattleReturnCase{"Watching", 1, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the first picture was shown, the return goes straight to play: the
// playing frame runs in the frame that leaves step 11.
TEST_F(FieldMode, ReturnBeforeTheFirstPictureSkipsTheFade)
{
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_FROM_BATTLE);
    resetStandInCalls();
    ASSERT_TRUE(untilStep(FIELD_STEP_PLAY));
    EXPECT_EQ(runsFrom(0), (std::vector<StepRun>{{FIELD_STEP_FROM_BATTLE, 1}, {FIELD_STEP_LOAD_WAIT, 31}}));
    EXPECT_EQ(FieldModeState.firstPictureShown, 1);
    EXPECT_EQ(standInCallCount("showPendingBattleResult"), 1) << "the playing frame ran in the last frame of 11";
}

// Entry with the map already there: steps 0, 100 and 101 run in the first
// frame (each goes on in the same frame), so the frame
// ends in 104.
TEST_F(FieldMode, EntryWithTheMapThereReaches104InItsFirstFrame)
{
    mapArrivalFlags = 0;
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_ENTER);
    pass();
    EXPECT_EQ(ScreenStep, FIELD_STEP_FIRST_PICTURE);
    EXPECT_EQ(FieldModeState.waitCounter, 0);
}

// The chat line's text is queued in the frames of the fades and waits too
//, with the composition and the caret.
TEST_F(FieldMode, TheChatLineStaysDrawnWhileTheFieldFades)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying());
    ChatBarShown = 1;
    initTextInputBox(&ChatLineBox, 40, 400, 2, 0, 0, "hello field", 1, 100, 0, 0);
    setTextInputFocus(&ChatLineBox);
    auto queued = [] {
        for (int i = 0; i < TextQueueCount; ++i)
            if (strcmp(TextQueue[i].text, "hello field") == 0)
                return true;
        return false;
    };
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_FROM_BATTLE);
    pass();
    int loadFrames = 0, fadeFrames = 0;
    while (GameMode == GAME_MODE_FIELD && ScreenStep != FIELD_STEP_PLAY && loadFrames + fadeFrames < 200) {
        int step = ScreenStep;
        pass();
        if (step == FIELD_STEP_LOAD_WAIT) {
            ++loadFrames;
            // The frame that leaves 11 draws the full picture, which empties
            // the queues after it.
            if (ScreenStep == FIELD_STEP_LOAD_WAIT) {
                EXPECT_TRUE(queued()) << "step 11, frame " << loadFrames;
            }
        } else if (step == FIELD_STEP_FADE_IN) {
            ++fadeFrames;
            EXPECT_TRUE(queued()) << "step 2, frame " << fadeFrames;
        }
    }
    EXPECT_EQ(loadFrames, 31);
    EXPECT_GT(fadeFrames, 0);
}

struct MusicCase {
    const char* name;
    bool marker;       // a music marker cell in view of the first picture
    int pendingCode;   // -1 none
    int playing;       // the row playing afterwards, -1 none
    int remembered;    // the field music afterwards
    int pendingAfter;
    int codeAfter;
};

void PrintTo(const MusicCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldReturnMusic : public FieldMode, public ::testing::WithParamInterface<MusicCase> {};

// After a battle the remembered field music (row 6) plays again, unless the
// server asked for other music meanwhile; a music marker in view decides
// itself, and the server's request stays pending.
TEST_P(FieldReturnMusic, PlaysTheFieldMusicOfTheReturn)
{
    const MusicCase& c = GetParam();
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    ASSERT_NO_FATAL_FAILURE(enterPlaying());
    if (c.marker) {
        ASSERT_TRUE(useMapScene("size 3 3\nid 0 9\nlegend ground m 210\nground\nmmm\nmmm\nmmm\n", 0, 1, 1));
    }
    FieldModeState.fieldMusicRow = 6;
    stopBgm();
    FieldMusicRequest = {c.pendingCode >= 0, c.pendingCode};
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_FROM_BATTLE);
    ASSERT_TRUE(untilStep(FIELD_STEP_FADE_IN));
    EXPECT_EQ(currentBgmRow, c.playing);
    EXPECT_EQ(FieldModeState.fieldMusicRow, c.remembered);
    EXPECT_EQ(FieldMusicRequest.pending, c.pendingAfter);
    EXPECT_EQ(FieldMusicRequest.code, c.codeAfter);
}

INSTANTIATE_TEST_SUITE_P(Music, FieldReturnMusic,
                         ::testing::Values(MusicCase{"Remembered", false, -1, 6, 6, 0, -1},
                                           MusicCase{"ServerRequest", false, 205, 13, 13, 0, -1},
                                           MusicCase{"MarkerInView", true, 205, -1, 6, 1, 205}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SceneCase {
    const char* name;
    int watching;
    int outType, outCount, inType, inCount;
};

void PrintTo(const SceneCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldSceneChange : public FieldMode, public ::testing::WithParamInterface<SceneCase> {};

// The scene change: out with 16 (14 while watching), held in 202 while the
// scene waits for the server, 5 cleared frames in 205, in with 17 (15).
TEST_P(FieldSceneChange, ChangesTheSceneAfterTheServerAnswered)
{
    const SceneCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterPlaying());
    watchingBattle = c.watching;
    sceneWaiting = 1;
    FieldMusicRequest = {1, 200};
    ASSERT_EQ(openWindowKind(34), 1) << "an exclusive kind stands open";
    GateReturnPending = 1;
    ScreenStep = FIELD_STEP_SCENE_START;
    ASSERT_TRUE(untilStep(FIELD_STEP_SCENE_WAIT));
    FieldModeHooks.runWindowFrame = [] { noteStandInCall("runWindowFrame"); };
    resetStandInCalls();
    for (int i = 0; i < 10; ++i) {
        FrameRecord f = pass();
        EXPECT_EQ(f.drawMode, 0);
    }
    EXPECT_EQ(ScreenStep, FIELD_STEP_SCENE_WAIT) << "held by the scene wait";
    EXPECT_EQ(GateReturnPending, 1) << "the return to the login point lasts while the scene changes";
    EXPECT_EQ(standInCallCount("runWindowFrame"), 10);
    size_t answered = frames.size();
    sceneWaiting = 0;
    ASSERT_TRUE(untilStep(FIELD_STEP_PLAY));
    std::vector<StepRun> runs = runsFrom(0);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0], (StepRun{FIELD_STEP_SCENE_START, 1}));
    EXPECT_EQ(runs[1].step, FIELD_STEP_SCENE_OUT);
    EXPECT_EQ(runs[2], (StepRun{FIELD_STEP_SCENE_WAIT, 11}));
    EXPECT_EQ(runs[3], (StepRun{FIELD_STEP_SCENE_DRAW, 6}));
    EXPECT_EQ(runs[4].step, FIELD_STEP_SCENE_IN);
    EXPECT_EQ(runs[5], (StepRun{FIELD_STEP_REDRAW, 1}));
    for (const FrameRecord& f : framesIn(FIELD_STEP_SCENE_START))
        EXPECT_EQ(f.transitionType, c.outType);
    for (const FrameRecord& f : framesIn(FIELD_STEP_SCENE_OUT)) {
        EXPECT_EQ(f.transitionType, c.outType);
        EXPECT_EQ(f.transitionCount, c.outCount);
    }
    int idle = framesIn(FIELD_STEP_SCENE_WAIT)[0].queued;
    std::vector<FrameRecord> drawing = framesIn(FIELD_STEP_SCENE_DRAW, answered);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(drawing[i].queued, idle) << i;
    EXPECT_EQ(drawing[5].transitionType, c.inType) << "204 starts in the frame of the picture";
    for (const FrameRecord& f : framesIn(FIELD_STEP_SCENE_IN)) {
        EXPECT_EQ(f.transitionType, c.inType);
        EXPECT_EQ(f.transitionCount, c.inCount);
    }
    EXPECT_EQ(watchingBattle, 0);
    EXPECT_NE(MapBannerRequestTime, 0u);
    EXPECT_EQ(FieldMusicRequest.pending, 0) << "the pending music is played at the end";
    EXPECT_EQ(requestedBgmRow, 0);
    EXPECT_EQ(mainKind, 0) << "the scene change closed the exclusive kind";
    EXPECT_EQ(GateReturnPending, 0) << "cleared when the scene change is over";
}

INSTANTIATE_TEST_SUITE_P(Watching, FieldSceneChange,
                         ::testing::Values(SceneCase{"Playing", 0, 16, 32, 17, 32},
                                           SceneCase{"Watching", 1, 14, 8, 15, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// A battle request ends the playing frame with the battle entry: sound 201,
// the music row kept and stopped, everyone off the map, then transition 12
// into game state 10; the battle hands back at step 1 and the kept music
// plays again.
TEST_F(FieldMode, BattleEntryFadesIntoTheBattleAndBack)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying());
    if (soundOn) {
        ASSERT_EQ(playBgm(5), 1);
    }
    int rowBefore = currentBgmRow;
    WalkState.encounterBaseRate = 3;
    WalkState.encounterRate = 40;
    WalkState.waitingForBattle = 1;
    FieldMouse.holdWalk = 1;
    ASSERT_EQ(openWindowKind(WINDOW_KIND_MAP), 1);
    BattleRequest.requested = 1;
    int soundBefore = soundOn ? effectStarts(201) : 0;
    pass();
    EXPECT_EQ(ScreenStep, FIELD_STEP_TO_BATTLE);
    if (soundOn) {
        passSoundFrames(1);
        EXPECT_EQ(effectStarts(201), soundBefore + 1);
        EXPECT_EQ(currentBgmRow, -1) << "the music stops";
    }
    EXPECT_EQ(FieldModeState.fieldMusicRow, rowBefore);
    EXPECT_EQ(ownCharacterAction, nullptr);
    EXPECT_EQ(fieldSuspended, 1);
    EXPECT_EQ(WalkState.encounterRate, 3);
    EXPECT_EQ(WalkState.waitingForBattle, 0);
    EXPECT_EQ(FieldMouse.holdWalk, 0);
    EXPECT_EQ(WalkState.mapWindowWasOpen, 1);
    EXPECT_EQ(MapBannerRequestTime, 0u);
    ASSERT_TRUE(passUntil([] { return GameMode == GAME_MODE_BATTLE; }));
    std::vector<StepRun> runs = runsFrom(0);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1], (StepRun{FIELD_STEP_TO_BATTLE, 1}));
    EXPECT_EQ(runs[2].step, FIELD_STEP_BATTLE_FADE);
    for (const FrameRecord& f : framesIn(FIELD_STEP_BATTLE_FADE))
        EXPECT_EQ(f.transitionType, 12);
    EXPECT_EQ(ScreenStep, 0);
    // The battle ends.
    fieldSuspended = 0;
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_FROM_BATTLE);
    ASSERT_TRUE(untilStep(FIELD_STEP_PLAY));
    EXPECT_NE(ownCharacterAction, nullptr) << "the own character is back";
    EXPECT_EQ(BattleRequest.requested, 0);
    if (soundOn) {
        EXPECT_EQ(currentBgmRow, rowBefore);
    }
}

// Palette requests: 3 takes palette 3 and turns the time palette off, so a
// new day phase changes nothing, until -1 brings the phase's palette back.
TEST_F(FieldMode, PaletteRequestsSwitchTheTimePalette)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying());
    FieldPaletteRequest = {1, 3};
    pass();
    EXPECT_EQ(paletteNo, 3);
    EXPECT_EQ(TimePaletteSwitch, 0);
    EXPECT_EQ(FieldPaletteRequest.pending, 0);
    // Another day phase comes: the palette stays.
    LastDayPhase = (getDayPhase(&GameClock) + 1) % 4;
    pass();
    EXPECT_EQ(paletteNo, 3);
    FieldPaletteRequest = {1, -1};
    pass();
    EXPECT_EQ(paletteNo, getDayPhase(&GameClock));
    EXPECT_EQ(TimePaletteSwitch, 1);
    EXPECT_EQ(LastDayPhase, getDayPhase(&GameClock));
}

// The banner: one zoom of window 39 and one sound 56 for a request; the
// window closes 2,000 ms later with sound 57 and ends the request. With the
// map window open before the change, that window opens again instead.
TEST_F(FieldMode, MapNameBannerShowsOncePerRequest)
{
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    // Straight into play: no banner has been shown yet.
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_PLAY);
    int opened = effectStarts(56), closed = effectStarts(57);
    MapBannerRequestTime = platTickCount();
    resetStandInCalls();
    for (int i = 0; i < 12; ++i)
        pass();
    passSoundFrames(1);
    EXPECT_EQ(standInCallCount("openWindowAnimated"), 0) << "the window system's step opened it";
    EXPECT_EQ(effectStarts(56), opened + 1);
    EXPECT_NE(findOpenWindow(MAP_BANNER_WINDOW), nullptr);
    ASSERT_TRUE(passUntil([] { return MapBannerRequestTime == 0; }));
    pass();
    passSoundFrames(1);
    EXPECT_EQ(effectStarts(57), closed + 1);
    EXPECT_EQ(findOpenWindow(MAP_BANNER_WINDOW), nullptr);
    EXPECT_EQ(effectStarts(56), opened + 1);

    WalkState.mapWindowWasOpen = 1;
    MapBannerRequestTime = platTickCount();
    resetStandInCalls();
    pass();
    EXPECT_EQ(sideKind, WINDOW_KIND_MAP) << "the map window opened again";
    EXPECT_EQ(WalkState.mapWindowWasOpen, 0);
    EXPECT_EQ(MapBannerRequestTime, 0u);
    EXPECT_EQ(standInCallCount("openWindowAnimated"), 0);
}

struct MapChangeCase {
    const char* name;
    int rainBefore, rainNow;
    int step;          // 205 or 250
    int initWeather;   // calls expected
    int advanceWeather;
};

void PrintTo(const MapChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldWeather : public FieldMode, public ::testing::WithParamInterface<MapChangeCase> {};

// The weather across a map change: cleared when it ended (not in a flight),
// pre-filled when it began, the wind objects removed and the drift stopped.
TEST_P(FieldWeather, FollowsTheMapChange)
{
    const MapChangeCase& c = GetParam();
    auto count = [](int type) {
        int n = 0;
        for (const WeatherParticle* p = Weather.activeList; p != nullptr; p = p->next)
            n += p->type == type;
        return n;
    };
    initWeather();
    WeatherParticle* drop = allocParticle();
    ASSERT_NE(drop, nullptr);
    drop->type = PARTICLE_RAIN;
    drop->x = 100;
    drop->y = 100;
    WeatherParticle* cloud = allocParticle();
    ASSERT_NE(cloud, nullptr);
    cloud->type = WIND_OBJECT_A;
    WeatherLevels.rain = (int16_t)c.rainBefore;
    prepareMapChange();
    WeatherLevels.rain = (int16_t)c.rainNow;
    WindDriftX = 1.5f;
    WindDriftY = -2.0f;
    applyMapChangeWeather(c.step == FIELD_STEP_SCENE_DRAW);
    if (c.initWeather)
        EXPECT_EQ(count(PARTICLE_RAIN), 0) << "the old rain is cleared";
    else if (c.advanceWeather)
        EXPECT_GT(count(PARTICLE_RAIN), 20) << "the new rain is pre-filled";
    else
        EXPECT_EQ(count(PARTICLE_RAIN), 1) << "the rain is left as it is";
    EXPECT_EQ(count(WIND_OBJECT_A), 0) << "the wind objects are removed";
    EXPECT_EQ(WindDriftX, 0.0f);
    EXPECT_EQ(WindDriftY, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, FieldWeather,
                         ::testing::Values(MapChangeCase{"RainEnds", 5, 0, 205, 1, 0},
                                           MapChangeCase{"RainEndsInFlight", 5, 0, 250, 0, 0},
                                           MapChangeCase{"RainBegins", 0, 5, 205, 0, 1},
                                           MapChangeCase{"RainGoesOn", 5, 3, 205, 0, 0},
                                           MapChangeCase{"NoRain", 0, 0, 250, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A map change while riding a carrier: the first one starts the flight
// (250), later ones go to 252; watching a battle, no flight and the own
// actions are released. Carriers are killed every time.
TEST_F(FieldMode, MapChangeOnACarrierTakesTheFlight)
{
    setGameModeStep(GAME_MODE_FIELD, FIELD_STEP_SCENE_START);
    PlayerRecord.objectId = 500;
    placeOwnCharacter(100002, 5, 5, 0);
    setFieldCharacter(700, 110782, 5, 5, 2, "Carrier", "", "", 1, 0, 0, 0, 1);
    ASSERT_EQ(handleCarrierAction(700, 5, 5, 0, 81, "700|5|5|81|0|700|10|500"), 1);
    Action* departing = CarrierList;
    ASSERT_NE(departing, nullptr);
    prepareMapChange();
    EXPECT_EQ(ScreenStep, FIELD_STEP_FLIGHT_START);
    EXPECT_EQ(FieldFlightCount, 1);
    EXPECT_EQ(FlightRecord.graphic, 110782) << "the carrier is saved for the flight";
    EXPECT_EQ(FlightRecord.frames, 600);
    EXPECT_EQ(FlightRecord.memberIds[0], 500);
    EXPECT_EQ(departing->dead, 1) << "carriers are killed at every map change";
    EXPECT_EQ(CarrierList, nullptr);
    startFlightScene();   // the flight carrier holds the own character now
    ASSERT_NE(CarrierList, nullptr);
    ScreenStep = FIELD_STEP_SCENE_START;
    prepareMapChange();
    EXPECT_EQ(ScreenStep, FIELD_STEP_FLIGHT_NEXT);
    EXPECT_EQ(FieldFlightCount, 2);
    EXPECT_EQ(CarrierList, nullptr);
    startFlightScene();
    watchingBattle = 1;
    lockOwnActions();
    ScreenStep = FIELD_STEP_SCENE_START;
    prepareMapChange();
    EXPECT_EQ(ScreenStep, FIELD_STEP_SCENE_START);
    EXPECT_EQ(FieldFlightCount, 0);
    EXPECT_EQ(PlayerRecord.actionBits & OWN_ACTION_LOCKED, 0) << "released while watching";
    EXPECT_EQ(CarrierList, nullptr);
}

} // namespace
