// The battle's sub-states frame by frame through the harness: entry and
// fade-in with the encounter's music, a status text applied, the commands
// of the turn sent, the movie taken and the next turn; and every way a
// battle ends (status flag 0x20, a "U" text during command input, a pending
// logout), the hints written in code page 949 and the watcher's window.
#include "battle_harness.h"
#include "golden_compare.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "base/stand_in_calls.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "battle/battle_result.h"
#include "battle/battle_shake.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "field/gate_return_pending.h"
#include "field/field_mode_hooks.h"
#include "gfx/text_queue.h"
#include "input/chat_history.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "ui/map_banner.h"
#include "ui/window_manager.h"
#include "sample_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class BattleMode : public BattleHarness {
protected:
    void SetUp() override
    {
        BattleHarness::SetUp();
        // The battle's window openings, recorded on their way to the window
        // manager.
        FieldModeHooks.openWindowAnimated = [](int id, int flags, int mode, void** holder) {
            noteStandInCall("openWindowAnimated");
            openWindowZoomHeld(id, flags, mode, holder);
        };
    }
    // A battle through its fade-in: sub-state 2 waits for the status text.
    void enterAndFadeIn(int type = 1, int background = 238610, int map = 100, int mode = 1)
    {
        trace.clear();
        ASSERT_NO_FATAL_FAILURE(enterBattle(type, background, map, mode));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300)) << ScreenStep;
    }
    // The turn's texts: own position and flags, commanded units, status.
    void feedTurn(int own, int turnFlags, int turn, uint32_t battleFlags = 0)
    {
        feed(buildTurnValues(own, turnFlags));
        feed(buildCommandedText(1, turn));
        BattleStatusRecord hero, wolf;
        hero.position = 0;
        hero.name = "Hero";
        wolf.position = 10;
        wolf.name = "Wolf";
        feed(buildStatusText(battleFlags, {hero, wolf}));
    }
    // A command input that runs into its 30-second limit finds it run out
    // as soon as the input has settled.
    bool untilStep(int step, int limit = 600)
    {
        return framesUntilPastCommandLimit([step] { return GameMode == GAME_MODE_BATTLE && ScreenStep == step; },
                                           limit);
    }
    bool untilField(int limit = 600)
    {
        return framesUntil([] { return GameMode == GAME_MODE_FIELD; }, limit);
    }
    std::vector<std::string> sentNamed(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const BattleFrameTrace& t : trace)
            for (const std::string& line : t.sent)
                if (line.rfind(prefix, 0) == 0)
                    out.push_back(line);
        return out;
    }
};

TEST_F(BattleMode, TwoTurnsRunThroughEverySubStateAndTheStatusFlagEndsTheBattle)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    EXPECT_EQ(subStateRuns(), (std::vector<int>{0, 1}));
    EXPECT_EQ(trace.front().transition, 13);
    EXPECT_EQ(trace.back().drawMode, 3) << "the battle's frames start from the shaken picture";
    EXPECT_EQ(BattleRequest.requested, 0);
    EXPECT_EQ(AfterBattleRequest, 3);
    EXPECT_EQ(BattleMusicTrack, 34);

    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        size_t from = trace.size();
        feedTurn(0, 0, turn);
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));
        frames(3);
        EXPECT_EQ(ScreenStep, BATTLE_STEP_WAIT_MOVIE) << "the movie is awaited without a time limit";
        feed(buildMovieText({}));
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS));
        EXPECT_EQ(subStateRuns(from), (std::vector<int>{2, 3, 4, 5, 6}));
        EXPECT_EQ(BattleCurrentTurn, turn + 1) << "the movie's end starts the next turn";
        EXPECT_EQ(OwnBattlePosition, 0);
    }
    EXPECT_EQ(sentNamed("B "), (std::vector<std::string>{"B N ", "B N ", "B N ", "B N "}));
    EXPECT_TRUE(sentNamed("EO").empty());

    size_t from = trace.size();
    feed(buildStatusText(0x20, {}));
    ASSERT_TRUE(untilField());
    EXPECT_EQ(subStateRuns(from), (std::vector<int>{2, 7, 8}));
    EXPECT_EQ(trace.back().transition, 12);
    EXPECT_EQ(ScreenStep, 1) << "the field comes up again";
    EXPECT_EQ(sentNamed("EO"), (std::vector<std::string>{"EO 0 "}));
    EXPECT_EQ(trace.back().sent, (std::vector<std::string>{"EO 0 "})) << "on the frame the transition ends";
}

