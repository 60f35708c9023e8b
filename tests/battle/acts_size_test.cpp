// Size changes on the acts fixture: shrinking out and growing back in
// under their linked effects, and a fleeing player taking its partner.
#include "acts_fixture.h"

#include "battle/battle_effects.h"

#include <cmath>

namespace {

enum {
    TAKE_PARTNER_ALONG = 50,
    SHRINK_OUT = 51,
    GROW_IN = 52,
    PARTNER_POS = 5,    // the partner of position 0
};

} // namespace

// 51 shrinks by 0.02 a frame to 0 and 52 grows back to 1.0, each holding
// its effect while it runs and removing it at the end; 52 also clears the
// effect state and translucency. The steps stop at the end value.
TEST_F(Acts, ShrinkOutAndGrowInTheirEffects)
{
    struct Case {
        int act;
        float from, to;
    } cases[] = {{SHRINK_OUT, 1.0f, 0.0f}, {GROW_IN, 0.0f, 1.0f}, {GROW_IN, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        freshUnits();
        a->scaleX = c.from;
        a->scaleY = c.from;
        queue(a, {c.act, AFTER});
        battleUnitProc(a);
        Action* effect = actionFromHandle(a->linkAction);
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(u->effectState, EFFECT_STATE_NONE);
        int n = 1 + framesUntilEnd(c.act, 200);
        int steps = (int)(std::fabs(c.to - c.from) / 0.02f + 0.5f);
        EXPECT_NEAR(n, steps < 1 ? 1 : steps, 1);
        EXPECT_EQ(u->act, AFTER);
        EXPECT_EQ(a->scaleX, c.to);
        EXPECT_EQ(a->scaleY, c.to);
        EXPECT_TRUE(effect->dead);
        EXPECT_EQ(a->linkAction, ACTION_HANDLE_NONE);
        if (c.act == GROW_IN) {
            EXPECT_EQ(u->effectState, EFFECT_STATE_NONE);
        }
    }
}

// Without an effect to be had the size still changes and the act ends.
TEST_F(Acts, SizeChangeWithoutItsEffectStillEnds)
{
    a->scaleX = 1.0f;
    a->scaleY = 1.0f;
    queue(a, {SHRINK_OUT, AFTER});
    ActionAllocationsLeft = 0;
    int n = framesUntilEnd(SHRINK_OUT, 200);
    ActionAllocationsLeft = -1;
    EXPECT_LE(n, 51);
    EXPECT_EQ(a->scaleX, 0.0f);
}

// A player whose partner position holds a unit sends the partner fleeing
// with it; a non-player, or a player without a partner, only ends.
TEST_F(Acts, TakePartnerAlongOnlyForAPlayerWithAPartner)
{
    struct Case {
        int player, partner, fled;
    } cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player * 10 + c.partner);
        freshUnits();
        Action* p = c.partner ? unitAt(PARTNER_POS) : nullptr;
        if (p != nullptr)
            queue(p, {ACT_IDLE});
        if (c.player)
            u->statusFlags |= STATUS_PLAYER;
        queue(a, {TAKE_PARTNER_ALONG, AFTER});
        battleUnitProc(a);
        EXPECT_EQ(u->act, AFTER);
        if (p == nullptr)
            continue;
        const BattleUnit* pu = getBattleUnit(p);
        if (c.fled) {
            EXPECT_EQ(pu->act, ACT_FLEE_RUN);
            EXPECT_EQ(pu->actQueue[pu->actRead + 1], 45);
            EXPECT_EQ(pu->actQueue[pu->actRead + 2], 49);
        } else {
            EXPECT_EQ(pu->act, ACT_IDLE);
        }
    }
}
