// The command bar (window 26): its slide in and out, the controls of each
// mode, the buttons' rules (presses during the slide, the restricted second
// command, the spirit button, the right-button rules), the target-name
// frame below it, reopening while it slides out, and the entry points of
// the hot keys and the action bar.
#include "battle_harness.h"
#include "sample_sound.h"

#include "base/action.h"
#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/target_marks.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/bottom_bar.h"
#include "ui/command_bar.h"
#include "ui/skill_window.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class CommandBar : public BattleHarness {
protected:
    // A battle in command input with the given turn flags.
    void enterTurn(int turnFlags, int own = 0)
    {
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
        feed(buildTurnValues(own, (uint32_t)turnFlags));
        feed(buildCommandedText(1, 1));
        BattleStatusRecord hero, pet, wolf;
        hero.name = "Hero";
        pet.position = 5;
        pet.name = "Pet";
        wolf.position = 10;
        wolf.name = "Wolf";
        feed(buildStatusText(0, {hero, pet, wolf}));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_COMMAND; }, 600));
    }
    bool untilSettled()
    {
        return framesUntil([] { return getCommandBarState() == BAR_SETTLED; }, 60);
    }
    WindowInstance* barWindow() const { return findOpenWindow(COMMAND_BAR_WINDOW); }
    std::vector<int> activeControls() const
    {
        std::vector<int> out;
        WindowInstance* w = barWindow();
        for (int c = 0; w != nullptr && c < w->controlCount; ++c)
            if (w->controls[c].active == 1)
                out.push_back(c);
        return out;
    }
    // A left click on control c of the bar, where it rests.
    void clickControl(int c, const char* kind = "click")
    {
        WindowInstance* w = barWindow();
        ASSERT_NE(w, nullptr);
        int x = w->x + w->controls[c].x + 10, y = WindowSlot[COMMAND_BAR_WINDOW].state[BAR_REST_Y] +
                                                   w->controls[c].y + 10;
        script("at 0 move " + std::to_string(x) + " " + std::to_string(y) + "\nat 30 " + kind + " " +
               std::to_string(x) + " " + std::to_string(y) + "\n");
    }
    std::vector<std::string> sentB(size_t from) const
    {
        std::vector<std::string> out;
        for (size_t i = from; i < trace.size(); ++i)
            for (const std::string& line : trace[i].sent)
                if (line.rfind("B ", 0) == 0)
                    out.push_back(line);
        return out;
    }
    int imageGraphic(int c) const
    {
        return ((const ImageControlData*)barWindow()->controls[c].data)->graphic;
    }
};

// The bar comes down in 17 frames and goes up in 17; a press during the
// slide does nothing.
TEST_F(CommandBar, SlidesInSettlesAndIgnoresPressesOnTheWay)
{
    ASSERT_NO_FATAL_FAILURE(enterTurn(0));
    frame();
    ASSERT_NE(barWindow(), nullptr);
    EXPECT_EQ(getCommandBarState(), BAR_SLIDING_IN);
    EXPECT_EQ(WindowSlot[COMMAND_BAR_WINDOW].state[BAR_MODE], BAR_MODE_FIRST);
    size_t from = trace.size();
    clickControl(1);   // guard, while it slides
    int frames = 0;
    ASSERT_TRUE(framesUntil([&] {
        ++frames;
        return getCommandBarState() == BAR_SETTLED;
    }));
    EXPECT_LE(frames, 17);
    EXPECT_EQ(barWindow()->y, 0);
    EXPECT_EQ(barWindow()->x, COMMAND_BAR_X);
    EXPECT_TRUE(sentB(from).empty()) << "the press during the slide did nothing";
    clickControl(1);
    ASSERT_TRUE(framesUntil([&] { return !sentB(from).empty(); }, 30));
    EXPECT_EQ(sentB(from), (std::vector<std::string>{"B G "}));
    EXPECT_EQ(getCommandBarState(), BAR_SLIDING_OUT);
    int out = 0;
    ASSERT_TRUE(framesUntil([&] {
        ++out;
        return barWindow() == nullptr || getCommandBarState() == BAR_GONE;
    }));
    EXPECT_EQ(out, 17);
    // The second command's bar follows.
    ASSERT_TRUE(framesUntil([] { return getCommandBarState() == BAR_SLIDING_IN; }, 10));
    EXPECT_EQ(WindowSlot[COMMAND_BAR_WINDOW].state[BAR_MODE], BAR_MODE_SECOND);
}

