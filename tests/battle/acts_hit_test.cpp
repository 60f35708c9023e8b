// The struck unit's reactions, its fall and its vanishing, played by the
// unit at position 0 (the acts fixture has no display: the vanishing takes
// the path without Direct3D).
#include "acts_fixture.h"

#include "battle/acts_strike.h"
#include "battle/battle_effects.h"
#include "gfx/display_device.h"

#include <algorithm>
#include <cmath>

namespace {

enum {
    KNOCKBACK = 26,
    BOUNCE = 32,
    FALL_DOWN = 44,
    VANISH = 46,
    WAIT_VANISH = 47,
    LEAVE_FIELD = 49,
    FALL_DOWN_LAST = 207,
    VANISH_LAST = 208,
    WAIT_VANISH_LAST = 209,
};

class Hit : public Acts {
protected:
    void SetUp() override
    {
        Acts::SetUp();
        HitStop = 0;
        ASSERT_EQ(isDirect3D(), 0);
    }
};

} // namespace

// A knock-back lasts 13 shake frames, 20 slide frames and 20 still frames
// and ends on the 54th; down it shakes 14 frames longer and holds the
// hit-stop while it shakes.
TEST_F(Hit, KnockbackPhases)
{
    struct Row {
        int down, frames, lastShakeFrame;
    };
    for (const Row& r : {Row{0, 54, 13}, Row{1, 68, 27}}) {
        SCOPED_TRACE(r.down);
        freshUnits();
        HitStop = 0;
        queue(a, {KNOCKBACK, ACT_RETURN_HOME, AFTER});
        place(a, 300, 300);
        a->angle = 0;
        if (r.down) {
            u->statusFlags |= STATUS_DOWN;
            u->finishingBlow = 1;
            HitStop = 1;
        }
        float shakeX = 0;
        int n = 0;
        for (n = 1; n <= 200 && u->act == KNOCKBACK; ++n) {
            battleUnitProc(a);
            if (n <= r.lastShakeFrame) {
                // The shake jitters in place: 5 px one way, back the next.
                EXPECT_NEAR(a->posX, n % 2 ? 295.0f : 300.0f, 0.01f);
                EXPECT_EQ(HitStop, r.down);
            }
            if (n == r.lastShakeFrame)
                shakeX = a->posX;
            if (n == r.lastShakeFrame + 1) {
                EXPECT_EQ(HitStop, 0);
                EXPECT_EQ(u->finishingBlow, 0);
            }
        }
        EXPECT_EQ(n - 1, r.frames);
        EXPECT_EQ(u->act, ACT_RETURN_HOME);
        // It slid away from the attacker and stood still for the last 20 frames.
        EXPECT_GT(std::abs(a->posX - shakeX), 20.0f);
        EXPECT_EQ(a->speed, r.down ? 1.0f : 4.0f);
        EXPECT_EQ(u->phaseCounter, 0);
    }
}

// Two units put down in one command: the hit-stop stays on until the
// second one starts its slide.
TEST_F(Hit, TwoDownUnitsKeepTheHitStopUntilTheSecondSlides)
{
    queue(a, {KNOCKBACK, AFTER});
    queue(t, {ACT_STAND, KNOCKBACK, AFTER}, 1);
    for (BattleUnit* x : {u, tu}) {
        x->statusFlags |= STATUS_DOWN;
        x->finishingBlow = 1;
    }
    HitStop = 1;
    // The target started its reaction 5 frames later.
    for (int n = 0; n < 5; ++n)
        battleUnitProc(a);
    int firstSlide = 0, secondSlide = 0;
    for (int n = 6; n <= 60; ++n) {
        battleUnitProc(a);
        battleUnitProc(t);
        if (firstSlide == 0 && u->finishingBlow == 0)
            firstSlide = n;
        if (secondSlide == 0 && tu->finishingBlow == 0)
            secondSlide = n;
        if (secondSlide == 0) {
            EXPECT_EQ(HitStop, 1) << n;
        }
    }
    EXPECT_EQ(firstSlide, 28);
    EXPECT_EQ(secondSlide, 33);
    EXPECT_EQ(HitStop, 0);
}

// Blown away with bounces: three edges at most, then off the field.
TEST_F(Hit, BouncesThreeTimesThenLeaves)
{
    queue(a, {BOUNCE, AFTER});
    place(a, 320, 240);
    a->angle = 10;
    int n = 0;
    int bounces = 0;
    for (n = 1; n <= 1000 && u->act == BOUNCE; ++n) {
        battleUnitProc(a);
        bounces = std::max(bounces, u->frameCounter);
        EXPECT_LE(u->frameCounter, 3);
    }
    EXPECT_EQ(u->act, AFTER);
    EXPECT_EQ(bounces, 3);
    EXPECT_TRUE(a->posX < -200 || a->posX > 840 || a->posY < -200 || a->posY > 680);
}

