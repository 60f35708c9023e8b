// Back in the field after a battle: the result or duel window the server
// asked for opens once, the level-up sound only for a flag of exactly 1;
// the walk-away test of windows tied to a place; the two pick lists before
// their windows exist.
#include "window_test_table.h"

#include "battle/battle_result.h"
#include "field/own_walk.h"
#include "sample_sound.h"
#include "ui/window_set.h"
#include "ui/walk_away.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "pick_list_picks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AfterBattle : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Kept rather than asserted, so that a case can skip itself where sound does not start.
        soundOn = startSampleSound();
    }
    bool soundOn = false;
};

// One row: the request and flags set before the call, then the window and the number of level-up
// sounds expected from them.
struct RequestCase {
    const char* name;
    int request;
    int participantFlag;   // level-up flag of row 1
    int skillFlag;         // level-up flag of skill 14
    int window;            // opened after the zoom, 0 none
    int levelSounds;
};

// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class AfterBattleRequests : public AfterBattle, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(AfterBattleRequests, OpenTheirWindowInOneFrame)
{
    const RequestCase& c = GetParam();
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    BattleResult.participants[1].levelUp = (int16_t)c.participantFlag;
    BattleResult.skills[14].levelUp = (int16_t)c.skillFlag;
    AfterBattleRequest = c.request;
    // Only the difference from this count is checked, so sounds started earlier do not matter.
    int before = effectStarts(64);
    showPendingBattleResult();
    // A positive request is back at 0 after one call, even 3, which opens nothing; 0 and -1 stay
    // as they were.
    EXPECT_EQ(AfterBattleRequest, c.request > 0 ? 0 : c.request) << "cleared in the same frame";
    // The sound belongs to the first call, before any pass of the window loop.
    EXPECT_EQ(effectStarts(64) - before, c.levelSounds);
    // The zoom ends and the window opens; the request does not act again.
    for (int i = 0; i < 20; ++i) {
        // Called again before every pass, as a request handled twice would show up below as an
        // extra window or sound.
        showPendingBattleResult();
        pass();
    }
    std::vector<int> expected;
    if (c.window != 0)
        expected.push_back(c.window);
    EXPECT_EQ(openIds(), expected);
    EXPECT_EQ(effectStarts(64) - before, c.levelSounds);
}

