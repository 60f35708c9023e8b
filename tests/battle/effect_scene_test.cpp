// The battle's effects in the running client, drawn: every effect kind and
// creator made on the combatants of a battle, with and without Direct3D;
// and a status text whose flags give icons, the overlay, spirit overlays,
// a rider, an extra overlay and the battlefield graphic, through the
// client's own receive handler. Both against golden pictures.
#include "base/action.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "battle/battle_effects.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/battle_commands.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/effect_screen.h"
#include "battle/unit_marks.h"
#include "battle_harness.h"
#include "gfx/display_device.h"
#include "golden_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EffectScene : public BattleHarness {
protected:
    void enterWith(const std::vector<BattleStatusRecord>& units, uint32_t battleFlags = 0)
    {
        NameLabelMode = 0;
        seedRandom(3);
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
        // Turn flags that skip the player's commands (also a rider's), so
        // the turn goes straight on to the movie.
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SKIP_PET | TURN_SINGLE_COMMAND | TURN_RIDDEN_SKIP_BOTH));
        feed(buildCommandedText(1, 1));
        feed(buildStatusText(battleFlags, units));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 600));
    }
    static std::vector<BattleStatusRecord> threeUnits(void)
    {
        BattleStatusRecord hero, wolf, bat;
        hero.position = 0;
        hero.name = "Hero";
        wolf.position = 10;
        wolf.name = "Wolf";
        bat.position = 12;
        bat.name = "Bat";
        return {hero, wolf, bat};
    }
    // Every kind and creator on the three units.
    void spawnEverything(void)
    {
        Action* hero = getActiveUnit(0);
        Action* wolf = getActiveUnit(10);
        Action* bat = getActiveUnit(12);
        ASSERT_TRUE(hero && wolf && bat);
        getBattleUnit(wolf)->unitTechniqueLevel = 9;
        getBattleUnit(bat)->effectAnim = 110181;
        seedRandom(21);
        for (int kind = 0; kind < BATTLE_EFFECT_KINDS; ++kind) {
            Action* on = kind % 3 == 0 ? hero : kind % 3 == 1 ? wolf : bat;
            spawnBattleEffect(on, -8 * (kind % 4), kind, kind % 5 == 4 ? 1 : 0, kind % 2);
        }
        spawnUnitOneShot(hero, 110001);
        spawnEffectAt(320, 100, 110002, 0);
        spawnHitSpark(wolf, 110003, 0);
        spawnUnitPuff(bat, 110005);
        spawnPuffAt(400.0f, 300.0f, 110006);
        spawnTrailPuff(200.0f, 320.0f, 110007, 1, 204);
        spawnDebris(wolf, 110008);
        spawnRisingSpark(hero);
        spawnAfterimage(bat);
        spawnUnitClone(wolf);
        popNumber(300, 150, -1234, 6, 2);
        popMark(wolf, 22454, 0, -40);
        showTimedMark(bat, 0, -50, 40, 22459);
        showStatusIconA(hero, 110076);
        showStatusIconC(bat, 110169);
        showStatusIconD(wolf, 1, 1);
        setAttachedAlpha(bat, 128, 0, 0, 0);
        showFieldEffect(110090);
        showComboBanner(4, 2);
        showCountdown(500, 200, -75);
        showBattleMessageBox(0, "Effects\nall at once", 0, 30);
        startSparkleRain(60);
        Action* fade = spawnScreenFade(28913, 8);
        ASSERT_NE(fade, nullptr);
    }
};

class EffectSceneDirect3D : public EffectScene {};
class EffectSceneNoDirect3D : public EffectScene {
public:
    EffectSceneNoDirect3D() { displayDrawMode = 1; }
};

TEST_F(EffectSceneDirect3D, EveryKindAndCreator)
{
    ASSERT_NO_FATAL_FAILURE(enterWith(threeUnits()));
    ASSERT_EQ(isDirect3D(), 1);
    ASSERT_NO_FATAL_FAILURE(spawnEverything());
    frames(6);
    expectGolden("effect_scene_d3d_early.png", presentedFrame());
    frames(30);
    expectGolden("effect_scene_d3d_late.png", presentedFrame());
}

TEST_F(EffectSceneNoDirect3D, EveryKindAndCreator)
{
    ASSERT_NO_FATAL_FAILURE(enterWith(threeUnits()));
    ASSERT_EQ(isDirect3D(), 0);
    ASSERT_NO_FATAL_FAILURE(spawnEverything());
    frames(6);
    expectGolden("effect_scene_plain_early.png", presentedFrame());
    frames(31);
    expectGolden("effect_scene_plain_late.png", presentedFrame());
}

// The status text alone: icon A (0x20), the overlay (0x400), icon B
// (0x800), icon D (0x8000), the spirit form of element 2, a rider on its
// mount, an extra overlay and the battlefield graphic of battle flag 0x02.
TEST_F(EffectSceneDirect3D, StatusTextShowsIconsOverlaysRidersAndTheField)
{
    std::vector<BattleStatusRecord> units = threeUnits();
    units[0].graphic = 100100;
    units[0].mount = 105100;
    units[1].flags = 0x20 | 0x400 | 0x800 | 0x8000;
    units[2].flags = 0x10000000 | 0x2000000;
    units[2].extra = 110096;
    ASSERT_NO_FATAL_FAILURE(enterWith(units, 0x02));
    const BattleUnit* hero = getBattleUnit(getActiveUnit(0));
    const BattleUnit* wolf = getBattleUnit(getActiveUnit(10));
    const BattleUnit* bat = getBattleUnit(getActiveUnit(12));
    ASSERT_TRUE(hero && wolf && bat);
    EXPECT_NE(actionFromHandle(hero->rider), nullptr);
    EXPECT_NE(actionFromHandle(wolf->statusIconA), nullptr);
    EXPECT_NE(actionFromHandle(wolf->statusIconB), nullptr);
    EXPECT_NE(actionFromHandle(wolf->statusIconD), nullptr);
    EXPECT_NE(actionFromHandle(wolf->statusOverlay), nullptr);
    EXPECT_NE(actionFromHandle(bat->spiritFront), nullptr);
    EXPECT_NE(actionFromHandle(bat->overlay), nullptr);
    EXPECT_NE(actionFromHandle(FieldEffectAction), nullptr);
    frames(3);
    expectGolden("effect_status_text.png", presentedFrame());
    // The overlay shows while the movie plays.
    feed(buildMovieText({{"END", {}}}));
    ActionHandle overlay = wolf->statusOverlay;
    EXPECT_TRUE(framesUntil(
        [overlay] {
            Action* o = actionFromHandle(overlay);
            return o != nullptr && !(o->flags & ACT_FLAG_HIDDEN);
        },
        100));
}

} // namespace