TEST_F(BattleMode, WhatEndsABattleAndWhatDoesNot)
{
    struct Case {
        const char* name;
        std::string text;      // fed while command input is the next sub-state
        bool ends;             // the battle ends on the next frame
    } cases[] = {
        {"status flag 0x20 ends before any command", "", true},
        {"X then U during command input", "XU", true},
        {"M then U", "MU", true},
        {"a movie text", buildMovieText({}), false},
        {"A then U is a commanded-units text", "AU1|1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
        resetStandInCalls();
        if (c.text.empty()) {
            feed(buildTurnValues(0, 0));
            feed(buildStatusText(0x20, {BattleStatusRecord{}}));
            size_t from = trace.size();
            ASSERT_TRUE(untilField());
            EXPECT_EQ(subStateRuns(from), (std::vector<int>{2, 7, 8}));
            EXPECT_EQ(CommandInput.inputActive, 0) << "no command input starts";
            EXPECT_TRUE(sentNamed("B ").empty());
            EXPECT_EQ(sentNamed("EO"), (std::vector<std::string>{"EO 0 "}));
            continue;
        }
        feedTurn(0, 0, 1);
        ASSERT_TRUE(untilStep(BATTLE_STEP_COMMAND));
        feed(c.text);
        size_t from = trace.size();
        frame();   // command input: the commands go, the frame's tail sees the text
        frame();
        if (c.ends) {
            EXPECT_EQ(subStateRuns(from), (std::vector<int>{4, 7}));
            ASSERT_TRUE(untilField());
            EXPECT_EQ(BattleWatchEnd, 0);
        } else {
            EXPECT_NE(trace.back().stepBefore, BATTLE_STEP_END_NOW);
            EXPECT_EQ(GameMode, GAME_MODE_BATTLE);
            if (c.text[0] != 'M')
                feed(buildMovieText({}));
            ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS)) << "the turn plays on";
        }
    }
}

TEST_F(BattleMode, APendingLogoutLeavesByItsOwnTransition)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    setGateReturnPending(1);
    feed(buildTurnValues(0, 0));
    feed(buildStatusText(0x20, {}));
    ASSERT_TRUE(untilField());
    EXPECT_EQ(trace.back().transition, 14);
    EXPECT_EQ(sentNamed("EO"), (std::vector<std::string>{"EO 0 "}));

    // And an encounter now is answered at once: no battle starts.
    size_t sentBefore = allSent().size();
    ASSERT_EQ(dispatch("EN", {}, {1, 238610}), 0);
    EXPECT_EQ(BattleRequest.requested, 0);
    ASSERT_EQ(allSent().size(), sentBefore + 1);
    EXPECT_EQ(allSent().back(), "EO 0 ");
}

TEST_F(BattleMode, TheWaitingHintsAreWrittenInCodePage949)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    feed(buildTurnValues(0, TURN_WAIT_HINTS));
    frame();
    EXPECT_EQ(trace.back().hint, CP949("참전 대기. "));
    EXPECT_EQ(trace.back().hintCodePage, CP_949);
    feed(buildCommandedText(1, 1));
    feed(buildStatusText(0, {BattleStatusRecord{}}));
    frame();
    EXPECT_EQ(trace.back().stepAfter, BATTLE_STEP_WALK_IN);
    EXPECT_EQ(trace.back().hint, CP949("턴 종료 대기. "));
    EXPECT_EQ(trace.back().hintCodePage, CP_949);
}

