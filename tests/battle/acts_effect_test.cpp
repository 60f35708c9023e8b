// The effect, casting, icon and seal acts on the acts fixture: the unit at
// position 0 (the caster) and its target at position 10. The linked effects
// run as the Action list runs them, so an act that waits for its effect sees
// the effect's real end.
#include "acts_fixture.h"

#include "base/stand_in_calls.h"
#include "battle/acts_effect.h"
#include "battle/acts_strike.h"
#include "battle/battle_effects.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/effect_screen.h"
#include "battle/unit_marks.h"
#include "gfx/display_device.h"

#include <functional>
#include <vector>

namespace {

enum {
    FRAME_LIMIT = 400,
    DIGITS_BASE = DIGIT_GLYPH_BASE,
};

int liveActions(void)
{
    int n = 0;
    for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next)
        if (!x->dead)
            ++n;
    return n;
}

int digitsShown(void)
{
    int n = 0;
    for (Action* x = ActionListHead->next; x != ActionListTail; x = x->next)
        if (!x->dead && x->graphic >= DIGITS_BASE && x->graphic < DIGITS_BASE + 100 && x->drawPriority == DIGIT_LAYER)
            ++n;
    return n;
}

int markRequests(int kind)
{
    int n = 0;
    int count = BattleMarkRequests.count < BATTLE_MARK_REQUESTS ? BattleMarkRequests.count : BATTLE_MARK_REQUESTS;
    for (int i = 0; i < count; ++i)
        if (BattleMarkRequests.entries[i].kind == kind)
            ++n;
    return n;
}

class EffectActs : public Acts {
protected:
    // One frame of every Action (the units and their effects).
    void frame() { RunActions(); }
    // Frames until the unit is no longer in act (limit + 1 when it stays).
    int runUntilNot(int act, int limit = FRAME_LIMIT)
    {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (u->act != act)
                return n;
        }
        return limit + 1;
    }
    // Frames until the unit reached the act after the one under test.
    int runUntilAfter(int limit = FRAME_LIMIT)
    {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (u->act == AFTER)
                return n;
        }
        return limit + 1;
    }
};

// An effect act starts its effect only while effectState is 0 and waits in
// act 157 until the effect has played; 116 and 182 start none.
TEST_F(EffectActs, EffectActsStartOneEffectAndWaitForItsEnd)
{
    // 114 starts kind 1, linked: the wait ends with the effect.
    queue(a, {ACT_EFFECT_1, AFTER});
    int before = liveActions();
    battleUnitProc(a);
    EXPECT_EQ(u->act, ACT_WAIT_EFFECT);
    EXPECT_EQ(u->effectState, EFFECT_STATE_PLAYING);
    EXPECT_EQ(liveActions(), before + 1);
    a->frozen = 1;
    int n = runUntilAfter();
    EXPECT_LE(n, FRAME_LIMIT);
    EXPECT_GT(n, 1);
    EXPECT_EQ(u->effectState, EFFECT_STATE_NONE);
    EXPECT_EQ(a->frozen, 0);

    // 114 on a unit already waiting for an effect starts no second one.
    queue(a, {ACT_EFFECT_1, AFTER});
    u->effectState = EFFECT_STATE_PLAYING;
    before = liveActions();
    battleUnitProc(a);
    EXPECT_EQ(liveActions(), before);
    EXPECT_EQ(u->act, ACT_WAIT_EFFECT);
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_EQ(u->act, ACT_WAIT_EFFECT);
    u->effectState = EFFECT_STATE_DONE;    // another effect ends
    frame();
    EXPECT_EQ(u->act, AFTER);

    // 116 starts nothing and waits until another effect ends.
    queue(a, {ACT_EFFECT_WAIT, AFTER});
    before = liveActions();
    battleUnitProc(a);
    EXPECT_EQ(liveActions(), before);
    EXPECT_EQ(u->act, ACT_WAIT_EFFECT);
    EXPECT_EQ(runUntilNot(ACT_WAIT_EFFECT, 100), 101);
    spawnBattleEffect(a, 0, 2, 0, 1);
    EXPECT_LE(runUntilAfter(), FRAME_LIMIT);

    // 182 starts nothing and goes on to 198 at once.
    queue(a, {ACT_EFFECT_APPLY_WAIT, AFTER});
    before = liveActions();
    battleUnitProc(a);
    EXPECT_EQ(u->act, ACT_APPLY_AFTER_EFFECT);
    EXPECT_EQ(liveActions(), before);
}