// Without Direct3D the vanishing unit blinks 8 times, every 5 frames, then
// the dissolve starts; when it has played the unit leaves the table.
TEST_F(Hit, VanishBlinksThenDissolvesAndLeaves)
{
    queue(a, {VANISH, AFTER});
    int toggles = 0;
    int hidden = a->flags & ACT_FLAG_HIDDEN;
    int n = 0;
    for (n = 1; n <= 100 && u->act == VANISH; ++n) {
        battleUnitProc(a);
        if ((a->flags & ACT_FLAG_HIDDEN) != hidden) {
            ++toggles;
            hidden = a->flags & ACT_FLAG_HIDDEN;
            EXPECT_EQ(n % 5, 0);
        }
    }
    EXPECT_EQ(n - 1, 40);
    EXPECT_EQ(toggles, 8);
    EXPECT_EQ(u->act, WAIT_VANISH);
    EXPECT_EQ(u->effectState, EFFECT_STATE_PLAYING);
    for (n = 0; n < 2000 && u->act == WAIT_VANISH; ++n)
        RunActions();
    EXPECT_EQ(u->act, LEAVE_FIELD) << u->effectState << " " << n;
    battleUnitProc(a);
    EXPECT_EQ(getActiveUnit(UNIT_POS), nullptr);
}

// A dissolve that cannot be made still ends the wait: act 46 reaches act
// 49 and leaves the table, act 208 ends and the unit stays.
TEST_F(Hit, FailedDissolveStillEndsTheWait)
{
    for (int act : {VANISH, VANISH_LAST}) {
        SCOPED_TRACE(act);
        freshUnits();
        queue(a, {act, AFTER});
        int n = 0;
        for (n = 1; n <= 39; ++n)
            battleUnitProc(a);
        ActionAllocationsLeft = 0;
        battleUnitProc(a);
        battleUnitProc(a);
        battleUnitProc(a);
        ActionAllocationsLeft = -1;
        if (act == VANISH) {
            EXPECT_EQ(getActiveUnit(UNIT_POS), nullptr);
            EXPECT_EQ(a->dead, 1);
        } else {
            EXPECT_EQ(u->act, AFTER);
            EXPECT_EQ(getActiveUnit(UNIT_POS), a);
        }
        EXPECT_EQ(u->effectState, 0);
    }
}

// A monster falls and vanishes; a player stays down with icon C; the last
// fall clears the icons and vanishes without leaving the table.
TEST_F(Hit, FallDownByKind)
{
    struct Row {
        int act, status, next, info;
    };
    const Row rows[] = {
        {FALL_DOWN, 0, VANISH, INFO_DOWN},
        {FALL_DOWN, STATUS_PLAYER, AFTER, INFO_DOWN},
        {FALL_DOWN_LAST, STATUS_PLAYER, VANISH_LAST, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.act);
        freshUnits();
        queue(a, {r.act, AFTER});
        u->statusFlags |= r.status | STATUS_DOWN | STATUS_ENLARGED;
        a->scaleX = a->scaleY = 1.3f;
        int n = 0;
        for (n = 1; n <= 100 && u->act == r.act; ++n)
            battleUnitProc(a);
        EXPECT_LT(n, 100);
        EXPECT_EQ(u->act, r.next);
        EXPECT_EQ(u->infoFlags & INFO_DOWN, r.info);
        EXPECT_EQ(a->act, BATTLE_MOTION_DOWN);
        EXPECT_EQ(a->scaleX, 1.0f);
        EXPECT_EQ(u->statusFlags & STATUS_ENLARGED, 0);
        EXPECT_EQ(actionFromHandle(u->statusIconC) != nullptr, r.status == STATUS_PLAYER && r.act == FALL_DOWN);
    }
}

// The unit's own number: LP or FP by kind, within their bounds.
TEST_F(Hit, ApplyNumberByKind)
{
    struct Row {
        int act, kind, value, lp, fp, next;
    };
    const Row rows[] = {
        {154, BLOW_NUMBER_LP_LOSS, 130, 0, 50, AFTER},
        {154, BLOW_NUMBER_LP_GAIN, 30, 100, 50, AFTER},
        {154, BLOW_NUMBER_FP_GAIN, 80, 80, 100, AFTER},
        {154, BLOW_NUMBER_FP_LOSS, 20, 80, 30, AFTER},
        {155, 0, 5, 80, 50, ACT_WAIT_60},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        queue(a, {r.act, AFTER});
        a->lp = 80;
        a->maxLp = 100;
        a->fp = 50;
        a->maxFp = 100;
        u->popKind = r.kind;
        u->popValue = r.value;
        battleUnitProc(a);
        EXPECT_EQ(a->lp, r.lp);
        EXPECT_EQ(a->fp, r.fp);
        EXPECT_EQ(u->act, r.next);
    }
}
