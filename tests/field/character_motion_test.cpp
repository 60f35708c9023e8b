// Character motion: waypoints and their pace, the party leader's queue, the
// special motions read from the recorded draw entries, and the action codes.
#include "sample_sound.h"
#include "temp_folder.h"

#include "base/action.h"
#include "field/character_draw_entries.h"
#include "field/character_marks.h"
#include "field/character_motion.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_files.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "model/game_model.h"
#include "model/look_graphics.h"
#include "model/own_character.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fixture for the motion tests. The player stands on cell (10, 10), so a character resting on that
// cell is drawn at 320, 240; the jump and spiral tests subtract those numbers to get plain
// offsets. Map mode 0 and an empty set of draw entries give the tests the same start.
class Motion : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        InitActionList();
        // Id 500 stands for the own character; the party test uses it again for the member row
        // that holds ownCharacterAction.
        PlayerRecord.objectId = 500;
        CurrentMap.mode = 0;
        setPlayerCell(10, 10);
        clearCharacterDrawEntries();
    }
};

// Puts a character with graphic 100002 on the map and returns its Action. The jump test relies on
// this graphic: it looks up the riding graphic from it and expects it back after dismounting.
Action* addAt(int id, int x, int y, int dir = 0)
{
    setFieldCharacter(id, 100002, x, y, dir, "N", "", "", 1, 0, 0, 0, 1);
    return getCharacterAction(id);
}

// The id must be on the map: findFieldCharacter gives -1 for one that is not, and that is no index
// into the table.
FieldCharacter* recordOf(int id)
{
    return &FieldCharacters[findFieldCharacter(id)];
}

// Copies the waiting waypoints in walking order; the Action's counter is the length of the queue.
std::vector<std::pair<int, int>> queued(const Action* a)
{
    std::vector<std::pair<int, int>> q;
    for (int k = 0; k < a->counter; ++k)
        q.emplace_back(waypointX(a, k), waypointY(a, k));
    return q;
}

// One frame of the character's callback; the entries it recorded.
std::vector<CharacterDrawEntry> frame(Action* a)
{
    // Cleared first, so that the result holds what this one call recorded and nothing from the
    // frame before.
    clearCharacterDrawEntries();
    fieldCharacterProc(a);
    // Returned as a copy, because the next frame clears and refills the shared table.
    return std::vector<CharacterDrawEntry>(CharacterDrawEntries.entries,
                                           CharacterDrawEntries.entries + CharacterDrawEntries.count);
}

} // namespace

// The pace depends on how many waypoints wait when the step begins. Speed 100 gives 4 pixels a
// frame with one waiting, 1.2 times that with two or three, 1.6 times with four or five, and twice
// that with six.
TEST_F(Motion, ALaggingCharacterWalksFasterAndItsCompanionFollowsOneCellBehind)
{
    struct Case {
        int queued;
        float perFrame;
    } cases[] = {{1, 4.0f}, {2, 4.8f}, {3, 4.8f}, {4, 6.4f}, {5, 6.4f}, {6, 8.0f}};
    // A new id for each case gives it an empty queue and a companion that has not moved yet.
    int id = 1;
    for (const Case& c : cases) {
        Action* a = addAt(id, 0, 0);
        parseCharacterExtras(a, "4|100027|51|1|0|Pet", 1);   // the companion starts north of it
        Action* companion = fieldWork(a)->companion;
        for (int k = 1; k <= c.queued; ++k)
            queueWaypoint(a, k, 0);
        stepAlongWaypoints(a);
        EXPECT_FLOAT_EQ(a->movePos[0], c.perFrame) << c.queued;
        // The waypoint being walked to leaves the queue as soon as the step towards it starts.
        EXPECT_EQ(a->counter, c.queued - 1);
        EXPECT_EQ(a->dir, 2) << "turned east";
        EXPECT_EQ(actTargetX(companion), 0) << "the companion heads for the cell left behind";
        EXPECT_EQ(actTargetY(companion), 0);
        // The companion comes from straight north of the cell, so its whole step lies on the y
        // axis and can be compared with the character's pace on x.
        EXPECT_FLOAT_EQ(companion->moveStep[1], c.perFrame) << "at the same pace";
        ++id;
    }
    // A walk of one cell at speed 100 takes 16 frames, then the character stands.
    Action* a = addAt(50, 0, 0);
    queueWaypoint(a, 1, 0);
    int frames = 0;
    // One cell is 64 pixels, so 4 pixels a frame take 16 calls. The loop also waits for the step
    // to become zero, and the limit of 100 ends it if the character never arrives.
    while ((a->movePos[0] != 64.0f || a->moveStep[0] != 0.0f) && frames < 100) {
        stepAlongWaypoints(a);
        ++frames;
    }
    EXPECT_EQ(frames, 16);
    // On the frame of arrival the walking motion is still set; it takes one more call with an
    // empty queue to return to motion 0.
    EXPECT_EQ(a->act, 1);
    stepAlongWaypoints(a);
    EXPECT_EQ(a->act, 0) << "standing again";
    EXPECT_EQ(actCellX(a), 1);
}

