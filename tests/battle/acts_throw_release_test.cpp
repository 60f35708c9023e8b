// Throws, shots and releases at the hit cue (acts 18, 65, 68), the
// boomerang's turn (act 215), the thrown weapon's class-95 landing (act 16)
// and the boomerang blow's class icon (act 21): the unit at position 0 acts
// on the unit at position 10 (and 11) on the combatants' motions.
#include "acts_fixture.h"

#include "battle/acts_strike.h"

#include <cmath>

namespace {

enum {
    RAPID_THROW = 18,
    RELEASE_TARGETS = 65,
    SHOOT = 68,
    FLY = 16,
    BOOMERANG_HIT = 21,
    BOOMERANG_TURN = 215,
    REACTION = ACT_WAIT_120,
    SECOND_POS = 11,
    THROWN_WEAPON_GRAPHIC = 22050,
    ARROW_GRAPHIC = 110016,
    CLASS_ICON = 110075,
};

// Live Actions whose graphic is base or one of its heading variants (a
// thrown weapon's graphic is its base plus a heading sector).
int liveWithGraphic(int base)
{
    int n = 0;
    for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next)
        n += !x->dead && x->animId >= base && x->animId < base + 100;
    return n;
}

class ThrowsAndReleases : public Acts {
protected:
    // Frames of the unit until its act changes (at most limit).
    void playUnit(int act, int limit = 400)
    {
        for (int n = 0; n < limit && u->act == act; ++n)
            battleUnitProc(a);
    }
    // A carrier of the thrower at position 0, technique class cls, d px
    // left of T, heading right.
    Action* carrier(int act, int cls, int d)
    {
        Action* c = createBattleUnit(UNIT_POS);
        EXPECT_NE(c, nullptr);
        BattleUnit* cu = getBattleUnit(c);
        cu->targets[0].position = -1;
        cu->unitTechniqueClass = cls;
        c->linkAction = actionHandleOf(a);
        queue(c, {act, AFTER});
        place(c, t->posX - (float)d, t->posY);
        c->angle = 0;
        c->speed = 10;
        return c;
    }
};

} // namespace

