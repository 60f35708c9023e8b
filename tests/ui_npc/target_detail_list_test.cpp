// The target detail list: its rows as the player reads them (injury icon,
// level, name in its colour, HP and FP), at most six of them, a pick with
// its sound, the close and back buttons, and the closing call.
#include "npc_window_fixture.h"

#include "login_fixture.h"
#include "ui_npc/target_detail_list.h"

#include <string>
#include <vector>

namespace {

// Opens the target detail list with fixed entries and reads back its queued texts, icons and
// clicks. The list reports each pick or button through a callback, which here notes the value and
// returns an answer set by the test. A nonzero answer closes the window, and the callback is then
// called once more with the closing value; a zero answer keeps it open. The two constants are the
// window's corner, from which the click points are measured.
enum { LIST_X = 60, LIST_Y = 105 };

std::vector<int> Calls;
// Set before a click, since it decides whether the list closes.
int Answer;

int remember(int row)
{
    Calls.push_back(row);
    return Answer;
}

// The numbers are level, HP and its maximum, FP and its maximum, injury, and name colour. There is
// one entry more than the list shows.
const TargetDetailEntry Rows[7] = {
    {"Hero", 12, 70, 80, 5, 9, 0, 5},   {"Rex", 3, 20, 30, 1, 2, 30, 0},  {"Kit", 4, 1, 2, 3, 4, 80, 1},
    {"Ann", 5, 1, 2, 3, 4, 10, 0},      {"Bo", 6, 1, 2, 3, 4, 60, 0},     {"Cy", 7, 1, 2, 3, 4, 0, 0},
    {"Seventh", 8, 1, 2, 3, 4, 0, 0},
};

class TargetDetailLists : public NpcWindowTest {
protected:
    // The call log and the answer are globals, so each test starts with an empty log and an answer
    // that closes.
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        Calls.clear();
        Answer = 1;
    }
    void open(int count)
    {
        ASSERT_EQ(openTargetDetailList(Rows, count, remember), 1);
        ASSERT_TRUE(passUntilOpen(WINDOW_TARGET_DETAIL_LIST));
    }
};

TEST_F(TargetDetailLists, RowsShowInjuryLevelNameAndValuesInTheirColumns)
{
    open(3);
    pass();
    std::vector<std::string> row0;
    // Only texts on the first row's height are taken, each joined with its colour, so the
    // comparison covers order, padding and colour at once.
    for (const QueuedText& t : queuedTexts())
        if (t.y == LIST_Y + 70)
            row0.push_back(t.text + "/" + std::to_string(t.colour));
    EXPECT_EQ(row0, (std::vector<std::string>{"           Hero/5", "        12/0",
                                             "                                70/    80      5/     9/0"}));
    EXPECT_TRUE(hasText("健康  等級 名稱             體力          魔力"));
    // Injury 0, 30 and 80: icons 0, 2 and 4.
    EXPECT_EQ(countOf(243220), 1);
    EXPECT_EQ(countOf(243222), 1);
    EXPECT_EQ(countOf(243224), 1);
}

TEST_F(TargetDetailLists, SevenRowsShowSixAndTheSeventhIsNeverPicked)
{
    open(7);
    EXPECT_EQ(TargetDetailList.count, TARGET_DETAIL_SHOWN);
    // Answering for the seventh entry directly is refused too, and the callback does not hear of
    // it.
    EXPECT_EQ(answerTargetDetailList(6), 0);
    EXPECT_TRUE(Calls.empty());
    int picks = sounds(78);
    // Rows are 20 pixels apart, so this point lies 6 pixels into the sixth row, index 5.
    clickAndPass(LIST_X + 200, LIST_Y + 70 + 20 * 5 + 6);
    pass();
    EXPECT_EQ(Calls, (std::vector<int>{5, PICK_LIST_CLOSED}));
    EXPECT_EQ(findOpenWindow(WINDOW_TARGET_DETAIL_LIST), nullptr);
    if (soundOn) {
        EXPECT_EQ(sounds(78) - picks, 1);
    }
}

struct ButtonCase {
    const char* name;
    int x;
    int value;
    int answer;
    std::vector<int> calls;
    bool open;
};

class DetailButtons : public TargetDetailLists, public testing::WithParamInterface<ButtonCase> {};

TEST_P(DetailButtons, AnswerOnceAndCloseOnANonZeroAnswer)
{
    const ButtonCase& c = GetParam();
    Answer = c.answer;
    open(2);
    // The point lies inside the button, whose left edge is the case's x.
    clickAndPass(LIST_X + c.x + 33, LIST_Y + 200 + 8);
    clickAndPass(LIST_X + c.x + 33, LIST_Y + 200 + 8);   // disarmed
    pass();
    EXPECT_EQ(Calls, c.calls);
    // The kept-open case gives the second click its meaning: the window is still there, yet the
    // log holds a single -3.
    EXPECT_EQ(findOpenWindow(WINDOW_TARGET_DETAIL_LIST) != nullptr, c.open);
}

INSTANTIATE_TEST_SUITE_P(
    TargetDetailLists, DetailButtons,
    testing::Values(ButtonCase{"CloseButton", 151, PICK_LIST_OTHER_BUTTON, 1, {-2, -1}, false},
                    ButtonCase{"BackButton", 303, PICK_LIST_REFRESH, 1, {-3, -1}, false},
                    ButtonCase{"BackKeptOpen", 303, PICK_LIST_REFRESH, 0, {-3}, true}),
    [](const testing::TestParamInfo<ButtonCase>& i) { return std::string(i.param.name); });

} // namespace