// Two characters get the same order to (2, 2), but only 600 carries the party bits, so differences
// between them come from those bits.
TEST_F(Motion, TheOwnPartysLeaderSplitsStepsAndPullsItsMembers)
{
    Action* leader = addAt(600, 0, 0);
    Action* other = addAt(601, 0, 0);
    recordOf(600)->statusBits |= STATUS_PARTY_LEADER | STATUS_PARTY_MEMBER;
    applyCharacterAction(leader, 2, 2, 0, 1, 100, 0);
    applyCharacterAction(other, 2, 2, 0, 1, 100, 0);
    EXPECT_EQ(queued(leader), (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}})) << "the middle cell first";
    EXPECT_EQ(queued(other), (std::vector<std::pair<int, int>>{{2, 2}}));

    // A non-leader's 11th waypoint warps it with an empty queue.
    for (int k = 3; k <= 11; ++k)
        applyCharacterAction(other, k, 2, 0, 1, 100, 0);
    // The queue held (2, 2) already, and the nine orders for x = 3 to 11 bring it to 10. The order
    // to (12, 2) then finds it full, empties it and puts the character at 12 * 64 = 768 pixels.
    EXPECT_EQ(other->counter, 10);
    applyCharacterAction(other, 12, 2, 0, 1, 100, 0);
    EXPECT_EQ(other->counter, 0);
    EXPECT_EQ(actCellX(other), 12);
    EXPECT_FLOAT_EQ(other->movePos[0], 12 * 64.0f);

    // With a full queue the leader pulls every member, the own character too.
    placeOwnCharacter(100002, 10, 10, 0);
    Action* member = addAt(700, 3, 3);
    PartyMember[0] = {1, 600, 1, 0, 0, 0, "L", leader};
    PartyMember[1] = {1, 500, 1, 0, 0, 0, "Me", ownCharacterAction};
    PartyMember[2] = {1, 700, 1, 0, 0, 0, "M", member};
    // Filled directly, since an order through applyCharacterAction could trigger the warp too
    // early. The order to (20, 21) below then meets a full queue.
    while (leader->counter < WAYPOINT_MAX)
        queueWaypoint(leader, 1, 1);
    // Just the count is set, which is enough to show that the warp drops a member's waiting
    // waypoints.
    member->counter = 3;
    recordOf(600)->pendingDirection = 4;
    applyCharacterAction(leader, 20, 21, 0, 1, 100, 0);
    EXPECT_EQ(leader->counter, 0);
    EXPECT_EQ(actCellX(leader), 20);
    // The warp also cancels the direction that was waiting for arrival; -1 means that none is
    // pending.
    EXPECT_EQ(recordOf(600)->pendingDirection, -1);
    // The row with the own character moves the walk state and the camera as well, here to 20 * 64
    // = 1280 pixels on x.
    EXPECT_EQ(WalkState.playerX, 20);
    EXPECT_EQ(WalkState.playerY, 21);
    EXPECT_FLOAT_EQ(WalkState.cameraX, 20 * 64.0f);
    EXPECT_EQ(member->counter, 0);
    EXPECT_EQ(actCellX(member), 20);
    EXPECT_EQ(actCellY(member), 21);
}

