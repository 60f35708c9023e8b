// The effect spawner: the kind table's graphics, layers, placements and
// looks, the size step by technique level, the glow on the top-level
// flashes, the link to the unit's effectState and its failures, the
// grow-and-shrink kind and the hit-stop.
#include "base/action.h"
#include "base/game_math.h"
#include "base/stand_in_calls.h"
#include "battle/battle_effects.h"
#include "battle/battle_units.h"
#include "datagen/dg_effect_art.h"
#include "effect_fixture.h"

#include <gtest/gtest.h>

namespace {

class Spawner : public EffectWorld {};

// Kind to graphic, layer, placement and look, without Direct3D (translucent
// is drawn on every other frame). Placement: 'b' base (y offset added), 'm'
// middle of the figure (offset ignored), 'u' at the unit.
struct KindRow {
    int kind;
    int graphic;   // at technique level 0 (tier 3)
    int layer;
    char place;
    int translucent;
};

TEST_F(Spawner, KindTableGivesGraphicLayerPlacementAndLook)
{
    const KindRow rows[] = {
        {0, 110009, 204, 'b', 0},  {2, 110070, 204, 'b', 1},  {5, 110108, 204, 'b', 0},  {7, 110109, 204, 'm', 1},
        {13, 110179, 204, 'm', 1}, {17, 110184, 203, 'u', 0}, {19, 110103, 204, 'm', 0}, {20, 110097, 204, 'b', 1},
        {22, 110095, 8, 'b', 0},   {25, 110157, 204, 'm', 1}, {33, 110189, 204, 'b', 0}, {34, 110012, 204, 'm', 0},
    };
    Action* unit = unitAt(3);
    ASSERT_NE(unit, nullptr);
    getBattleUnit(unit)->unitTechniqueLevel = 0;
    ASSERT_LT(unit->frameOffY, 0);
    for (const KindRow& r : rows) {
        SCOPED_TRACE(r.kind);
        Action* e = spawnBattleEffect(unit, -10, r.kind, 0, 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->animId, r.graphic);
        EXPECT_EQ(e->drawPriority, r.layer);
        EXPECT_EQ(e->posX, unit->posX);
        float y = r.place == 'b' ? unit->posY - 10 : r.place == 'm' ? unit->posY + unit->frameOffY / 2 : unit->posY;
        EXPECT_EQ(e->posY, y);
        EXPECT_EQ(e->x, (int)e->posX);
        EXPECT_EQ(e->flags & 0x18000, r.translucent ? 0x8000 : 0);
        EXPECT_EQ(e->flags & ACT_FLAG_HIT_STOP, ACT_FLAG_HIT_STOP);
        EXPECT_EQ(e->flagMask, 4);
        EXPECT_EQ(e->flagBits, 4);
        EXPECT_EQ(e->runPriority, 2);
        EXPECT_EQ(e->dir, 0);
    }
    // Blends: 1 every other frame, 2 the other frames.
    EXPECT_EQ(spawnBattleEffect(unit, 0, 0, 1, 0)->flags & 0x18000, 0x8000);
    EXPECT_EQ(spawnBattleEffect(unit, 0, 0, 2, 0)->flags & 0x18000, 0x10000);
    // Kind 31, the technique projectile, needs a target on the unit's record.
    EXPECT_EQ(spawnBattleEffect(unit, 0, 31, 0, 0), nullptr);
    EXPECT_EQ(spawnBattleEffect(unit, 0, -1, 0, 0), nullptr);
    EXPECT_EQ(spawnBattleEffect(unit, 0, 36, 0, 0), nullptr);
    EXPECT_EQ(spawnBattleEffect(nullptr, 0, 0, 0, 0), nullptr);
}

TEST_F(Spawner, TierByLevelAndTheGlowOfTheTopLevel)
{
    const int tiers[][2] = {{-1, 0}, {0, 3}, {2, 3}, {3, 2}, {5, 2}, {6, 1}, {8, 1}, {9, 0}, {10, 0}, {-7, 0}};
    for (const auto& t : tiers)
        EXPECT_EQ(effectTier(t[0]), t[1]) << t[0];

    Action* unit = unitAt(12);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    for (int level : {0, 4, 7, 9}) {
        SCOPED_TRACE(level);
        u->unitTechniqueLevel = level;
        size_t before = effects().size();
        Action* e = spawnBattleEffect(unit, 0, 14, 0, 0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->animId, 110165 + effectTier(level));
        std::vector<Action*> now = effects();
        ASSERT_EQ(now.size(), before + (level == 9 ? 2 : 1));
        if (level == 9) {
            Action* glow = now.back() == e ? now[now.size() - 2] : now.back();
            EXPECT_EQ(glow->animId, 110184);
            EXPECT_EQ(glow->drawPriority, 203);
            EXPECT_EQ(glow->flags & 0x8000, 0x8000);
            // The glow goes with the flash it sits on.
            ActionHandle kept = actionHandleOf(glow);
            KillAction(e);
            run(2);
            EXPECT_EQ(actionFromHandle(kept), nullptr);
        }
    }
}

TEST_F(Spawner, LinkSetsTheUnitsEffectStateAndTheEndFinishesIt)
{
    Action* unit = unitAt(5);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);

