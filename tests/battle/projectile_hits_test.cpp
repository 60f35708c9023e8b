// What a projectile's hit shows and the thrown objects' creation: the
// standing projectile's intermediate cues and its final cue, healing numbers
// and marks, the carrier of an arrow, the thrown weapon's graphics by
// heading and the boomerang's records.
#include "base/action.h"
#include "battle/battle_effects.h"
#include "battle/battle_units.h"
#include "battle/projectiles.h"
#include "battle/thrown_objects.h"
#include "datagen/dg_projectile_art.h"
#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ProjectileHit : public EffectWorld {
protected:
    Action* attacker = nullptr;
    BattleUnit* s = nullptr;

    void SetUp() override
    {
        EffectWorld::SetUp();
        attacker = unitAt(12);
        ASSERT_NE(attacker, nullptr);
        s = getBattleUnit(attacker);
    }
    Action* waitingTarget(int position, int lp)
    {
        Action* t = unitAt(position);
        BattleUnit* tu = getBattleUnit(t);
        tu->actQueue[1] = 1;
        tu->actQueue[2] = -1;
        tu->actWrite = 0;
        t->lp = lp;
        t->maxLp = 100;
        return t;
    }
    static int countAnimated(int first, int last)
    {
        int n = 0;
        for (Action* a : effects())
            if ((a->animId >= first && a->animId <= last) || (a->graphic >= first && a->graphic <= last))
                ++n;
        return n;
    }
};

TEST_F(ProjectileHit, StandingCuesJitterTwiceThenResolve)
{
    Action* t = waitingTarget(3, 100);
    BattleUnit* tu = getBattleUnit(t);
    s->unitTechniqueClass = 20;
    s->effectAnim2 = 110020;
    pushTarget2(attacker, 3, 0, 25, 0);
    Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(dgProjectileHasCues(p->animId));
    EXPECT_EQ(p->flags & 0x20000, 0x20000);
    int jitters = 0, lpAtJitter = -1;
    for (int i = 0; i < 300 && !p->dead && tu->actRead == 0; ++i) {
        p->callback(p);
        if (tu->act == 25) {
            ++jitters;
            lpAtJitter = t->lp;
            // The pause counts from the cue's own frame.
            EXPECT_EQ(((BattleUnit*)p->yobi)->hitPauseFrames, 13);
            tu->act = 0;
        }
    }
    EXPECT_EQ(jitters, 2);
    EXPECT_EQ(lpAtJitter, 100);
    EXPECT_EQ(t->lp, 75);
    EXPECT_EQ(tu->act, 1);
    EXPECT_EQ(tu->actRead, 1);
    EXPECT_EQ(countAnimated(243760, 243769), 2);   // "25" in colour set 6
    // After its animation it fades for 20 frames and goes.
    int frames = 0;
    while (!p->dead && ++frames < 300)
        p->callback(p);
    EXPECT_GT(frames, 20);
    EXPECT_TRUE(p->dead);
}

// Healing: colour set 5 and LP up to the maximum; value 0 with 0x10000000
// shows mark 22459 instead of a number; 0x2 adds mark 22454.
TEST_F(ProjectileHit, HealingNumbersAndMarks)
{
    const struct {
        int flags, value, lp, wantLp, digits, zeroMark, downedMark;
    } rows[] = {
        {0x20000, 30, 50, 80, 2, 0, 0},
        {0x20000, 30, 90, 100, 2, 0, 0},
        {0x20000 | 0x10000000, 0, 50, 50, 0, 1, 0},
        {0x20000 | 0x2, 5, 50, 55, 1, 0, 1},
    };
    for (const auto& r : rows) {
        // Each row starts from an empty list: the last row's digits go.
        KillAllActions();
        run();
        SetUp();
        Action* t = waitingTarget(3, r.lp);
        s->unitTechniqueClass = 31;
        s->effectAnim2 = 110064;
        pushTarget2(attacker, 3, r.flags, r.value, 0);
        Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < 300 && !p->dead; ++i)
            p->callback(p);
        ASSERT_TRUE(p->dead);
        SCOPED_TRACE(r.flags);
        EXPECT_EQ(t->lp, r.wantLp);
        EXPECT_EQ(getBattleUnit(t)->actRead, 1);
        EXPECT_EQ(countAnimated(243750, 243759), r.digits);
        EXPECT_EQ(countAnimated(243760, 243769), 0);
        EXPECT_EQ(countAnimated(22459, 22459), r.zeroMark);
        EXPECT_EQ(countAnimated(22454, 22454), r.downedMark);
    }
}

TEST_F(ProjectileHit, ArrowCarrierIsHiddenAndFliesAhead)
{
    Action* t = waitingTarget(3, 100);
    s->unitTechniqueClass = 5;
    s->attackKind = 2;
    TargetRecord r = {3, 0x4, 12, 0};
    Action* c = spawnArrow(attacker, &r, ARROW_GRAPHIC);
    ASSERT_NE(c, nullptr);
    BattleUnit* cu = getBattleUnit(c);
    ASSERT_NE(cu, nullptr);
    EXPECT_EQ(getActiveUnit(12), attacker);
    EXPECT_EQ(c->flags & 0x60002, 0x60002);
    EXPECT_EQ(c->drawPriority, 203);
    EXPECT_EQ(cu->act, ACT_THROWN_FLIGHT);
    EXPECT_EQ(cu->targets[0].position, 3);
    EXPECT_EQ(cu->targets[0].value, 12);
    EXPECT_EQ(cu->targets[1].position, -1);
    EXPECT_EQ(cu->position, 12);
    EXPECT_EQ(cu->unitTechniqueClass, 5);
    EXPECT_EQ(cu->attackKind, 2);
    float moved = std::hypot(c->posX - attacker->posX, c->posY - attacker->posY);
    EXPECT_NEAR(moved, 20.0f, 0.01f);
    // The arrow itself, 20 pixels ahead of its start, heading for T.
    Action* arrow = nullptr;
    for (Action* a : effects())
        if (a->animId == ARROW_GRAPHIC)
            arrow = a;
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->flagBits, 4);
    EXPECT_EQ(arrow->drawPriority, 203);
    float toT = std::atan2(t->posY - attacker->posY, t->posX - attacker->posX);
    EXPECT_NEAR(std::cos(toT), std::cos(arrow->angle * 3.14159265f / 180.0f), 0.05f);
    // It goes with its carrier.
    KillAction(c);
    run(2);
    EXPECT_EQ(countAnimated(ARROW_GRAPHIC, ARROW_GRAPHIC), 0);
}