// Code 50 corrects a position. From (5, 5), the target (8, 5) differs by three cells on one axis
// and is not walked, while (8, 8) differs by three on both and becomes a waypoint.
TEST_F(Motion, PositionCorrectionsWalkOnlyNearDiagonals)
{
    Action* a = addAt(1, 5, 5);
    applyCharacterAction(a, 8, 5, 6, 50, 0, 0);
    EXPECT_EQ(a->counter, 0) << "three cells east is ignored";
    EXPECT_EQ(recordOf(1)->pendingDirection, 6) << "but its direction waits for the cell";
    applyCharacterAction(a, 8, 8, 6, 50, 0, 0);
    EXPECT_EQ(queued(a), (std::vector<std::pair<int, int>>{{8, 8}})) << "three cells diagonally is walked";
    EXPECT_EQ(a->act, 1);
    EXPECT_EQ(a->dir, 0) << "the direction is unchanged";
    // Runs until the queue is empty and both steps are zero, as a diagonal walk moves on both
    // axes. The extra call after the loop lets the character settle before its direction is read.
    for (int f = 0; f < 100 && (a->counter > 0 || a->moveStep[0] != 0.0f || a->moveStep[1] != 0.0f); ++f)
        fieldCharacterProc(a);
    fieldCharacterProc(a);
    EXPECT_EQ(actCellX(a), 8);
    EXPECT_EQ(a->dir, 6) << "arrived, it takes the pending direction";
    EXPECT_EQ(recordOf(1)->pendingDirection, -1);
}

// One code sets two motions. The mount mostly takes the code itself, while the rider has fewer
// motions: 2 and 4 both give it 3, 6 gives 5, and 10 gives 8. Codes 7, 11 and 15 put both at 0.
TEST_F(Motion, RidersFollowTheirMountsMotion)
{
    Action* a = addAt(1, 5, 5);
    parseCharacterExtras(a, "2|101000", 1);
    Action* mount = fieldWork(a)->mount;
    ASSERT_NE(mount, nullptr);
    a->animId = 114000;
    struct Case {
        int code, rider, mount;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 3, 2}, {4, 3, 4}, {5, 5, 5}, {6, 5, 6},
                 {7, 0, 0}, {8, 8, 8}, {9, 9, 9}, {10, 8, 10}, {11, 0, 0}, {15, 0, 0}};
    for (const Case& c : cases) {
        setCharacterMotion(a, c.code, 1);
        EXPECT_EQ(a->act, c.rider) << c.code;
        EXPECT_EQ(mount->act, c.mount) << c.code;
        EXPECT_EQ(mount->lastAct, -1);
    }
    // The rider's motion depends on its graphic too: code 5 gave 5 with 114000, but gives 11 with
    // 100002 and 0 with 5000.
    a->animId = 100002;
    setCharacterMotion(a, 5, 0);
    EXPECT_EQ(a->act, 11) << "a character graphic sits on the mount";
    a->animId = 5000;
    setCharacterMotion(a, 5, 0);
    EXPECT_EQ(a->act, 0);
}

