// The battle acts frame by frame on a small fixture: one unit at position
// 0 and a target at position 10, on the sample set's battle kit (motions
// of known length). Each row starts an act from a given state and checks
// the frame it ends on and where it leaves the unit.
#include "base/action.h"
#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "battle/battle_acts.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/battle_units.h"
#include "datagen/dg_battle_art.h"
#include "gfx/animation.h"
#include "gfx/graphic_data.h"
#include "gfx/sprmgr.h"
#include "sample_data.h"
#include "temp_folder.h"
#include "acts_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace {

// Runs single battle acts through a table: a row names an act, readies the unit a and the target
// t, and gives the frame the act should end on and the state it should leave. The loop makes fresh
// units, queues the act with AFTER behind it, applies the row's setUp, plays the act to its end
// and compares the frame count, the act that follows and the row's check. The fixture's a, u and t
// are shared by all rows, so the order inside the loop matters: defaults first, then setUp, then
// the reference position.
struct ActRow {
    const char* what;
    int act;
    // May be null, as in the plain waits. What it writes replaces the loop's defaults. Acts that
    // work on T need their target record pushed here, with EMPTY_POS when T should be missing.
    std::function<void(Action* a, BattleUnit* u, Action* t)> setUp;
    // Counted from 1, so an act that gives up at once has 1. A fade by 3 from 255 takes 85 frames;
    // a fade by 2 takes 128, because 127 steps still leave 1.
    int endsOn;     // the frame the act ends on
    // May be null. Null together with endsOn 1 makes the loop test that the unit has not moved,
    // and it tells the two acts that hand over to ACT_RUN_TO_POINT to expect AFTER instead.
    std::function<void(Action* a, BattleUnit* u, Action* t)> check;
};

// The unit at (100, 300), the target d pixels to its right on the same row.
void rowOf(Action* a, Action* t, float d)
{
    a->posX = 100;
    a->posY = 300;
    // With equal y the distance is d alone. Whole numbers of this size are exact in float, so the
    // rows can compare positions and distances with EXPECT_EQ.
    t->posX = 100 + d;
    t->posY = 300;
}

