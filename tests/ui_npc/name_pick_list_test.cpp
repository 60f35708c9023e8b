// The name pick list: which fields of the server text become names, the cut
// of a long name, a pick with its callback, and the two ends that call
// nothing (the close button and walking away).
#include "npc_window_fixture.h"

#include "ui_npc/name_pick_list.h"

#include <string>
#include <vector>

namespace {

// Hands separated text to openNamePickList and checks the names that end up in the list's view,
// then drives the open list with the mouse. The parameterised cases read the names straight after
// the call, with no frame run; the other two run frames until the window is open, since their
// clicks need it. A pick travels through the remember callback into Picks, which SetUp empties
// before each test. Click points are offsets from LIST_X and LIST_Y.
enum { LIST_X = 160, LIST_Y = 125 };

std::vector<std::string> Picks;

void remember(int index, const char* name)
{
    Picks.push_back(std::to_string(index) + ":" + name);
}

// Stops at the view's count, so an entry left beyond it cannot reach the comparison.
std::vector<std::string> names(void)
{
    std::vector<std::string> out;
    for (int i = 0; i < NamePickList.view.count; ++i)
        out.push_back(NamePickList.names[i]);
    return out;
}

class NamePickLists : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        Picks.clear();
    }
};

struct NamesCase {
    const char* name;
    const char* text;
    std::vector<std::string> names;
};

class NameTexts : public NamePickLists, public testing::WithParamInterface<NamesCase> {};

TEST_P(NameTexts, TakeOnlyFieldsThatASeparatorEnds)
{
    const NamesCase& c = GetParam();
    ASSERT_EQ(openNamePickList(c.text, remember), 1);
    EXPECT_EQ(names(), c.names);
}

// "a|b" yields just "a", because no separator ends the "b". An escaped separator, \z, does not end
// a field and becomes a bar inside the name. Empty text still opens the list, with no names.
INSTANTIATE_TEST_SUITE_P(
    NamePickLists, NameTexts,
    testing::Values(NamesCase{"BothClosed", "a|b|", {"a", "b"}},
                    NamesCase{"LastUnclosed", "a|b", {"a"}},
                    NamesCase{"Empty", "", {}},
                    NamesCase{"EscapedSeparator", "a\\zb|", {"a|b"}},
                    NamesCase{"TwelveGiveTen", "0|1|2|3|4|5|6|7|8|9|10|11|",
                              {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
                    // Cut to 16 bytes; a double-byte character in bytes
                    // 16 and 17 goes whole.
                    NamesCase{"LongNameCut", "ABCDEFGHIJKLMNOPQRS|", {"ABCDEFGHIJKLMNOP"}},
                    NamesCase{"CutOnACharacter", "ABCDEFGHIJKLMNO\xA4\x40Z|", {"ABCDEFGHIJKLMNO"}}),
    [](const testing::TestParamInfo<NamesCase>& i) { return std::string(i.param.name); });

TEST_F(NamePickLists, APickCallsBackAndClosesTheScrollRangeIsZeroToFive)
{
    ASSERT_EQ(openNamePickList("0|1|2|3|4|5|6|7|8|9|10|11|", remember), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_NAME_PICK_LIST));
    for (int k = 0; k < 3; ++k)
        clickAndPass(LIST_X + 282 + 9, LIST_Y + 140 + 9);
    EXPECT_EQ(NamePickList.view.scroll, 5);
    int closes = sounds(57);
    // The click lands on the fifth visible row, at offset 4 with rows 20 pixels high. With the
    // scroll at 5 that is index 5 + 4 = 9, hence "9:9".
    clickAndPass(LIST_X + 140, LIST_Y + 55 + 20 * 4 + 6);
    pass();
    EXPECT_EQ(Picks, (std::vector<std::string>{"9:9"}));
    EXPECT_EQ(findOpenWindow(WINDOW_NAME_PICK_LIST), nullptr);
    // Without sound both counts are 0, so the difference could not be 1.
    if (soundOn) {
        EXPECT_EQ(sounds(57) - closes, 1);
    }
}

TEST_F(NamePickLists, TheCloseButtonAndWalkingAwayCallNothing)
{
    ASSERT_EQ(openNamePickList("a|b|", remember), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_NAME_PICK_LIST));
    moveTo(LIST_X + 135 + 24, LIST_Y + 159 + 8);
    pass();
    EXPECT_EQ(utf8Of(HintText, HintCodePage), "中止。");
    clickAndPass(LIST_X + 135 + 24, LIST_Y + 159 + 8);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_NAME_PICK_LIST), nullptr);

    ASSERT_EQ(openNamePickList("a|b|", remember), 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_NAME_PICK_LIST));
    standOn(NPC_CELL_X - 1, NPC_CELL_Y);   // one cell is enough
    pass();
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_NAME_PICK_LIST), nullptr);
    // Picks is not emptied between the two closings, so this covers both.
    EXPECT_TRUE(Picks.empty());
}

} // namespace
