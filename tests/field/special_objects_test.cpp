// Special field objects on the fake clock, frame by frame: the wandering
// pet's steps and dead end, the reveal's effects and the character it
// brings, the spiral, the blinking, the jump's trail, and an object killed
// from outside.
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/game_state.h"
#include "base/options.h"
#include "field/character_draw_entries.h"
#include "field/field_character_work.h"
#include "field/field_characters.h"
#include "field/map_draw_lists.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/special_objects.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Drives special field objects through whole Action frames on a clock that moves only when a test
// sleeps, and checks where they go, what they draw and when they end. A test creates an object,
// alternates frame() with platSleep(), and reads its work record, the draw lists or the number of
// live Actions. A character an object carries first exists as a record without an Action, and
// gaining one is the sign that the object has brought it. The player stands on (10, 10), from
// which the expected cells and distances are measured.
class SpecialObjects : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        InitActionList();
        GameMode = GAME_MODE_FIELD;
        PlayerRecord.objectId = 500;
        CurrentMap.mode = 0;
        setPlayerCell(10, 10);
        // An open viewport of 40 by 40 cells, loaded for the player's cell.
        MapViewport.x0 = MapViewport.y0 = 0;
        MapViewport.x1 = MapViewport.y1 = MapViewport.width = MapViewport.height = 40;
        for (int16_t& p : MapViewport.pass)
            p = 0;
        MapViewport.loadedForX = 10;
        MapViewport.loadedForY = 10;
    }
    // The row stride of 40 has to match the width SetUp gives the viewport.
    static void block(int x, int y) { MapViewport.pass[y * 40 + x] = PASS_BLOCKED; }
    // One field frame of the Actions; the frame's parity flips as a present would.
    static void frame()
    {
        clearDisplayQueue();
        clearMapDrawLists();
        clearCharacterDrawEntries();
        RunActions();
        FrameParity ^= 1;
    }
    static int count(int graphic)
    {
        int n = 0;
        // A killed Action can stay linked until the list runs again, so dead ones are left out of
        // the count.
        for (Action* a = ActionListHead->next; a != ActionListTail; a = a->next)
            n += !a->dead && a->animId == graphic;
        return n;
    }
    // A carried character's record without an Action.
    static void carried(int id)
    {
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(addFieldCharacterRecord(id, 100002, 11, 10, 0, "Pet", "", 1, 0, 0, 0, 1), 1);
        ASSERT_EQ(getCharacterAction(id), nullptr);
    }
    static SpecialObjectWork* work(Action* a) { return (SpecialObjectWork*)a->yobi; }
    void TearDown() override
    {
        // Only the reveal test opens animation files, yet this runs after every test, so the
        // release also has to cope with nothing loaded.
        releaseAnimationData();
        ClientTest::TearDown();
    }
};

} // namespace

TEST_F(SpecialObjects, AWanderingPetStepsAlongItsOddHeadingAndTurnsLeftAtADeadEnd)
{
    // Headings turn in steps of 45 degrees and 3 is (+1, +1). From (10, 10) the tries are
    // therefore 3 to (11, 11), 5 to (9, 11), 1 to (11, 9) and 7 to (9, 9). The stored heading
    // stays 3 even when another way is taken; only the dead end changes it, to 3 - 2 = 1.
    struct Case {
        int direction;
        std::vector<std::pair<int, int>> blocked;
        int stepX, stepY;     // the queued cell, (-1, -1) none
        int heading;          // afterwards
        int prevX;
    } cases[] = {
        {2, {}, 11, 11, 3, 10},                                    // direction 2 gives heading 3
        {3, {{11, 11}}, 9, 11, 3, 10},                             // then heading + 2
        {3, {{11, 11}, {9, 11}}, 11, 9, 3, 10},                    // then heading - 2
        {3, {{11, 11}, {9, 11}, {11, 9}}, 9, 9, 3, 10},            // then heading + 4
        {3, {{11, 11}, {9, 11}, {11, 9}, {9, 9}}, -1, -1, 1, -1},  // dead end: left, the cell forgotten
    };
    for (const Case& c : cases) {
        for (int16_t& p : MapViewport.pass)
            p = 0;
        for (auto [x, y] : c.blocked)
            block(x, y);
        Action* a = createSpecialFieldObject(24200, 10, 10, c.direction, 0, c.direction, -1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->flags, 0x200034);
        // Called directly and before any frame, so the queued waypoint can be read before the
        // object starts to walk it.
        chooseWanderStep(a);
        if (c.stepX >= 0) {
            ASSERT_EQ(a->counter, 1) << c.blocked.size();
            EXPECT_EQ(waypointX(a, 0), c.stepX) << c.blocked.size();
            EXPECT_EQ(waypointY(a, 0), c.stepY) << c.blocked.size();
        } else {
            EXPECT_EQ(a->counter, 0);
        }
        EXPECT_EQ(work(a)->heading, c.heading) << c.blocked.size();
        EXPECT_EQ(work(a)->prevX, c.prevX) << c.blocked.size();
        KillAction(a);
        // Lets the list deal with the killed Action before the next case creates its own.
        frame();
    }
}

