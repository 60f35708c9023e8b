// Technique movies from end to end, headless: the scripted server starts a
// battle whose turns skip command input and whose movies are SKL
// techniques: a spell on two targets with an answer, a heal, status icons,
// a field effect, a seal, a lob at level 9, a summon of a new unit and a
// change of form. Every movie ends (the next turn starts, or the battle
// ends), no command task outlives it, and the units stand as the next
// status text describes them. A golden picture shows the spell's cast with
// its element backdrop in the running battle.
#include "battle_road.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "battle/acts_effect.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle_text_builder.h"
#include "core/init_game.h"
#include "datagen/dg_attack_art.h"
#include "model/game_model.h"
#include "sample_data.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

TechniqueTarget target(int position, uint32_t flags, uint32_t value)
{
    TechniqueTarget t;
    t.position = position;
    t.flags = flags;
    t.value = value;
    return t;
}

struct Turn {
    const char* name;
    std::vector<MovieCommand> movie;
    int hero, wolf, bat;    // the LP the movie leaves, which the next status text shows
    const char* castGolden; // a picture while the hero casts with its backdrop, or null
};

// The hero at 0 holds its cast act with its aura standing.
bool heroCasting()
{
    const Action* hero = getActiveUnit(0);
    const BattleUnit* u = getBattleUnit(hero);
    return ScreenStep == BATTLE_STEP_MOVIE && u != nullptr && u->act == ACT_CAST &&
           actionFromHandle(hero->linkAction) != nullptr;
}

class TechniqueRoad : public BattleRoad {};

TEST_F(TechniqueRoad, TechniqueMoviesEndWithTheUnitsOfTheNextStatus)
{
    ASSERT_NO_FATAL_FAILURE(enterField());
    // The countdown runs with the client's clock: held still for the picture.
    PlayerRecord.timeRunning = 0;
    PlayerRecord.timeLeft = 3000000;
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send EN 1 238610; " + turnTexts(1, 100, 100, 100, DG_ATTACK_THROWER)));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE && ScreenStep >= BATTLE_STEP_COMMAND; }))
        << GameMode << "/" << ScreenStep;
    BattleStatusRecord imp;
    imp.position = 12;
    imp.name = "Imp";
    imp.lp = 40;
    imp.maxLp = 40;
    const Turn turns[] = {
        {"a spell on two targets, the second answering (class 19)",
         {skillTechnique(1909, 5, {0}, 0, TECHNIQUE_HITS, {target(11, 1, 0x14), target(10, 0x10001, 0x1E)})},
         70, 100, 80, "technique_road_cast"},
        {"a heal of the hero by itself (class 61)",
         {skillTechnique(6109, 3, {0}, 0, TECHNIQUE_VALUES, {target(0, 0, 0x14)})}, 90, 100, 80, nullptr},
        {"status icons (classes 32 and 55)",
         {skillTechnique(3209, 2, {0}, 10, TECHNIQUE_STATUS, {target(0, 0x80000, 0)}),
          skillTechnique(5500, 2, {0}, 0, TECHNIQUE_STATUS, {target(11, 0, 0)})},
         90, 100, 80, nullptr},
        {"a field effect (class 402 on the other side)", {MovieCommand{"SKL", {40209u, 4u, 0u, 0u, 1u}}},
         90, 100, 80, nullptr},
        {"a seal (class 99)", {skillTechnique(9909, 4, {0}, 0, TECHNIQUE_STATUS, {target(10, 0x80000, 0)})},
         90, 100, 80, nullptr},
        {"a lob at level 9 by the bat (class 116)",
         {skillTechnique(11609, 0, {1}, 11, TECHNIQUE_HITS, {target(0, 1, 0x14)})}, 70, 100, 80, nullptr},
        {"a summon of a new unit (class 93)", {skillNewUnits(9309, 6, 10, {imp})}, 70, 100, 80,
         nullptr},
        {"a change of form (class 98, sub-kind 6) and the end",
         {skillTechnique(9809, 4, {0, 6}, 0, TECHNIQUE_PLACES, {target(0, 0, 0)}), endCommand()},
         70, 100, 80, nullptr},
    };
    int turn = 1;
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(sendB(buildMovieText(t.movie))));
        if (t.castGolden != nullptr) {
            ASSERT_TRUE(runUntil(heroCasting)) << unitsDump();
            runFrames(2);
            expectGolden(std::string(t.castGolden) + ".png", presentedFrame());
        }
        const int next = turn + 1;
        const bool last = &t == &turns[std::size(turns) - 1];
        ASSERT_TRUE(runUntil([next, last] {
            return last ? GameMode == GAME_MODE_FIELD : BattleCurrentTurn == next;
        })) << ScreenStep << " turn " << BattleCurrentTurn << "\n" << unitsDump();
        if (last)
            break;
        // No command of the movie is left running.
        EXPECT_EQ(activeMask, 0u);
        for (ActionHandle h : commandSlots)
            EXPECT_EQ(actionFromHandle(h), nullptr);
        const std::map<int, int> shown = {{0, t.hero}, {10, t.wolf}, {11, t.bat}};
        for (const auto& [position, lp] : shown) {
            ASSERT_NE(getActiveUnit(position), nullptr) << position;
            EXPECT_EQ(getActiveUnit(position)->lp, lp) << "position " << position << "\n" << unitsDump();
        }
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(turnTexts(next, t.hero, t.wolf, t.bat, DG_ATTACK_THROWER)));
        turn = next;
    }
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