// Code 70 mounts when its value is a graphic and dismounts when it is -1. The test follows the
// rider frame by frame through both jumps.
TEST_F(Motion, MountingAndDismountingJumpInArcs)
{
    ASSERT_TRUE(startSampleSound());
    Action* a = addAt(1, 10, 10);
    applyCharacterAction(a, 10, 10, 0, 70, 101000, 0);
    FieldCharacterWork* w = fieldWork(a);
    ASSERT_NE(w->mount, nullptr);
    EXPECT_EQ(a->animId, getRidingGraphic(100002));
    EXPECT_EQ(specialMode(a), SPECIAL_JUMP_ON);
    w->mount->coordY = -20;   // the saddle height

    // Rider y by frame: up 225 pixels and down onto the saddle.
    std::vector<int> ys;
    while (specialMode(a) == SPECIAL_JUMP_ON && ys.size() < 100) {
        std::vector<CharacterDrawEntry> e = frame(a);
        ASSERT_EQ(e.size(), 3u);
        EXPECT_EQ(e[1].action, w->mount);
        EXPECT_EQ(e[1].under, 0) << "the mount behind";
        EXPECT_EQ(e[2].graphic, 110096) << "the jump effect in front";
        EXPECT_EQ(e[2].under, 1);
        ys.push_back(e[0].y - 240);
    }
    // The arc is (n - 15) squared minus 225: 0 at n = 0, -225 at n = 15 and -29 at n = 29. At n =
    // 30 it would be 0, below the saddle, so it is held at -20. That makes 31 frames.
    std::vector<int> expected;
    for (int n = 0; n <= 30; ++n) {
        int arc = (n - 15) * (n - 15) - 225;
        expected.push_back(n > 15 && arc > -20 ? -20 : arc);
    }
    EXPECT_EQ(ys, expected);
    EXPECT_EQ(w->jumpEffect, nullptr);
    passSoundFrames(6);
    // Exactly one start each: a sound requested anew on every frame of the jump would count
    // higher.
    EXPECT_EQ(effectStarts(465), 1);
    EXPECT_EQ(effectStarts(462), 1);

    // Off again: the jump starts at saddle height and ends on the ground.
    // The rider's x offset is ax - n0 * ax / 30 with n0 the counter at the
    // start of the frame: 0 in the first frame, although the arc there
    // starts at the advanced counter 1.
    applyCharacterAction(a, 10, 10, 0, 70, -1, 0);
    // The pointer is kept because the work forgets the mount once the jump ends, and the test
    // still has to see that its Action was marked dead.
    Action* mount = w->mount;
    mount->coordX = 30;
    ys.clear();
    std::vector<int> xs;
    while (specialMode(a) == SPECIAL_JUMP_OFF && ys.size() < 100) {
        std::vector<CharacterDrawEntry> e = frame(a);
        ASSERT_GE(e.size(), 2u);
        ys.push_back(e[0].y - 240);
        xs.push_back(e[0].x - 320);
    }
    expected.clear();
    std::vector<int> expectedX;
    // This jump lasts 30 frames. With coordX at 30 the x offset runs 30, 28, 27 and so on down to
    // 0, while y goes from -29 up to -225 and back to 0.
    for (int n = 1; n <= 30; ++n) {
        int arc = (n - 15) * (n - 15) - 225;
        expected.push_back(n > 15 && arc > 0 ? 0 : arc);
        int n0 = n == 1 ? 0 : n;
        expectedX.push_back(30 - n0 * 30 / 30);
    }
    EXPECT_EQ(ys, expected);
    EXPECT_EQ(xs, expectedX);
    EXPECT_EQ(mount->dead, 1);
    EXPECT_EQ(w->mount, nullptr);
    EXPECT_EQ(a->animId, 100002) << "the base graphic returns";
    passSoundFrames(6);
    EXPECT_EQ(effectStarts(463), 1);
    EXPECT_EQ(effectStarts(457), 1);
}

