// What the drawing acts show in a running battle: a unit growing to its
// enlarged size while its foe fades out with the alpha override, and the
// foe hidden once the fade has ended.
#include "battle_harness.h"
#include "golden_compare.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "battle/battle_acts.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"

#include <gtest/gtest.h>

namespace {

class ActsDrawing : public BattleHarness {
protected:
    bool untilStep(int step, int limit = 600)
    {
        return framesUntil([step] { return GameMode == GAME_MODE_BATTLE && ScreenStep == step; }, limit);
    }
    static void script(Action* unit, std::initializer_list<int> acts)
    {
        BattleUnit* u = getBattleUnit(unit);
        u->actRead = 0;
        u->actWrite = -1;
        for (int act : acts)
            pushAct(nullptr, unit, act);
        resumeCurrentAct(unit);
    }
};

TEST_F(ActsDrawing, GrowingAndFadingOut)
{
    seedRandom(11);
    trace.clear();
    ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
    ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
    BattleStatusRecord hero, wolf;
    hero.position = 0;
    hero.name = "Hero";
    hero.flags = 0x01 | 0x04;
    wolf.position = 10;
    wolf.name = "Wolf";
    wolf.flags = 0x01;
    // The own unit's commands are skipped: "N" goes at once, no input waits.
    feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SINGLE_COMMAND));
    feed(buildCommandedText(1, 1));
    feed(buildStatusText(0, {hero, wolf}));
    ASSERT_TRUE(untilStep(BATTLE_STEP_WAIT_MOVIE));

    Action* h = getActiveUnit(0);
    Action* w = getActiveUnit(10);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(w, nullptr);
    w->colourOverride[3] = 255;
    script(h, {ACT_GROW_BIG, ACT_STAND});
    script(w, {ACT_ALPHA_ON, ACT_FADE_OUT, ACT_STAND});
    frames(62);
    EXPECT_EQ(getBattleUnit(h)->act, ACT_STAND);
    EXPECT_TRUE(getBattleUnit(h)->statusFlags & STATUS_ENLARGED);
    EXPECT_GE(h->scaleX, 1.3f);
    EXPECT_EQ(getBattleUnit(w)->act, ACT_FADE_OUT);
    EXPECT_LT(w->colourOverride[3], 255);
    EXPECT_GT(w->colourOverride[3], 0);
    expectGolden("acts_grow_and_fade.png", presentedFrame());

    ASSERT_TRUE(framesUntil([w] { return getBattleUnit(w)->act == ACT_STAND; }, 100));
    EXPECT_TRUE(w->flags & ACT_FLAG_HIDDEN);
    frames(1);
    expectGolden("acts_faded_out.png", presentedFrame());
}

} // namespace
