// A battle from end to end, headless: the demo character logs in and
// enters the field; the scripted server starts an encounter and answers its
// one turn once both of its "B" commands arrived with the movie (the hero
// casts a spell, sends out its pet, the two strike in a combo), whose END
// ends the battle; the client fades back into the
// field and tells the server with "EO" 0. Golden pictures show the units
// in place after their walk-in and the field after the battle.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "battle/acts_effect.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "core/init_game.h"
#include "field/field_characters.h"
#include "model/game_model.h"
#include "sample_data.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The demo's timed line that starts its battle (its actions).
std::string EncounterLine;
std::string EoAnswer;

// The demo script without its timed lines and without its answer to "EO"
// (the characters it shows again would land in the last picture at a time
// of their own): the test pushes the encounter and the first turn's texts
// itself (as the demo's timed line does); the demo's rules answer each turn
// after its second command.
std::string battleScript()
{
    std::vector<std::string> steps = demoBattleSteps();
    EncounterLine = steps[0];
    EoAnswer = demoRuleActions("on EO:");
    std::string out = demoScriptWithout({"on EO:"});
    for (size_t k = 1; k < steps.size(); ++k)
        out += "once nth " + std::to_string(2 * k) + " on B: wait 3000;" + steps[k] + "\n";
    return out;
}

class BattleRoad : public ClientRoad {};

TEST_F(BattleRoad, AnEncounterPlaysItsTurnAndTheMoviesEndReturnsToTheField)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(battleScript(), TOVI_SOURCE_DIR "/tests/server"));
    // The status panels show the server's countdown, which runs with the
    // client's clock; the server's waits between the turns move that clock
    // by its own pace, so the pictures get it held still.
    PlayerRecord.timeRunning = 0;
    PlayerRecord.timeLeft = 3000000;

    // The encounter and the first turn's texts.
    ASSERT_FALSE(EncounterLine.empty()) << "the demo script starts a battle";
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(EncounterLine));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE; })) << GameMode << "/" << ScreenStep;
    // The units walk in from their start points; then command input.
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE && ScreenStep >= BATTLE_STEP_COMMAND; }));
    ASSERT_NE(getActiveUnit(0), nullptr);
    ASSERT_NE(getActiveUnit(10), nullptr);
    expectGolden("battle_road_walk_in_done.png", presentedFrame());

    // The turn, then the end: back in the field. In the movie the hero
    // casts its spell with its aura standing.
    bool heroCast = false;
    ASSERT_TRUE(runUntilPastCommandLimit([] { return GameMode == GAME_MODE_FIELD; },
                                         [&heroCast] {
                                             const Action* hero = getActiveUnit(0);
                                             const BattleUnit* u = getBattleUnit(hero);
                                             heroCast |= u != nullptr && u->act == ACT_CAST &&
                                                         actionFromHandle(hero->linkAction) != nullptr;
                                         }))
        << GameMode << "/" << ScreenStep << " B received " << receivedNamed("B").size() << " turn "
        << BattleCurrentTurn << " errors " << server_.errors().size();
    EXPECT_TRUE(heroCast);
    EXPECT_EQ(BattleCurrentTurn, 1) << "the movie's END ended the battle after its first turn";
    ASSERT_TRUE(runUntil([this] { return !receivedNamed("EO").empty(); }));
    std::vector<ReceivedCall> b = receivedNamed("B");
    ASSERT_EQ(b.size(), 2u);
    for (const ReceivedCall& c : b)
        EXPECT_EQ(c.texts[0], "N") << c.plain;
    std::vector<ReceivedCall> eo = receivedNamed("EO");
    ASSERT_EQ(eo.size(), 1u);
    EXPECT_EQ(eo[0].ints, (std::vector<int32_t>{0}));
    ASSERT_TRUE(runUntil(playing)) << GameMode << "/" << ScreenStep;
    runFrames(20);
    expectGolden("battle_road_back_in_the_field.png", presentedFrame());

    // The field takes the characters the server shows again after "EO".
    ASSERT_FALSE(EoAnswer.empty()) << "the demo script answers EO";
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(EoAnswer));
    EXPECT_TRUE(runUntil([] { return getCharacterAction(1001) != nullptr && getCharacterAction(1002) != nullptr; }));
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
