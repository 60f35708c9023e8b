// What could hold a battle for good: a unit whose motion cannot be played
// (a graphic that is not an animation, an animation the data set does not
// have) waits for no end, and an end the server sent before the battle
// (a "U" received in the field) is not the next battle's, nor is a
// hit-stop the last battle ended in. The battle
// start's duel flag comes with the encounter type.
#include "movie_on_units.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "battle/battle_units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BattleHangs : public BattleHarness {
protected:
    bool untilStep(int step, int limit)
    {
        return framesUntil([step] { return GameMode == GAME_MODE_BATTLE && ScreenStep == step; }, limit);
    }
    // The turn's texts: the own unit's commands skipped (its "N" goes at
    // once), the hero at 0 with the graphic, a wolf at 10.
    void feedTurn(uint32_t heroGraphic, int turn)
    {
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SINGLE_COMMAND));
        feed(buildCommandedText(1, (uint32_t)turn));
        BattleStatusRecord hero, wolf;
        hero.position = 0;
        hero.name = "Hero";
        hero.graphic = heroGraphic;
        wolf.position = 10;
        wolf.name = "Wolf";
        feed(buildStatusText(0, {hero, wolf}));
    }
    size_t sentCount(const std::string& prefix) const
    {
        size_t n = 0;
        for (const BattleFrameTrace& t : trace)
            for (const std::string& line : t.sent)
                n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

// The hero attacks the wolf (the attack passes acts 7 and 14, which wait
// for their motion's end and its hit cue) with a single graphic, through
// the whole turn: the movie ends and the next turn's command goes out.
TEST_F(BattleHangs, AnAttackerWithASingleGraphicEndsTheTurn)
{
    ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS, 300));
    feedTurn(5000, 1);
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE, 900)) << ScreenStep;
    size_t commands = sentCount("B ");
    feed(buildMovieText({skillAttack(0, 10)}));
    ASSERT_TRUE(untilStep(BATTLE_STEP_MOVIE, 10));
    EXPECT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS, 600)) << "the movie ends; sub-state " << ScreenStep;
    feedTurn(5000, 2);
    EXPECT_TRUE(framesUntil([&] { return sentCount("B ") > commands; }, 300)) << "the next turn's command";
}

// The same attack played on units, by the attacker's graphic: a motion
// that cannot be played ends on the frame it starts, with its hit cue, so
// the blow lands and the movie ends.
TEST_F(MovieOnUnits, AMotionThatCannotBePlayedEndsAtOnce)
{
    struct Row {
        const char* what;
        uint32_t graphic;
    } rows[] = {
        {"an animation", 105002},
        {"a single graphic", 5000},
        {"a graphic number below 1000", 500},
        {"an animation the data set does not have", 119999},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(standUnits(r.graphic));
        EXPECT_LE(playMovie("M|SKL|0|0|0|0|A|1|14|FF|", 600), 600) << "the movie ends";
        EXPECT_EQ(getActiveUnit(10)->lp, 100 - 0x14) << "the blow landed";
        KillAllActions();
        RunActions();
    }
}

// A "U" text received in the field ends no battle: the next one runs to its
// status text; one received in the battle ends it.
TEST_F(BattleHangs, AnEndSentBeforeTheBattleIsNotTheNextBattles)
{
    feed("XU");
    ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS, 300)) << ScreenStep;
    for (int step : subStateRuns())
        EXPECT_NE(step, BATTLE_STEP_END_NOW);
    feed("XU");
    EXPECT_TRUE(framesUntil([] { return GameMode != GAME_MODE_BATTLE; }, 600)) << "an end received in the battle";
}

// A battle that ended in a hit-stop does not start the next one in it.
TEST_F(BattleHangs, AHitStopTheLastBattleEndedInIsNotTheNextOnes)
{
    HitStop = 1;
    ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS, 300)) << ScreenStep;
    EXPECT_EQ(HitStop, 0);
}

// EN's encounter type 2 is a duel; any other type is not.
TEST_F(BattleHangs, TheDuelFlagComesWithTheEncounterType)
{
    for (int type : {2, 1, 5, 2, 6}) {
        SCOPED_TRACE(type);
        ASSERT_NO_FATAL_FAILURE(enterBattle(type, 238610));
        EXPECT_EQ(duelFlag, type == 2 ? 1 : 0);
    }
}

} // namespace