// Act 198 shows and applies the number only once the effect has played,
// holds it 60 frames and ends only when the unit is fully faded in.
TEST_F(EffectActs, ApplyAfterEffectWaitsForTheEffectThenHoldsAndFadesIn)
{
    a->lp = 50;
    a->maxLp = 100;
    u->popValue = 30;
    u->popKind = BLOW_NUMBER_LP_GAIN;
    a->colourOverride[3] = 0;
    a->flags |= ACT_FLAG_HIDDEN;
    queue(a, {175, AFTER});   // kind 1, then act 198
    battleUnitProc(a);
    ASSERT_EQ(u->act, ACT_APPLY_AFTER_EFFECT);
    ASSERT_EQ(u->effectState, EFFECT_STATE_PLAYING);
    int frames = 0;
    while (u->effectState == EFFECT_STATE_PLAYING && frames < FRAME_LIMIT) {
        EXPECT_EQ(digitsShown(), 0);
        EXPECT_EQ(a->lp, 50);
        frame();
        ++frames;
    }
    EXPECT_FALSE(a->flags & ACT_FLAG_HIDDEN);
    // The frame that sees the end shows the number and applies it.
    if (u->effectState == EFFECT_STATE_DONE)
        frame();
    EXPECT_GT(digitsShown(), 0);
    EXPECT_EQ(a->lp, 80);
    EXPECT_EQ(u->effectState, 3);
    // 60 frames of holding, then the fade must reach 255 (3 a frame: 85
    // frames from 0 in all).
    int rest = runUntilAfter();
    EXPECT_EQ(a->colourOverride[3], 255);
    EXPECT_GE(frames + 1 + rest, 85);
    EXPECT_EQ(a->lp, 80);
    EXPECT_EQ(u->effectState, EFFECT_STATE_NONE);
    EXPECT_EQ(u->frameCounter, 0);

    // A value of 0 with the zero-mark flag shows the mark over T instead.
    queue(a, {ACT_EFFECT_APPLY_WAIT, AFTER});
    pushTarget(a, TARGET_POS, BLOW_ZERO_MARK, 0);
    u->targetIndex = 0;
    u->effectState = EFFECT_STATE_DONE;
    u->popValue = 0;
    int digits = digitsShown();
    battleUnitProc(a);
    EXPECT_EQ(digitsShown(), digits);
    EXPECT_EQ(a->lp, 80);
}