TEST_F(BattleMode, AWatcherGetsWindow29OnceAndSendsNoCommands)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    resetStandInCalls();
    int opens = effectStarts(56);
    for (int turn = 1; turn <= 2; ++turn) {
        // A watcher's turn flags skip every command.
        feedTurn(20, TURN_SKIP_OWN | TURN_SKIP_PET | TURN_SINGLE_COMMAND, turn);
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));
        feed(buildMovieText({}));
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS));
        // The window stands open once its zoom has run.
        ASSERT_TRUE(framesUntil([] { return findOpenWindow(BATTLE_WATCH_WINDOW) != nullptr; }, 20));
    }
    EXPECT_EQ(OwnBattlePosition, 20);
    EXPECT_EQ(standInCallCount("openWindowAnimated"), 1) << "window 29 opens once a battle";
    EXPECT_EQ(effectStarts(56), opens + 1);
    EXPECT_TRUE(sentNamed("B ").empty()) << "a watcher sends nothing";
}

TEST_F(BattleMode, AnAmbushOpensTheStatusBoxUntilTheUnitsStandInPlace)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    resetStandInCalls();
    feedTurn(0, TURN_AMBUSHED, 1);
    ASSERT_TRUE(untilStep(BATTLE_STEP_COMMAND));
    EXPECT_EQ(standInCallCount("openWindowAnimated"), 1);
    EXPECT_EQ(BattleStateValues[BATTLE_TURN_FLAGS] & (TURN_AMBUSH_BY_US | TURN_AMBUSHED), 0)
        << "the ambush bits are cleared once all stand in place";
    EXPECT_EQ(ambushBoxHandle, nullptr);
}

// The pictures: the units in place after walking in from their start
// points, with their names and the own side's life bars; a watcher's frame
// with the bars of all twenty; and a shaken frame.
TEST_F(BattleMode, GoldenFramesOfTheWalkInTheWatcherAndTheShake)
{
    NameLabelMode = 1;
    seedRandom(11);
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn(1, 238610, 100, 1));
    BattleStatusRecord hero, wolf, bat;
    hero.position = 0;
    hero.name = "Hero";
    hero.flags = 0x01 | 0x04;
    wolf.position = 10;
    wolf.name = "Wolf";
    wolf.lp = 40;
    wolf.flags = 0x01;
    bat.position = 12;
    bat.name = "Bat";
    bat.flags = 0x01;
    feed(buildTurnValues(0, 0));
    feed(buildCommandedText(1, 1));
    feed(buildStatusText(0, {hero, wolf, bat}));
    ASSERT_TRUE(untilStep(BATTLE_STEP_WALK_IN));
    size_t walkStart = trace.size();
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));
    EXPECT_GT(trace.size() - walkStart, 5u) << "the units walked in over several frames";
    ASSERT_EQ(trace.back().units.size(), 3u);
    for (const BattleUnitTrace& u : trace.back().units)
        EXPECT_TRUE(u.statusFlags & 0x01) << u.position << " stands in place";
    expectGolden("battle_walk_in_done.png", presentedFrame());

    feed(buildMovieText({}));
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS));
    hero.flags = wolf.flags = bat.flags = 0;
    feed(buildTurnValues(20, 0));
    feed(buildStatusText(0, {hero, wolf, bat}));
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));
    frames(2);
    expectGolden("battle_watcher.png", presentedFrame());

    shakeOn = 1;
    seedRandom(5);
    frames(6);
    EXPECT_EQ(shakeAmplitude, 4);
    EXPECT_TRUE(shakeOffsetX != 0 || shakeOffsetY != 0);
    expectGolden("battle_shaken.png", presentedFrame());
}

