// The strike and its value application: one attacker at position 0 strikes
// the unit at position 10 on the combatants' motion 5, whose hit cue is
// 10001 (the many-cued combatant: 20001, 20001, 10002).
#include "acts_fixture.h"

#include "battle/acts_strike.h"
#include "battle/command_tags.h"
#include "battle/effect_marks.h"
#include "battle/unit_marks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum {
    REACTION = ACT_WAIT_120,    // the reaction queued after T's idle act
    DIGITS_BASE = DIGIT_GLYPH_BASE,
};

struct Shown {
    std::vector<Action*> digits;    // every digit Action
    std::vector<int> marks;         // mark graphics popped
};

Shown shown(void)
{
    Shown s;
    for (Action* x = ActionListHead ? ActionListHead->next : nullptr; x && x != ActionListTail; x = x->next) {
        if (x->dead)
            continue;
        if (x->graphic >= DIGITS_BASE && x->graphic < DIGITS_BASE + 100 && x->drawPriority == DIGIT_LAYER)
            s.digits.push_back(x);
        else if (x->animId >= 22000 && x->animId < 23000)
            s.marks.push_back(x->animId);
    }
    return s;
}

// The colour set of the first digit shown near a unit (its x, y - 80),
// -1 when none.
int numberKindAt(const Shown& s, const Action* at)
{
    for (Action* d : s.digits)
        if (d->y == at->y - BLOW_NUMBER_RISE && d->x > at->x - 30 && d->x < at->x + 30)
            return (d->graphic - DIGITS_BASE) / 10;
    return -1;
}

class Strike : public Acts {
protected:
    void SetUp() override
    {
        Acts::SetUp();
        setUpPair();
    }
    void setUpPair()
    {
        queue(a, {ACT_STRIKE, AFTER});
        queue(t, {ACT_STAND, REACTION, AFTER});
        HitStop = 0;
        for (Action* x : {a, t}) {
            x->lp = 100;
            x->maxLp = 100;
            x->fp = 100;
            x->maxFp = 100;
        }
        battleUnitProc(a);   // the unit's own position is placed once
        battleUnitProc(t);
    }
    // Frames of act 14 until the blow resolved (T's attacker link set);
    // 0 when it never did.
    int strikeUntilBlow(int limit = 60)
    {
        for (int n = 1; n <= limit; ++n) {
            battleUnitProc(a);
            if (t->linkAction != 0)
                return n;
        }
        return 0;
    }
};

struct HitCase {
    const char* name;
    int flags, value, cls;
    int targetLp, targetMaxLp;
    int lp, fp, attackerLp;     // afterwards
    int numberKind;             // at T (or at the attacker when struck back); -1 none
    int mark;                   // 0 none
    int targetAct;              // T's act afterwards: REACTION when popped
    int pause;                  // the attacker's hitPauseFrames after the blow's frame
    int hitStop;
};

} // namespace

// (flags, value, class) to LP or FP, number or mark, queues, pause and the
// hit-stop. The strike's own frame counts down the first pause frame.
TEST_F(Strike, HitResolutionTable)
{
    const HitCase cases[] = {
        {"plain blow", 0x1, 30, 0, 100, 100, 70, 100, 100, BLOW_NUMBER_LP_LOSS, 0, REACTION, 13, 0},
        {"down blow", 0x21, 30, 0, 100, 100, 70, 100, 100, BLOW_NUMBER_LP_LOSS, 0, REACTION, 27, 1},
        {"miss", 0, 0, 0, 100, 100, 100, 100, 100, -1, BLOW_MARK_MISS, REACTION, 0, 0},
        {"zero mark", 0x10000000, 0, 0, 100, 100, 100, 100, 100, -1, BLOW_MARK_ZERO, REACTION, 0, 0},
        {"dodge", 0x8, 30, 0, 100, 100, 100, 100, 100, -1, 0, ACT_DODGE, 0, 0},
        {"after-image evade", 0x100, 30, 0, 100, 100, 100, 100, 100, -1, 0, ACT_DODGE, 13, 0},
        {"heal", 0x4000, 500, 0, 900, 1000, 1000, 100, 100, BLOW_NUMBER_LP_GAIN, 0, REACTION, 13, 0},
        {"no LP", 0x8000, 30, 0, 100, 100, 100, 100, 100, -1, 0, REACTION, 13, 0},
        {"FP class", 0, 40, 6, 100, 100, 100, 60, 100, BLOW_NUMBER_FP_LOSS, 0, REACTION, 13, 0},
        {"class 84", 0, 30, 84, 100, 100, 100, 100, 100, -1, 0, REACTION, 13, 0},
        {"class 87", 0, 30, 87, 100, 100, 100, 100, 100, -1, 0, REACTION, 13, 0},
        {"extra spark mark", 0x2, 30, 0, 100, 100, 70, 100, 100, BLOW_NUMBER_LP_LOSS, BLOW_MARK_AFTER_VALUE, REACTION, 13, 0},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshUnits();
        setUpPair();
        t->lp = c.targetLp;
        t->maxLp = c.targetMaxLp;
        u->unitTechniqueClass = c.cls;
        pushTarget(a, TARGET_POS, c.flags, c.value);
        ASSERT_GT(strikeUntilBlow(), 0);
        Shown s = shown();
        EXPECT_EQ(t->lp, c.lp);
        EXPECT_EQ(t->fp, c.fp);
        EXPECT_EQ(a->lp, c.attackerLp);
        EXPECT_EQ(numberKindAt(s, t), c.numberKind);
        if (c.mark != 0)
            EXPECT_NE(std::find(s.marks.begin(), s.marks.end(), c.mark), s.marks.end());
        else
            EXPECT_TRUE(s.marks.empty());
        EXPECT_EQ(tu->act, c.targetAct);
        EXPECT_EQ(u->hitPauseFrames, c.pause);
        EXPECT_EQ(HitStop, c.hitStop);
        EXPECT_EQ((tu->statusFlags & STATUS_DOWN) != 0, c.hitStop == 1);
        EXPECT_EQ(tu->finishingBlow, c.hitStop);
        EXPECT_EQ(tu->lastHitFlags, c.flags);
        EXPECT_EQ(a->cue, 0);
    }
}

