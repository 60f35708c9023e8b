// The character pick list: names in their marks' colours, five at a time
// with the scroll controls only for more; one answer per opening, by a row
// or the close button; and the closing call (-1) exactly once on every way
// the list ends.
#include "npc_window_fixture.h"

#include "ui_npc/character_pick_list.h"

#include <string>
#include <vector>

namespace {

enum { LIST_X = 160, LIST_Y = 125 };

std::vector<std::string> Calls;
int Answer;

int remember(int index, const char* name)
{
    Calls.push_back(std::to_string(index) + ":" + (name != nullptr ? name : "-"));
    return Answer;
}

const char* const Names[12] = {"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9", "n10", "n11"};
const uint8_t Marks[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

int rowX(void)
{
    return LIST_X + 40 + 100;
}
int rowY(int i)
{
    return LIST_Y + 55 + 20 * i + 6;
}

class CharacterPickLists : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        Calls.clear();
        Answer = 1;
    }
    void open(int count)
    {
        ASSERT_EQ(openCharacterPickList(Names, Marks, count, remember), 1);
        ASSERT_TRUE(passUntilOpen(WINDOW_CHARACTER_PICK_LIST));
    }
    std::vector<std::string> shownNames(void)
    {
        pass();
        std::vector<std::string> out;
        for (const QueuedText& t : queuedTexts())
            if (t.x == LIST_X + 40)
                out.push_back(t.text + "/" + std::to_string(t.colour));
        return out;
    }
    bool scrollShown(void)
    {
        WindowInstance* w = findOpenWindow(WINDOW_CHARACTER_PICK_LIST);
        return w != nullptr && w->controls[PICK_LIST_PAGE_DOWN].active == 1 && w->controls[PICK_LIST_TRACK].active == 1;
    }
};

TEST_F(CharacterPickLists, AClickedRowAnswersOnceThenTheCloseReportsMinusOne)
{
    open(3);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"n0/0", "n1/1", "n2/2"}));
    int closes = sounds(57);
    clickAndPass(rowX(), rowY(1));
    clickAndPass(rowX(), rowY(0));   // disarmed, and closing
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_CHARACTER_PICK_LIST), nullptr);
    EXPECT_EQ(Calls, (std::vector<std::string>{"1:n1", "-1:-"}));
    if (soundOn) {
        EXPECT_EQ(sounds(57) - closes, 1);
    }
}

TEST_F(CharacterPickLists, AZeroAnswerDisarmsAndEmptyRowsTakeNothing)
{
    Answer = 0;
    open(2);
    clickAndPass(rowX(), rowY(3));   // no name there
    EXPECT_TRUE(Calls.empty());
    clickAndPass(rowX(), rowY(0));
    clickAndPass(rowX(), rowY(1));
    clickAndPass(LIST_X + 135 + 24, LIST_Y + 159 + 8);
    EXPECT_EQ(Calls, (std::vector<std::string>{"0:n0"}));
    ASSERT_NE(findOpenWindow(WINDOW_CHARACTER_PICK_LIST), nullptr);
    closeWindowsByGroup(3);
    EXPECT_EQ(Calls, (std::vector<std::string>{"0:n0", "-1:-"}));
}

TEST_F(CharacterPickLists, TheCloseButtonAnswersMinusTwo)
{
    open(2);
    clickAndPass(LIST_X + 135 + 24, LIST_Y + 159 + 8);
    pass();
    EXPECT_EQ(Calls, (std::vector<std::string>{"-2:-", "-1:-"}));
    EXPECT_EQ(findOpenWindow(WINDOW_CHARACTER_PICK_LIST), nullptr);
}

// Every way the list ends pays the closing call once: a second opening,
// one during the first's opening effect, and the end of all windows.
TEST_F(CharacterPickLists, EveryEndCallsMinusOneExactlyOnce)
{
    ASSERT_EQ(openCharacterPickList(Names, Marks, 2, remember), 1);
    ASSERT_EQ(openCharacterPickList(Names, Marks, 2, remember), 1);   // still opening
    EXPECT_EQ(Calls, (std::vector<std::string>{"-1:-"}));
    ASSERT_TRUE(passUntilOpen(WINDOW_CHARACTER_PICK_LIST));
    // The first opening's effect never reopens the list over the second.
    for (int f = 0; f < 12; ++f)
        pass();
    EXPECT_EQ(Calls, (std::vector<std::string>{"-1:-"}));
    EXPECT_EQ(CharacterPickList.armed, 1);
    ASSERT_EQ(openCharacterPickList(Names, Marks, 2, remember), 1);   // open
    EXPECT_EQ(Calls, (std::vector<std::string>{"-1:-", "-1:-"}));
    ASSERT_TRUE(passUntilOpen(WINDOW_CHARACTER_PICK_LIST));
    closeAllWindows();
    pass();
    EXPECT_EQ(Calls, (std::vector<std::string>{"-1:-", "-1:-", "-1:-"}));
}

TEST_F(CharacterPickLists, FiveNamesHideTheScrollSixPageDownOnceThenRefuse)
{
    open(5);
    EXPECT_FALSE(scrollShown());
    closeAllWindows();
    open(6);
    ASSERT_TRUE(scrollShown());
    int steps = sounds(51), refusals = sounds(55);
    clickAndPass(LIST_X + 282 + 9, LIST_Y + 140 + 9);
    EXPECT_EQ(CharacterPickList.view.scroll, 1);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"n1/1", "n2/2", "n3/3", "n4/4", "n5/5"}));
    clickAndPass(LIST_X + 282 + 9, LIST_Y + 140 + 9);
    EXPECT_EQ(CharacterPickList.view.scroll, 1);
    if (soundOn) {
        EXPECT_EQ(sounds(51) - steps, 1);
        EXPECT_EQ(sounds(55) - refusals, 1);
    }
    // A pick names the row under the mouse as scrolled.
    clickAndPass(rowX(), rowY(4));
    EXPECT_EQ(Calls.back(), "5:n5");
}

TEST_F(CharacterPickLists, TwelveNamesAreClampedToTenAndScrollToFive)
{
    open(12);
    EXPECT_EQ(CharacterPickList.view.count, CHARACTER_PICK_ROWS);
    for (int k = 0; k < 3; ++k)
        clickAndPass(LIST_X + 282 + 9, LIST_Y + 140 + 9);
    EXPECT_EQ(CharacterPickList.view.scroll, 5);
    // The arrow steps back one; the wheel scrolls over the rows too.
    holdAndPass(LIST_X + 270 + 5, LIST_Y + 50 + 5);
    EXPECT_EQ(CharacterPickList.view.scroll, 4);
    moveTo(rowX(), rowY(2));
    MouseState.wheel = -2 * 120;
    pass();
    MouseState.wheel = 0;
    EXPECT_EQ(CharacterPickList.view.scroll, 2);
    EXPECT_EQ(shownNames().front(), "n2/2");
}

} // namespace
