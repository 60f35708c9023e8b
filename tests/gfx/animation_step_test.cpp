// Stepping an Action's animation: frame timing by speed, loop and hold,
// restarts, mirroring, cues and offsets.
#include "anim_fixture.h"

#include "base/draw_params.h"
#include "base/game_state.h"
#include "gfx/animation.h"
#include "sample_sound.h"
#include "sound/sound_effects.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Slot 0: index 0 the missing picture, then graphics 1 to 4 of widths 11 to
// 14, each placed at (-5, -18); graphic 5 is the single graphic 22000.
class Stepping : public AnimTest {
protected:
    void SetUp() override
    {
        // Graphics 1 to 4 are added first and the missing picture is then put in front of them,
        // which moves them to their indices; the single graphic lands at 5. Tests add their
        // animations to data and call load themselves.
        AnimTest::SetUp();
        for (int i = 1; i <= 4; ++i)
            data.graphics[0].push_back(plainGraphic(10 + i, 20, -5, -18));
        data.graphics[0].insert(data.graphics[0].begin(), plainGraphic(4, 4, 0, 0));
        DgGraphic single = plainGraphic(30, 40, -12, -35);
        single.graphicNo = 22000;
        data.graphics[0].push_back(single);
    }
    AnimTestData data;
};

// The graphic shown after each of n steps.
std::vector<int> shownGraphics(Action* a, int steps, int speed, int loopMode, std::vector<int>* results = nullptr)
{
    // Results are appended to the caller's vector, not cleared first, so a vector used twice holds
    // both runs.
    std::vector<int> shown;
    for (int i = 0; i < steps; ++i) {
        int r = stepAnimation(a, speed, loopMode, 0);
        if (results)
            results->push_back(r);
        shown.push_back(a->graphic);
    }
    return shown;
}

// Lengths of the runs of equal values.
std::vector<int> runLengths(const std::vector<int>& v)
{
    // Only changes of value start a run: two neighbouring frames with the same graphic would count
    // as one, so tests give them different graphics.
    std::vector<int> runs;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i == 0 || v[i] != v[i - 1])
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

