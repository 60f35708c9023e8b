// Technique projectiles (effect kind 31) and the thrown objects: the fan-out
// of the homing class, the hit at the end of class 31 by the record's flags,
// the catch of the falling class, a target that leaves the field in flight,
// the carrying class, and the thrown weapon's heading and the boomerang's aim.
#include "base/action.h"
#include "battle/battle_effects.h"
#include "battle/battle_shake.h"
#include "battle/battle_units.h"
#include "battle/projectiles.h"
#include "battle/thrown_objects.h"
#include "effect_fixture.h"
#include "gfx/sprmgr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Projectile : public EffectWorld {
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
    void record(int position, int flags, int value)
    {
        pushTarget2(attacker, position, flags, value, 0);
    }
    void technique(int cls, int graphic)
    {
        s->unitTechniqueClass = cls;
        s->unitTechniqueLevel = 0;
        s->effectAnim2 = graphic;
    }
    static BattleUnit* work(Action* p)
    {
        return (BattleUnit*)p->yobi;
    }
    // A target standing idle with act 1 queued after it, so that a
    // released queue shows as act 1 and read index 1.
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
    // Frames of the projectile alone until it is removed; the frames it
    // took, or -1.
    static int stepUntilGone(Action* p, int limit = 400)
    {
        for (int i = 1; i <= limit; ++i) {
            p->callback(p);
            if (p->dead)
                return i;
        }
        return -1;
    }
    // Whole passes of the action list until the projectile is gone.
    static int runUntilGone(Action* p, int limit = 400)
    {
        ActionHandle h = actionHandleOf(p);
        for (int i = 1; i <= limit; ++i) {
            run();
            if (actionFromHandle(h) == nullptr || actionFromHandle(h)->dead)
                return i;
        }
        return -1;
    }
};

TEST_F(Projectile, HomingClassFansOutFromTheMiddle)
{
    Action* targets[3] = {unitAt(0), unitAt(1), unitAt(2)};
    technique(22, 110044);
    for (int i = 0; i < 3; ++i)
        record(i, 0, 10);
    for (int i = 0; i < 3; ++i) {
        s->targetIndex = i;
        Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->posX, 320.0f);
        EXPECT_EQ(p->posY, 260.0f);
        EXPECT_EQ(p->flags & 0x60000, 0x60000);
        EXPECT_EQ(work(p)->position, 12);
        EXPECT_EQ(work(p)->targets[0].position, i);
        EXPECT_GE(p->speed, 4.0f);
        EXPECT_LE(p->speed, 8.0f);
        if (i == 0) {
            EXPECT_EQ(work(p)->phaseCounter, 0);
        }
        EXPECT_GE(work(p)->phaseCounter, 0);
        EXPECT_LE(work(p)->phaseCounter, 30);
        float direct = std::atan2(targets[i]->posY - 260.0f, targets[i]->posX - 320.0f) * 180.0f / 3.14159265f;
        float off = std::fmod(p->angle - direct + 720.0f, 360.0f);
        if (off > 180.0f)
            off -= 360.0f;
        EXPECT_LE(std::fabs(off), 90.5f) << i;
    }
}

// Class 31 resolves its record when its animation ends; 0x20 alone puts the
// target down without the hit-stop.
struct EndHit {
    int flags;
    int value;
    int lp;
    int down;
    int hitStop;
    int act;   // the target's act afterwards
    int pause;
};

