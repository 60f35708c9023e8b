// The watcher's end button in a running battle: it sends "U" once and the
// battle leaves for the field.
#include "battle_harness.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "input/mouse.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BattleBoxes : public BattleHarness {
protected:
    // Leaves the battle waiting for its first status text. The limit of 300 frames turns a stuck
    // opening into a failure that prints the step reached.
    void enterAndFadeIn(void)
    {
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300)) << ScreenStep;
    }
    // Feeds one turn in order: the turn values, the commanded text, then the status with units at
    // 0 and 10. With own set to 20, neither unit is the client's own.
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
        // Each line starting with "B " is kept, not just the end request, so the test's final
        // comparison also shows that no other battle command went out.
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
    // Both clicks hit the same spot, 42 right of and 51 below the window's corner; the second must
    // add no line to sentU.
    script("at 0 click " + std::to_string(x) + " " + std::to_string(y) + "\nat 30 click " + std::to_string(x) + " " +
           std::to_string(y) + "\n");
    ASSERT_TRUE(framesUntil([] { return GameMode == GAME_MODE_FIELD; }, 300)) << GameMode << "/" << ScreenStep;
    frames(30);
    EXPECT_EQ(sentU(), (std::vector<std::string>{"B U "}));
}

} // namespace
