// A battle from end to end, headless: the demo character logs in and
// enters the field; the scripted server starts an encounter and answers its
// one turn once both of its "B" commands arrived with the movie (the hero
// casts a spell, sends out its pet, the two strike in a combo), whose END
// ends the battle; the client fades back into the
// field and tells the server with "EO" 0. The hero and the wolf walk in
// with the names and levels the field shows them with (the hero with the
// LP and FP of the field's status panel), the pet the movie sends out and
// the battle's pet window show the wolf pup as its own record does (name,
// level, LP and FP), and the herb the result names is the field's herb.
// Golden pictures show the units in place after their walk-in and the
// field after the battle.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "battle/acts_effect.h"
#include "battle/battle_result.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "core/init_game.h"
#include "ui/battle_pet_window.h"
#include "ui/pet_values.h"
#include "field/field_characters.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_text.h"
#include "sample_data.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The demo's timed line that starts its battle (its actions).
std::string EncounterLine;
std::string EoAnswer;
// The demo's timed line that puts the wolf in the field.
std::string WolfLine;

const int WOLF_ID = 1060; // the field's wolf (b62(1060) in the demo script)
const int HERB_ID = 2001; // the herb lying in the field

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
    WolfLine = demoRuleActions("after ", "b62(" + std::to_string(WOLF_ID) + ")");
    std::string out = demoScriptWithout({"on EO:"});
    for (size_t k = 1; k < steps.size(); ++k)
        out += "once nth " + std::to_string(2 * k) + " on B: wait 3000;" + steps[k] + "\n";
    return out;
}

// A unit as the battle shows it, or the field or the pet pages: name,
// level, LP and FP.
struct UnitShown {
    std::string name;
    int level = 0, lp = 0, maxLp = 0, fp = 0, maxFp = 0;

    bool operator==(const UnitShown&) const = default;
};

void PrintTo(const UnitShown& p, std::ostream* os)
{
    *os << "{" << p.name << " level " << p.level << " lp " << p.lp << "/" << p.maxLp << " fp " << p.fp << "/"
        << p.maxFp << "}";
}

UnitShown recordedPet(int pet)
{
    const PetRecordData& p = PetRecord[pet];
    return {petCurrentName(p), p.level, p.lp, p.lpMax, p.fp, p.fpMax};
}

// The pet window's row of pet: its name and level from the record, LP and
// FP as the battle keeps them.
UnitShown petWindowRow(int pet)
{
    UnitShown shown = recordedPet(pet);
    const BattlePetRow& v = BattlePetValues[pet];
    shown.lp = v.lp;
    shown.maxLp = v.maxLp;
    shown.fp = v.fp;
    shown.maxFp = v.maxFp;
    return shown;
}

UnitShown shownInBattle(const Action* unit)
{
    return {unit->names, unit->level, unit->lp, unit->maxLp, unit->fp, unit->maxFp};
}

// The own character as the field shows it: its name and level over its
// figure, LP and FP on the status panel.
UnitShown fieldHero()
{
    const Action* own = ownCharacterAction;
    if (own == nullptr)
        return {};
    return {own->names, own->level, PlayerRecord.lp, PlayerRecord.lpMax, PlayerRecord.fp, PlayerRecord.fpMax};
}

// Another character as the field shows it: its name and level (the field
// shows no LP or FP for it).
UnitShown nameAndLevel(const Action* unit)
{
    if (unit == nullptr)
        return {};
    return {unit->names, unit->level, 0, 0, 0, 0};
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

    // The hero, the wolf and the herb as the field shows them, before the
    // battle empties the character table.
    ASSERT_FALSE(WolfLine.empty()) << "the demo script puts a wolf in the field";
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(WolfLine));
    ASSERT_TRUE(runUntil([] { return getCharacterAction(WOLF_ID) != nullptr; }));
    const UnitShown hero = fieldHero();
    const UnitShown wolf = nameAndLevel(getCharacterAction(WOLF_ID));
    EXPECT_EQ(hero.name, BIG5("示範勇者"));
    EXPECT_EQ(wolf.name, BIG5("野狼"));
    ASSERT_NE(getCharacterAction(HERB_ID), nullptr);
    const std::string herb = getCharacterAction(HERB_ID)->names;

    // The encounter and the first turn's texts.
    ASSERT_FALSE(EncounterLine.empty()) << "the demo script starts a battle";
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(EncounterLine));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE; })) << GameMode << "/" << ScreenStep;
    // The units walk in from their start points; then command input.
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE && ScreenStep >= BATTLE_STEP_COMMAND; }));
    ASSERT_NE(getActiveUnit(0), nullptr);
    ASSERT_NE(getActiveUnit(10), nullptr);
    expectGolden("battle_road_walk_in_done.png", presentedFrame());
    // They walk in as the field shows them.
    EXPECT_EQ(shownInBattle(getActiveUnit(0)), hero) << "the hero in battle is the field's own character";
    EXPECT_EQ(nameAndLevel(getActiveUnit(10)), wolf) << "the wolf in battle is the field's wolf";
    // The wolf pup stands by (pet 0, the window's first row), as its record
    // reads on the pet pages.
    ASSERT_EQ(battlePetAtRow(0), 0);
    const UnitShown pup = recordedPet(0);
    EXPECT_EQ(pup.name, BIG5("小狼"));
    EXPECT_EQ(petWindowRow(0), pup);
    const int pupPosition = getPartnerPosition(0);
    ASSERT_EQ(getActiveUnit(pupPosition), nullptr) << "no pet is out before the movie";

    // The turn, then the end: back in the field. In the movie the hero
    // casts its spell with its aura standing.
    // The pet it sends out is read as it comes onto the field.
    bool heroCast = false;
    bool pupOut = false;
    UnitShown sentOut;
    ASSERT_TRUE(runUntilPastCommandLimit([] { return GameMode == GAME_MODE_FIELD; },
                                         [&] {
                                             const Action* hero = getActiveUnit(0);
                                             const BattleUnit* u = getBattleUnit(hero);
                                             heroCast |= u != nullptr && u->act == ACT_CAST &&
                                                         actionFromHandle(hero->linkAction) != nullptr;
                                             const Action* pet = getActiveUnit(pupPosition);
                                             if (!pupOut && GameMode == GAME_MODE_BATTLE && pet != nullptr) {
                                                 pupOut = true;
                                                 sentOut = shownInBattle(pet);
                                             }
                                         }))
        << GameMode << "/" << ScreenStep << " B received " << receivedNamed("B").size() << " turn "
        << BattleCurrentTurn << " errors " << server_.errors().size();
    EXPECT_TRUE(heroCast);
    ASSERT_TRUE(pupOut) << "the movie sends out the pet";
    EXPECT_EQ(sentOut, pup) << "the pet sent out is the wolf pup of the pet pages";
    EXPECT_EQ(BattleCurrentTurn, 1) << "the movie's END ended the battle after its first turn";
    EXPECT_EQ(std::string(BattleResult.items[0].name), herb) << "the herb won is the field's herb";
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