// Positions are pinned to the pixel, not just the end frame. Stepping beside T at (100.7, 100)
// must give the point (144, 140), which is 44 right and 40 down with the fraction dropped; T at
// (500, 400) gives (456, 370), 44 left and 30 up.
TEST_F(Acts, MovementPosesAndWaitsEndOnTheirFrame)
{
    // In the first row T is 86 away. Frames 1 to 3 find 86, 78 and 70, none of them below 70, and
    // step 8 px each; frame 4 finds 62 and ends the act at x 100 + 24 = 124. The second row finds
    // 24, 16 and 8 and still steps, since 8 is not below 8, and ends on frame 4 at distance 0.
    const ActRow rows[] = {
        // Stop distances: below 70 (act 3), below 8 (act 4), checked before moving.
        {"approach stops at 62, not at 70", ACT_APPROACH,
         [](Action* a, BattleUnit* u, Action* t) { rowOf(a, t, 86); pushTarget(a, TARGET_POS, 0, 0); (void)u; }, 4,
         [](Action* a, BattleUnit*, Action* t) { EXPECT_EQ(a->posX, 124); EXPECT_EQ(distanceToUnit(a, t), 62); EXPECT_EQ(a->act, 1); }},
        {"run to target stops at 0, not at 8", ACT_RUN_TO_TARGET,
         [](Action* a, BattleUnit*, Action* t) { rowOf(a, t, 24); pushTarget(a, TARGET_POS, 0, 0); }, 4,
         [](Action* a, BattleUnit*, Action* t) { EXPECT_EQ(distanceToUnit(a, t), 0); EXPECT_EQ(a->act, 3); }},
        {"run straight: 16 steps of 8", ACT_RUN_STRAIGHT,
         [](Action* a, BattleUnit*, Action*) { a->posX = 100; a->posY = 300; a->angle = 0; }, 16,
         [](Action* a, BattleUnit* u, Action*) { EXPECT_EQ(a->posX, 228); EXPECT_EQ(a->posY, 300); EXPECT_EQ(u->frameCounter, 0); }},
        {"run to point snaps below 5", ACT_RUN_TO_POINT,
         [](Action* a, BattleUnit* u, Action*) { a->posX = 100; a->posY = 300; u->pointX = 113; u->pointY = 300; }, 2,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->posX, 113); EXPECT_EQ(a->posY, 300); }},
        {"record point then run there", ACT_RUN_TO_RECORD_POINT,
         [](Action* a, BattleUnit*, Action*) { pushTarget(a, 250, 260, 0); }, 1,
         [](Action*, BattleUnit* u, Action*) { EXPECT_EQ(u->act, ACT_RUN_TO_POINT); EXPECT_EQ(u->pointX, 250); EXPECT_EQ(u->pointY, 260); EXPECT_EQ(u->targetIndex, 1); }},
        {"beside T in the upper-left half", ACT_STEP_BESIDE_TARGET,
         [](Action* a, BattleUnit*, Action* t) { t->posX = 100.7f; t->posY = 100; pushTarget(a, TARGET_POS, 0, 0); }, 1,
         [](Action*, BattleUnit* u, Action*) { EXPECT_EQ(u->act, ACT_RUN_TO_POINT); EXPECT_EQ(u->pointX, 144); EXPECT_EQ(u->pointY, 140); }},
        {"beside T in the lower-right half", ACT_STEP_BESIDE_TARGET,
         [](Action* a, BattleUnit*, Action* t) { t->posX = 500; t->posY = 400; pushTarget(a, TARGET_POS, 0, 0); }, 1,
         [](Action*, BattleUnit* u, Action*) { EXPECT_EQ(u->pointX, 456); EXPECT_EQ(u->pointY, 370); }},
        {"down monster falls instead of going home", ACT_RETURN_HOME,
         [](Action* a, BattleUnit* u, Action*) { u->statusFlags |= STATUS_DOWN; a->act = 0; a->posX = 300; }, 1,
         [](Action* a, BattleUnit* u, Action*) { EXPECT_EQ(u->act, ACT_FALL); EXPECT_EQ(a->posX, 300); }},
        {"warp behind T", ACT_WARP_BEHIND_TARGET,
         [](Action* a, BattleUnit*, Action* t) { t->posX = 300; t->posY = 200; t->angle = 180; pushTarget(a, TARGET_POS, 0, 0); }, 1,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->posX, 350); EXPECT_EQ(a->posY, 200); EXPECT_EQ(a->speed, 50); }},
        {"dash stops below 70 at speed 8", ACT_DASH_TO_TARGET,
         [](Action* a, BattleUnit*, Action* t) { rowOf(a, t, 100); pushTarget(a, TARGET_POS, 0, 0); }, 3,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->posX, 132); EXPECT_EQ(a->speed, 8); EXPECT_EQ(a->animSpeed, 100); }},
        // Poses and waits.
        {"ready pose plays motion 2 once", ACT_READY_POSE,
         [](Action* a, BattleUnit*, Action* t) { rowOf(a, t, 50); pushTarget(a, TARGET_POS, 0, 0); }, dgBattleMotionFrames(2) * DG_BATTLE_FRAME_TIME + 1,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->dir, 3); EXPECT_EQ(a->animSpeed, 100); }},
        {"down unit leaves the ready pose at speed 200", ACT_READY_POSE,
         [](Action*, BattleUnit* u, Action*) { u->statusFlags |= STATUS_DOWN; }, dgBattleMotionFrames(2) * DG_BATTLE_FRAME_TIME + 1,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->animSpeed, 200); }},
        {"look around: -2 at 20, +4 at 50", ACT_LOOK_AROUND,
         [](Action* a, BattleUnit*, Action*) { a->dir = 3; }, 71,
         [](Action* a, BattleUnit* u, Action*) { EXPECT_EQ(a->dir, 5); EXPECT_EQ(u->frameCounter, 0); }},
        {"look around long ends level", ACT_LOOK_AROUND_LONG,
         [](Action* a, BattleUnit*, Action*) { a->dir = 0; }, 71,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->dir, 0); }},
        {"circle T: 120 frames, T's queue popped", ACT_CIRCLE_TARGET,
         [](Action* a, BattleUnit*, Action* t) { t->posX = 300; t->posY = 300; pushTarget(a, TARGET_POS, 0, 0); }, 121,
         [](Action* a, BattleUnit*, Action* t) { EXPECT_EQ(a->posX, 230); EXPECT_EQ(a->posY, 300); EXPECT_EQ(getBattleUnit(t)->act, ACT_WAIT_30); }},
        {"circle itself only counts", ACT_CIRCLE_TARGET,
         [](Action* a, BattleUnit*, Action*) { a->posX = 111; a->posY = 222; pushTarget(a, UNIT_POS, 0, 0); }, 121,
         [](Action* a, BattleUnit*, Action* t) { EXPECT_EQ(a->posX, 111); EXPECT_EQ(a->posY, 222); EXPECT_EQ(getBattleUnit(t)->act, ACT_WAIT_60); }},
        {"struggle: ten toggles, facing the other side", ACT_STRUGGLE,
         [](Action* a, BattleUnit*, Action*) { a->dir = 5; }, 270,
         [](Action* a, BattleUnit* u, Action*) { EXPECT_EQ(a->act, 9); EXPECT_EQ(a->dir, 0); EXPECT_EQ(u->phaseCounter, 0); EXPECT_EQ(u->frameCounter, 0); }},
        {"turn pose after returning home faces the other side", ACT_TURN_POSE,
         [](Action* a, BattleUnit* u, Action*) {
             a->dir = 5;
             // The loop's queue starts with the act under test and has nothing before it. This row
             // needs ACT_RETURN_HOME as the entry just before the turn pose, so it rewrites the
             // queue.
             const int q[] = {ACT_RETURN_HOME, ACT_TURN_POSE, AFTER, -1};
             for (int i = 0; i < 4; ++i)
                 u->actQueue[i] = q[i];
             // The indices must match the entries written above: 1 is ACT_TURN_POSE, the act being
             // played, and 2 is AFTER, the last real entry before the -1.
             u->actRead = 1;
             u->actWrite = 2;
         },
         dgBattleMotionFrames(4) * DG_BATTLE_FRAME_TIME + 1,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->dir, 0); }},
        {"run to the centre of the own side", ACT_RUN_TO_CENTRE,
         [](Action* a, BattleUnit*, Action*) { a->posX = 340; a->posY = 276; pushTarget(a, 3, 0, 0); }, 3,
         [](Action* a, BattleUnit* u, Action*) { EXPECT_EQ(a->posX, 356); EXPECT_EQ(a->posY, 276); EXPECT_EQ(a->act, 9); EXPECT_EQ(u->frameCounter, 0); }},
        {"wait 21", ACT_WAIT_21, nullptr, 21, nullptr},
        {"wait 30", ACT_WAIT_30, nullptr, 30, nullptr},
        {"wait 60", ACT_WAIT_60, nullptr, 60, nullptr},
        {"wait 120", ACT_WAIT_120, nullptr, 120, nullptr},
        {"stand point of an idle T", ACT_MARK_STAND_POINT,
         [](Action* a, BattleUnit*, Action* t) { t->x = 77; t->y = 88; getBattleUnit(t)->act = 0; pushTarget(a, TARGET_POS, 0, 0); }, 1,
         [](Action*, BattleUnit*, Action* t) { EXPECT_EQ(getBattleUnit(t)->standX, 77); EXPECT_EQ(getBattleUnit(t)->standY, 88); }},
        {"fade out by 3", ACT_FADE_OUT,
         [](Action* a, BattleUnit*, Action*) { a->colourOverride[3] = 255; }, 85,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->colourOverride[3], 0); EXPECT_TRUE(a->flags & ACT_FLAG_HIDDEN); EXPECT_FALSE(a->flags & ACT_FLAG_ODD_FRAMES); }},
        {"fade out by 2", ACT_FADE_OUT_SLOW,
         [](Action* a, BattleUnit*, Action*) { a->colourOverride[3] = 255; }, 128,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->colourOverride[3], 0); }},
        {"fade in by 3", ACT_FADE_IN,
         [](Action* a, BattleUnit*, Action*) { a->colourOverride[3] = 0; a->flags |= ACT_FLAG_HIDDEN; }, 85,
         [](Action* a, BattleUnit*, Action*) { EXPECT_EQ(a->colourOverride[3], 255); EXPECT_FALSE(a->flags & ACT_FLAG_HIDDEN); }},
        {"shrink back to 1.0", ACT_SHRINK_BACK,
         [](Action* a, BattleUnit* u, Action*) { a->scaleX = a->scaleY = 1.05f; u->statusFlags |= STATUS_ENLARGED; }, 5,
         [](Action* a, BattleUnit* u, Action*) { EXPECT_EQ(a->scaleX, 1.0f); EXPECT_FALSE(u->statusFlags & STATUS_ENLARGED); }},
        // Missing T: the act ends at once without moving the unit.
        {"approach without T", ACT_APPROACH, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"run to T without T", ACT_RUN_TO_TARGET, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"close in without T", ACT_CLOSE_IN, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"beside T without T", ACT_STEP_BESIDE_TARGET, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"dash without T", ACT_DASH_TO_TARGET, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"warp without T", ACT_WARP_BEHIND_TARGET, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"freeze without T", ACT_FREEZE_TARGET, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"unfreeze without T", ACT_UNFREEZE_TARGET, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"face T without T", ACT_FACE_TARGET, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"T faces me without T", ACT_TARGET_FACES_ME, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"stand point without T", ACT_MARK_STAND_POINT, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 1, nullptr},
        {"face covered unit without one", ACT_FACE_COVER_UNIT, [](Action*, BattleUnit* u, Action*) { u->coverTarget = EMPTY_POS; }, 1, nullptr},
        {"circle without T counts 120", ACT_CIRCLE_TARGET, [](Action* a, BattleUnit*, Action*) { pushTarget(a, EMPTY_POS, 0, 0); }, 121, nullptr},
    };
    for (const ActRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows change status flags, scale, colour and queues, so without new units a row would
        // depend on the one before it.
        freshUnits();
        queue(a, {row.act, AFTER});
        // Two different waits show whether an act touched T's queue: circling T pops it to
        // ACT_WAIT_30, while circling the unit itself leaves ACT_WAIT_60.
        queue(t, {ACT_WAIT_60, ACT_WAIT_30});
        a->posX = 400;
        a->posY = 100;
        // An empty std::function tests as false; calling it would throw std::bad_function_call.
        if (row.setUp)
            row.setUp(a, u, t);
        // Read after setUp, so a position chosen by the row counts as the start and not as a
        // movement made by the act.
        float x0 = a->posX, y0 = a->posY;
        int frames = framesUntilEnd(row.act);
        EXPECT_EQ(frames, row.endsOn);
        // AFTER stands for an act that let the queue move on by itself. ACT_RETURN_HOME is tested
        // in one row only, with the unit down, so the fall is its sole expected successor here.
        int next = AFTER;
        // Acts that set another act (rows with a check; without T they end).
        if (row.check && (row.act == ACT_RUN_TO_RECORD_POINT || row.act == ACT_STEP_BESIDE_TARGET))
            next = ACT_RUN_TO_POINT;
        else if (row.act == ACT_RETURN_HOME)
            next = ACT_FALL;
        // Tells an act that ended through its queue from one that ended by setting another act;
        // the frame count alone can be the same for both.
        EXPECT_EQ(u->act, next);
        if (row.check)
            row.check(a, u, t);
        else if (row.endsOn == 1) {
            // Only rows that end on frame 1 are held to this. Circling without T still counts its
            // 120 frames, ends on 121 and is not checked for its position.
            EXPECT_EQ(a->posX, x0);
            EXPECT_EQ(a->posY, y0);
        }
    }
}

} // namespace