// Names over the units: colour 4 for the own unit and its partner, 0 for
// the others; a watcher sees none in colour 4; none at all with the label
// mode 0.
TEST_F(BattleMode, UnitNamesShowTheOwnSideInColour4)
{
    auto nameColours = [] {
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < TextQueueCount; ++i)
            for (const char* name : {"Hero", "Pet", "Wolf"})
                if (std::string(TextQueue[i].text) == name)
                    out.push_back({name, TextQueue[i].colour & 0x7F});
        std::sort(out.begin(), out.end());
        return out;
    };
    NameLabelMode = 1;
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    BattleStatusRecord hero, pet, wolf;
    hero.position = 0;
    hero.name = "Hero";
    pet.position = 5;
    pet.name = "Pet";
    wolf.position = 10;
    wolf.name = "Wolf";
    struct Case {
        int own;
        std::vector<std::pair<std::string, int>> expected;
    } cases[] = {
        {0, {{"Hero", 4}, {"Pet", 4}, {"Wolf", 0}}},
        {20, {{"Hero", 0}, {"Pet", 0}, {"Wolf", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        feed(buildTurnValues(c.own, 0));
        feed(buildStatusText(0, {hero, pet, wolf}));
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));
        frame();
        EXPECT_EQ(nameColours(), c.expected);
        NameLabelMode = 0;
        frame();
        EXPECT_TRUE(nameColours().empty());
        NameLabelMode = 1;
        feed(buildMovieText({}));
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS));
    }
}

// The keys of the input steps reach the chat line in every waiting
// sub-state: Up recalls the last line of the chat history.
TEST_F(BattleMode, TheChatHistoryKeysWorkWhileTheBattleWaits)
{
    resetChat();
    LastHistoryIndex = 0;
    RecallIndex = -1;
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    storeChatHistoryLine("well met");
    ASSERT_STREQ(ChatHistory[LastHistoryIndex], "well met");
    script("at 20 key 38\n");
    ASSERT_TRUE(framesUntil([] { return ChatLineBox.text[0] != '\0'; }, 60));
    EXPECT_STREQ(ChatLineBox.text, "well met");
    EXPECT_EQ(trace.back().stepBefore, BATTLE_STEP_WAIT_STATUS);
}

// With no Action to be had the status text makes no unit; the battle goes
// on: nobody walks in, the turn's commands go, the movie ends the turn.
TEST_F(BattleMode, NoUnitCanBeMadeAndTheTurnStillRuns)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    failGetActionAfter(0);
    feedTurn(0, 0, 1);
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));
    EXPECT_TRUE(trace.back().units.empty());
    EXPECT_EQ(sentNamed("B "), (std::vector<std::string>{"B N ", "B N "}));
    failGetActionAfter(-1);
    feed(buildMovieText({}));
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS));
    feedTurn(0, 0, 2);
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));
    EXPECT_EQ(trace.back().units.size(), 2u) << "the next status text makes them";
}

TEST(BattleMusic, TrackByEncounterMapModeAndBackground)
{
    struct Case {
        int type, map, mode, background, track;
    } cases[] = {
        {1, 100, 1, 238610, 34}, {1, 100, 1, 238600, 25}, {1, 100, 0, 238610, 13},
        {2, 100, 1, 238611, 16}, {3, 100, 0, 0, 16},      {4, 100, 1, 238618, 34},
        {5, 100, 1, 238613, 35}, {5, 100, 1, 1, 26},      {5, 100, 2, 1, 14},
        {6, 100, 1, 238610, 26}, {6, 100, 0, 1, 15},      {5, 1460, 1, 238613, 16},
        {1, 1457, 0, 0, 16},     {1, 1480, 0, 0, 16},     {1, 1481, 0, 0, 13},
        {0, 100, 1, 238610, -1}, {7, 1460, 1, 238610, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(battleMusicTrack(c.type, c.map, c.mode, c.background), c.track)
            << c.type << " " << c.map << " " << c.mode << " " << c.background;
}

} // namespace
