// The attack acts besides the strike: the combo motions by level and the
// acts that go through records whose positions may hold no unit.
#include "acts_fixture.h"

#include "battle/acts_strike.h"

#include <vector>

namespace {

enum {
    STRIKE_ALL = 84,
    DASH_THROUGH = 88,
    RUN_AND_FINISH = 93,
    COMBO = 98,
    CHARGE = 100,
    WHIRL = 106,
    KNOCKED_INTO = 203,
    SELF_DAMAGE = 214,
};

class Attack : public Acts {
protected:
    void SetUp() override
    {
        Acts::SetUp();
        prepareUnits();
    }
    // Both units at 100 of 100 LP, the target idle with a reaction queued.
    void prepareUnits()
    {
        HitStop = 0;
        for (Action* x : {a, t}) {
            x->lp = 100;
            x->maxLp = 100;
        }
        queue(t, {ACT_IDLE, ACT_WAIT_120, AFTER});
    }
    // The motions a combo act starts, in order, until it ends.
    std::vector<int> comboMotions(int level)
    {
        queue(a, {COMBO, AFTER});
        u->unitTechniqueLevel = level;
        std::vector<int> motions;
        for (int n = 0; n < 2000 && u->act == COMBO; ++n) {
            int step = ComboMotionStep;
            battleUnitProc(a);
            if (ComboMotionStep == step + 1)
                motions.push_back(a->act);
        }
        EXPECT_EQ(u->act, AFTER);
        EXPECT_EQ(ComboMotionStep, 0);
        return motions;
    }
};

} // namespace

// Level 0 plays its nine motions, level 1 motion 10 ten times; a row
// without an end marker (level 5) ends after its twentieth entry, and the
// next combo starts from entry 0 again.
TEST_F(Attack, ComboMotionsByLevel)
{
    pushTarget(a, TARGET_POS, 0, 10);
    EXPECT_EQ(comboMotions(0), (std::vector<int>{7, 8, 16, 15, 10, 11, 13, 12, 14}));
    EXPECT_EQ(tu->act, ACT_HIT_JITTER);
    EXPECT_EQ(t->lp, 100);
    EXPECT_EQ(comboMotions(1), std::vector<int>(10, 10));
    EXPECT_EQ(comboMotions(5), std::vector<int>(20, 0));
    queue(a, {COMBO, AFTER});
    u->unitTechniqueLevel = 0;
    battleUnitProc(a);
    EXPECT_EQ(ComboMotionStep, 1);
    EXPECT_EQ(a->act, 7);
    // A level without a row ends at once.
    EXPECT_TRUE(comboMotions(12).empty());
}

// Records whose position holds no unit: acts that go through several
// records pass them over and strike the others, the others end without a
// blow.
TEST_F(Attack, RecordsWithoutAUnit)
{
    struct Row {
        int act;
        bool secondRecord;      // a second record on the target follows
        int targetLp;           // afterwards
    };
    const Row rows[] = {
        {STRIKE_ALL, true, 70},
        {DASH_THROUGH, true, 100},   // passes through: T only resumes
        {RUN_AND_FINISH, false, 100},
        {COMBO, false, 100},
        {CHARGE, true, 70},
        {WHIRL, true, 70},
        {KNOCKED_INTO, false, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.act);
        freshUnits();
        prepareUnits();
        queue(a, {r.act, AFTER});
        place(a, 300, 240);
        pushTarget(a, EMPTY_POS, 0x20, 30);
        if (r.secondRecord)
            pushTarget(a, TARGET_POS, 0x1, 30);
        int n = 0;
        for (n = 1; n <= 300 && u->act == r.act; ++n)
            battleUnitProc(a);
        EXPECT_LT(n, 300);
        EXPECT_EQ(u->act, AFTER);
        EXPECT_EQ(t->lp, r.targetLp);
        EXPECT_EQ(HitStop, 0);
        if (r.secondRecord)
            EXPECT_NE(tu->act, ACT_STAND);
        else
            EXPECT_EQ(tu->act, ACT_IDLE);
    }
}

// Act 112's landing: nothing without a target; on one the value rules of
// the sweeps (LP, the reaction released).
TEST_F(Attack, LobLandingOnTargetOrNone)
{
    TargetRecord r = {TARGET_POS, 0x20, 30, 0};
    landLobBlow(a, nullptr, &r);
    EXPECT_EQ(HitStop, 0);
    landLobBlow(a, t, &r);
    EXPECT_EQ(t->lp, 70);
    EXPECT_EQ(tu->act, ACT_WAIT_120);
    EXPECT_EQ(HitStop, 1);
    EXPECT_NE(tu->statusFlags & STATUS_DOWN, 0);
}

// A unit's blow on itself, and a heal of the unit at the record.
TEST_F(Attack, SelfDamage)
{
    struct Row {
        int flags, value, lp, targetLp;
    };
    for (const Row& r : {Row{0x1, 30, 70, 100}, Row{0x4000, 30, 100, 100}, Row{0x8000, 30, 100, 100}}) {
        SCOPED_TRACE(r.flags);
        freshUnits();
        prepareUnits();
        t->lp = 50;
        queue(a, {SELF_DAMAGE, AFTER});
        pushTarget(a, TARGET_POS, r.flags, r.value);
        battleUnitProc(a);
        EXPECT_EQ(a->lp, r.lp);
        EXPECT_EQ(t->lp, r.flags == 0x4000 ? 80 : 50);
        EXPECT_EQ(u->act, AFTER);
        EXPECT_EQ(u->targetIndex, 1);
    }
}

// The throw takes motion 7 when it carries a hit cue, else motion 5; the
// weapon leaves at the cue and the act ends with its motion.
TEST_F(Attack, ThrowChoosesTheMotionWithACue)
{
    struct Row {
        int graphic, motion;
    };
    for (const Row& r : {Row{100502, 7}, Row{100500, 5}}) {
        SCOPED_TRACE(r.graphic);
        freshUnits();
        prepareUnits();
        a->animId = r.graphic;
        queue(a, {15, AFTER});
        pushTarget(a, TARGET_POS, 0, 30);
        battleUnitProc(a);
        EXPECT_EQ(a->act, r.motion);
        int n = 1;
        for (; n < 100 && u->act == 15; ++n)
            battleUnitProc(a);
        EXPECT_EQ(u->act, AFTER);
        EXPECT_EQ(u->hitPauseFrames, 0);
        // One weapon left for the record: its carrier and the weapon in the air.
        int carriers = 0;
        for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next) {
            const BattleUnit* xu = getBattleUnit(x);
            if (x != a && x != t && xu != nullptr && xu->act == 16 && xu->targets[0].position == TARGET_POS)
                ++carriers;
        }
        EXPECT_EQ(carriers, 1);
        EXPECT_EQ(a->cue, 0);
    }
}
