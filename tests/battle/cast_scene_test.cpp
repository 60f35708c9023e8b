// Casting on the battle screen: the hero at position 0 casts a technique of
// class 22 at the unit at 10. While it holds its aura (its effect graphic at
// its feet) the element backdrop of the class covers the screen behind the
// combatants.
#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "battle/acts_effect.h"
#include "battle/battle_acts.h"
#include "battle/battle_commands.h"
#include "battle/battle_effects.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/effect_creators.h"
#include "battle_harness.h"
#include "gfx/display_device.h"
#include "golden_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CastScene : public BattleHarness {
protected:
    void enterWithUnits(void)
    {
        NameLabelMode = 0;
        seedRandom(3);
        BattleBackdropSwing = BackdropSwing{0, 0};
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SKIP_PET | TURN_SINGLE_COMMAND | TURN_RIDDEN_SKIP_BOTH));
        feed(buildCommandedText(1, 1));
        std::vector<BattleStatusRecord> units(2);
        const int positions[2] = {0, 10};
        const char* names[2] = {"Hero", "Wolf"};
        for (int i = 0; i < 2; ++i) {
            units[i].position = positions[i];
            units[i].name = names[i];
        }
        feed(buildStatusText(0, units));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 600));
    }
    // The hero starts act 135 with its aura graphic and one target.
    Action* startCast(void)
    {
        Action* hero = getActiveUnit(0);
        EXPECT_NE(hero, nullptr);
        if (hero == nullptr)
            return nullptr;
        BattleUnit* u = getBattleUnit(hero);
        u->actRead = 0;
        u->actWrite = -1;
        u->actQueue[0] = ACT_QUEUE_END_MARK;
        pushAct(nullptr, hero, ACT_CAST);
        pushAct(nullptr, hero, ACT_STAND);
        resumeCurrentAct(hero);
        u->targetIndex = 0;
        u->targets[0].position = TARGET_END_MARK;
        pushTarget(hero, 10, 0, 10);
        u->targetIndex = 0;
        u->unitTechniqueClass = 22;
        u->unitTechniqueLevel = 9;
        u->effectAnim = 110052;
        u->effectAnim2 = 110044;
        return hero;
    }
};

TEST_F(CastScene, AuraAndElementBackdrop)
{
    ASSERT_NO_FATAL_FAILURE(enterWithUnits());
    Action* hero = startCast();
    ASSERT_NE(hero, nullptr);
    frames(3);
    ASSERT_EQ(getBattleUnit(hero)->act, ACT_CAST);
    ASSERT_NE(actionFromHandle(hero->linkAction), nullptr);
    expectGolden("cast_scene_backdrop.png", presentedFrame());
    // The cast releases its projectile, drops its aura and ends.
    ASSERT_TRUE(framesUntil([&] { return getBattleUnit(hero)->act == ACT_STAND; }, 60));
    EXPECT_EQ(actionFromHandle(hero->linkAction), nullptr);
    EXPECT_EQ(getBattleUnit(hero)->targetIndex, 1);
}

} // namespace