// The controls each mode shows, and the backgrounds.
TEST_F(CommandBar, ActiveControlsAndBackgroundByMode)
{
    ASSERT_NO_FATAL_FAILURE(enterTurn(0));
    PlayerRecord.workFlag = 1;
    PlayerRecord.timeLeft = 60000;
    ASSERT_TRUE(untilSettled());
    CommandInput.inputStep = 6;   // the steps stand still
    struct Case {
        int mode;
        std::vector<int> active;
        int background, petSkillX;
    };
    const Case cases[] = {
        {BAR_MODE_ONLY, {0, 1, 2, 3, 4, 5, 6, 7, 13}, 244160, 216},
        {BAR_MODE_FIRST, {0, 1, 2, 3, 4, 5, 6, 7, 13}, 244161, 216},
        {BAR_MODE_SECOND, {0, 1, 2, 3, 4, 5, 6, 7, 13}, 244162, 216},
        {BAR_MODE_PET, {8, 10, 11, 12, 13}, 244163, 216},
        {BAR_MODE_RIDDEN, {8, 9, 10, 11, 12, 13}, 244163, 146},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        openCommandBar(c.mode, COMMAND_BAR_X, 0);
        ASSERT_TRUE(untilSettled());
        CommandInput.inputStep = 6;   // the steps stand still
        frame();
        EXPECT_EQ(activeControls(), c.active);
        EXPECT_EQ(imageGraphic(13), c.background);
        EXPECT_EQ(barWindow()->controls[8].x, c.petSkillX);
    }
    char fp[64];
    snprintf(fp, sizeof fp, "%4d/%4d", getActiveUnit(0)->fp, getActiveUnit(0)->maxFp);
    EXPECT_STREQ(((TextControlData*)barWindow()->controls[11].data)->text, fp) << "the ridden unit's FP";
    EXPECT_STREQ(((TextControlData*)barWindow()->controls[10].data)->text, "Hero");
}

// After a position change as the first command the second command's
// skill, item, pet and position buttons are gone and its default is attack.
TEST_F(CommandBar, ARestrictedSecondCommandShowsOnlyAttackGuardEscape)
{
    ASSERT_NO_FATAL_FAILURE(enterTurn(0));
    ASSERT_TRUE(untilSettled());
    size_t from = trace.size();
    clickControl(5);   // position change
    ASSERT_TRUE(framesUntil([] { return getCommandBarState() == BAR_SLIDING_IN; }, 60));
    EXPECT_EQ(sentB(from), (std::vector<std::string>{"B P "}));
    ASSERT_TRUE(untilSettled());
    EXPECT_EQ(CommandInput.secondActionRestricted, 1);
    EXPECT_EQ(activeControls(), (std::vector<int>{0, 1, 6, 13}));
    EXPECT_EQ(CommandInput.commandChosen[COMMAND_KIND_ATTACK], 1) << "attack is the default";
    EXPECT_EQ(canOpenBattleSkillList(), 0);
    EXPECT_EQ(canOpenBattleItemWindow(), 0);
    EXPECT_EQ(canOpenBattlePetWindow(), 0);
    clickControl(6);   // escape
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 60));
    EXPECT_EQ(sentB(from), (std::vector<std::string>{"B P ", "B E "}));
    EXPECT_EQ(CommandInput.rememberedFirstKind, 0) << "a position change is remembered as attack";
}