TEST_F(SpecialObjects, TheRevealNeverDrawsThePetAndBringsTheCharacterAfterItsEffects)
{
    // The effect's animation from the sample data: it plays for a while.
    ASSERT_TRUE(writeSampleData(4) && loadSampleGraphics() &&
                InitSprBinFileOpen(BinFilePaths[BIN_ANIME], BinFilePaths[BIN_ANIME_INFO]) == 0);
    carried(80);
    ASSERT_NE(createSpecialFieldObject(24200, 11, 10, 0, 1, 0, 80), nullptr);
    frame();
    EXPECT_EQ(count(SPECIAL_OBJECT_EFFECT), 1) << "the first effect at once";
    platSleep(480);
    frame();
    EXPECT_EQ(count(SPECIAL_OBJECT_EFFECT), 1) << "its second one only at 500 ms";
    platSleep(20);
    frame();
    // Both effects are counted at once, so the first must still be playing when the second starts.
    // That is why the test needs real animation data.
    EXPECT_EQ(count(SPECIAL_OBJECT_EFFECT), 2);
    EXPECT_EQ(CharacterDrawEntries.count, 0) << "the pet is never drawn";
    // 480 + 20 + 680 = 1,180 ms, one step of 20 ms short of the moment the character is brought.
    platSleep(680);
    frame();
    EXPECT_EQ(getCharacterAction(80), nullptr) << "not before 1,200 ms";
    platSleep(20);
    frame();
    EXPECT_NE(getCharacterAction(80), nullptr) << "the character is shown at 1,200 ms";
    EXPECT_EQ(count(24200), 0) << "and the pet is gone";
}

TEST_F(SpecialObjects, TheSpiralWaitsASecondThenCirclesOutward)
{
    Action* a = createSpecialFieldObject(24200, 10, 10, 0, 2, 0, -1);
    frame();
    EXPECT_EQ(MapDrawLists.characterCount, 3) << "three entries on the cell for a second";
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(MapDrawLists.characters[k].worldX, 640.0f);
    platSleep(1001);
    frame();
    EXPECT_EQ(work(a)->radius, 4);
    EXPECT_EQ(work(a)->angle, 6);
    EXPECT_EQ(MapDrawLists.characterCount, 0) << "then above the map";
    int frames = 1;
    // The clock stands still in this loop, so the spiral grows by frames and not by time. The
    // radius is 4 after the first frame and 201 * 4 = 804 after the 201st, the first value past
    // 800; the 202nd frame removes the object. The limit of 300 only stops a run that would not
    // end.
    while (count(24200) > 0 && frames < 300) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 202) << "out past 800 map units, 4 a frame, and gone on the next";
}

TEST_F(SpecialObjects, BlinkingSpeedsUpUntilFortyFlipsOrSlowsDownUntilItsEnd)
{
    struct Case {
        int behaviour, flips;
    } cases[] = {{4, 40}, {5, 41}};
    for (const Case& c : cases) {
        Action* a = createSpecialFieldObject(24200, 10, 10, 0, c.behaviour, 0, -1);
        int flips = 0, frames = 0;
        int visible = 1;
        while (count(24200) > 0 && frames < 2000) {
            frame();
            // The object is checked to be alive before its work record is read, as its last frame
            // may already have ended it.
            if (count(24200) > 0 && work(a)->visible != visible) {
                visible = work(a)->visible;
                ++flips;
            }
            ++frames;
        }
        EXPECT_EQ(flips, c.flips) << c.behaviour;
        frame();
    }
}

