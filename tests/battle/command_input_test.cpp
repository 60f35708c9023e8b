// Command input through whole turns: the turn flags decide how many
// commands the character and the pet enter, the player picks targets with
// the mouse or lets the time run out, and the "B" texts reach the server in
// order; the remembered defaults, the chosen-callbacks and the countdown.
#include "battle_harness.h"
#include "sample_sound.h"

#include "base/action.h"
#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_request.h"
#include "battle/battle_texts.h"
#include "battle/battle_units.h"
#include "battle/command_timeout.h"
#include "battle/target_marks.h"
#include "battle/unit_marks.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_audio.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "ui/skill_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class CommandInputTest : public BattleHarness {
protected:
    void enterAndFadeIn()
    {
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
    }
    // The turn's texts: the own unit at own with its partner and two enemies.
    void feedTurn(int own, int turnFlags, int turn, int controlledPet = -1)
    {
        feed(buildTurnValues(own, (uint32_t)turnFlags, 0xFFFFFFFF, 0xFFFFFFFF, 0, controlledPet));
        feed(buildCommandedText(1, turn));
        BattleStatusRecord hero, pet, wolf, bat;
        hero.position = 0;
        hero.name = "Hero";
        pet.position = 5;
        pet.name = "Pet";
        wolf.position = 10;
        wolf.name = "Wolf";
        bat.position = 12;
        bat.name = "Bat";
        feed(buildStatusText(0, {hero, pet, wolf, bat}));
    }
    // The command time limit runs out as soon as the input has settled.
    bool untilStep(int step, int limit = 600)
    {
        return framesUntilPastCommandLimit([step] { return GameMode == GAME_MODE_BATTLE && ScreenStep == step; },
                                           limit);
    }
    std::vector<std::string> sentB(size_t from = 0) const
    {
        std::vector<std::string> out;
        for (size_t i = from; i < trace.size(); ++i)
            for (const std::string& line : trace[i].sent)
                if (line.rfind("B ", 0) == 0)
                    out.push_back(line);
        return out;
    }
    // A point on the unit's picture, for the scripted mouse.
    void pointAt(int position, int* x, int* y)
    {
        Action* a = getActiveUnit(position);
        ASSERT_NE(a, nullptr);
        short w = 0, h = 0;
        getGraphicSize(a->graphic, &w, &h);
        *x = a->x;
        *y = a->y + a->frameOffY + h - 4;
    }
    void clickOn(int position, const char* kind = "click")
    {
        int x = 0, y = 0;
        ASSERT_NO_FATAL_FAILURE(pointAt(position, &x, &y));
        script("at 0 move " + std::to_string(x) + " " + std::to_string(y) + "\nat 40 " + kind + " " +
               std::to_string(x) + " " + std::to_string(y) + "\n");
    }
    // Gives the own unit a rider, as a mounted status text leaves it.
    void giveOwnUnitARider()
    {
        Action* own = getActiveUnit(OwnBattlePosition);
        ASSERT_NE(own, nullptr);
        // A rider made for the unit's place: the unit's sync keeps it while
        // the unit stands there.
        Action* rider = createRiderAction(own, own->animId, 1);
        ASSERT_NE(rider, nullptr);
        getBattleUnit(own)->rider = actionHandleOf(rider);
        ASSERT_TRUE(ownUnitCarriesRider());
    }
};

