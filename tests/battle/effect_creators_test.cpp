// Sparks, particles and after-images: the emitters' timing and counts,
// their end when particles cannot be made, the rising particles' paths,
// the hit spark's band, the backdrop's swing, after-images and clones.
#include "base/action.h"
#include "battle/battle_effects.h"
#include "battle/battle_units.h"
#include "battle/effect_creators.h"
#include "battle/unit_marks.h"
#include "datagen/dg_effect_art.h"
#include "effect_fixture.h"
#include "gfx/display_queue.h"
#include "gfx/sprmgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests step the effect world with run() and read the outcome from the action records and from
// the unit's BattleUnit, where effectState 2 tells that a linked effect has ended. Time is counted
// in run() passes, so a change in when an emitter or particle takes its first frame shifts the
// expected numbers.
class Creators : public EffectWorld {
protected:
    // Matches on animId, not on the graphic field, so an emitter is told from its particles by the
    // animation it plays.
    static int countGraphic(int graphic)
    {
        int n = 0;
        for (Action* a : effects())
            if (a->animId == graphic)
                ++n;
        return n;
    }
};

TEST_F(Creators, DissolveHidesAt40AndEndsAt82)
{
    Action* unit = unitAt(5);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    Action* e = spawnLinkedEffect(unit, 0, EFFECT_KIND_DISSOLVE, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->runPriority, 51);
    EXPECT_EQ(e->graphic, -1);
    int hiddenAt = 0, doneAt = 0, most = 0;
    // Frames count from 1 so that 0 can stand for "not seen yet" in hiddenAt and doneAt. The limit
    // of 100 ends the loop if the effect never finishes, and doneAt then fails the check as 0.
    for (int f = 1; f <= 100 && !doneAt; ++f) {
        run();
        if (!hiddenAt && (unit->flags & ACT_FLAG_HIDDEN))
            hiddenAt = f;
        if (u->effectState == 2)
            doneAt = f;
        // The peak is kept over the whole run, since the number alive in any one frame depends on
        // how many have already gone.
        most = std::max(most, countGraphic(110004));
    }
    EXPECT_EQ(hiddenAt, 40);
    EXPECT_EQ(doneAt, 82);
    EXPECT_GE(most, 30);
    // A dissolve whose unit goes is removed, and its particles with it.
    Action* other = unitAt(6);
    spawnBattleEffect(other, 0, EFFECT_KIND_DISSOLVE, 0, 1);
    run(10);
    EXPECT_GT(countGraphic(110004), 0);
    KillAction(other);
    run(3);
    // The list must be empty of everything, so this also requires the last particles of the first
    // dissolve to be gone by now.
    EXPECT_TRUE(effects().empty());
}

