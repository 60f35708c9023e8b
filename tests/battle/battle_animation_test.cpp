// Stepping a combatant's animation in battle, on the sample set's battle
// kit: loop and hold with the 255-step hold, numbers past the animation
// table, the freeze flag, restarts, single graphics, hit cues and attach
// points, and the down pose a status text shows at once.
#include "base/action.h"
#include "base/game_state.h"
#include "base/draw_params.h"
#include "battle/battle_status.h"
#include "battle/battle_units.h"
#include "datagen/dg_battle_art.h"
#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "gfx/sprmgr.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class BattleAnimation : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics());
        ASSERT_EQ(InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]), ANIME_INIT_OK);
        openCrdFiles(BinFilePaths[BIN_COORD], BinFilePaths[BIN_COORD_INFO]);
        InitActionList();
        initBattleUnits();
    }
    static Action* combatant(int graphic, int motion, int dir = 3)
    {
        Action* a = GetAction(50, 0);
        a->animId = graphic;
        a->act = motion;
        a->dir = dir;
        return a;
    }
    // The results of n steps.
    static std::vector<int> steps(Action* a, int n, int mode)
    {
        std::vector<int> r;
        for (int i = 0; i < n; ++i)
            r.push_back(stepBattleAnimation(a, mode));
        return r;
    }
};

// Motion 2 has four frames of four steps: the hold reports the end on the
// 17th step, keeps the last frame for 255 steps that report nothing, then
// reports the end again; the loop starts over instead.
TEST_F(BattleAnimation, HoldReportsTheEndEvery256Steps)
{
    ASSERT_EQ(dgBattleMotionFrames(2), 4);
    Action* a = combatant(DG_BATTLE_PLACEHOLDER, 2);
    std::vector<int> r = steps(a, 16, 1);
    EXPECT_EQ(r, std::vector<int>(16, 0));
    int last = a->graphic;
    EXPECT_EQ(stepBattleAnimation(a, 1), 1);
    EXPECT_EQ(a->loops, 1);
    r = steps(a, 255, 1);
    EXPECT_EQ(r, std::vector<int>(255, 0));
    EXPECT_EQ(a->graphic, last);
    EXPECT_EQ(stepBattleAnimation(a, 1), 1);
    EXPECT_EQ(a->graphic, last);

    Action* loop = combatant(DG_BATTLE_PLACEHOLDER, 2);
    std::vector<int> graphics;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(stepBattleAnimation(loop, 0), 0);
        graphics.push_back(loop->graphic);
    }
    EXPECT_EQ(graphics[16], graphics[0]);
    EXPECT_NE(graphics[12], graphics[0]);
    EXPECT_EQ(loop->loops, 1);
}

TEST_F(BattleAnimation, NumbersPastTheTableAndMissingMotionsReportAnEnd)
{
    const struct {
        int graphic, motion, result;
    } cases[] = {
        {120501, 0, 1},                     // past the animation numbers
        {238610, 0, 1},                     // a background's number is no animation here
        {DG_BATTLE_PLACEHOLDER, 19, 1},     // no such motion
        {DG_BATTLE_PLACEHOLDER, 18, 0},
        {119999, 0, 1},                     // no such animation
        {500, 0, 0},                        // below 1000: nothing stepped
    };
    for (const auto& c : cases) {
        Action* a = combatant(c.graphic, c.motion);
        EXPECT_EQ(stepBattleAnimation(a, 0), c.result) << c.graphic << " motion " << c.motion;
    }
}

TEST_F(BattleAnimation, FrozenStepsNothing)
{
    Action* a = combatant(DG_BATTLE_PLACEHOLDER, 5);
    steps(a, 3, 0);
    int frame = a->frame, timer = a->frameTimer, graphic = a->graphic;
    a->frozen = 1;
    EXPECT_EQ(steps(a, 40, 1), std::vector<int>(40, 0));
    EXPECT_EQ(a->frame, frame);
    EXPECT_EQ(a->frameTimer, timer);
    EXPECT_EQ(a->graphic, graphic);
    a->frozen = 0;
    steps(a, 2, 0);
    EXPECT_EQ(a->frame, frame + 1);
}