// Every turn-flag case with the player's action: the texts sent in order,
// sound 55 of the time limit and the sub-state that waits for the movie.
TEST_F(CommandInputTest, TurnFlagsAndActionsSendTheTurnsTexts)
{
    enum Action { TIME_OUT, PICK, RIGHT_CANCEL };
    struct Case {
        const char* what;
        int own, flags;
        bool ridden;
        Action action;
        std::vector<std::string> texts;
        bool refusedSound;
    };
    const Case cases[] = {
        {"two commands, time out", 0, 0, false, TIME_OUT, {"B N ", "B N "}, true},
        {"two commands picked", 0, 0, false, PICK, {"B H|A ", "B H|A "}, false},
        {"a right click unchooses the attack", 0, 0, false, RIGHT_CANCEL, {"B N ", "B N "}, true},
        {"one command and the pet's", 0, 0x30, false, PICK, {"B H|A ", "B W|FF "}, true},
        {"one command and the pet's, time out", 0, 0x30, false, TIME_OUT, {"B N ", "B W|FF "}, true},
        {"own skipped, then one entered", 0, 0x04, false, PICK, {"B N ", "B H|A "}, false},
        {"own skipped, time out", 0, 0x04, false, TIME_OUT, {"B N ", "B N "}, true},
        {"own skipped, single", 0, 0x14, false, TIME_OUT, {"B N ", "B N "}, false},
        {"own skipped, pet's command", 0, 0x24, false, TIME_OUT, {"B N ", "B W|FF "}, true},
        {"ridden, first skipped", 0, 0x08, true, TIME_OUT, {"B N ", "B W|FF "}, true},
        {"ridden, both skipped", 0, 0x20008, true, TIME_OUT, {"B N ", "B N "}, false},
        {"a watcher", 20, 0x1C, false, TIME_OUT, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
        size_t from = trace.size();
        feedTurn(c.own, c.flags, 1, c.ridden ? 0 : -1);
        ASSERT_TRUE(untilStep(BATTLE_STEP_COMMAND, 600));
        if (c.ridden) {
            // The rider arrives with the status text; the step begins again.
            giveOwnUnitARider();
            CommandInput.inputStep = 0;
        }
        int refused = effectStarts(55);
        if (c.action == PICK) {
            for (int i = 0; i < 2 && ScreenStep == BATTLE_STEP_COMMAND; ++i) {
                framesUntil([] { return CommandInput.inputStep == 1 || ScreenStep != BATTLE_STEP_COMMAND ||
                                        CommandInput.inputStep == 4; },
                            60);
                if (CommandInput.inputStep != 1)
                    break;
                frames(2);
                clickOn(10);
                framesUntil([] { return CommandInput.inputStep != 1; }, 60);
            }
        } else if (c.action == RIGHT_CANCEL) {
            frames(2);
            clickOn(10, "rclick");
            frames(10);
            EXPECT_EQ(CommandInput.commandChosen[COMMAND_KIND_ATTACK], 0);
            EXPECT_FALSE(anyTargetMarked());
            clickOn(10);
            frames(10);
            EXPECT_TRUE(sentB(from).empty()) << "nothing is marked to pick";
        }
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE)) << ScreenStep << " step " << CommandInput.inputStep << " active "
                                                       << CommandInput.inputActive << " left "
                                                       << (int)(CommandInput.inputDeadline - platTickCount());
        EXPECT_EQ(sentB(from), c.texts);
        EXPECT_EQ(effectStarts(55) - refused, c.refusedSound ? 1 : 0);
        frames(3);
        EXPECT_EQ(sentB(from), c.texts) << "nothing more once the movie is awaited";
        feed("XU");   // the server ends the battle
        ASSERT_TRUE(framesUntil([] { return GameMode == GAME_MODE_FIELD; }, 600));
        trace.clear();
    }
}

// With turn flag 0x04 and no command counted the limit sends nothing and
// the battle waits for the server in sub-state 4.
TEST_F(CommandInputTest, ALimitWithNothingToSendKeepsWaiting)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    feedTurn(0, 0x04, 1);
    ASSERT_TRUE(untilStep(BATTLE_STEP_COMMAND, 600));
    CommandInput.playerCommandCount = 0;
    CommandInput.inputStep = 6;   // the steps stand still; only the limit runs
    ASSERT_TRUE(framesUntilPastCommandLimit([] { return CommandInput.inputActive == 0; }));
    frames(3);
    EXPECT_EQ(ScreenStep, BATTLE_STEP_COMMAND);
    EXPECT_TRUE(sentB().empty());
}