// The counts ramp up 1, 2, 3, stay at 4 and ramp down 3, 2, 1. The first five make 14 and the last
// three 6, which leaves 108 for the 27 between them, four each: 14 + 108 + 6 = 128.
TEST_F(Creators, SpiralMakes128ParticlesIn35Emissions)
{
    Action* unit = unitAt(13);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    Action* e = spawnBattleEffect(unit, 0, EFFECT_KIND_SPIRAL_FALL, 0, 1);
    ASSERT_NE(e, nullptr);
    std::vector<int> emissions;
    int total = 0;
    for (int f = 0; f < 200 && u->effectState != 2; ++f) {
        // The list from before the pass is kept so that a particle counts once, in the frame that
        // made it, however long it lives afterwards.
        std::vector<Action*> before = effects();
        run();
        int made = 0;
        for (Action* a : effects())
            if (a->animId == 110060 && std::find(before.begin(), before.end(), a) == before.end())
                ++made;
        // Frames that make nothing are left out, so the list shows the size and order of the
        // emissions but not the gaps between them.
        if (made) {
            emissions.push_back(made);
            total += made;
        }
    }
    EXPECT_EQ(total, 128);
    ASSERT_EQ(emissions.size(), 35u);
    EXPECT_EQ(std::vector<int>(emissions.begin(), emissions.begin() + 5), (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_EQ(std::vector<int>(emissions.end() - 3, emissions.end()), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(u->effectState, 2);
}

TEST_F(Creators, RisingParticlesPassTheirLineAt32And45Frames)
{
    Action* unit = unitAt(3);
    ASSERT_NE(unit, nullptr);
    Action* spark = spawnRisingSpark(unit);
    ASSERT_NE(spark, nullptr);
    EXPECT_FALSE(spark->flags & ACT_FLAG_HIT_STOP);
    int frames = 0;
    while (!spark->dead && frames < 100) {
        run();
        ++frames;
    }
    EXPECT_EQ(frames, 32);

    Action* ring = spawnBattleEffect(unit, 0, EFFECT_KIND_RISING_RING, 0, 0);
    ASSERT_NE(ring, nullptr);
    run(2);
    std::vector<Action*> first = effects();
    ASSERT_EQ(first.size(), 2u);
    // After two passes the list holds the emitter and one particle. Their order is not relied on:
    // whichever is not the emitter is followed.
    Action* p = first[0] == ring ? first[1] : first[0];
    EXPECT_EQ(p->animId, 110011);
    frames = 0;
    while (!p->dead && frames < 100) {
        run();
        ++frames;
    }
    // Made by an emitter of its own run priority, its first frame ran in the
    // pass that made it.
    EXPECT_EQ(frames + 1, 45);
}

// Every emitter ends, and its linked unit gets state 2, even when none of
// its particles can be made.
TEST_F(Creators, EmittersEndWhenParticlesCannotBeMade)
{
    for (int kind : {EFFECT_KIND_RISING_RING, EFFECT_KIND_SPIRAL_FALL, EFFECT_KIND_DISSOLVE}) {
        SCOPED_TRACE(kind);
        // Each kind starts with a fresh action list and unit table, so nothing left by the
        // previous round can count as an effect or set the state.
        EndActionList();
        InitActionList();
        initBattleUnits();
        Action* unit = unitAt(2);
        ASSERT_NE(unit, nullptr);
        BattleUnit* u = getBattleUnit(unit);
        ASSERT_NE(spawnBattleEffect(unit, 0, kind, 0, 1), nullptr);
        // Set only after the unit and the emitter exist, as both need a record themselves. From
        // here on every particle the emitter asks for fails.
        ActionAllocationsLeft = 0;
        int f = 0;
        while (u->effectState != 2 && f < 400) {
            run();
            ++f;
        }
        // Lifts the limit again, or the next round could not create its unit.
        ActionAllocationsLeft = -1;
        EXPECT_EQ(u->effectState, 2);
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(Creators, HitSparksLandInTheMiddleBandOfTheFigure)
{
    Action* unit = unitAt(11);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->frameOffY, -60);
    short w = 0, h = 0;
    getGraphicSize(unit->graphic, &w, &h);
    ASSERT_EQ(w, 48);
    // The limits start beyond any expected offset, so the first spark sets all four.
    int low = 1000, high = -1000, left = 1000, right = -1000;
    // The checks below want the exact ends of the band, not just values inside it, so there must
    // be enough sparks to hit both ends in each direction. With fewer, an end could be missed by
    // chance.
    for (int i = 0; i < 300; ++i) {
        Action* s = spawnHitSpark(unit, 110001, 0);
        ASSERT_NE(s, nullptr);
        low = std::min(low, s->y - unit->y);
        high = std::max(high, s->y - unit->y);
        left = std::min(left, s->x - unit->x);
        right = std::max(right, s->x - unit->x);
        EXPECT_EQ(s->flags & 0x18000, 0x10000);
        // Each spark is removed before the next is made, so 300 of them never pile up in the list.
        KillAction(s);
        run();
    }
    EXPECT_EQ(low, -33);
    EXPECT_EQ(high, -15);
    EXPECT_EQ(left, -12);
    // With the figure 48 wide, 12 to either side is a quarter of its width: sparks keep to the
    // middle half.
    EXPECT_EQ(right, 12);
}

TEST_F(Creators, BackdropSwingsUpAndDown)
{
    std::vector<int> steps;
    for (int i = 0; i < 31; ++i) {
        // Emptied before each draw, so the count of 100 is that of a single backdrop.
        clearDisplayQueue();
        drawBattleBackdrop(0);
        EXPECT_EQ(DisplayQueue.count, 100);
        steps.push_back(BattleBackdropSwing.step);
    }
    // One swing takes 30 draws: 15 steps up to 15, then 15 down to 0. The 31st draw shows that it
    // starts again at 1, with neither end held for a second draw.
    std::vector<int> expected;
    for (int s = 1; s <= 15; ++s)
        expected.push_back(s);
    for (int s = 14; s >= 0; --s)
        expected.push_back(s);
    expected.push_back(1);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(backdropGraphicAt(0, 3), 28882);
    EXPECT_EQ(backdropGraphicAt(3, 15), 28912);
    // Steps 6 and 7 of the same backdrop give different pictures, which pins the place where the
    // swing changes from one to the other.
    EXPECT_EQ(backdropGraphicAt(4, 6), 28895);
    EXPECT_EQ(backdropGraphicAt(4, 7), 28904);
    EXPECT_EQ(backdropGraphicAt(5, 11), 28915);
    clearDisplayQueue();
    // Number 6 draws nothing. The queue has to be cleared first, as the loop left its last 100
    // entries there.
    drawBattleBackdrop(6);
    EXPECT_EQ(DisplayQueue.count, 0);
}

TEST_F(Creators, AfterimagesTrailAMovingUnitSixAtATime)
{
    Action* unit = unitAt(7);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    u->afterimageOn = 1;
    std::vector<int> counts;
    for (int f = 0; f < 40; ++f) {
        unit->posX += 2.0f;
        run();
        int n = 0;
        for (Action* a : effects())
            if (a->yobi != nullptr && (a->flags & ACT_FLAG_ODD_FRAMES))
                ++n;
        counts.push_back(n);
    }
    // The first 20 frames are skipped while the trail builds up. Highest and lowest both being 6
    // means the number then holds in every frame.
    EXPECT_EQ(*std::max_element(counts.begin() + 20, counts.end()), 6);
    EXPECT_EQ(*std::min_element(counts.begin() + 20, counts.end()), 6);
    // Still copies: each stays where the unit was.
    std::vector<float> xs;
    for (Action* a : effects())
        if (a->yobi != nullptr)
            xs.push_back(a->posX);
    std::sort(xs.begin(), xs.end());
    // unique only drops equal neighbours, hence the sort. The unit moves 2 each frame, so six
    // different places show that the copies were made in different frames and did not move along
    // with it.
    EXPECT_EQ(std::unique(xs.begin(), xs.end()) - xs.begin(), 6);
    EXPECT_LT(xs.back(), unit->posX);
}

TEST_F(Creators, ClonesCopyTheRecordAndPlayActsOfTheirOwn)
{
    Action* unit = unitAt(14);
    ASSERT_NE(unit, nullptr);
    BattleUnit* u = getBattleUnit(unit);
    // Values set by hand, so that finding them in the clone shows they were copied.
    u->unitTechniqueClass = 21;
    u->attackKind = 3;
    showStatusIconA(unit, 110075);
    Action* copy = cloneAction(unit);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->callback, unit->callback);
    EXPECT_EQ(copy->posX, unit->posX);
    EXPECT_EQ(copy->runPriority, 2);
    // The copy has a work record of its own with the same contents; changing one must not change
    // the other.
    EXPECT_NE(copy->yobi, unit->yobi);
    EXPECT_EQ(getBattleUnit(copy)->statusIconA, u->statusIconA);
    EXPECT_EQ(getBattleUnit(copy)->position, 14);
    EXPECT_NE(actionHandleOf(copy), actionHandleOf(unit));
    KillAction(copy);

    Action* clone = spawnUnitClone(unit);
    ASSERT_NE(clone, nullptr);
    const BattleUnit* c = getBattleUnit(clone);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->unitTechniqueClass, 21);
    EXPECT_EQ(c->attackKind, 3);
    EXPECT_EQ(c->position, 14);
    // Of these two flags the clone must have depth sorting and must lack hit stop.
    EXPECT_EQ(clone->flags & ((int)ACT_FLAG_DEPTH_SORTED | (int)ACT_FLAG_HIT_STOP), (int)ACT_FLAG_DEPTH_SORTED);
    EXPECT_EQ(actionFromHandle(clone->linkAction), unit);
    // The clone carries position 14 too, but the table of active units must go on naming the
    // original.
    EXPECT_EQ(getActiveUnit(14), unit);
    run(5);
    EXPECT_FALSE(clone->dead);
}

TEST_F(Creators, OneShotsLookAndPlayOnce)
{
    Action* unit = unitAt(4);
    ASSERT_NE(unit, nullptr);
    struct Case {
        const char* what;
        Action* a;
        int translucent;   // flags of the look without Direct3D
        int sorted;
        int unshaded;
    };
    // The two made at bare coordinates have flagBits 4, the two made from a unit have 0. Only the
    // plain unit one-shot has neither of the 0x18000 bits.
    std::vector<Case> cases = {
        {"unit one-shot", spawnUnitOneShot(unit, 110001), 0, 0, 0},
        {"at a point", spawnEffectAt(100, 120, 110002, 3), 0x8000, 0, 1},
        {"unit puff", spawnUnitPuff(unit, 110003), 0x8000, 1, 0},
        {"puff at", spawnPuffAt(200.5f, 210.5f, 110005), 0x8000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.a, nullptr);
        EXPECT_EQ(c.a->flags & 0x18000, c.translucent);
        EXPECT_EQ(c.a->flags & ACT_FLAG_DEPTH_SORTED, c.sorted ? ACT_FLAG_DEPTH_SORTED : 0);
        EXPECT_EQ(c.a->flagBits, c.unshaded ? 4 : 0);
        EXPECT_EQ(c.a->flags & ACT_FLAG_HIT_STOP, ACT_FLAG_HIT_STOP);
    }
    EXPECT_EQ(cases[1].a->dir, 3);
    // The position 200.5 becomes 200 in the whole-number coordinate: the fraction is dropped.
    EXPECT_EQ(cases[3].a->x, 200);
    Action* trail = spawnTrailPuff(50.0f, 60.0f, 110006, 1, 205);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->animSpeed, 200);
    EXPECT_EQ(trail->drawPriority, 205);
    EXPECT_NE(trail->flags & 0x18000, 0);
    Action* debris = spawnDebris(unit, 110007);
    ASSERT_NE(debris, nullptr);
    // Only the range is checked, because the speed may fall anywhere from 5 to 20.
    EXPECT_GE(debris->speed, 5.0f);
    EXPECT_LE(debris->speed, 20.0f);
    EXPECT_EQ(debris->posY, unit->posY - 30);
    // All play once and go.
    run(250);
    // Covers the four cases, the trail and the debris together: one that looped or stayed would
    // still be listed.
    EXPECT_TRUE(effects().empty());
}

} // namespace
