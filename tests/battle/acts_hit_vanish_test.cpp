// A monster vanishing in the running battle, on both drawing paths: with
// Direct3D it fades out under rising sparks, without it it blinks and
// dissolves; either way it leaves the table and the other unit stays.
#include "battle_harness.h"
#include "battle_text_builder.h"

#include "base/game_math.h"
#include "base/game_state.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "gfx/display_device.h"

namespace {

enum { HERO = 0, WOLF = 10, VANISH = 46 };

class Vanish : public BattleHarness {
protected:
    void vanishWolf(int direct3D)
    {
        seedRandom(3);
        ASSERT_NO_FATAL_FAILURE(enterBattle(1, 238610, 100, 1));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_STATUS; }, 300));
        feed(buildTurnValues(0, TURN_SKIP_OWN | TURN_SKIP_PET | TURN_SINGLE_COMMAND | TURN_RIDDEN_SKIP_BOTH));
        feed(buildCommandedText(1, 1));
        BattleStatusRecord hero, wolf;
        hero.position = HERO;
        hero.name = "Hero";
        wolf.position = WOLF;
        wolf.name = "Wolf";
        feed(buildStatusText(0, {hero, wolf}));
        ASSERT_TRUE(framesUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; }, 600));
        ASSERT_EQ(isDirect3D(), direct3D);
        Action* w = getActiveUnit(WOLF);
        ASSERT_NE(w, nullptr);
        getBattleUnit(w)->act = VANISH;
        int toggles = 0, faded = 0;
        int hidden = w->flags & ACT_FLAG_HIDDEN;
        for (int n = 0; n < 600 && getActiveUnit(WOLF) != nullptr; ++n) {
            int blinking = getBattleUnit(w)->act == VANISH;
            frame();
            if (getActiveUnit(WOLF) == nullptr)
                break;
            // The blinks of the vanish act itself (the dissolve hides the
            // unit afterwards).
            if (blinking && (w->flags & ACT_FLAG_HIDDEN) != hidden) {
                ++toggles;
                hidden = w->flags & ACT_FLAG_HIDDEN;
            }
            if (w->colourMask == 8 && w->colourOverride[3] < 255)
                faded = 1;
        }
        EXPECT_EQ(getActiveUnit(WOLF), nullptr);
        EXPECT_NE(getActiveUnit(HERO), nullptr);
        EXPECT_EQ(toggles, direct3D ? 0 : 8);
        EXPECT_EQ(faded, direct3D);
    }
};

class VanishNoDirect3D : public Vanish {
protected:
    VanishNoDirect3D() { displayDrawMode = 1; }
};

} // namespace

TEST_F(Vanish, FadesOutWithDirect3D)
{
    vanishWolf(1);
}

TEST_F(VanishNoDirect3D, BlinksAndDissolvesWithoutDirect3D)
{
    vanishWolf(0);
}