    // Link 0: the effect plays out and the state is never touched.
    u->effectState = 7;
    spawnBattleEffect(unit, 0, 0, 0, 0);
    run(DG_EFFECT_LENGTH + 3);
    EXPECT_EQ(u->effectState, 7);
    EXPECT_TRUE(effects().empty());

    // Link 1: 1 at once, 2 on the frame the animation ends.
    u->effectState = 0;
    Action* e = spawnBattleEffect(unit, 0, 0, 0, 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(u->effectState, 1);
    int frames = 0;
    while (u->effectState == 1 && frames < 100) {
        run();
        ++frames;
    }
    EXPECT_EQ(u->effectState, 2);
    EXPECT_GE(frames, DG_EFFECT_LENGTH);
    EXPECT_LE(frames, DG_EFFECT_LENGTH + 2);

    // A linked effect whose unit was reset to 0 meanwhile leaves it 0.
    spawnBattleEffect(unit, 0, 0, 0, 1);
    u->effectState = 0;
    run(DG_EFFECT_LENGTH + 3);
    EXPECT_EQ(u->effectState, 0);
}

TEST_F(Spawner, FailedSpawnsLeaveTheStateButTheLinkedFormEndsIt)
{
    Action* unit = unitAt(15);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    for (int link : {0, 1}) {
        u->effectState = 0;
        ActionAllocationsLeft = 0;
        EXPECT_EQ(spawnBattleEffect(unit, 0, 3, 0, link), nullptr);
        EXPECT_EQ(u->effectState, 0);
    }
    EXPECT_EQ(spawnLinkedEffect(unit, 0, 3, 0), nullptr);
    EXPECT_EQ(u->effectState, 2);
    ActionAllocationsLeft = -1;
    u->effectState = 0;
    EXPECT_NE(spawnLinkedEffect(unit, 0, 3, 0), nullptr);
    EXPECT_EQ(u->effectState, 1);
}

TEST_F(Spawner, GrowAndShrinkTakes51FramesEachWay)
{
    Action* unit = unitAt(7);
    ASSERT_NE(unit, nullptr);
    Action* e = spawnBattleEffect(unit, 0, 22, 0, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->scaleX, 0.0f);
    run(50);
    EXPECT_EQ(e->gen1, GROW_STATE_GROWING);
    run();
    EXPECT_EQ(e->gen1, GROW_STATE_FULL);
    EXPECT_EQ(e->scaleX, 1.0f);
    run(100);
    EXPECT_EQ(e->gen1, GROW_STATE_FULL);
    e->gen1 = GROW_STATE_SHRINKING;
    run(50);
    EXPECT_GT(e->scaleX, 0.0f);
    run();
    EXPECT_EQ(e->gen1, GROW_STATE_GONE);
    EXPECT_EQ(e->scaleY, 0.0f);
    // Kept, invisible, until its act removes it.
    run(30);
    EXPECT_FALSE(e->dead);
}

TEST_F(Spawner, OwnerBoundKindsGoWithTheirOwner)
{
    Action* unit = unitAt(1);
    ASSERT_NE(unit, nullptr);
    Action* glow = spawnBattleEffect(unit, 0, 17, 0, 0);
    Action* held = spawnBattleEffect(unit, 0, 20, 0, 1);
    Action* free = spawnBattleEffect(unit, 0, 21, 0, 0);
    ASSERT_TRUE(glow && held && free);
    run(200);
    EXPECT_EQ(effects().size(), 3u);
    KillAction(unit);
    run(2);
    std::vector<Action*> left = effects();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->animId, 110096);
}

// Hit-stop: the effect steps on one pass in four only.
TEST_F(Spawner, HitStopSlowsEffectsFourfold)
{
    Action* unit = unitAt(2);
    ASSERT_NE(unit, nullptr);
    Action* e = spawnBattleEffect(unit, 0, 22, 0, 0);
    ASSERT_NE(e, nullptr);
    HitStop = 1;
    run(40);
    EXPECT_NEAR(e->scaleX, 0.2f, 0.001f);
    HitStop = 0;
}

// The shared generator's range with an upper bound below the lower one, as
// the random points of sparks and kind 35 use it: (0, -20) draws 0 to 18.
TEST_F(Spawner, RandomRangeWithANegativeUpperBound)
{
    seedRandom(1);
    int low = 100, high = -100;
    for (int i = 0; i < 4000; ++i) {
        int r = randomRange(0, -20);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 18);
}

} // namespace