// Struck back: the attacker takes the value, both queues are released and
// the attacker moves on to its next record.
TEST_F(Strike, StruckBackHitsTheAttacker)
{
    queue(a, {ACT_STRIKE, REACTION, AFTER});
    pushTarget(a, TARGET_POS, 0x2000, 30);
    pushTarget(a, TARGET_POS, 0, 5);
    ASSERT_GT(strikeUntilBlow(), 0);
    EXPECT_EQ(a->lp, 70);
    EXPECT_EQ(t->lp, 100);
    EXPECT_EQ(numberKindAt(shown(), a), BLOW_NUMBER_LP_LOSS);
    EXPECT_EQ(numberKindAt(shown(), t), -1);
    EXPECT_EQ(u->act, REACTION);
    EXPECT_EQ(tu->act, REACTION);
    EXPECT_EQ(u->targetIndex, 1);
}

// A second after-image evasion of a target already showing after-images
// changes nothing; a first one plays the dodge.
TEST_F(Strike, AfterimageEvadeOnlyOnce)
{
    tu->afterimageOn = 1;
    pushTarget(a, TARGET_POS, 0x100, 30);
    ASSERT_GT(strikeUntilBlow(), 0);
    EXPECT_EQ(tu->act, ACT_STAND);
    EXPECT_EQ(t->lp, 100);
}

// A blow on an empty position changes nothing and the cue stays until the
// motion has ended; the act then ends all the same.
TEST_F(Strike, EmptyPositionKeepsTheCue)
{
    pushTarget(a, EMPTY_POS, 0x21, 30);
    int framesWithCue = 0;
    int frames = 0;
    for (int n = 1; n <= 100 && u->act == ACT_STRIKE; ++n) {
        if (a->cue >= 10000)
            ++framesWithCue;
        battleUnitProc(a);
        frames = n;
    }
    EXPECT_LT(frames, 100);
    EXPECT_GE(framesWithCue, 2);
    EXPECT_EQ(u->act, AFTER);
    EXPECT_EQ(t->lp, 100);
    EXPECT_EQ(HitStop, 0);
    EXPECT_EQ(tu->act, ACT_STAND);
}

// The strike ends on the eleventh frame after the one on which its motion
// reached its end (no pause: a blow of value 0).
TEST_F(Strike, EndsOnTheEleventhFrameAfterTheMotion)
{
    pushTarget(a, TARGET_POS, 0, 0);
    int motionEnd = 0;
    int frames = 0;
    for (int n = 1; n <= 200 && u->act == ACT_STRIKE; ++n) {
        battleUnitProc(a);
        if (motionEnd == 0 && u->recoverFrames == 1)
            motionEnd = n;
        frames = n;
    }
    ASSERT_GT(motionEnd, 0);
    EXPECT_EQ(frames, motionEnd + 11);
    EXPECT_EQ(u->act, AFTER);
    EXPECT_EQ(u->targetIndex, 1);
    EXPECT_EQ(u->recoverFrames, 0);
}

