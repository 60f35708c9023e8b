// The battle's two framed boxes in running battles: the watcher's end
// button sends "U" once and the battle leaves for the field; the ambush
// notice shows the side's text while the units walk in and closes once
// they stand in place.
#include "battle_harness.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "input/mouse.h"
#include "ui/battle_boxes.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class BattleBoxes : public BattleHarness {
protected:
    void enterAndFadeIn(void)
    {
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300)) << ScreenStep;
    }
    void feedTurn(int own, int turnFlags, int turn)
    {
        feed(buildTurnValues(own, (uint32_t)turnFlags));
        feed(buildCommandedText(1, turn));
        BattleStatusRecord hero, wolf;
        hero.position = 0;
        hero.name = "Hero";
        wolf.position = 10;
        wolf.name = "Wolf";
        feed(buildStatusText(0, {hero, wolf}));
    }
    std::vector<std::string> sentU(void) const
    {
        std::vector<std::string> out;
        for (const std::string& line : allSent())
            if (line.rfind("B ", 0) == 0)
                out.push_back(line);
        return out;
    }
};

TEST_F(BattleBoxes, TheWatchersEndButtonSendsUOnceAndEndsTheBattle)
{
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    feedTurn(20, TURN_SKIP_OWN | TURN_SKIP_PET | TURN_SINGLE_COMMAND, 1);
    ASSERT_TRUE(framesUntil([] { return findOpenWindow(BATTLE_WATCH_WINDOW) != nullptr; }, 120));
    WindowInstance* w = findOpenWindow(BATTLE_WATCH_WINDOW);
    int x = w->x + 32 + 10, y = w->y + 46 + 5;
    frames(2);
    EXPECT_TRUE(sentU().empty());
    script("at 0 click " + std::to_string(x) + " " + std::to_string(y) + "\nat 30 click " + std::to_string(x) + " " +
           std::to_string(y) + "\n");
    ASSERT_TRUE(framesUntil([] { return GameMode == GAME_MODE_FIELD; }, 300)) << GameMode << "/" << ScreenStep;
    frames(30);
    EXPECT_EQ(sentU(), (std::vector<std::string>{"B U "}));
}

struct AmbushCase {
    const char* name;
    int flags;
    int textShown;
};

void PrintTo(const AmbushCase& c, std::ostream* os)
{
    *os << c.name;
}

class AmbushBox : public BattleBoxes, public ::testing::WithParamInterface<AmbushCase> {};

TEST_P(AmbushBox, ShowsItsSideUntilTheUnitsStand)
{
    const AmbushCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterAndFadeIn());
    feedTurn(0, c.flags, 1);
    ASSERT_TRUE(framesUntil([] { return findOpenWindow(BATTLE_STATUS_BOX) != nullptr; }, 120));
    ASSERT_EQ(ScreenStep, BATTLE_STEP_WALK_IN) << "the units still walk in";
    frames(1);
    WindowInstance* w = findOpenWindow(BATTLE_STATUS_BOX);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ambushBoxHandle, nullptr) << "the open box holds no zoom";
    EXPECT_EQ(w->controls[c.textShown].active, 1);
    EXPECT_EQ(w->controls[1 - c.textShown].active, 0);
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_COMMAND; }, 600));
    frames(2);
    EXPECT_EQ(findOpenWindow(BATTLE_STATUS_BOX), nullptr) << "closed once the units stand";
}

INSTANTIATE_TEST_SUITE_P(
    Sides, AmbushBox,
    ::testing::Values(AmbushCase{"weAmbush", TURN_AMBUSH_BY_US, STATUS_BOX_AMBUSH_TEXT},
                      AmbushCase{"weAreAmbushed", TURN_AMBUSHED, STATUS_BOX_AMBUSHED_TEXT},
                      AmbushCase{"bothBitsOursFirst", TURN_AMBUSH_BY_US | TURN_AMBUSHED, STATUS_BOX_AMBUSH_TEXT}),
    [](const ::testing::TestParamInfo<AmbushCase>& info) { return std::string(info.param.name); });

} // namespace