// The flags matter only for request 1: the duel row has a flag of 1 and still expects no sound. A
// flag of 2 opens the result window silently, which tells a test for exactly 1 from one for
// non-zero.
INSTANTIATE_TEST_SUITE_P(
    Requests, AfterBattleRequests,
    ::testing::Values(RequestCase{"resultWithARowLevelUp", 1, 1, 0, WINDOW_BATTLE_RESULT_WINDOW, 1},
                      RequestCase{"resultWithTheLastSkillLevelUp", 1, 0, 1, WINDOW_BATTLE_RESULT_WINDOW, 1},
                      RequestCase{"resultWithAFlagOf2", 1, 2, 0, WINDOW_BATTLE_RESULT_WINDOW, 0},
                      RequestCase{"duelRecord", 2, 1, 0, WINDOW_DUEL_RECORD_WINDOW, 0},
                      RequestCase{"battleBegunWithoutAnAnswer", 3, 1, 0, 0, 0},
                      RequestCase{"none", 0, 1, 0, 0, 0},
                      RequestCase{"negative", -1, 1, 0, 0, 0}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(AnyLevelUp, LooksAtAllNineteenFlagsForExactlyOne)
{
    // There is no fixture here to put the global back, so it is saved and restored by hand. The
    // checks are EXPECTs because a failed ASSERT would return before the restore.
    BattleResultData saved = BattleResult;
    BattleResult = {};
    EXPECT_EQ(anyLevelUp(), 0);
    BattleResult.participants[3].levelUp = -1;
    BattleResult.skills[0].levelUp = 2;
    EXPECT_EQ(anyLevelUp(), 0);
    // The -1 and 2 set above are still in place, so the answer turns on this one flag alone.
    BattleResult.skills[14].levelUp = 1;
    EXPECT_EQ(anyLevelUp(), 1);
    BattleResult = saved;
}

// A place is given twice, in world units and as a cell; a cell is 64 units wide, so cell (10, 20)
// is (640, 1280).
struct WalkCase {
    const char* name;
    float worldX, worldY;   // the player's place in world units
    int cellX, cellY;       // the cell the walk stands on or heads for
    int tiles;
    int walkedAway;
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.name;
}

class WalkAway : public ::testing::TestWithParam<WalkCase> {};

// Remembered at cell (10, 20).
TEST_P(WalkAway, ComparesWorldUnitsOnWholeCells)
{
    const WalkCase& c = GetParam();
    rememberServerWindowPosition(10, 20);
    WalkState.worldX = c.worldX;
    WalkState.worldY = c.worldY;
    WalkState.playerX = c.cellX;
    WalkState.playerY = c.cellY;
    // The same limit goes in for both axes; the rows move along one or both of them.
    EXPECT_EQ(hasWalkedAway(c.tiles, c.tiles), c.walkedAway);
}

// Reaching the limit already counts as away: with 2 tiles allowed, 704 - 640 = 64 is still near,
// while 768 - 640 = 128 is not. Between cells the answer is 0 at any distance: 64 * 15 + 32 = 992
// is more than five cells off, but it is not the 960 of cell 15.
INSTANTIATE_TEST_SUITE_P(
    Places, WalkAway,
    ::testing::Values(WalkCase{"onTheCell", 640, 1280, 10, 20, 1, 0},
                      WalkCase{"betweenCellsFarAway", 64 * 15 + 32, 1280, 15, 20, 1, 0},
                      WalkCase{"oneTileAwayInX", 704, 1280, 11, 20, 1, 1},
                      WalkCase{"oneTileAwayInYBackwards", 640, 1216, 10, 19, 1, 1},
                      WalkCase{"diagonalOneTile", 704, 1344, 11, 21, 1, 1},
                      WalkCase{"oneTileWithTwoAllowed", 704, 1280, 11, 20, 2, 0},
                      WalkCase{"twoTilesWithTwoAllowed", 768, 1280, 12, 20, 2, 1},
                      WalkCase{"twoTilesDiagonalWithTwoAllowed", 768, 1408, 12, 22, 2, 1}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// What the list callbacks were called with, in order.
std::vector<std::string> ListCalls;
// What both callbacks return: non-zero lets the list close, 0 keeps it open.
int ListAnswer;

// Records "index:name", with "-" for a null name, so a pick reads "1:Bo" and a close "-1:-".
int onCharacterPicked(int index, const char* name)
{
    ListCalls.push_back(std::to_string(index) + ":" + (name ? name : "-"));
    return ListAnswer;
}

// Records the number alone, so a close reads "-1" and a refresh "-3".
int onTargetRow(int row)
{
    ListCalls.push_back(std::to_string(row));
    return ListAnswer;
}

class PickLists : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Both globals outlive a case, so each one starts with an empty record and an answer that
        // closes.
        ListCalls.clear();
        ListAnswer = 1;
    }
};

TEST_F(PickLists, AChosenRowClosesTheListWhichThenReportsItsClose)
{
    const char* names[2] = {"Ann", "Bo"};
    const uint8_t marks[2] = {3, 4};
    ASSERT_EQ(openCharacterPickList(names, marks, 2, onCharacterPicked), 1);
    ASSERT_TRUE(finishWindowOpening(WINDOW_CHARACTER_PICK_LIST));
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_CHARACTER_PICK_LIST}));
    EXPECT_EQ(CharacterPickList.marks[1], 4);
    // Rows count from 0, so 2 is just past the two names. It is refused without a callback, as the
    // record at the end shows.
    EXPECT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, 2), 0) << "no row 2";
    EXPECT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, 1), 1);
    // The list has had its answer but no pass has closed it yet; a second pick in that gap must
    // not reach the callback.
    EXPECT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, 0), 0) << "answers once";
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{}));
    // The pick comes first and the close second, although both go through the same callback.
    EXPECT_EQ(ListCalls, (std::vector<std::string>{"1:Bo", "-1:-"}));
}