TEST_F(Projectile, Class31ResolvesAtItsEndByTheFlags)
{
    const EndHit rows[] = {
        {0x0, 30, 70, 0, 0, 1, 14},             // damage, the queue goes on
        {0x20, 30, 70, 1, 0, 1, 28},            // down, no hit-stop
        {0x60, 30, 70, 1, 1, 1, 28},            // down with the hit-stop
        {0x20000, 50, 100, 0, 0, 1, 14},        // healing up to max LP
        {0x8, 30, 100, 0, 0, 29, 0},            // dodged: act 29, nothing taken
        {0x10000, 30, 100, 0, 0, 1, 14},        // no blow: only the queue
        {0x0, 200, 0, 0, 0, 1, 14},             // LP does not fall below 0
    };
    for (const EndHit& r : rows) {
        SetUp();
        Action* t = waitingTarget(3, r.flags == 0x20000 ? 70 : 100);
        technique(31, 110063);
        record(3, r.flags, r.value);
        HitStop = 0;
        Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->drawPriority, 201);
        EXPECT_NE(stepUntilGone(p), -1);
        BattleUnit* tu = getBattleUnit(t);
        EXPECT_EQ(t->lp, r.lp) << r.flags;
        EXPECT_EQ((tu->statusFlags & STATUS_DOWN) != 0, r.down != 0) << r.flags;
        EXPECT_EQ(HitStop, r.hitStop) << r.flags;
        EXPECT_EQ(tu->finishingBlow, r.hitStop) << r.flags;
        EXPECT_EQ(tu->act, r.act) << r.flags;
        EXPECT_EQ(tu->lastHitFlags, r.flags);
        EXPECT_EQ(work(p)->hitPauseFrames, r.pause) << r.flags;
        HitStop = 0;
    }
}

TEST_F(Projectile, FallingCatchNeverDamages)
{
    Action* t = waitingTarget(3, 100);
    technique(19, 110032);
    record(3, 0x20000000, 40);
    Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->posX, t->posX - 100.0f);
    EXPECT_LT(p->posY, t->posY - 200.0f + 1.0f);
    ASSERT_NE(stepUntilGone(p), -1);
    EXPECT_EQ(t->lp, 100);
    EXPECT_EQ(getBattleUnit(t)->act, 1);
    EXPECT_EQ(p->cue, 0);
    // It vanished within 50 pixels above the target's middle.
    short w = 0, h = 0;
    getGraphicSize(t->graphic, &w, &h);
    float middle = t->posY + (float)t->frameOffY + (float)(h / 2);
    EXPECT_GT(p->posY, middle - 50.0f);
    EXPECT_LT(p->posY, middle);
}

TEST_F(Projectile, FallingHitTakesLpAndHoldsThePause)
{
    Action* t = waitingTarget(3, 100);
    technique(19, 110032);
    record(3, 0, 40);
    Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
    ASSERT_NE(p, nullptr);
    int guard = 0;
    while (p->cue == 0 && !p->dead && ++guard < 400)
        p->callback(p);
    ASSERT_EQ(p->cue, 1);
    EXPECT_EQ(t->lp, 60);
    EXPECT_EQ(getBattleUnit(t)->act, 1);
    // The pause after the hit (counted from the hit's own frame) holds it,
    // shaking the screen, then it goes and the shake stops.
    EXPECT_EQ(work(p)->hitPauseFrames, 13);
    EXPECT_EQ(shakeOn, 1);
    EXPECT_EQ(shakeMaxAmplitude, 1);
    EXPECT_EQ(stepUntilGone(p), 14);
    EXPECT_EQ(shakeOn, 0);
}

TEST_F(Projectile, TargetRemovedInFlightTakesTheProjectileWithIt)
{
    Action* t = unitAt(3);
    t->lp = 100;
    technique(22, 110044);
    record(3, 0, 40);
    Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
    ASSERT_NE(p, nullptr);
    run(2);
    ASSERT_FALSE(p->dead);
    setActiveUnit(3, nullptr);
    KillAction(t);
    EXPECT_EQ(runUntilGone(p, 2), 1);
    // The attacker does not wait for it.
    EXPECT_EQ(s->act, 0);
}

