// Projectiles on the battle screen, with and without Direct3D: a homing
// technique fanning out from the middle of the screen toward two targets and
// a standing projectile over a third, translucent at layer 201.
#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "battle/battle_commands.h"
#include "battle/battle_effects.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle_harness.h"
#include "gfx/display_device.h"
#include "golden_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Takes a battle as far as its wait for a movie, launches three projectiles from the hero's unit
// and compares the presented frame with a stored image. enterWithUnits must come first, because
// sendProjectiles needs the units it places at 0, 10, 11 and 12. Both helpers use ASSERT, which
// only leaves the helper itself, so the tests wrap the calls in ASSERT_NO_FATAL_FAILURE to stop as
// well.
class ProjectileScene : public BattleHarness {
protected:
    void enterWithUnits(void)
    {
        NameLabelMode = 0;
        seedRandom(3);
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SKIP_PET | TURN_SINGLE_COMMAND | TURN_RIDDEN_SKIP_BOTH));
        feed(buildCommandedText(1, 1));
        std::vector<BattleStatusRecord> units(4);
        const int positions[4] = {0, 10, 11, 12};
        const char* names[4] = {"Hero", "Wolf", "Fox", "Bat"};
        for (int i = 0; i < 4; ++i) {
            units[i].position = positions[i];
            units[i].name = names[i];
        }
        feed(buildStatusText(0, units));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 600));
    }
    // The hero sends homing projectiles at 10 and 11 and a standing one at 12.
    void sendProjectiles(void)
    {
        Action* hero = getActiveUnit(0);
        ASSERT_NE(hero, nullptr);
        BattleUnit* u = getBattleUnit(hero);
        // Seeded again so that the draws from here on do not depend on how many were used while
        // entering the battle.
        seedRandom(17);
        pushTarget2(hero, 10, 0, 10, 0);
        pushTarget2(hero, 11, 0, 10, 0);
        pushTarget2(hero, 12, 0, 10, 0);
        u->unitTechniqueClass = 22;
        u->effectAnim2 = 110045;
        for (int i = 0; i < 2; ++i) {
            // The index picks the record to aim by: 0 is the unit at 10, 1 the one at 11. Index 2,
            // the unit at 12, is left for the standing projectile.
            u->targetIndex = i;
            ASSERT_NE(spawnBattleEffect(hero, 0, EFFECT_KIND_PROJECTILE, 0, 0), nullptr);
        }
        u->unitTechniqueClass = 21;
        u->effectAnim2 = 110140;
        u->targetIndex = 2;
        Action* standing = spawnBattleEffect(hero, 0, EFFECT_KIND_PROJECTILE, 0, 0);
        ASSERT_NE(standing, nullptr);
        // Shown from the first frame: no start delay.
        ((BattleUnit*)standing->yobi)->phaseCounter = 0;
    }
};

class ProjectileSceneDirect3D : public ProjectileScene {};
class ProjectileSceneNoDirect3D : public ProjectileScene {
public:
    // Set in the constructor because gtest runs SetUp only after it.
    ProjectileSceneNoDirect3D() { displayDrawMode = 1; }
};

TEST_F(ProjectileSceneDirect3D, FanOutAndStanding)
{
    ASSERT_NO_FATAL_FAILURE(enterWithUnits());
    ASSERT_EQ(isDirect3D(), 1);
    ASSERT_NO_FATAL_FAILURE(sendProjectiles());
    // The stored image belongs to this exact number of frames; the plain variant uses 9 and its
    // own image.
    frames(8);
    expectGolden("projectile_scene_d3d.png", presentedFrame());
}

TEST_F(ProjectileSceneNoDirect3D, FanOutAndStanding)
{
    ASSERT_NO_FATAL_FAILURE(enterWithUnits());
    ASSERT_EQ(isDirect3D(), 0);
    ASSERT_NO_FATAL_FAILURE(sendProjectiles());
    frames(9);
    expectGolden("projectile_scene_plain.png", presentedFrame());
}

} // namespace