// The many-cued motion: the first cue (20001) shakes T, the last (10002)
// resolves the blow; with comboFlag the final cue only shakes.
TEST_F(Strike, IntermediateCuesShakeAndTheLastResolves)
{
    for (int combo : {0, 1}) {
        SCOPED_TRACE(combo);
        freshUnits();
        setUpPair();
        a->animId = 100501;   // the many-cued combatant
        u->comboFlag = combo;
        // The command that queued the strike keeps the hit count.
        Action* command = GetAction(1, (int)sizeof(BattleCommand));
        ASSERT_NE(command, nullptr);
        command->callback = battleCommandProc;
        u->owningCommand = actionHandleOf(command);
        pushTarget(a, TARGET_POS, 0, 30);
        ASSERT_GT(strikeUntilBlow(), 0);
        EXPECT_EQ(tu->act, ACT_HIT_JITTER);
        EXPECT_EQ(t->lp, 100);
        int lpSeen = 100;
        for (int n = 0; n < 60 && u->act == ACT_STRIKE; ++n) {
            battleUnitProc(a);
            lpSeen = t->lp;
        }
        if (combo == 0) {
            EXPECT_EQ(lpSeen, 70);
            EXPECT_EQ(tu->act, REACTION);
        } else {
            EXPECT_EQ(lpSeen, 100);
            EXPECT_EQ(tu->act, ACT_HIT_JITTER);
            EXPECT_EQ(u->comboFlag, 0);
        }
        EXPECT_EQ(getBattleCommand(command)->listIndex, combo) << "only a combo's last cue counts the hit";
    }
}

// The class sparks and the flags that replace them.
TEST(ClassSpark, ByClassAndFlags)
{
    struct Row {
        int cls, flags, act, a, b, dir;
    };
    const Row rows[] = {
        {0, 0, 14, 110133, 0, 0},      {6, 0, 14, 110137, 0, 0},      {77, 0, 14, 110074, 0, 0},
        {105, 0, 14, 110135, 0, 0},    {110, 0, 16, 110074, 0, 0},    {257, 0, 14, 0, 110476, 0},
        {258, 0, 14, 0, 110477, 0},    {262, 0, 14, 110473, 0, 1},    {0, 0x4, 14, 110000, 0, 0},
        {257, 0x400, 14, 110098, 110476, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cls);
        int dir = -1;
        EXPECT_EQ(classSparkA(r.cls, r.flags, r.act, &dir), r.a);
        EXPECT_EQ(classSparkB(r.cls), r.b);
        EXPECT_EQ(dir, r.dir);
    }
    // The others take one of three sparks.
    for (int cls : {2, 105, 259}) {
        int act = cls == 105 ? 16 : 14;
        int s = classSparkA(cls, 0, act, nullptr);
        EXPECT_GE(s, 110001);
        EXPECT_LE(s, 110003);
    }
}

// The extra marks of a record over its target (over the acting unit when
// struck back), and the change of look that reads the two records after it
// and stops on the third.
TEST_F(Strike, HitExtras)
{
    struct Row {
        int flags;
        int mark;           // over the subject
        bool overActor;     // the subject is the acting unit
        int index;          // the record read afterwards
    };
    const Row rows[] = {
        {0x200000, 22329, false, 0}, {0x400000, 22330, false, 0},       {0x1000000, 22330, false, 0},
        {0x2000000, 22328, false, 0}, {0x2000 | 0x200000, 22329, true, 0}, {0x800000, 22328, false, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        freshUnits();
        setUpPair();
        pushTarget(a, TARGET_POS, r.flags, 10);
        pushTarget2(a, TARGET_POS, 0, 100100, 0);
        pushTarget2(a, TARGET_POS, 0, 22326, 0);
        pushTarget(a, TARGET_POS, r.flags, 10);
        int requests = BattleMarkRequests.count;
        applyHitExtras(UNIT_POS, a);
        Action* subject = r.overActor ? a : t;
        int found = 0;
        for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next)
            if (x->animId == r.mark && std::abs(x->posX - subject->posX) < 1.0f)
                ++found;
        EXPECT_EQ(found, 1);
        EXPECT_EQ(u->targetIndex, r.index);
        // The look change gives the subject its rider form and overlay.
        int looks = 0;
        for (int i = requests; i < BattleMarkRequests.count; ++i) {
            const BattleMarkRequest& q = BattleMarkRequests.entries[i % BATTLE_MARK_REQUESTS];
            if (q.position == TARGET_POS && (q.kind == MARK_OVERLAY || q.kind == MARK_RIDER || q.kind == MARK_STATUS_OVERLAY))
                ++looks;
        }
        EXPECT_EQ(looks > 0, r.index == 3);
    }
}