// The order names cell (0, 0), yet the offsets shrink to zero around (10, 10): the descent ends
// where the character already stands.
TEST_F(Motion, TheSpiralDescentEndsOnTheCell)
{
    Action* a = addAt(1, 10, 10, 0);
    applyCharacterAction(a, 0, 0, 5, 80, 100027, 0);
    EXPECT_EQ(a->animId, 100027);
    EXPECT_EQ(a->dir, 0) << "code 80 keeps the direction";
    struct Case {
        int frame, dx, dy, dir;
    } cases[] = {{0, -445, -352, 0}, {180, 222, -328, 4}, {360, 0, 0, 0}};
    // Counts frames across all cases, so the cases must stay in rising order. Reaching frame 360
    // takes 361 calls, since the first is frame 0.
    int n = 0;
    for (const Case& c : cases) {
        std::vector<CharacterDrawEntry> e;
        while (n <= c.frame) {
            e = frame(a);
            ++n;
        }
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].x - 320, c.dx) << c.frame;
        EXPECT_EQ(e[0].y - 240, c.dy) << c.frame;
        EXPECT_EQ(a->dir, c.dir) << c.frame;
        EXPECT_EQ(a->act, 3);
    }
    frame(a);   // motion 4 once; the sample has none, so it ends at once
    EXPECT_EQ(specialMode(a), SPECIAL_NONE);
    EXPECT_EQ(a->act, 0);
}

TEST_F(Motion, ActionCodesSetMotionsMarksAndPositions)
{
    // An act of -1 means that the code leaves the motion alone, as the loop sets -1 beforehand.
    // Where turns is false, the old direction 1 must survive instead of the 6 that was sent.
    struct Case {
        int code, value;
        int act, status, marker, markerValue;
        bool turns;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, true},
        {5, 0, 5, 0, 0, 0, true},
        {30, 0, 1, 0, 0, 0, true},
        {31, 0, 0, 0, 0, 0, true},
        {40, 1, 0, STATUS_MARK_A, 0, 0, true},
        {41, 1, -1, STATUS_PARTY_LEADER, 0, 0, true},
        {42, 0, -1, STATUS_MARK_B, 0, 0, true},
        {44, 2, -1, STATUS_MARK_C, 0, 0, true},
        {45, 1, -1, 0, MARKER_FLAG, 0, true},
        {46, 7, -1, 0, MARKER_STATUS_ICON, 7, true},
        {47, 0, -1, 0, MARKER_TIMED, 0, true},
        {48, 1, -1, 0, MARKER_COMPANION_FLAG, 0, true},
        {49, 0, -1, 0, MARKER_COMPANION_TIMED, 0, true},
        {51, 0, 0, 0, 0, 0, true},
        {63, 3, -1, 0, MARKER_STATUS_ICON, 3, true},
        {20, 0, -1, 0, 0, 0, false},
        {81, 0, -1, 0, 0, 0, false},
    };
    int id = 1;
    for (const Case& c : cases) {
        Action* a = addAt(id, 5, 5, 1);
        a->act = -1;
        applyCharacterAction(a, 7, 8, 6, c.code, c.value, 0);
        FieldCharacter* r = recordOf(id);
        EXPECT_EQ(a->act, c.act) << c.code;
        EXPECT_EQ(r->statusBits, c.status) << c.code;
        EXPECT_EQ(r->markerBits, c.marker) << c.code;
        EXPECT_EQ(r->markerValue, c.markerValue) << c.code;
        EXPECT_EQ(a->dir, c.turns ? 6 : 1) << c.code;
        // Of these codes, just four also put the character on the cell sent with them; the rest
        // leave it at x = 5.
        bool placed = c.code == 40 || c.code == 42 || c.code == 44 || c.code == 51;
        EXPECT_EQ(actCellX(a), placed ? 7 : 5) << c.code;
        ++id;
    }
    // The clearing side of the marks.
    Action* a = addAt(100, 5, 5);
    FieldCharacter* r = recordOf(100);
    r->statusBits = STATUS_MARK_A | STATUS_MARK_B | STATUS_MARK_C | STATUS_PARTY_LEADER;
    r->markerBits = MARKER_FLAG | MARKER_STATUS_ICON | MARKER_COMPANION_FLAG;
    r->markerValue = 4;
    // The clearing value differs by code: 40, 42 and 44 clear on -1, and 42 above sets its mark
    // even with 0, whereas 41, 45, 46 and 48 clear on 0.
    int clears[][2] = {{40, -1}, {41, 0}, {42, -1}, {44, -1}, {45, 0}, {46, 0}, {48, 0}};
    for (auto& c : clears)
        applyCharacterAction(a, 5, 5, 0, c[0], c[1], 0);
    EXPECT_EQ(r->statusBits, 0);
    EXPECT_EQ(r->markerBits, 0);
    EXPECT_EQ(r->markerValue, 0);
    r->markerBits = MARKER_STATUS_ICON;
    applyCharacterAction(a, 5, 5, 0, 64, 0, 0);
    EXPECT_EQ(r->markerBits, 0);

    // Code 1 walks at the given speed; code 60 changes the graphics.
    applyCharacterAction(a, 6, 5, 3, 1, 150, 0);
    EXPECT_EQ(a->percent, 150);
    EXPECT_EQ(a->act, 1);
    EXPECT_EQ(a->counter, 1);
    applyCharacterAction(a, 6, 5, 3, 1, -1, 0);
    EXPECT_EQ(a->percent, 100) << "a speed that never arrives walks at the normal pace";
    applyCharacterAction(a, 6, 5, 3, 0, 0, 0);
    EXPECT_EQ(a->counter, 0);
    applyCharacterAction(a, 0, 0, 3, 60, 100052, 110400);
    EXPECT_EQ(a->animId, 100052);
    EXPECT_EQ(r->graphic, 100052);
    ASSERT_NE(fieldWork(a)->attached, nullptr);
    EXPECT_EQ(fieldWork(a)->attached->animId, 110400);
    // Held on to so that the dead flag can be checked after the work has dropped its pointer.
    Action* attached = fieldWork(a)->attached;
    applyCharacterAction(a, 0, 0, 3, 60, 100052, 0);
    EXPECT_EQ(attached->dead, 1);
    EXPECT_EQ(fieldWork(a)->attached, nullptr);
}