TEST_F(Stepping, FourFramesOverOneSecondLast15StepsAtFullSpeed7AtHalfAnd1AtOnePercent)
{
    // 1000 over 4 frames is 250 a frame, and at 16 a step that is 15 steps, rounded down. Speed
    // scales the steps in percent: 15 * 50 / 100 gives 7, 200 gives 30, and 1 would give 0 but
    // still shows each frame for one step. A higher speed value therefore plays slower.
    data.animations[0] = {eightDirections(100001, 0, 1000, {1, 2, 3, 4})};
    ASSERT_EQ(load(data), ANIME_INIT_OK);
    const struct {
        int speed, steps;
    } cases[] = {{100, 15}, {50, 7}, {1, 1}, {200, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Action* a = newAction(100001);
        // The one step beyond the four frames shows the wrap to the first graphic.
        std::vector<int> shown = shownGraphics(a, 4 * c.steps + 1, c.speed, 0);
        std::vector<int> expected;
        for (int g = 1; g <= 4; ++g)
            expected.insert(expected.end(), c.steps, g);
        expected.push_back(1);
        EXPECT_EQ(shown, expected);
    }
    // The stored frame time stays at 15 whatever speeds were used, as it is shared by all Actions
    // that play the animation.
    EXPECT_EQ(AnimeTable[0].actions[0].frameTime, 15);
}

TEST_F(Stepping, HoldKeepsTheLastFrameAndReportsTheEndLoopCountsPasses)
{
    data.animations[0] = {eightDirections(100001, 0, 128, {1, 2})};   // 4 steps a frame
    ASSERT_EQ(load(data), ANIME_INIT_OK);

    Action* held = newAction(100001);
    std::vector<int> results;
    // Two frames of 4 steps fill eight steps. The ninth finds no further frame, so it keeps
    // graphic 2 and is the first to return 1.
    std::vector<int> shown = shownGraphics(held, 9, 100, 1, &results);
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(held->loops, 1);
    EXPECT_EQ(held->loopMode, 1);
    EXPECT_EQ(held->frameTimer, 255);

    Action* looped = newAction(100001);
    // Three passes of 8 steps and the first step of the fourth, so loops has just reached 3.
    shown = shownGraphics(looped, 8 * 3 + 1, 100, 0, &results);
    EXPECT_EQ(runLengths(shown), (std::vector<int>{4, 4, 4, 4, 4, 4, 1}));
    EXPECT_EQ(shown.back(), 1);
    EXPECT_EQ(looped->loops, 3);
}

TEST_F(Stepping, ChangingDirectionActionOrNumberRestartsAtTheFirstFrame)
{
    DgAnimation a = eightDirections(100001, 0, 1000, {1, 2, 3});
    // Direction 5 gets frames of its own, so that its first graphic, 4, cannot be confused with
    // direction 2's.
    a.actions[5].frames = {{4, 0, 0, 0}, {3, 0, 0, 0}};
    a.actions.push_back(makeAction(2, 1, 1000, {2, 1}));
    data.animations[0] = {a, eightDirections(100002, 0, 1000, {3, 4})};
    ASSERT_EQ(load(data), ANIME_INIT_OK);
    Action* act = newAction(100001, 0, 2);
    // The 21st step is the first of the second frame. frame already points past the one shown,
    // hence 2 while the second is on screen.
    shownGraphics(act, 21, 100, 0);   // 20 steps a frame
    ASSERT_EQ(act->graphic, 2);
    ASSERT_EQ(act->frame, 2);

    // About 19 steps of the second frame are left here, so the new graphic can appear at once only
    // through a restart.
    act->dir = 5;
    EXPECT_EQ(stepAnimation(act, 100, 0, 0), 0);
    EXPECT_EQ(act->graphic, 4) << "direction 5's first frame";
    EXPECT_EQ(act->frame, 1);
    EXPECT_EQ(act->loops, 0);
    EXPECT_EQ(act->lastDir, 5);

    act->dir = 2;
    act->act = 1;
    EXPECT_EQ(stepAnimation(act, 100, 0, 0), 0);
    EXPECT_EQ(act->graphic, 2) << "action 1's first frame";

    // act goes back to 0 along with the number, because 100002 has no action 1.
    act->animId = 100002;
    act->act = 0;
    EXPECT_EQ(stepAnimation(act, 100, 0, 0), 0);
    EXPECT_EQ(act->graphic, 3);
    EXPECT_EQ(act->lastAnimId, 100002);
}

TEST_F(Stepping, NothingToShowGivesOneAndAFrozenActionStandsStill)
{
    DgAnimation a = eightDirections(100001, 0, 1000, {1});
    // Direction 4 keeps its action but has no frames, a different case from an action that does
    // not exist.
    a.actions[4].frames.clear();
    data.animations[0] = {a};
    ASSERT_EQ(load(data), ANIME_INIT_OK);
    const struct {
        const char* name;
        int animId, act, dir, result;
    } cases[] = {
        {"no row", 100005, 0, 0, 1},   {"beyond the table", 120501, 0, 0, 1},
        {"no such action", 100001, 3, 0, 1}, {"no frames", 100001, 0, 4, 1},
        {"below 1000", 999, 0, 0, 0},  {"shown", 100001, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Action* act = newAction(c.animId, c.act, c.dir);
        act->graphic = 42;
        EXPECT_EQ(stepAnimation(act, 100, 0, 0), c.result);
        // A number below 1000 counts as success and sets graphic 0, the missing picture.
        if (c.animId < 1000) {
            EXPECT_EQ(act->graphic, 0);
        }
    }
    Action* frozen = newAction(100001, 0, 1);
    frozen->frozen = 1;
    frozen->graphic = 42;
    EXPECT_EQ(stepAnimation(frozen, 100, 0, 0), 0);
    EXPECT_EQ(frozen->graphic, 42);
    // newAction leaves lastAnimId at 0, and a step that ran would have set it to 100001.
    EXPECT_EQ(frozen->lastAnimId, 0) << "nothing advanced";
}

TEST_F(Stepping, ASingleGraphicFacingTwoToFourIsMirroredWhenAskedAndAlwaysInBattle)
{
    ASSERT_EQ(load(data), ANIME_INIT_OK);
    const struct {
        // The battle form takes no mirror argument; it mirrors directions 2 to 4 by itself. The
        // rows cover both edges of that range, 1 and 5 outside it.
        bool battle;
        uint8_t mirror;
        int dir;
        bool mirrored;
    } cases[] = {
        {false, 1, 3, true}, {false, 1, 2, true}, {false, 1, 4, true}, {false, 1, 1, false},
        {false, 1, 5, false}, {false, 0, 3, false}, {true, 0, 3, true}, {true, 0, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "battle " << c.battle << " mirror " << (int)c.mirror << " dir " << c.dir);
        Action* act = newAction(22000, 0, c.dir);
        // Values left over from an earlier picture, which the step must replace and not add to.
        act->drawParams.flags = DRAW_ADDITIVE;
        act->drawParams.colour = 0x12345678;
        EXPECT_EQ(c.battle ? stepBattleAnimation(act, 0) : stepAnimation(act, 100, 0, c.mirror), 0);
        EXPECT_EQ(act->graphic, 5);
        // The longest possible timer keeps a single graphic from running out.
        EXPECT_EQ(act->frameTimer, INT_MAX);
        EXPECT_EQ(act->drawParams.flags, c.mirrored ? DRAW_MIRROR_X : 0);
        EXPECT_EQ(act->drawParams.colour, -1);
        // Mirrored about its anchor, a graphic 30 wide at -12 starts at -(30 - 12) = -18.
        // getAnimationFrameOffset gives the shift between the two, -18 + 12 = -6.
        EXPECT_EQ(act->frameOffX, c.mirrored ? -(30 - 12) : -12);
        EXPECT_EQ(act->frameOffY, -35);
        EXPECT_EQ(getAnimationFrameOffset(act, 0), c.mirrored ? -18 + 12 : 0);
        EXPECT_EQ(getAnimationFrameOffset(act, 1), 0);
        EXPECT_EQ(getAnimationFrameOffset(act, 2), 0);
        // It stays until the animation state changes.
        act->graphic = -1;
        stepAnimation(act, 100, 0, c.mirror);
        EXPECT_EQ(act->graphic, -1);
    }
}

TEST_F(Stepping, TheBattleFormUsesTheActionsSpeedAndShowsNoNumberFrom200000)
{
    data.animations[0] = {eightDirections(100001, 0, 1000, {1, 2, 3, 4})};
    ASSERT_EQ(load(data), ANIME_INIT_OK);
    Action* act = newAction(100001);
    // Speed comes from the Action here, not from an argument: 200 turns 15 steps a frame into 30,
    // so 61 steps reach the third frame.
    act->animSpeed = 200;
    std::vector<int> shown;
    for (int i = 0; i < 61; ++i) {
        stepBattleAnimation(act, 0);
        shown.push_back(act->graphic);
    }
    EXPECT_EQ(runLengths(shown), (std::vector<int>{30, 30, 1}));

    Action* high = newAction(200000);
    high->graphic = 3;
    EXPECT_EQ(stepBattleAnimation(high, 0), 1);
    EXPECT_EQ(high->graphic, 3);
}

TEST_F(Stepping, AnActionsHeaderSetsTheDrawingParametersAndMirrorsItsFrames)
{
    DgAnimation a;
    a.number = 100001;
    a.extended = true;
    DgAnimeAction lr = makeAction(0, 0, 1000, {2});
    lr.frames[0].x = 3;
    lr.frames[0].y = -4;
    lr.flags = DRAW_MIRROR_X | DRAW_NO_FADE;
    lr.ownPaletteSlot = 6;
    lr.colour = 0x40FFFFFF;
    // The copies differ in direction and flags only, so differing offsets come from the mirroring
    // alone.
    DgAnimeAction tb = lr;
    tb.dir = 1;
    tb.flags = DRAW_MIRROR_Y;
    DgAnimeAction plain = lr;
    plain.dir = 2;
    plain.flags = 0;
    a.actions = {lr, tb, plain};
    data.animations[0] = {a};
    data.coords = {{100001, {{2, 10, 20}}}};
    ASSERT_EQ(load(data), ANIME_INIT_OK);

    const struct {
        int dir;
        uint8_t flags;
        int offX, offY, coordX, coordY;
    } cases[] = {
        // Graphic 2 is 12 x 20 at (-5, -18); the frame moves it by (3, -4).
        {0, DRAW_MIRROR_X | DRAW_NO_FADE, -(12 + 3 - 5), -4 - 18, -13, 16},
        {1, DRAW_MIRROR_Y, 3 - 5, -(20 - 4 - 18), 13, -16},
        {2, 0, 3 - 5, -4 - 18, 13, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        Action* act = newAction(100001, 0, c.dir);
        // Mirroring is asked for, yet direction 2 stays unmirrored: for an animation the header's
        // flags decide, not the argument.
        ASSERT_EQ(stepAnimation(act, 100, 0, 1), 0);
        EXPECT_EQ(act->graphic, 2);
        EXPECT_EQ(act->drawParams.flags, c.flags);
        EXPECT_EQ(act->drawParams.ownPaletteSlot, 6);
        EXPECT_EQ((uint32_t)act->drawParams.colour, 0x40FFFFFFu);
        EXPECT_EQ(act->frameOffX, c.offX);
        EXPECT_EQ(act->frameOffY, c.offY);
        EXPECT_EQ(act->coordX, c.coordX);
        EXPECT_EQ(act->coordY, c.coordY);
    }

    // Without an extended header: no palette slot, no flags, colour -1.
    releaseAnimationData();
    // The same actions are written again without their extended fields, so the flags, palette slot
    // and colour set above no longer reach the file.
    a.extended = false;
    data.animations[0] = {a};
    ASSERT_EQ(load(data), ANIME_INIT_OK);
    Action* act = newAction(100001, 0, 0);
    // A leftover mirror flag must be cleared by the step, or frameOffX would not be -2.
    act->drawParams.flags = DRAW_MIRROR_X;
    ASSERT_EQ(stepAnimation(act, 100, 0, 0), 0);
    EXPECT_EQ(act->drawParams.flags, 0);
    EXPECT_EQ(act->drawParams.ownPaletteSlot, 0);
    EXPECT_EQ(act->drawParams.colour, -1);
    EXPECT_EQ(act->frameOffX, 3 - 5);
}

TEST_F(Stepping, CuesPlayTheirSoundOrAreKeptForTheBattle)
{
    DgAnimation a = eightDirections(100001, 0, 64, {1, 2, 3});   // 1 step a frame
    for (DgAnimeAction& action : a.actions) {
        // The first frame has no cue. 12 is a sound effect to play at once, while 10007 is kept in
        // the Action's cue field.
        action.frames[1].cue = 12;
        action.frames[2].cue = 10007;
    }
    data.animations[0] = {a};
    ASSERT_EQ(load(data), ANIME_INIT_OK);
    ASSERT_TRUE(startSampleSound());
    // The two flags silence the effect in field mode only; the login and battle rows set them and
    // still expect a sound.
    const struct {
        int mode, flags, sounds;
    } cases[] = {
        {GAME_MODE_LOGIN, 0x200, 1}, {GAME_MODE_FIELD, 0, 1}, {GAME_MODE_FIELD, 0x200, 0},
        {GAME_MODE_FIELD, 0x80000, 0}, {GAME_MODE_BATTLE, 0x80200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flags " << c.flags);
        GameMode = c.mode;
        // Each case plays effect 12 again, so the cooldown from the case before has to run out
        // first.
        passSoundFrames(SE_COOLDOWN_FRAMES);
        // Starts add up over the cases, so each one compares with the count at its own beginning.
        int before = effectStarts(12);
        Action* act = newAction(100001);
        act->flags = c.flags;
        stepAnimation(act, 100, 0, 0);
        EXPECT_EQ(act->cue, 0);
        EXPECT_EQ(effectStarts(12), before);
        stepAnimation(act, 100, 0, 0);
        EXPECT_EQ(effectStarts(12), before + c.sounds);
        stepAnimation(act, 100, 0, 0);
        EXPECT_EQ(act->cue, 10007);
        EXPECT_EQ(effectStarts(12), before + c.sounds) << "battle cues are silent";
    }
}

} // namespace