// The spirit button: offered with the allowance and the BT time, hidden
// after a spirit command for the rest of the turn.
TEST_F(CommandBar, TheSpiritButtonIsOfferedOncePerTurn)
{
    PlayerRecord.workFlag = 1;
    PlayerRecord.timeLeft = 60000;
    ASSERT_NO_FATAL_FAILURE(enterTurn(0));
    ASSERT_TRUE(untilSettled());
    frame();
    EXPECT_EQ(barWindow()->controls[7].active, 1);
    size_t from = trace.size();
    clickControl(7);
    ASSERT_TRUE(framesUntil([] { return getCommandBarState() == BAR_SLIDING_IN; }, 60));
    EXPECT_EQ(sentB(from), (std::vector<std::string>{"B R|1 "}));
    ASSERT_TRUE(untilSettled());
    frame();
    EXPECT_EQ(barWindow()->controls[7].active, 0) << "hidden for the second command";
    EXPECT_EQ(CommandInput.secondActionRestricted, 0);

    struct Case {
        int allowance, timeLeft, used, shown;
    };
    for (Case c : {Case{0, 60000, 0, 0}, Case{1, 0, 0, 0}, Case{1, 60000, 1, 0}, Case{1, 60000, 0, 1}}) {
        PlayerRecord.workFlag = c.allowance;
        PlayerRecord.timeLeft = c.timeLeft;
        CommandInput.spiritUsedThisTurn = (uint8_t)c.used;
        frame();
        EXPECT_EQ(barWindow()->controls[7].active, c.shown) << c.allowance << " " << c.timeLeft << " " << c.used;
    }
}

// Hovered and chosen graphics and the hint; the skill stand-in opens
// nothing, so the chosen skill unchooses itself on the next frame.
TEST_F(CommandBar, ButtonGraphicsHintsAndTheSkillStandIn)
{
    ASSERT_NO_FATAL_FAILURE(enterTurn(0));
    ASSERT_TRUE(untilSettled());
    WindowInstance* w = barWindow();
    EXPECT_EQ(imageGraphic(0), 244165) << "attack chosen as the default";
    EXPECT_EQ(imageGraphic(1), 244176);
    int x = w->x + w->controls[1].x + 5, y = w->y + w->controls[1].y + 5;
    script("at 0 move " + std::to_string(x) + " " + std::to_string(y) + "\n");
    frames(3);
    EXPECT_EQ(imageGraphic(1), 244178) << "hovered";
    // The bottom bar takes the hint into its hint line.
    WindowInstance* bottom = findOpenWindow(WINDOW_BOTTOM_BAR);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->controls[BOTTOM_BAR_HINT].active, 1);
    const TextControlData* hintLine = (const TextControlData*)bottom->controls[BOTTOM_BAR_HINT].data;
    ASSERT_NE(hintLine, nullptr);
    ASSERT_NE(hintLine->text, nullptr);
    EXPECT_STREQ(hintLine->text, BIG5("普通物理防禦。 "));
    clickControl(2);
    ASSERT_TRUE(framesUntil([] { return findOpenWindow(WINDOW_SKILL_WINDOW) != nullptr; }, 30));
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_BATTLE_LIST);
    EXPECT_EQ(SkillChosen, battleSkillChosen);
    EXPECT_EQ(CommandInput.commandChosen[COMMAND_KIND_SKILL], 1);
    EXPECT_EQ(closeSkillWindowOrBack(), 1);
    frame();
    frame();
    EXPECT_EQ(CommandInput.commandChosen[COMMAND_KIND_SKILL], 0) << "no window and no opening: unchosen";
    EXPECT_EQ(CommandInput.commandChosen[COMMAND_KIND_ATTACK], 0);
}

