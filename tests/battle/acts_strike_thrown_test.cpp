// Thrown objects' flight: a carrier (a unit's work area outside the table,
// with the thrower's position) flies at the unit at position 10 and lands,
// is caught, flies on past a dodge, or flies on when its target is gone.
#include "acts_fixture.h"

#include "battle/acts_strike.h"

#include <algorithm>

namespace {

enum {
    FLY = 16,
    FLY_AWAY = 17,
    FLY_STRIKE = 19,
    BOOMERANG_HIT = 21,
    BOOMERANG_BACK = 22,
    REACTION = ACT_WAIT_120,
};

class Thrown : public Acts {
protected:
    void SetUp() override
    {
        Acts::SetUp();
        prepare();
    }
    void prepare()
    {
        HitStop = 0;
        t->lp = 100;
        t->maxLp = 100;
        queue(t, {ACT_IDLE, REACTION, AFTER});
        c = createBattleUnit(UNIT_POS);
        ASSERT_NE(c, nullptr);
        cu = getBattleUnit(c);
        cu->targets[0].position = -1;
        c->linkAction = actionHandleOf(a);
    }
    // The carrier d px left of T, heading right.
    void launch(int act, int d)
    {
        queue(c, {act, AFTER});
        place(c, t->posX - (float)d, t->posY);
        c->angle = 0;
        c->speed = 10;
    }
    Action* c = nullptr;
    BattleUnit* cu = nullptr;
};

} // namespace

TEST_F(Thrown, FlightOutcomes)
{
    struct Row {
        const char* name;
        int act, flags, position, distance;
        int lp, targetAct;
        bool removed;       // the carrier is gone within the frames run
        int carrierAct;     // when it is not
    };
    const Row rows[] = {
        {"weapon lands", FLY, 0x1, TARGET_POS, 15, 70, REACTION, true, 0},
        {"weapon caught", FLY, 0x20000000, TARGET_POS, 60, 100, REACTION, true, 0},
        {"weapon dodged", FLY, 0x8, TARGET_POS, 15, 100, ACT_DODGE, false, FLY_AWAY},
        {"weapon's target gone", FLY, 0x1, EMPTY_POS, 15, 100, ACT_IDLE, true, 0},
        {"arrow lands", FLY_STRIKE, 0x1, TARGET_POS, 60, 70, REACTION, true, 0},
        {"arrow's target gone", FLY_STRIKE, 0x1, EMPTY_POS, 60, 100, ACT_IDLE, true, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        freshUnits();
        prepare();
        launch(r.act, r.distance);
        pushTarget(c, r.position, r.flags, 30);
        for (int n = 0; n < 20; ++n)
            battleUnitProc(c);
        EXPECT_EQ(t->lp, r.lp);
        EXPECT_EQ(tu->act, r.targetAct);
        if (!r.removed) {
            EXPECT_EQ(c->dead, 0);
            EXPECT_EQ(cu->act, r.carrierAct);
        }
        // Removed at once, or at the field's edge.
        for (int n = 0; n < 200 && !c->dead; ++n)
            battleUnitProc(c);
        EXPECT_EQ(c->dead, 1);
        if (r.removed && r.position == TARGET_POS) {
            EXPECT_LT(c->posX, 640);
        }
    }
}

// The boomerang passes over a record without a unit, strikes T with a
// quarter of the hit pause and turns back.
TEST_F(Thrown, BoomerangPassesEmptyRecords)
{
    launch(BOOMERANG_HIT, 15);
    pushTarget(c, EMPTY_POS, 0x1, 30);
    pushTarget(c, TARGET_POS, 0x1, 30);
    int pause = 0;
    for (int n = 0; n < 30 && cu->act == BOOMERANG_HIT; ++n) {
        battleUnitProc(c);
        pause = std::max(pause, cu->hitPauseFrames);
    }
    EXPECT_EQ(t->lp, 70);
    EXPECT_EQ(tu->act, REACTION);
    EXPECT_EQ(pause, 2);    // 3 frames, the landing frame counting the first
    EXPECT_EQ(cu->act, BOOMERANG_BACK);
}