TEST_F(SpecialObjects, TheJumpRisesAndFallsWithAFadingTrail)
{
    Action* a = createSpecialFieldObject(24200, 10, 10, 0, 8, 0, -1);
    std::vector<int> heights;
    int trailMax = 0;
    for (int f = 0; f < 40; ++f) {
        frame();
        // Index f holds the height after f + 1 frames, so heights[14] belongs to the fifteenth. Up
        // is negative, as on the screen.
        heights.push_back(work(a)->height);
        int trail = 0;
        for (const SpecialObjectTrail& t : work(a)->trail)
            trail += t.graphic != -1;
        trailMax = std::max(trailMax, trail);
    }
    EXPECT_EQ(heights[14], -120) << "120 pixels up around frame 15";
    EXPECT_EQ(heights[29], -15);
    EXPECT_EQ(heights[30], 0) << "down at frame 30";
    EXPECT_EQ(heights[35], 0);
    EXPECT_EQ(trailMax, 10);
    int left = 0;
    for (const SpecialObjectTrail& t : work(a)->trail)
        left += t.graphic != -1;
    EXPECT_EQ(left, 0) << "the trail has faded out by frame 40";
    frame();
    EXPECT_EQ(count(24200), 0);
}

TEST_F(SpecialObjects, KilledFromOutsideTheCarriedCharacterStaysWithoutAnAction)
{
    carried(81);
    createSpecialFieldObject(24200, 11, 10, 0, 3, 0, 81);
    frame();
    // The object is killed before its own ending, the point at which the reveal and the walkers
    // give their character an Action.
    KillAllActions();
    frame();
    EXPECT_EQ(getCharacterAction(81), nullptr);
    EXPECT_GE(findFieldCharacter(81), 0) << "its record stays for the next restore";
}

TEST_F(SpecialObjects, WalkersEndByTimeOrDistanceAndTheComingOneReachesThePlayer)
{
    // 13 cells away the wandering ones end at once and bring their character
    // onto its own cell.
    struct Case {
        int behaviour, x;
        bool endsAtOnce;
    } cases[] = {{0, 23, true}, {6, 23, true}, {0, 22, false}, {6, 22, false}, {7, 23, false}};
    int id = 90;
    // The player stands at x 10, so 23 is 13 cells away and ends behaviours 0 and 6, while 22 is
    // 12 cells away and does not. Behaviour 7 comes to the player and is not ended by the
    // distance.
    for (const Case& c : cases) {
        carried(id);
        ASSERT_NE(createSpecialFieldObject(24200, c.x, 10, 6, c.behaviour, 6, id), nullptr);
        frame();
        EXPECT_EQ(count(24200) == 0, c.endsAtOnce) << c.behaviour << " at " << c.x;
        EXPECT_EQ(getCharacterAction(id) != nullptr, c.endsAtOnce) << c.behaviour << " at " << c.x;
        // A case that did not end leaves its object running, and one that did leaves a character,
        // so both are cleared before the next case.
        removeAllFieldCharacters();
        KillAllActions();
        frame();
        ++id;
    }

    // Behaviour 7 walks to the player's side and ends on its first
    // standstill after six seconds; behaviour 0 after eight.
    struct Timed {
        int behaviour;
        uint32_t endMs;
    } timed[] = {{7, 6000}, {0, 8000}};
    for (const Timed& t : timed) {
        Action* a = createSpecialFieldObject(24200, 16, 14, 0, t.behaviour, 7, -1);
        uint32_t start = platTickCount();
        int x = 0, y = 0;
        while (count(24200) > 0 && platTickCount() - start < 20000) {
            // The cell is noted before each frame, so when the object ends x and y still hold the
            // last cell it was seen on and the ended Action is not read.
            x = actCellX(a);
            y = actCellY(a);
            frame();
            platSleep(17);
        }
        uint32_t lived = platTickCount() - start;
        EXPECT_GT(lived, t.endMs) << t.behaviour;
        // The object ends only on a standstill, so the step under way when the time runs out may
        // still be finished; 600 ms are allowed for that.
        EXPECT_LT(lived, t.endMs + 600) << t.behaviour;
        if (t.behaviour == 7) {
            EXPECT_LE(std::abs(x - 10), 1) << "beside the player";
            EXPECT_LE(std::abs(y - 10), 1);
        } else {
            EXPECT_TRUE(x != 16 || y != 14) << "it wandered off";
        }
    }
}
