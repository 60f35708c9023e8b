// Clones, ghosts and the lob on the acts fixture: the unit at position 0
// acts against the units at positions 10-12, which wait in their idle act
// with a reaction queued behind it.
#include "acts_fixture.h"

#include "battle/acts_strike.h"

#include <cmath>
#include <vector>

namespace {

enum {
    REACTION = ACT_WAIT_120,
    SPLIT_CLONES = 101,
    SEND_GHOST = 107,
    GHOST_CHARGE = 108,
    LOB = 110,
    LOB_FLIGHT = 111,
    GHOST = 101031,
    SHADOW = 22106,
    OBJECT = 26220,
    THROWER = 110350,   // throws with motion 5 (graphics 100000-100999 and
                        // 105000-106800 throw with motion 7)
};

// The live Actions playing acts besides the table's units.
std::vector<Action*> copies(void)
{
    std::vector<Action*> found;
    for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next) {
        if (x->dead || getBattleUnit(x) == nullptr)
            continue;
        const BattleUnit* b = getBattleUnit(x);
        if (b->position < 0 || getActiveUnit(b->position) != x)
            found.push_back(x);
    }
    return found;
}

Action* findGraphic(int graphic)
{
    for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next)
        if (!x->dead && x->animId == graphic)
            return x;
    return nullptr;
}

class Copies : public Acts {
protected:
    void SetUp() override
    {
        Acts::SetUp();
        makeTargets();
    }
    void makeTargets()
    {
        HitStop = 0;
        targets[0] = t;
        targets[1] = unitAt(TARGET_POS + 1);
        targets[2] = unitAt(TARGET_POS + 2);
        for (Action* x : targets) {
            queue(x, {ACT_IDLE, REACTION, AFTER});
            x->lp = 100;
            x->maxLp = 100;
        }
        a->lp = 100;
    }
    // Runs the whole list until no copy plays any more (or the limit).
    int runUntilCopiesGone(int limit = 600)
    {
        for (int n = 1; n <= limit; ++n) {
            RunActions();
            if (copies().empty())
                return n;
        }
        return 0;
    }
    Action* targets[3] = {};
};

} // namespace

// Three records make three clones, each holding one record and starting
// on its own acts; each strikes its own target, releasing its reaction,
// and removes itself. The unit's own act ends at once.
TEST_F(Copies, SplitMakesOneStrikingCloneARecord)
{
    queue(a, {SPLIT_CLONES, AFTER});
    for (int i = 0; i < 3; ++i)
        pushTarget(a, TARGET_POS + i, 0x1, 10 * (i + 1));
    battleUnitProc(a);
    EXPECT_EQ(u->act, AFTER);
    std::vector<Action*> c = copies();
    ASSERT_EQ(c.size(), 3u);
    for (size_t i = 0; i < c.size(); ++i) {
        const BattleUnit* b = getBattleUnit(c[i]);
        EXPECT_EQ(b->act, ACT_MARK_STAND_POINT);
        EXPECT_EQ(b->targets[0].position, TARGET_POS + (int)i);
        EXPECT_EQ(b->targets[1].position, TARGET_END_MARK);
    }
    ASSERT_GT(runUntilCopiesGone(), 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i]->lp, 100 - 10 * (i + 1));
        EXPECT_EQ(getBattleUnit(targets[i])->act, REACTION);
    }
    EXPECT_EQ(getActiveUnit(UNIT_POS), a);
    EXPECT_FALSE(a->dead);
}

// A ghost (no position) charges and vanishes without touching any LP or
// queue, even with a record that would fell T; the same charge by a unit
// in the table resolves the record: T falls to 0 LP and takes its reaction.
TEST_F(Copies, GhostChangesNoLpWhereAUnitsChargeFells)
{
    queue(a, {SEND_GHOST, AFTER});
    pushTarget(a, TARGET_POS, BLOW_CLASS_ICON, 60);
    battleUnitProc(a);
    EXPECT_EQ(u->act, AFTER);
    std::vector<Action*> c = copies();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0]->animId, GHOST);
    EXPECT_EQ(getBattleUnit(c[0])->position, -1);
    EXPECT_EQ(getBattleUnit(c[0])->afterimageOn, 1);
    ASSERT_GT(runUntilCopiesGone(), 60);
    EXPECT_EQ(t->lp, 100);
    EXPECT_EQ(tu->act, ACT_IDLE);

    freshUnits();
    makeTargets();
    queue(a, {GHOST_CHARGE, AFTER});
    pushTarget(a, TARGET_POS, BLOW_CLASS_ICON, 60);
    ASSERT_LE(framesUntilEnd(GHOST_CHARGE), 400);
    EXPECT_EQ(t->lp, 0);
    EXPECT_EQ(tu->act, REACTION);
    EXPECT_EQ(a->lp, 100);
}