// Act 18 throws one weapon a hit cue at the current record and moves to the
// next; act 68 shoots an arrow at every record at its hit cue.
TEST_F(ThrowsAndReleases, RapidThrowAndShootSpawnAtTheHitCue)
{
    struct Row {
        const char* what;
        int act;
        int graphic;
        int wantSpawned;    // live Actions of the graphic
        int wantTargetIndex;
    } rows[] = {
        // One weapon: its carrier and the picture flying from it.
        {"rapid throw: one weapon, the next record", RAPID_THROW, THROWN_WEAPON_GRAPHIC, 2, 1},
        {"shoot: an arrow for every record", SHOOT, ARROW_GRAPHIC, 2, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        freshUnits();
        queue(a, {r.act, AFTER});
        pushTarget(a, TARGET_POS, 0x1, 10);
        pushTarget(a, SECOND_POS, 0x1, 10);
        unitAt(SECOND_POS);
        int before = liveWithGraphic(r.graphic);
        for (int n = 0; n < 200 && liveWithGraphic(r.graphic) == before && u->targetIndex == 0; ++n)
            battleUnitProc(a);
        EXPECT_EQ(liveWithGraphic(r.graphic) - before, r.wantSpawned);
        EXPECT_EQ(u->targetIndex, r.wantTargetIndex);
        EXPECT_EQ(a->cue, 0) << "the cue is taken";
    }
}

// Act 65 makes every target from the current record on resume its act at
// the hit cue, then moves one record past them.
TEST_F(ThrowsAndReleases, ReleaseTargetsResumesEveryTargetAtTheHitCue)
{
    Action* second = unitAt(SECOND_POS);
    for (Action* x : {t, second}) {
        queue(x, {REACTION, AFTER});
        getBattleUnit(x)->act = ACT_IDLE;   // held off its queue until released
    }
    queue(a, {RELEASE_TARGETS, AFTER});
    pushTarget(a, TARGET_POS, 0, 0);
    pushTarget(a, SECOND_POS, 0, 0);
    for (int n = 0; n < 200 && tu->act == ACT_IDLE; ++n)
        battleUnitProc(a);
    EXPECT_EQ(tu->act, REACTION);
    EXPECT_EQ(getBattleUnit(second)->act, REACTION);
    EXPECT_EQ(u->targetIndex, 3) << "past both records and one more";
    playUnit(RELEASE_TARGETS);
    EXPECT_EQ(u->act, AFTER) << "the motion played once";
}

// Act 215 near T: in class 266 T's queue is popped and the boomerang turns
// back to strike its next record at half speed; in any other class it is
// caught (removed).
TEST_F(ThrowsAndReleases, BoomerangTurnByClass)
{
    for (int cls : {266, 259}) {
        SCOPED_TRACE(cls);
        freshUnits();
        queue(t, {ACT_IDLE, REACTION, AFTER});
        Action* c = carrier(BOOMERANG_TURN, cls, 15);
        BattleUnit* cu = getBattleUnit(c);
        pushTarget(c, TARGET_POS, 0x1, 10);
        pushTarget(c, TARGET_POS, 0x1, 10);
        battleUnitProc(c);
        if (cls == 266) {
            EXPECT_EQ(tu->act, REACTION) << "T's queue popped";
            EXPECT_EQ(cu->act, BOOMERANG_HIT);
            EXPECT_EQ(cu->targetIndex, 1);
            EXPECT_FLOAT_EQ(c->speed, 5.0f);
            EXPECT_EQ(c->dead, 0);
        } else {
            EXPECT_EQ(tu->act, ACT_IDLE);
            EXPECT_EQ(c->dead, 1) << "caught";
        }
    }
}

// Act 16 in technique class 95: the landing pops T's queue once more when
// T is busy, a dodge leaves T's act, and a blow pushes T 8 px back; the
// boomerang's blow (act 21) in class 259 with 0x80000 shows the class icon.
TEST_F(ThrowsAndReleases, ClassRulesOfTheCarriersBlows)
{
    struct Row {
        const char* what;
        int act, cls, flags;
        int wantTargetAct;
        float wantPushed;
        bool wantIcon;
    } rows[] = {
        {"class 95 blow on a busy T: popped twice", FLY, 95, 0x1, AFTER, 8.0f, false},
        {"class 95 dodge: no dodge act", FLY, 95, 0x8, ACT_WAIT_60, 0.0f, false},
        {"class 0 blow: popped once", FLY, 0, 0x1, ACT_WAIT_60, 0.0f, false},
        {"class 0 dodge", FLY, 0, 0x8, ACT_DODGE, 0.0f, false},
        {"boomerang, class 259 with 0x80000", BOOMERANG_HIT, 259, 0x80001, ACT_WAIT_60, 0.0f, true},
        {"boomerang, class 259 without", BOOMERANG_HIT, 259, 0x1, ACT_WAIT_60, 0.0f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        freshUnits();
        HitStop = 0;
        t->lp = t->maxLp = 100;
        queue(t, {ACT_IDLE, REACTION, ACT_WAIT_60, AFTER}, 1);   // T busy with its reaction
        float x0 = t->posX;
        Action* c = carrier(r.act, r.cls, 15);
        pushTarget(c, TARGET_POS, r.flags, 10);
        battleUnitProc(c);
        EXPECT_EQ(tu->act, r.wantTargetAct);
        EXPECT_NEAR(std::fabs(t->posX - x0), r.wantPushed, 0.01f);
        Action* icon = actionFromHandle(tu->statusIconA);
        EXPECT_EQ(icon != nullptr && icon->animId == CLASS_ICON, r.wantIcon);
    }
}