// The kinds remembered from one turn to the next and across battles, and
// the pet's technique forgotten when the battle pet changes.
TEST_F(CommandInputTest, RememberedKindsAndTechniques)
{
    resetLastBattleCommand();
    CommandInput.rememberedFirstKind = COMMAND_KIND_SKILL;
    CommandInput.rememberedSecondKind = COMMAND_KIND_ITEM;
    CommandInput.rememberedPetTechnique = 3;
    CommandInput.rememberedPetIndex = 1;
    resetLastBattleCommand();
    EXPECT_EQ(CommandInput.rememberedFirstKind, 0);
    EXPECT_EQ(CommandInput.rememberedSecondKind, 0);
    EXPECT_EQ(CommandInput.rememberedPetTechnique, -1);
    EXPECT_EQ(CommandInput.rememberedPetIndex, -1);

    struct Case {
        int kind, first, second, restricted;
    };
    // Kind sent as the first command: remembered first and second kinds and
    // the restriction of the second.
    const Case cases[] = {
        {COMMAND_KIND_ATTACK, 0, 5, 0},  {COMMAND_KIND_SKILL, 2, 0, 1}, {COMMAND_KIND_ITEM, 3, 0, 1},
        {COMMAND_KIND_PET, 4, 0, 1},     {COMMAND_KIND_POSITION, 0, 0, 1}, {COMMAND_KIND_SPIRIT, 8, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CommandInput.rememberedSecondKind = 5;
        CommandInput.secondActionRestricted = 0;
        CommandInput.spiritUsedThisTurn = 0;
        CommandInput.playerCommandCount = 1;
        CommandInput.commandKind = c.kind;
        CommandInput.inputStep = 2;
        BattleStateValues[BATTLE_TURN_FLAGS] = 0;
        ScreenStep = BATTLE_STEP_COMMAND;
        updateCommandInput();
        EXPECT_EQ(CommandInput.inputStep, 0);
        EXPECT_EQ(CommandInput.rememberedFirstKind, c.first);
        EXPECT_EQ(CommandInput.rememberedSecondKind, c.second);
        EXPECT_EQ(CommandInput.secondActionRestricted, c.restricted);
        EXPECT_EQ(CommandInput.spiritUsedThisTurn, c.kind == COMMAND_KIND_SPIRIT ? 1 : 0);
    }
    // The second command: a position change is remembered as attack.
    CommandInput.playerCommandCount = 2;
    CommandInput.commandKind = COMMAND_KIND_POSITION;
    CommandInput.inputStep = 2;
    updateCommandInput();
    EXPECT_EQ(CommandInput.rememberedSecondKind, 0);
    EXPECT_EQ(ScreenStep, BATTLE_STEP_WAIT_MOVIE);

    // The pet technique lives while the same pet fights.
    PetRecord[2].present = 1;
    PetRecord[2].state = 2;
    CommandInput.rememberedPetIndex = 2;
    CommandInput.rememberedPetTechnique = 4;
    startCommandInput();
    EXPECT_EQ(CommandInput.rememberedPetTechnique, 4);
    PetRecord[2].state = 1;
    PetRecord[3].present = 1;
    PetRecord[3].state = 2;
    startCommandInput();
    EXPECT_EQ(CommandInput.rememberedPetTechnique, -1) << "another pet fights";
}

// A remembered first kind opens its command again; the skill stand-in opens
// nothing and a remembered pet technique is offered only when usable,
// affordable and aimed.
TEST_F(CommandInputTest, ChosenCallbacksWithAndWithoutATarget)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    feedTurn(0, 0x30, 1);
    ASSERT_TRUE(untilStep(BATTLE_STEP_COMMAND, 600));
    frames(2);
    size_t from = trace.size();

    // A skill without a target goes at once with the own position.
    SkillRecord[3].techniques[1].value5Low = 0x008;   // self, no 0x001
    battleSkillChosen(3, 1);
    EXPECT_EQ(CommandInput.inputStep, 2);
    EXPECT_EQ(CommandInput.playerCommandCount, 1);
    frames(1);
    EXPECT_EQ(sentB(from), (std::vector<std::string>{"B S|3|1|0 "}));

    // A skill with a target waits for the pick.
    CommandInput.inputStep = 1;
    CommandInput.commandKind = COMMAND_KIND_SKILL;
    CommandInput.playerCommandCount = 0;
    SkillRecord[3].techniques[2].value5Low = 0x061;
    battleSkillChosen(3, 2);
    EXPECT_EQ(CommandInput.skillTargetPending, 1);
    EXPECT_TRUE(getActiveUnit(10)->flags & ACT_FLAG_PICK_BOX);
    frames(2);
    clickOn(12);
    ASSERT_TRUE(framesUntil([&] { return sentB(from).size() == 2; }, 60));
    EXPECT_EQ(sentB(from).back(), "B S|3|2|C ");

    // The pet's technique: with a target it is marked and picked, without
    // one it goes with the pet's index.
    ASSERT_TRUE(framesUntil([] { return CommandInput.inputStep == 4; }, 120));
    PetRecord[1].present = 1;
    PetRecord[1].state = 2;
    PetRecord[1].techniques[6].used = 1;
    PetRecord[1].techniques[6].value6 = 0x061;
    PetRecord[1].techniques[7].used = 1;
    PetRecord[1].techniques[7].value6 = 0x008;
    petTechniqueChosen(6);
    EXPECT_EQ(CommandInput.petTechniqueStep, 2);
    EXPECT_EQ(CommandInput.rememberedPetTechnique, 6);
    frames(2);
    clickOn(10);
    ASSERT_TRUE(framesUntil([&] { return sentB(from).size() == 3; }, 60));
    EXPECT_EQ(sentB(from).back(), "B W|6|A ");
    EXPECT_EQ(CommandInput.rememberedPetIndex, 1);

    CommandInput.inputStep = 4;
    CommandInput.commandSent = 0;
    petTechniqueChosen(7);
    EXPECT_EQ(CommandInput.inputStep, 5);
    frames(1);
    EXPECT_EQ(sentB(from).back(), "B W|7|1 ");
    CommandInput.inputStep = 4;
    petTechniqueChosen(-1);
    frames(1);
    EXPECT_EQ(sentB(from).back(), "B W|FF ");
}