TEST_F(Projectile, CarryingClassLiftsSpinsAndLetsGoAtTheEdge)
{
    Action* t = waitingTarget(3, 100);
    technique(400, 110044);
    record(3, 0, 40);
    Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
    ASSERT_NE(p, nullptr);
    int guard = 0;
    while (p->cue == 0 && !p->dead && ++guard < 600)
        p->callback(p);
    ASSERT_EQ(p->cue, 1);
    int dir = t->dir;
    p->callback(p);
    BattleUnit* u = work(p);
    int c = u->phaseCounter & 31;
    int b = c < 16 ? (c - 8) * (c - 8) / 2 : 64 - (c - 24) * (c - 24) / 2;
    EXPECT_EQ(t->posX, p->posX);
    EXPECT_EQ(t->posY, p->posY - 35.0f - (float)b);
    EXPECT_EQ(t->dir, (dir + 1) % 8);
    EXPECT_EQ(t->act, 8);
    EXPECT_EQ(t->lp, 100);
    EXPECT_EQ(getBattleUnit(t)->actRead, 0);
    ASSERT_NE(stepUntilGone(p, 600), -1);
    EXPECT_TRUE(p->posX < -200.0f || p->posX > 840.0f || p->posY < -200.0f || p->posY > 680.0f);
    EXPECT_EQ(getBattleUnit(t)->act, 1);
}

// Trail puffs in flight: one every third frame, every second frame for the
// graphics that say so; the falling ones under layer 200, the homing ones
// depth-sorted at 202.
TEST_F(Projectile, TrailPuffsByGraphic)
{
    const struct {
        int cls, graphic, puff, layer, sorted, frames, puffs;
    } rows[] = {
        {22, 110044, 110007, 202, 1, 6, 2}, {22, 110046, 110006, 202, 1, 6, 3}, {22, 110047, 110006, 202, 1, 6, 2},
        {19, 110032, 110007, 200, 0, 6, 2}, {19, 110038, 110006, 200, 0, 6, 3},
    };
    for (const auto& r : rows) {
        KillAllActions();
        run();
        SetUp();
        waitingTarget(3, 100);
        technique(r.cls, r.graphic);
        record(3, 0, 10);
        Action* p = spawnBattleEffect(attacker, 0, EFFECT_KIND_PROJECTILE, 0, 0);
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < r.frames; ++i)
            p->callback(p);
        SCOPED_TRACE(r.graphic);
        ASSERT_EQ(p->cue, 0);
        int puffs = 0;
        for (Action* a : effects()) {
            if (a == p || a->animId != r.puff)
                continue;
            ++puffs;
            EXPECT_EQ(a->drawPriority, r.layer);
            EXPECT_EQ((a->flags & 0x20000) != 0, r.sorted != 0);
        }
        EXPECT_EQ(puffs, r.puffs);
    }
}

TEST(ThrownHeading, SectorsOfTwentyTwoAndAHalfDegrees)
{
    const struct {
        float heading;
        int sector;
    } rows[] = {{0.0f, 0}, {11.0f, 0}, {11.25f, 1}, {100.0f, 4}, {348.0f, 15}, {349.0f, 0}, {359.9f, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(headingSector(r.heading), r.sector) << r.heading;
}

TEST(BoomerangAim, CorrectionsAndTheEqualLine)
{
    const struct {
        int tp, sp, px, py, ax, ay, wantX, wantY;
    } rows[] = {
        // Same screen line, target to the left: no slope, ay stays.
        {3, 12, 500, 300, 200, 300, 200, 300},
        // Target above and to the right of the carrier.
        {12, 3, 100, 300, 300, 250, 400, 350},
        // Target below and to the left: ay pulled up to at most 100 above py.
        {3, 12, 500, 300, 200, 400, 100, 200},
    };
    for (const auto& r : rows) {
        int ax = r.ax, ay = r.ay;
        boomerangAim(r.tp, r.sp, r.px, r.py, &ax, &ay);
        EXPECT_EQ(ax, r.wantX) << r.tp << "," << r.sp;
        EXPECT_EQ(ay, r.wantY) << r.tp << "," << r.sp;
    }
}

} // namespace