// No frame box without a mark; with marks, the name frame and its text.
TEST_F(CommandBar, TheTargetNameFrameNeedsAMarkedUnit)
{
    auto frameBoxes = [] {
        int n = 0;
        for (int i = 0; i < DisplayQueue.count; ++i)
            if (DisplayQueue.entries[i].kind != DISPLAY_BOX && DisplayQueue.entries[i].graphic >= 0 &&
                getGraphicNo(DisplayQueue.entries[i].graphic) >= COMMAND_BAR_NAME_FRAME &&
                getGraphicNo(DisplayQueue.entries[i].graphic) <= COMMAND_BAR_NAME_FRAME + 8)
                ++n;
        return n;
    };
    auto waitingText = [] {
        for (int i = 0; i < TextQueueCount; ++i)
            if (strcmp(TextQueue[i].text, BIG5("等待輸入戰鬥指令。 ")) == 0)
                return true;
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(enterTurn(0));
    ASSERT_TRUE(untilSettled());
    frame();
    EXPECT_GT(frameBoxes(), 0) << "the attack marks its targets";
    EXPECT_TRUE(waitingText());
    clearTargetMarks();
    CommandInput.inputStep = 6;
    frame();
    EXPECT_EQ(frameBoxes(), 0);
    EXPECT_FALSE(waitingText());
}

// Reopening while it slides out withdraws the close request and slides in.
TEST_F(CommandBar, ReopeningWhileSlidingOut)
{
    ASSERT_NO_FATAL_FAILURE(enterTurn(0));
    ASSERT_TRUE(untilSettled());
    CommandInput.inputStep = 6;
    slideCommandBarOut();
    frames(16);
    WindowInstance* w = barWindow();
    ASSERT_NE(w, nullptr);
    frame();
    EXPECT_EQ(getCommandBarState(), BAR_GONE);
    EXPECT_TRUE(w->flags & WINDOW_CLOSE_REQUEST);
    EXPECT_EQ(openCommandBar(BAR_MODE_SECOND, COMMAND_BAR_X, 0), w) << "the same window";
    EXPECT_FALSE(w->flags & WINDOW_CLOSE_REQUEST);
    EXPECT_EQ(getCommandBarState(), BAR_SLIDING_IN);
    ASSERT_TRUE(untilSettled());
    EXPECT_EQ(barWindow(), w);
}

// The right button: it unchooses an attack pick, and anywhere it opens the
// pet's technique list while the pet skill button is shown.
TEST_F(CommandBar, RightButtonRules)
{
    ASSERT_NO_FATAL_FAILURE(enterTurn(0x30));
    ASSERT_TRUE(untilSettled());
    EXPECT_EQ(WindowSlot[COMMAND_BAR_WINDOW].state[BAR_MODE], BAR_MODE_ONLY);
    size_t from = trace.size();
    clickControl(1);   // guard
    ASSERT_TRUE(framesUntil([] { return CommandInput.inputStep == 4; }, 60));
    ASSERT_TRUE(untilSettled());
    EXPECT_EQ(WindowSlot[COMMAND_BAR_WINDOW].state[BAR_MODE], BAR_MODE_PET);
    resetStandInCalls();
    script("at 0 rclick 100 300\n");
    frames(3);
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_PET_TECHNIQUES);
    EXPECT_EQ(TechniqueChosen, petTechniqueChosen);
    EXPECT_EQ(CommandInput.petTechniqueStep, 1);
    EXPECT_EQ(sentB(from), (std::vector<std::string>{"B G "}));
    EXPECT_EQ(canOpenBattleSkillList(), 0) << "not in the pet's mode";
}

// The entry points open under the button's conditions.
TEST_F(CommandBar, EntryPointsOpenWhatTheButtonsOpen)
{
    ASSERT_NO_FATAL_FAILURE(enterTurn(0));
    EXPECT_EQ(canOpenBattleItemWindow(), 0) << "not while sliding";
    ASSERT_TRUE(untilSettled());
    EXPECT_EQ(canOpenBattleSkillList(), -1);
    EXPECT_EQ(canOpenBattleItemWindow(), -1);
    EXPECT_EQ(canOpenBattlePetWindow(), -1);
    openBattleItemWindow();
    EXPECT_EQ(CommandInput.commandChosen[COMMAND_KIND_ITEM], 1);
    EXPECT_EQ(canOpenBattleItemWindow(), 0) << "already chosen";
    EXPECT_NE(CommandInput.itemWindowOpening, nullptr) << "window 27 zooms open";
    openBattlePetWindow();
    EXPECT_EQ(CommandInput.commandChosen[COMMAND_KIND_ITEM], 0);
    EXPECT_EQ(CommandInput.commandChosen[COMMAND_KIND_PET], 1);
    EXPECT_EQ(CommandInput.itemWindowOpening, nullptr) << "the item window's opening was killed";
    ASSERT_TRUE(framesUntil([] { return findOpenWindow(COMMAND_PET_WINDOW) != nullptr; }, 30));
    OwnBattlePosition = 20;
    EXPECT_EQ(canOpenBattleSkillList(), 0) << "not while watching";
}

} // namespace