// Below level 9 the object flies at T carrying one record; with a record
// after it the thrower's act ends at once. At level 9 one object carries
// every record to a fixed point by T's side. In flight the object is 100 px
// over its shadow's track at frame 30 and lands on its point at frame 60;
// then it strikes every record and goes.
TEST_F(Copies, LobArcsOverItsShadowAndLandsAt60)
{
    struct Case {
        int level;
        int records;        // the object carries
        int throwerEnds;    // 1: the thrower's act ended with the throw
        float landX, landY; // -1: T's point
    } cases[] = {
        {3, 1, 1, -1, -1},
        {9, 3, 0, 188, 203},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        freshUnits();
        makeTargets();
        a->animId = THROWER;
        queue(a, {LOB, AFTER});
        u->unitTechniqueLevel = c.level;
        for (int i = 0; i < 3; ++i)
            pushTarget(a, TARGET_POS + i, 0x1, 20);
        Action* o = nullptr;
        for (int n = 0; n < 100 && o == nullptr; ++n) {
            battleUnitProc(a);
            o = findGraphic(OBJECT);
        }
        ASSERT_NE(o, nullptr);
        Action* s = findGraphic(SHADOW);
        ASSERT_NE(s, nullptr);
        BattleUnit* ou = getBattleUnit(o);
        EXPECT_EQ(u->act == AFTER, c.throwerEnds == 1);
        EXPECT_EQ(ou->act, LOB_FLIGHT);
        EXPECT_EQ(ou->unitTechniqueLevel, c.level);
        int carried = 0;
        while (ou->targets[carried].position != TARGET_END_MARK)
            ++carried;
        EXPECT_EQ(carried, c.records);
        float landX = c.landX < 0 ? (float)(int)t->posX : c.landX;
        float landY = c.landY < 0 ? (float)(int)t->posY : c.landY;
        for (int n = 0; n <= 30; ++n)
            battleUnitProc(o);
        EXPECT_NEAR(s->posY + (float)o->frameOffY - o->posY, 100.0f, 0.01f);
        EXPECT_EQ(s->posX, o->posX);
        for (int n = 31; n < 59; ++n)
            battleUnitProc(o);
        EXPECT_EQ(ou->act, LOB_FLIGHT);
        battleUnitProc(o);
        EXPECT_NE(ou->act, LOB_FLIGHT);
        EXPECT_EQ(o->posX, landX);
        EXPECT_EQ(o->posY, landY);
        EXPECT_TRUE(s->dead);
        ASSERT_GT(runUntilCopiesGone(), 0);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            int struck = i < c.records;
            EXPECT_EQ(targets[i]->lp, struck ? 80 : 100);
            EXPECT_EQ(getBattleUnit(targets[i])->act, struck ? (int)REACTION : (int)ACT_IDLE);
        }
    }
}

// A thrower that took a knock-back (whose slide counts frames) before its
// turn still throws: the count left by the reaction must not pass for a
// throw already made, or the lob's targets would wait for ever.
TEST_F(Copies, AThrowerKnockedBackBeforeStillThrows)
{
    for (int reaction : {26, 27}) {
        SCOPED_TRACE(reaction);
        freshUnits();
        makeTargets();
        a->animId = THROWER;
        queue(a, {reaction, LOB, AFTER});
        u->unitTechniqueLevel = 9;
        pushTarget(a, TARGET_POS, 0x1, 20);
        Action* o = nullptr;
        for (int n = 0; n < 300 && o == nullptr; ++n) {
            battleUnitProc(a);
            o = findGraphic(OBJECT);
        }
        ASSERT_NE(o, nullptr) << "act " << u->act;
        ASSERT_GT(runUntilCopiesGone(), 0);
        EXPECT_EQ(t->lp, 80);
    }
}

// The object passes over a record whose position holds no unit and still
// strikes the records after it.
TEST_F(Copies, LobImpactPassesOverAnEmptyPosition)
{
    a->animId = THROWER;
    queue(a, {LOB, AFTER});
    u->unitTechniqueLevel = 9;
    pushTarget(a, EMPTY_POS + 10, 0x1, 20);
    pushTarget(a, TARGET_POS + 2, 0x1, 20);
    for (int n = 0; n < 100 && findGraphic(OBJECT) == nullptr; ++n)
        battleUnitProc(a);
    ASSERT_NE(findGraphic(OBJECT), nullptr);
    ASSERT_GT(runUntilCopiesGone(400), 0);
    EXPECT_EQ(targets[2]->lp, 80);
    EXPECT_EQ(getBattleUnit(targets[2])->act, REACTION);
}