TEST_F(PickLists, AZeroAnswerKeepsTheListOpenUntilAnotherOpenerClosesIt)
{
    TargetDetailEntry rows[1] = {{"Cy", 5, 10, 20, 3, 4, 0, 1}};
    ListAnswer = 0;
    ASSERT_EQ(openTargetDetailList(rows, 1, onTargetRow), 1);
    ASSERT_TRUE(finishWindowOpening(WINDOW_TARGET_DETAIL_LIST));
    // Looked up while the list is open, since the close request below is set straight on the
    // instance.
    WindowInstance* w = findOpenWindow(WINDOW_TARGET_DETAIL_LIST);
    // The callback does run and records -3; its 0 is handed back and the list stays.
    EXPECT_EQ(pickListRow(WINDOW_TARGET_DETAIL_LIST, PICK_LIST_REFRESH), 0);
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_TARGET_DETAIL_LIST}));
    // The target-skill window asks every list to close when it opens.
    w->flags |= WINDOW_CLOSE_REQUEST;
    // The flag only asks: the next pass closes the list and reports -1.
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{}));
    EXPECT_EQ(ListCalls, (std::vector<std::string>{"-3", "-1"}));
}

TEST_F(PickLists, RefreshAndOtherButtonsCloseOnANonZeroAnswer)
{
    TargetDetailEntry rows[2] = {{"Cy", 5, 10, 20, 3, 4, 0, 1}, {"Di", 6, 11, 21, 5, 6, 1, 2}};
    ASSERT_EQ(openTargetDetailList(rows, 2, onTargetRow), 1);
    // Picked without finishWindowOpening, so a list must answer from the moment its open call
    // returns.
    EXPECT_EQ(pickListRow(WINDOW_TARGET_DETAIL_LIST, PICK_LIST_REFRESH), 1);
    pass();
    // The refreshed list opens again with the new rows.
    ASSERT_EQ(openTargetDetailList(rows, 2, onTargetRow), 1);
    EXPECT_EQ(pickListRow(WINDOW_TARGET_DETAIL_LIST, 1), 1);
    pass();
    // Null arrays go with a count of 0; even an empty list opens and takes its button.
    ASSERT_EQ(openCharacterPickList(nullptr, nullptr, 0, onCharacterPicked), 1);
    EXPECT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, PICK_LIST_REFRESH), 0) << "no such button";
    EXPECT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, PICK_LIST_OTHER_BUTTON), 1);
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{}));
    // Three lists give three pairs, each an answer followed by its close: refresh, row 1, then the
    // other button. The refused refresh leaves no entry.
    EXPECT_EQ(ListCalls, (std::vector<std::string>{"-3", "-1", "1", "-1", "-2:-", "-1:-"}));
}

// Opening a list while one is open tells the first one's callback it closed.
TEST_F(PickLists, ASecondOpeningClosesTheFirst)
{
    // The marks may be null even when there are names.
    const char* names[1] = {"Ann"};
    ASSERT_EQ(openCharacterPickList(names, nullptr, 1, onCharacterPicked), 1);
    ASSERT_TRUE(finishWindowOpening(WINDOW_CHARACTER_PICK_LIST));
    ASSERT_EQ(openCharacterPickList(names, nullptr, 1, onCharacterPicked), 1);
    ASSERT_TRUE(finishWindowOpening(WINDOW_CHARACTER_PICK_LIST));
    pass();
    EXPECT_EQ(openIds(), (std::vector<int>{WINDOW_CHARACTER_PICK_LIST}));
    // One close so far, from the first list; the second is open and has reported nothing.
    EXPECT_EQ(ListCalls, (std::vector<std::string>{"-1:-"}));
    closeAllWindows();
    // The second report arrives within closeAllWindows itself, with no pass in between.
    EXPECT_EQ(ListCalls, (std::vector<std::string>{"-1:-", "-1:-"}));
}

} // namespace