// The player is at x = 10, so x = 27 is 17 cells away and x = 26 is 16, which is still near enough
// to stay.
TEST_F(Motion, DistantItemsLeaveAndHiddenCharactersRest)
{
    setFieldItem(1, 27400, 27, 10, 0, 0, "Far", 0);
    setFieldItem(2, 27400, 26, 10, 0, 0, "Near", 0);
    setFieldItem(3, 27400, 26, 10, 0, 0, "Stacked", 0);
    std::vector<CharacterDrawEntry> far = frame(getCharacterAction(1));
    EXPECT_TRUE(far.empty());
    EXPECT_EQ(findFieldCharacter(1), -1) << "an item 17 cells away removes itself";
    // The stack check remembers what was drawn, so it starts anew here. Item 2 runs first and is
    // drawn; item 3, with the same graphic and cell, is then hidden.
    resetItemStackCheck();
    EXPECT_EQ(frame(getCharacterAction(2)).size(), 1u);
    EXPECT_TRUE(frame(getCharacterAction(3)).empty()) << "the same graphic on the same cell draws once";
    EXPECT_NE(getCharacterAction(3)->flags & ACT_FLAG_HIDDEN, 0);

    Action* a = addAt(10, 5, 5);
    // The waiting waypoint makes the check meaningful: without one the character would stand still
    // whether hidden or not. The same waypoint moves it once it is shown again.
    queueWaypoint(a, 6, 5);
    hideFieldCharacter(a);
    EXPECT_TRUE(frame(a).empty());
    EXPECT_FLOAT_EQ(a->movePos[0], 5 * 64.0f) << "a hidden character does nothing";
    showFieldCharacter(a);
    EXPECT_EQ(frame(a).size(), 1u);
    EXPECT_GT(a->movePos[0], 5 * 64.0f);
}
