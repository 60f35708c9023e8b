// Attack movies from end to end, headless: the demo character enters the
// field and the scripted server starts a battle whose turns skip command
// input and whose movies are SKL attacks (plain hits both ways, an attack
// that does not run in, an attack list of kind 1, a blow that puts the
// target down). After each movie the LP the units show match the next
// status text; golden pictures show a blow landing and the end of the
// last movie, on both drawing paths.
#include "battle_road.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle_text_builder.h"
#include "core/init_game.h"
#include "gfx/display_device.h"
#include "model/game_model.h"
#include "sample_data.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

AttackRecord hit(int attacker, int target, uint32_t flags, uint32_t value)
{
    AttackRecord r;
    r.attacker = attacker;
    r.target = target;
    r.flags = flags;
    r.value = value;
    return r;
}

struct Turn {
    const char* name;
    std::vector<MovieCommand> movie;
    int hero, wolf, bat;        // the LP of the next status text
    const char* blowGolden;     // a picture when the first blow lands, or null
    const char* endGolden;      // a picture when the movie is done, or null
};

class AttackRoad : public BattleRoad {
protected:
    void playAttackBattle(const std::string& suffix)
    {
        // The countdown runs with the client's clock: held still for the pictures.
        PlayerRecord.timeRunning = 0;
        PlayerRecord.timeLeft = 3000000;
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send EN 1 238610; " + turnTexts(1, 100, 100, 100)));
        ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE && ScreenStep >= BATTLE_STEP_COMMAND; }))
            << GameMode << "/" << ScreenStep;
        AttackRecord hitWithoutRun = hit(0, 11, 0x11, 0x1E);
        const Turn turns[] = {
            {"plain hits both ways",
             {skillAttackRecords(0, 0, {hit(0, 10, 1, 0x14)}), skillAttackRecords(0, 0, {hit(10, 0, 1, 0xA)})},
             90, 80, 100, "attack_road_blow", nullptr},
            {"a blow without the run and an attack list",
             {skillAttackRecords(0, 0, {hitWithoutRun}), skillAttackList(0, 0, 1, 10, {hit(10, 0, 2, 5)})},
             85, 80, 70, nullptr, nullptr},
            {"a blow that puts the wolf down, then the end",
             {skillAttackRecords(0, 0, {hit(0, 10, 0x21, 0x50)}), endCommand()}, 85, 0, 70, nullptr,
             "attack_road_down"},
        };
        int turn = 1;
        for (const Turn& t : turns) {
            SCOPED_TRACE(t.name);
            ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(sendB(buildMovieText(t.movie))));
            if (t.blowGolden != nullptr) {
                // The first blow lands: the target takes its hit reaction.
                ASSERT_TRUE(runUntil([] {
                    const BattleUnit* u = getBattleUnit(getActiveUnit(10));
                    return ScreenStep == BATTLE_STEP_MOVIE && u != nullptr && u->act != 0 && u->act != 1 &&
                           u->act != 38 && u->actRead > 0;
                })) << unitsDump();
                runFrames(2);
                expectGolden(std::string(t.blowGolden) + suffix + ".png", presentedFrame());
            }
            const int next = turn + 1;
            const bool last = &t == &turns[std::size(turns) - 1];
            // The movie is done: the next turn starts, or in the last movie
            // the attacker is back home and its END is about to end the battle.
            ASSERT_TRUE(runUntil([next, last] {
                if (!last)
                    return BattleCurrentTurn == next;
                const BattleUnit* hero = getBattleUnit(getActiveUnit(0));
                return hero != nullptr && hero->actRead > 0 && hero->queueActive == 0;
            })) << ScreenStep << " turn " << BattleCurrentTurn << "\n" << unitsDump();
            if (t.endGolden != nullptr)
                expectGolden(std::string(t.endGolden) + suffix + ".png", presentedFrame());
            const std::map<int, int> shown = {{0, t.hero}, {10, t.wolf}, {11, t.bat}};
            for (const auto& [position, lp] : shown) {
                ASSERT_NE(getActiveUnit(position), nullptr) << position;
                EXPECT_EQ(getActiveUnit(position)->lp, lp) << "position " << position << "\n" << unitsDump();
            }
            if (!last) {
                ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(turnTexts(next, t.hero, t.wolf, t.bat)));
            }
            turn = next;
        }
        ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD; })) << GameMode << "/" << ScreenStep << "\n"
                                                                           << unitsDump();
        script("at 100 close\n");
        runUntil([] { return false; });
        shutdownGame();
    }
};

TEST_F(AttackRoad, AttackMoviesLeaveTheLpOfTheNextStatus)
{
    // The blow's picture on this path shows the target's hit pose after the
    // frames of the whole opening.
    ASSERT_NO_FATAL_FAILURE(enterField("", true));
    ASSERT_NO_FATAL_FAILURE(playAttackBattle(""));
}

TEST_F(AttackRoad, AttackMoviesLeaveTheLpOfTheNextStatusOnTheDirect3DPath)
{
    ASSERT_NO_FATAL_FAILURE(enterField(" 3Ddevice:2"));
    ASSERT_TRUE(isDirect3DPath());
    ASSERT_NO_FATAL_FAILURE(playAttackBattle("_3d"));
}

} // namespace