// An effect that cannot be made counts as played: no act waits for it, and
// the seal goes on without its figure.
TEST_F(EffectActs, FailedSpawnsNeverStallTheWaits)
{
    struct Case {
        const char* what;
        std::initializer_list<int> acts;
        int limit;
    };
    const Case cases[] = {
        {"114 then 157", {ACT_EFFECT_1, AFTER}, 3},
        {"113 then 157", {ACT_CAST_HOLD, AFTER}, 3},
        {"175 then 198", {175, AFTER}, 100},
        {"151", {ACT_SEAL_PULSE, AFTER}, 300},
        {"150, 151, 152", {ACT_SEAL_START, ACT_SEAL_PULSE, ACT_SEAL_END, AFTER}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshUnits();
        queue(a, c.acts);
        pushTarget(a, TARGET_POS, 0, 0);
        u->targetIndex = 0;
        ActionAllocationsLeft = 0;
        int n = runUntilAfter(c.limit);
        ActionAllocationsLeft = -1;
        EXPECT_LE(n, c.limit);
        EXPECT_EQ(u->effectState, EFFECT_STATE_NONE);
        EXPECT_EQ(a->frozen, 0);
        EXPECT_EQ(u->ridePair, 0u);
    }
}

// The seal: the unit pulses N times and ends at the last target scale, 0
// when popValue is 1 (the unit vanishes); the figure shrinks away after.
TEST_F(EffectActs, SealPulsesToItsLastScale)
{
    struct Case {
        int popValue;
        int statusFlags;
        float scale;
    };
    const Case cases[] = {
        {1, 0, 0.0f},
        {0, 0, 1.0f},
        {0, STATUS_ENLARGED, 1.3f},
        {1, STATUS_ENLARGED, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popValue * 10 + c.statusFlags);
        freshUnits();
        queue(a, {ACT_SEAL_START, ACT_SEAL_PULSE, ACT_SEAL_END, AFTER});
        pushTarget(a, TARGET_POS, 0, 0);
        u->targetIndex = 0;
        u->popValue = c.popValue;
        u->statusFlags |= c.statusFlags;
        EXPECT_LE(runUntilNot(ACT_SEAL_START), FRAME_LIMIT);
        Action* seal = actionFromHandle(u->ridePair);
        ASSERT_NE(seal, nullptr);
        EXPECT_EQ(seal->gen1, GROW_STATE_FULL);
        ASSERT_EQ(u->act, ACT_SEAL_PULSE);
        frame();
        int pulses = u->attackKind;
        EXPECT_GE(pulses, 5);
        EXPECT_LE(pulses, 9);
        // Every target is a whole tenth between 0.1 and 0.9 until the last.
        for (int n = 0; n < 2000 && u->act == ACT_SEAL_PULSE; ++n) {
            float target = a->genFloat[0];
            if (u->frameCounter < pulses - 1) {
                EXPECT_GE(target, 0.09f);
                EXPECT_LE(target, 0.91f);
            }
            frame();
        }
        ASSERT_EQ(u->act, ACT_SEAL_END);
        EXPECT_NEAR(a->scaleX, c.scale, 0.001f);
        EXPECT_NEAR(a->scaleY, c.scale, 0.001f);
        EXPECT_EQ(u->effectState, EFFECT_STATE_NONE);
        EXPECT_EQ(seal->gen1, GROW_STATE_SHRINKING);
        EXPECT_LE(runUntilAfter(), FRAME_LIMIT);
        EXPECT_EQ(u->ridePair, 0u);
    }
}

// Act 210 stops at a record of position 255 or, without one, at the end
// mark; each target's queue is popped once.
TEST_F(EffectActs, CastAtAllStopsAtTheCloseOrTheEndMark)
{
    for (int withClose : {1, 0}) {
        SCOPED_TRACE(withClose);
        freshUnits();
        Action* t2 = unitAt(11);
        Action* t3 = unitAt(12);
        queue(a, {ACT_CAST_AT_ALL, AFTER});
        for (Action* x : {t, t2, t3})
            queue(x, {ACT_STAND, ACT_WAIT_120, AFTER});
        u->unitTechniqueClass = 401;
        u->effectAnim = 110081;
        pushTarget(a, TARGET_POS, 0, 0);
        pushTarget(a, 11, 0, 0);
        if (withClose) {
            pushTarget(a, 255, 0, 0);
            pushTarget(a, 12, 0, 0);   // after the close: not the caster's
        }
        u->targetIndex = 0;
        EXPECT_LE(runUntilAfter(), FRAME_LIMIT);
        EXPECT_EQ(tu->actRead, 1);
        EXPECT_EQ(getBattleUnit(t2)->actRead, 1);
        EXPECT_EQ(getBattleUnit(t3)->actRead, 0);
        // Past the close (or the end mark) by one record.
        EXPECT_EQ(u->targetIndex, 3);
        EXPECT_EQ(actionFromHandle(a->linkAction), nullptr);
        EXPECT_EQ(u->effectState, EFFECT_STATE_NONE);
    }
}

// The icon and field acts end in their frame, leaving the icons, status
// bits and battlefield effect their row gives.
TEST_F(EffectActs, IconAndFieldActsShowAndClear)
{
    struct Row {
        const char* what;
        int act;
        std::function<void()> setUp;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"138 by class", ACT_CLASS_MARK, [&] { u->unitTechniqueClass = 41; },
         [&] { EXPECT_TRUE(u->statusFlags & (STATUS_ICON_A_FIRST << 3)); EXPECT_EQ(actionFromHandle(u->statusIconA)->animId, 110078); }},
        {"138 by sub-kind in class 98", ACT_CLASS_MARK, [&] { u->unitTechniqueClass = 98; u->unitSubKind = 5; },
         [&] { EXPECT_EQ(actionFromHandle(u->statusIconA)->animId, 110080); }},
        {"139 clears icon A", ACT_CLEAR_ICON_A, [&] { showStatusIconA(a, 110076); u->statusFlags |= 0x3F0 | STATUS_ICON_B; },
         [&] { EXPECT_EQ(u->statusIconA, 0u); EXPECT_EQ(u->statusFlags & 0x3F0, 0); EXPECT_TRUE(u->statusFlags & STATUS_ICON_B); }},
        {"140 icon D by class", ACT_CLASS_ICON_D, [&] { u->unitTechniqueClass = 102; },
         [&] { ASSERT_GT(BattleMarkRequests.count, 0); const BattleMarkRequest& r = BattleMarkRequests.entries[(BattleMarkRequests.count - 1) % BATTLE_MARK_REQUESTS];
               EXPECT_EQ(r.kind, MARK_ICON_D); EXPECT_EQ(r.graphic, 3); }},
        {"141 clears icon D", ACT_CLEAR_ICON_D, [&] { showStatusIconD(a, 1, 0); u->statusFlags |= 0xFC000 | STATUS_SPIRIT; },
         [&] { EXPECT_EQ(u->statusIconD, 0u); EXPECT_EQ(u->statusFlags & 0xFC000, 0); EXPECT_TRUE(u->statusFlags & STATUS_SPIRIT); }},
        {"142 field effect of class 51", ACT_FIELD_EFFECT, [&] { u->unitTechniqueClass = 51; },
         [&] { ASSERT_NE(actionFromHandle(FieldEffectAction), nullptr); EXPECT_EQ(actionFromHandle(FieldEffectAction)->animId, 110089); }},
        {"142 without a field class", ACT_FIELD_EFFECT, [&] { u->unitTechniqueClass = 88; },
         [&] { EXPECT_EQ(markRequests(MARK_FIELD_EFFECT), 0); }},
        {"144 shows icon B", ACT_TOGGLE_ICON_B, [] {},
         [&] { EXPECT_TRUE(u->statusFlags & STATUS_ICON_B); EXPECT_EQ(actionFromHandle(u->statusIconB)->animId, 110152); }},
        {"144 removes icon B", ACT_TOGGLE_ICON_B, [&] { showStatusIconB(a, 110152); u->statusFlags |= STATUS_ICON_B; },
         [&] { EXPECT_FALSE(u->statusFlags & STATUS_ICON_B); EXPECT_EQ(u->statusIconB, 0u); }},
        {"170 fades a graphic in", ACT_LINK_EFFECT_ON, [&] { pushTarget2(a, 0, 0, 0, 22106); u->targetIndex = 0; },
         [&] { Action* f = actionFromHandle(u->ridePair); ASSERT_NE(f, nullptr); EXPECT_EQ(f->act, SCREEN_FADE_IN); }},
        {"171 fades it out", ACT_LINK_EFFECT_OFF, [&] { u->ridePair = actionHandleOf(spawnScreenFade(22106, 2)); },
         [&] { EXPECT_EQ(u->ridePair, 0u); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        freshUnits();
        removeFieldEffect();
        BattleMarkRequests.count = 0;
        queue(a, {row.act, AFTER});
        row.setUp();
        battleUnitProc(a);
        EXPECT_EQ(u->act, AFTER);
        row.check();
    }
}

TEST_F(EffectActs, BackdropRowsByClass)
{
    const int rows[][3] = {
        {19, ACT_CAST, 0}, {23, ACT_CAST, 0}, {27, ACT_CAST, 0}, {20, ACT_CHANNEL, 1}, {28, ACT_CAST, 1},
        {21, ACT_CAST, 2}, {29, ACT_CAST, 2}, {22, ACT_CAST, 3}, {30, ACT_CAST, 3}, {31, ACT_CAST, 4},
        {86, ACT_CAST, 5}, {32, ACT_CAST, -1}, {400, ACT_CAST, -1}, {400, ACT_CAST_AT_ALL, 3},
        {401, ACT_CAST_AT_ALL, 1}, {19, ACT_CAST_AT_ALL, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r[0] * 1000 + r[1]);
        EXPECT_EQ(backdropRowOfClass(r[0], r[1]), r[2]);
    }
}

// Act 135 of an element class: the aura stands until the hit cue, which
// sends one technique projectile per record; an aura that cannot be made
// does not keep the targets from their reactions.
TEST_F(EffectActs, CastReleasesAtTheHitCue)
{
    for (int failing : {0, 1}) {
        SCOPED_TRACE(failing);
        freshUnits();
        queue(a, {ACT_CAST, AFTER});
        // T waits parked for the caster to resume its reaction.
        queue(t, {ACT_STAND, ACT_WAIT_120, AFTER}, 1);
        tu->act = ACT_IDLE;
        u->unitTechniqueClass = failing ? 60 : 19;
        u->effectAnim = 110052;
        pushTarget(a, TARGET_POS, 0, 0);
        u->targetIndex = 0;
        if (failing)
            ActionAllocationsLeft = 0;
        BackdropSwing swing = BattleBackdropSwing;
        frame();
        if (!failing) {
            EXPECT_NE(actionFromHandle(a->linkAction), nullptr);
            EXPECT_NE(BattleBackdropSwing.step, swing.step);
        }
        EXPECT_LE(runUntilAfter(), FRAME_LIMIT);
        ActionAllocationsLeft = -1;
        EXPECT_EQ(actionFromHandle(a->linkAction), nullptr);
        EXPECT_EQ(u->targetIndex, 1);
        EXPECT_EQ(u->effectState, EFFECT_STATE_NONE);
        // Without its aura the cast still resumes T.
        if (failing) {
            EXPECT_NE(tu->act, ACT_IDLE);
        }
    }
}

} // namespace

namespace {

// Every graphic the casting, icon and seal acts show is in the sample set:
// the auras of kind 30, the technique's second animations, the channel
// spark, the icons, the battlefield effects, the debris and the backdrop.
TEST_F(EffectActs, SampleSetHoldsTheCastingGraphics)
{
    std::vector<int> animations;
    auto range = [&](int first, int last) {
        for (int g = first; g <= last; ++g)
            animations.push_back(g);
    };
    range(110052, 110059);      // auras by tier
    range(110081, 110084);
    range(110180, 110183);
    range(110020, 110031);      // second animations, three per tier
    range(110032, 110043);
    range(110140, 110151);
    range(110044, 110047);
    range(110063, 110066);
    range(110075, 110080);      // class marks
    range(110089, 110092);      // battlefield effects
    range(110006, 110007);      // debris
    for (int g : {110074, 110152, 110155})
        animations.push_back(g);
    for (int g : animations) {
        SCOPED_TRACE(g);
        EXPECT_TRUE(isAnimationId(g));
    }
    for (int g = 28881; g <= 28916; ++g) {
        SCOPED_TRACE(g);
        int index = 0;
        getGraphicIndex(g, &index);
        EXPECT_NE(index, 0);
    }
}

} // namespace

namespace {

// The timed casting acts end on their frame: the spark stream after the
// record's frame count, the debris rain after 270 frames, the channel when
// its motion has played (with a spark on T at the cue and at the end); act
// 113 stills caster and target and hands over to act 157.
TEST_F(EffectActs, TimedCastingActsEndOnTheirFrame)
{
    struct Row {
        const char* what;
        int act;
        std::function<void()> setUp;
        int endsOn;         // the frame the act ends on (0: not checked)
        std::function<void(int sparks)> check;
    };
    const Row rows[] = {
        {"206 streams 5 frames", ACT_SPARK_STREAM, [&] { pushTarget2(a, 110074, 5, 12, -7); u->targetIndex = 0; }, 5,
         [&](int sparks) { EXPECT_EQ(sparks, 5); EXPECT_EQ(u->targetIndex, 1); EXPECT_EQ(u->frameCounter, 0); }},
        {"206 without a record", ACT_SPARK_STREAM, [] {}, 1, [&](int sparks) { EXPECT_EQ(sparks, 0); }},
        {"85 rains 270 frames", ACT_DEBRIS_RAIN, [] {}, 270,
         [&](int sparks) { EXPECT_GT(sparks, 0); EXPECT_EQ(u->frameCounter, 0); }},
        {"96 channels its motion", ACT_CHANNEL, [&] { pushTarget(a, TARGET_POS, 0, 0); u->targetIndex = 0; }, 0,
         [&](int sparks) { EXPECT_EQ(sparks, 2); EXPECT_EQ(a->cue, 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        freshUnits();
        queue(a, {row.act, AFTER});
        row.setUp();
        int n = 0;
        int sparks = 0;
        while (u->act == row.act && n < FRAME_LIMIT) {
            int was = liveActions();
            battleUnitProc(a);
            sparks += liveActions() - was;
            ++n;
        }
        EXPECT_EQ(u->act, AFTER);
        if (row.endsOn != 0) {
            EXPECT_EQ(n, row.endsOn);
        }
        row.check(sparks);
    }

    // 113: the hold effect starts (kind 3 with 0x1000), both stand still,
    // and the wait frees the caster once the effect has played.
    freshUnits();
    queue(a, {ACT_CAST_HOLD, AFTER});
    pushTarget(a, TARGET_POS, 0x1000, 0);
    u->targetIndex = 0;
    battleUnitProc(a);
    EXPECT_EQ(u->act, ACT_WAIT_EFFECT);
    EXPECT_EQ(u->effectState, EFFECT_STATE_PLAYING);
    EXPECT_EQ(a->frozen, 1);
    EXPECT_EQ(t->frozen, 1);
    EXPECT_LE(runUntilAfter(), FRAME_LIMIT);
    EXPECT_EQ(a->frozen, 0);
    EXPECT_EQ(u->effectState, EFFECT_STATE_NONE);
}

} // namespace

namespace {

// A struck unit links to its attacker: a cast or a seal pulse that finds
// that link in place of its own effect leaves the attacker standing.
TEST_F(EffectActs, TheAttackerLinkIsNotTakenForAnEffect)
{
    for (int act : {ACT_CAST, ACT_SEAL_PULSE}) {
        SCOPED_TRACE(act);
        freshUnits();
        queue(a, {act, AFTER});
        pushTarget(a, TARGET_POS, 0, 0);
        u->targetIndex = 0;
        u->unitTechniqueClass = 60;
        a->linkAction = actionHandleOf(t);
        u->effectState = EFFECT_STATE_DONE;   // an effect nobody waited for
        EXPECT_LE(runUntilAfter(), FRAME_LIMIT);
        EXPECT_EQ(getActiveUnit(TARGET_POS), t);
        EXPECT_FALSE(t->dead);
        EXPECT_EQ(actionFromHandle(a->linkAction), t);
    }
}

} // namespace