// Offering last turn's pet technique: only when usable, affordable, aimed
// and for a pet index inside the table.
TEST_F(CommandInputTest, TheRememberedPetTechniqueIsOfferedOnlyWhenItCanBeUsed)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    struct Case {
        const char* what;
        uint32_t usable;
        int cost, controlled;
        bool offered;
    };
    const Case cases[] = {
        {"usable and affordable", 0xFF, 10, 1, true},
        {"not in the usable mask", 0xF7, 10, 1, false},
        {"too dear", 0xFF, 500, 1, false},
        {"a pet index outside the table finds no pet", 0xFF, 10, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PetRecord[1].techniques[3].used = 1;
        PetRecord[1].techniques[3].value5 = c.cost;
        PetRecord[1].techniques[3].value6 = 0x061;
        feed(buildTurnValues(0, 0, 0xFFFFFFFF, c.usable, 0, c.controlled));
        feed(buildCommandedText(1, 1));
        BattleStatusRecord hero, wolf;
        hero.name = "Hero";
        wolf.position = 10;
        wolf.name = "Wolf";
        feed(buildStatusText(0, {hero, wolf}));
        ASSERT_TRUE(untilStep(BATTLE_STEP_COMMAND, 600));
        giveOwnUnitARider();
        CommandInput.rememberedPetTechnique = 3;
        CommandInput.commandKind = 0;
        CommandInput.inputStep = 0;
        SkillWindowMode = SKILL_MODE_LIST;
        TechniqueChosen = nullptr;
        frame();
        EXPECT_EQ(CommandInput.inputStep, 4);
        EXPECT_EQ(CommandInput.petTechniqueStep, c.offered ? 2 : 1);
        EXPECT_EQ(SkillWindowMode, c.offered ? SKILL_MODE_LIST : SKILL_MODE_UNIT_TECHNIQUES);
        EXPECT_EQ(TechniqueChosen, c.offered ? nullptr : unitTechniqueChosen);
        EXPECT_EQ(CommandInput.rememberedPetTechnique, c.offered ? 3 : -1);
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));
        // A movie without commands ends the turn (an END would end the
        // battle).
        feed(buildMovieText({}));
        ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_STATUS, 600));
    }
}

// The countdown's glyphs from ten seconds up and below, sound 202 once a
// shown second, the duel's turn text, and a tick wrap inside the limit.
TEST_F(CommandInputTest, CountdownGlyphsSoundAndTickWrap)
{
    EXPECT_EQ(commandTimeLeft(100u, 0xFFFFFF00u), 356) << "a wrap inside the limit";
    EXPECT_EQ(commandTimeLeft(0xFFFFFF00u, 100u), -356) << "a deadline before the wrap has passed";
    EXPECT_EQ(commandTimeLeft(30000u, 0u), 30000);

    BattleStateValues[BATTLE_TURN_FLAGS] = 0;
    CommandInput.inputActive = 1;
    CommandInput.lastShownSecond = 0;
    duelFlag = 1;
    BattleCurrentTurn = 4;
    uint32_t now = platTickCount();
    struct Shown {
        int msLeft;
        int digitBase;
        int sounds;
    };
    const Shown shown[] = {{10000, 22160, 0}, {9999, 22170, 1}, {9500, 22170, 0}, {8999, 22170, 1}, {8000, 22170, 0}};
    int before = 0;
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.msLeft);
        CommandInput.inputDeadline = now + (uint32_t)s.msLeft;
        clearDisplayQueue();
        clearTextQueue();
        before = effectStarts(202);
        checkCommandTimeout();
        EXPECT_EQ(effectStarts(202) - before, s.sounds);
        passSoundFrames(6);
        int seconds = s.msLeft / 1000;
        std::vector<int> expected;
        if (seconds >= 10)
            expected.push_back(s.digitBase + seconds / 10);
        expected.push_back(s.digitBase + seconds % 10);
        std::vector<int> queued;
        for (int i = 0; i < DisplayQueue.count; ++i)
            if (DisplayQueue.entries[i].kind == DISPLAY_SPRITE && DisplayQueue.entries[i].graphic >= 0)
                queued.push_back(getGraphicNo(DisplayQueue.entries[i].graphic));
        EXPECT_EQ(queued, expected);
        bool duel = false;
        for (int i = 0; i < TextQueueCount; ++i)
            duel |= strcmp(TextQueue[i].text, BIG5("第  5 回合")) == 0;
        EXPECT_TRUE(duel);
    }
    duelFlag = 0;
    CommandInput.inputDeadline = now + 5000;
    clearTextQueue();
    checkCommandTimeout();
    EXPECT_EQ(TextQueueCount, 0) << "no turn text outside a duel";
}

} // namespace