TEST_F(ProjectileHit, ThrownWeaponAtHundredDegreesUsesSectorFour)
{
    Action* t = waitingTarget(3, 100);
    // T straight along heading 100 degrees from the thrower.
    float rad = 100.0f * 3.14159265f / 180.0f;
    t->posX = attacker->posX + 300.0f * std::cos(rad);
    t->posY = attacker->posY + 300.0f * std::sin(rad);
    TargetRecord r = {3, 0, 10, 0};
    Action* c = spawnThrownWeapon(attacker, &r, 22050);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->angle, 100.0f, 0.01f);
    EXPECT_EQ(c->animId, 22050 + 20);
    EXPECT_EQ(c->flags & 0x2, 0);
    EXPECT_EQ(countAnimated(22050 + 4, 22050 + 4), 1);
    EXPECT_EQ(getBattleUnit(c)->act, ACT_THROWN_FLIGHT);
}

TEST_F(ProjectileHit, BoomerangTakesEveryRemainingRecord)
{
    waitingTarget(3, 100);
    waitingTarget(4, 100);
    pushTarget2(attacker, 2, 0, 1, 0);
    pushTarget2(attacker, 3, 0, 2, 0);
    pushTarget2(attacker, 4, 0, 3, 0);
    s->targetIndex = 1;
    Action* c = spawnBoomerang(attacker);
    ASSERT_NE(c, nullptr);
    BattleUnit* cu = getBattleUnit(c);
    EXPECT_EQ(cu->targetCount, 2);
    EXPECT_EQ(cu->targets[0].value, 2);
    EXPECT_EQ(cu->targets[1].value, 3);
    EXPECT_EQ(cu->targets[2].position, -1);
    EXPECT_EQ(s->targetIndex, 3);
    EXPECT_EQ(c->animId, BOOMERANG_GRAPHIC);
    EXPECT_EQ(c->drawPriority, 205);
    EXPECT_EQ(cu->act, ACT_BOOMERANG_FLIGHT);
    EXPECT_EQ(c->flags & 0x20000, 0);
    EXPECT_EQ(actionFromHandle(c->linkAction), attacker);
}

TEST_F(ProjectileHit, BoomerangFliesOutToItsAimPointAndThenSeeksItsTarget)
{
    Action* t = waitingTarget(3, 100);
    pushTarget2(attacker, 3, 0, 1, 0);
    s->targetIndex = 0;
    const int startX = (int)attacker->posX, startY = (int)attacker->posY;
    Action* c = spawnBoomerang(attacker);
    ASSERT_NE(c, nullptr);
    BattleUnit* cu = getBattleUnit(c);
    // The outward flight heads for the aim point beside the target, not for
    // a point left at the field's corner.
    int ax = (int)t->posX, ay = (int)t->posY;
    boomerangAim(3, 12, startX, startY, &ax, &ay);
    EXPECT_NE(cu->homeX | cu->homeY, 0);
    EXPECT_NEAR(cu->homeX, ax, 40);
    EXPECT_NEAR(cu->homeY, ay, 40);
    int frames = 0;
    while (cu->act == 20 && frames < 300) {
        run(1);
        ++frames;
    }
    EXPECT_EQ(cu->act, 21) << "it reaches its aim point and turns in on its target";
}

// A record with follow-up records hands them to what it makes: the look and
// overlay records, then a copy of the record; the attacker's read index moves
// past both follow-ups.
TEST_F(ProjectileHit, FollowUpRecordsGoWithTheProjectileAndTheThrownWeapon)
{
    const int follow = 0x800000;
    for (int thrown = 0; thrown < 2; ++thrown) {
        SCOPED_TRACE(thrown ? "thrown weapon" : "projectile");
        waitingTarget(3, 100);
        s->targetCount = 0;
        s->targets[0].position = -1;
        pushTarget2(attacker, 3, follow, 10, 0);
        pushTarget2(attacker, 3, 0, 7, 8);
        pushTarget2(attacker, 3, 0, 9, 0);
        s->targetIndex = 0;
        s->unitTechniqueClass = 22;
        s->effectAnim2 = 110045;
        Action* made = thrown ? spawnThrownWeapon(attacker, &s->targets[0], 22050) : spawnTechniqueProjectile(attacker);
        ASSERT_NE(made, nullptr);
        const BattleUnit* w = (const BattleUnit*)made->yobi;
        ASSERT_EQ(w->targetCount, 4);
        const int want[4][4] = {{3, follow, 10, 0}, {3, follow, 7, 8}, {3, follow, 9, 0}, {3, follow, 10, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w->targets[i].position, want[i][0]) << i;
            EXPECT_EQ(w->targets[i].flags, want[i][1]) << i;
            EXPECT_EQ(w->targets[i].value, want[i][2]) << i;
            EXPECT_EQ(w->targets[i].value2, want[i][3]) << i;
        }
        EXPECT_EQ(s->targetIndex, 3);
        KillAction(made);
        run(1);
    }
}

} // namespace