// A changed motion, direction or graphic, or a last motion of -1, starts
// the motion again at its first frame.
TEST_F(BattleAnimation, ChangesRestartTheMotion)
{
    const struct {
        const char* what;
        void (*change)(Action*);
    } cases[] = {
        {"motion", [](Action* a) { a->act = 4; }},
        {"direction", [](Action* a) { a->dir = 6; }},
        {"graphic", [](Action* a) { a->animId = 100100; }},
        {"last motion -1", [](Action* a) { a->lastAct = -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Action* a = combatant(DG_BATTLE_PLACEHOLDER, 2);
        steps(a, 10, 0);
        EXPECT_EQ(a->frame, 3);
        c.change(a);
        EXPECT_EQ(stepBattleAnimation(a, 0), 0);
        EXPECT_EQ(a->frame, 1);
        EXPECT_EQ(a->frameTimer, DG_BATTLE_FRAME_TIME - 1);
    }
    // Speed 50 halves the frame time.
    Action* slow = combatant(DG_BATTLE_PLACEHOLDER, 2);
    slow->animSpeed = 50;
    stepBattleAnimation(slow, 0);
    EXPECT_EQ(slow->frameTimer, DG_BATTLE_FRAME_TIME / 2 - 1);
}

TEST_F(BattleAnimation, SingleGraphicsNeverEndAndMirrorFacingRight)
{
    for (int dir = 0; dir < 8; ++dir) {
        Action* a = combatant(DG_BATTLE_OVERLAY_GRAPHICS[0], 0, dir);
        EXPECT_EQ(steps(a, 300, 1), std::vector<int>(300, 0)) << dir;
        int index = -1;
        ASSERT_TRUE(getGraphicIndex(DG_BATTLE_OVERLAY_GRAPHICS[0], &index));
        EXPECT_EQ(a->graphic, index);
        bool mirrored = dir >= 2 && dir <= 4;
        EXPECT_EQ((a->drawParams.flags & DRAW_MIRROR_X) != 0, mirrored) << dir;
        EXPECT_EQ(motionHasHitCue(a), 0);
    }
}

// Cues of 10000 and more are kept for the battle; motionHasHitCue looks for
// one of 10000-19999 and leaves the motion to start again.
TEST_F(BattleAnimation, HitCuesAndAttachPoints)
{
    Action* a = combatant(DG_BATTLE_PLACEHOLDER, 5);
    std::vector<int> cues;
    for (int i = 0; i < 16; ++i) {
        stepBattleAnimation(a, 1);
        cues.push_back(a->cue);
        EXPECT_EQ(a->coordX, DG_BATTLE_ATTACH_X);
        EXPECT_EQ(a->coordY, DG_BATTLE_ATTACH_Y);
    }
    EXPECT_EQ(cues[4 * DG_BATTLE_HIT_FRAME - 1], 0);
    EXPECT_EQ(cues[4 * DG_BATTLE_HIT_FRAME], DG_BATTLE_HIT_CUE);

    const struct {
        int graphic, motion, found;
    } cases[] = {
        {DG_BATTLE_PLACEHOLDER, 5, 1},
        {DG_BATTLE_PLACEHOLDER, 0, 0},
        {DG_BATTLE_MULTI_CUE, 5, 1},   // past its two 20000 cues to 10002
        {DG_BATTLE_PLACEHOLDER, 19, 0},
        {120501, 0, 0},
    };
    for (const auto& c : cases) {
        Action* b = combatant(c.graphic, c.motion);
        b->cue = 0;
        EXPECT_EQ(motionHasHitCue(b), c.found) << c.graphic << " motion " << c.motion;
        EXPECT_EQ(b->lastAct, -1);
        EXPECT_EQ(b->cue, 0);
    }
    Action* multi = combatant(DG_BATTLE_MULTI_CUE, 5);
    std::vector<int> seen;
    for (int i = 0; i < 16; ++i) {
        stepBattleAnimation(multi, 1);
        if (seen.empty() || seen.back() != multi->cue)
            seen.push_back(multi->cue);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 20001, 10002}));
}

// A unit reported down for the first time shows the last frame of motion
// 10 at once.
TEST_F(BattleAnimation, TheFirstDownShowsTheLastDownFrame)
{
    GameMode = GAME_MODE_BATTLE;
    ScreenStep = 2;
    strcpy(statusText, "C|0|3|Down|18704|1|0|A|0|0|2|0|0|");
    parseBattleStatus();
    Action* a = getActiveUnit(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->animId, 100100);
    EXPECT_EQ(a->act, 10);
    EXPECT_EQ(a->frame, dgBattleMotionFrames(10));
    // The parser's own loop step afterwards keeps the held frame.
    EXPECT_EQ(a->loops, 1);
    Action* ref = combatant(100100, 10, a->dir);
    for (int i = 0; i < 4 * dgBattleMotionFrames(10); ++i)
        stepBattleAnimation(ref, 1);
    EXPECT_EQ(a->graphic, ref->graphic);
}

} // namespace
