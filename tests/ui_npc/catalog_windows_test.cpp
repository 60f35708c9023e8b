// The catalog windows: the list window's shown entries, marks and category
// reply; the search window's results, row reply and keyword search; the
// category picker's rows, pick and scrolling; and the closes that chain.
#include "npc_window_fixture.h"

#include "base/options.h"
#include "input/text_input.h"
#include "net/payload_fields.h"
#include "ui/profile_file.h"
#include "ui/profile_page.h"
#include "ui/window_table.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/catalog_windows.h"
#include "ui_npc/server_window_open.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

enum { SEQUENCE = 90, OBJECT = 1040 };

// Makes each key equal to its position and the values consecutive, so prefix "D" with first value
// 245200 gives entry 3 the name "D3" and the value 245203. It sets neither the marks nor the
// list's count in CatalogInfo.
void fillList(CatalogEntry* list, int count, const char* prefix, int firstValue)
{
    for (int i = 0; i < count; ++i) {
        list[i].used = 1;
        list[i].key = i;
        list[i].value = firstValue + i;
        snprintf(list[i].name, sizeof list[i].name, "%s%d", prefix, i);
    }
}

class CatalogWindows : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        clearCatalogLists();
        // A and B get the same names on purpose: a name shown in both columns is then counted
        // twice, and one missing from either column shows up as a lower count.
        fillList(CatalogListA, 40, "S", 245100);
        fillList(CatalogListB, 40, "S", 245100);
        fillList(CatalogListC, 20, "D", 245200);
        CatalogInfo.countAB = 40;
        CatalogInfo.countC = 20;
    }
    // Returns false when the opener refuses the text or the window does not open in time. The id
    // must be the window that typeChar opens, since that is the one waited for.
    bool open(int typeChar, const std::string& text, int id)
    {
        if (!openCatalogServerWindow(typeChar, 0, SEQUENCE, OBJECT, text.c_str()))
            return false;
        if (!passUntilOpen(id))
            return false;
        pass();
        return true;
    }
    static WindowInstance* window(int id) { return findOpenWindow(id); }
    // The texts of the window's active text controls, by position.
    static std::vector<std::string> texts(int id)
    {
        // A window that is not open gives an empty vector, and a text control without a text gives
        // an empty string, so positions stay in step with the controls.
        std::vector<std::string> out;
        WindowInstance* w = window(id);
        for (int i = 0; w != nullptr && i < w->controlCount; ++i) {
            const ControlInstance& c = w->controls[i];
            if (c.kind == CONTROL_TEXT && c.active == 1 && c.data != nullptr) {
                const char* t = ((const TextControlData*)c.data)->text;
                out.push_back(t != nullptr ? t : "");
            }
        }
        return out;
    }
    // The text control showing name, or null.
    static const TextControlData* textShowing(int id, const std::string& name)
    {
        // The result points into the window's own control data, so use it only while that window
        // stays open.
        WindowInstance* w = window(id);
        for (int i = 0; w != nullptr && i < w->controlCount; ++i) {
            const ControlInstance& c = w->controls[i];
            if (c.kind == CONTROL_TEXT && c.active == 1 && c.data != nullptr &&
                ((const TextControlData*)c.data)->text != nullptr && name == ((const TextControlData*)c.data)->text)
                return (const TextControlData*)c.data;
        }
        return nullptr;
    }
    // Takes x and y relative to the window's corner. Afterwards the mouse is moved to the far
    // corner of the screen, so that no control stays under it for the next step.
    void clickWindow(int id, int x, int y)
    {
        WindowInstance* w = window(id);
        ASSERT_NE(w, nullptr);
        clickAndPass(w->x + x, w->y + y);
        onMouseMove(639, 479);
        pass();
    }
};

// Marks: sale 1 and 2 marked in A, 2 in B, description 3.
std::string marks(void)
{
    std::string text;
    // One field serves the entries of A and B at the same position: 1 marks A alone and 3 marks
    // both. The text starts "0|1|3|0".
    for (int i = 0; i < 40; ++i)
        text += (i ? "|" : "") + std::to_string(i == 1 ? 1 : i == 2 ? 3 : 0);
    // The 20 description fields follow straight after the 40 shared ones, so description entry 3
    // is field 43 counted from zero.
    for (int j = 0; j < 20; ++j)
        text += "|" + std::to_string(j == 3 ? 1 : 0);
    return text;
}

TEST_F(CatalogWindows, ListShowsEntriesOneToThirtyTwoWithTheirMarksAndAsksOnlyForMarkedOnes)
{
    ASSERT_TRUE(open('&', marks(), WINDOW_CATALOG_LIST_WINDOW));
    EXPECT_EQ(ServerWindowState.type, '&');
    std::vector<std::string> shown = texts(WINDOW_CATALOG_LIST_WINDOW);
    std::multiset<std::string> names(shown.begin(), shown.end());
    // A and B hold 40 entries each and show 1 to 32. C holds 20 and shows 1 to 15. That makes 79
    // texts.
    EXPECT_EQ(shown.size(), 32u + 32u + 15u);
    EXPECT_EQ(names.count("S0"), 0u) << "entry 0 is never shown";
    EXPECT_EQ(names.count("S1"), 2u);
    EXPECT_EQ(names.count("S32"), 2u);
    EXPECT_EQ(names.count("S33"), 0u);
    EXPECT_EQ(names.count("D15"), 1u);
    EXPECT_EQ(names.count("D16"), 0u);
    EXPECT_EQ(CatalogListA[1].mark, 1);
    EXPECT_EQ(CatalogListB[1].mark, 0);
    EXPECT_EQ(CatalogListB[2].mark, 1);
    EXPECT_EQ(CatalogListC[3].mark, 1);
    EXPECT_EQ(textShowing(WINDOW_CATALOG_LIST_WINDOW, "D3")->colour, 0) << "marked";
    EXPECT_EQ(textShowing(WINDOW_CATALOG_LIST_WINDOW, "D4")->colour, 7) << "unmarked";

    // Sale entry 1 (left column, first row) is marked; buy entry 1 is not.
    CatalogSearch.keyword[0] = 'k';
    // Rows are 20 pixels apart from y 78, beginning with entry 1, so entry 2 is at 98 and entry 3
    // at 118. The columns begin at x 50, 268 and 484.
    clickWindow(WINDOW_CATALOG_LIST_WINDOW, 50 + 5, 78 + 5);
    clickWindow(WINDOW_CATALOG_LIST_WINDOW, 268 + 5, 78 + 5);
    // Buy entry 2 and description entry 3 are marked.
    clickWindow(WINDOW_CATALOG_LIST_WINDOW, 268 + 5, 98 + 5);
    clickWindow(WINDOW_CATALOG_LIST_WINDOW, 484 + 5, 118 + 5);
    // Four clicks give three replies, because the unmarked buy entry sends nothing. Each reply
    // carries the list number and the key, with "\z" standing for the bar after each.
    EXPECT_EQ(sent, (std::vector<std::string>{reply(0, "0\\z1\\z"), reply(0, "1\\z2\\z"), reply(0, "2\\z3\\z")}));
    EXPECT_STREQ(CatalogSearch.keyword, "") << "a category button empties the keyword";
}

TEST_F(CatalogWindows, SearchShowsResultsUpToKeyMinusOneAndRepliesForARow)
{
    // The text starts with the list and the key, then come records of four fields. The bar in
    // Alice's second text is escaped twice: if the first unescaping already produced it, it would
    // split the field in two.
    ASSERT_TRUE(open('\'', "0|5|11|0|Alice|Swords\\\\z and more|12|0|Bob|Bows|13|0|Cy|Axes|-1|0|Dee|Gone|14|0|E|x",
                     WINDOW_CATALOG_SEARCH_WINDOW));
    EXPECT_EQ(CatalogSearch.list, 0);
    EXPECT_EQ(CatalogSearch.key, 5);
    EXPECT_EQ(CatalogSearch.results[2].used, 1);
    // The record after the -1 is complete, yet it must not be taken up either, so entry 4 is
    // checked as well.
    EXPECT_EQ(CatalogSearch.results[3].used, 0) << "key -1 ends the list";
    EXPECT_EQ(CatalogSearch.results[4].used, 0);
    EXPECT_STREQ(CatalogSearch.results[0].secondText, "Swords| and more") << "unescaped as a whole and as a field";
    std::vector<std::string> shown = texts(WINDOW_CATALOG_SEARCH_WINDOW);
    // Heading, the rows' second texts, their first texts, the empty keyword.
    EXPECT_EQ(shown, (std::vector<std::string>{"S5", "Swords| and more", "Bows", "Axes", "Alice", "Bob", "Cy", ""}));
    // Result rows are 16 pixels high from y 45, so this hits row 1, which is Bob with key 12. The
    // heading above them, "S5", is the name of entry 5 in list 0.
    clickWindow(WINDOW_CATALOG_SEARCH_WINDOW, 30, 45 + 16 + 5);
    clickWindow(WINDOW_CATALOG_SEARCH_WINDOW, 30, 45 + 16 * 3 + 5); // no record: nothing
    EXPECT_EQ(sent, std::vector<std::string>{reply(4, "12\\zBob")});
    EXPECT_EQ(CatalogSearch.requestedKey, 12);
}

TEST_F(CatalogWindows, SearchSendsTheTextEscapedWithItsKeywordEscapedBeforeSoItsBarDecodesIntoTheThirdField)
{
    ASSERT_TRUE(open('\'', "2|3|-1", WINDOW_CATALOG_SEARCH_WINDOW));
    // The click gives the keyword box the focus. It has to come before the insertion, which goes
    // to the focused box.
    clickWindow(WINDOW_CATALOG_SEARCH_WINDOW, 25, 372);
    ASSERT_NE(FocusedTextBox, nullptr);
    insertTextInputString("a|b\\c");
    pass();
    EXPECT_STREQ(CatalogSearch.keyword, "a|b\\c");
    const struct {
        int x, buttons;
    } buttons[] = {{195, 1}, {255, 16}, {275, 32}};
    for (const auto& b : buttons)
        clickWindow(WINDOW_CATALOG_SEARCH_WINDOW, b.x, 372);
    ASSERT_EQ(sent.size(), 3u);
    // The keyword a|b\c is first escaped alone to a\zb\yc. Then 2|3|a\zb\yc is escaped as a whole,
    // where each bar becomes \z and each backslash \y, giving 2\z3\za\yzb\yyc.
    const std::string text = "2\\z3\\za\\yzb\\yyc";
    EXPECT_EQ(sent, (std::vector<std::string>{reply(1, text), reply(16, text), reply(32, text)}));
    // What the server reads: the text unescaped, three fields, the third
    // unescaped again.
    std::string whole = text;
    // Unescaping works in place and gives 2|3|a\zb\yc. The string object still has its old length,
    // so it is read through c_str() from here on.
    unescapeText(whole.data());
    char third[64];
    getStringToken(whole.c_str(), '|', 3, 63, third);
    // No bar may follow the third field: a keyword bar escaped only once would already be a real
    // bar here and would start a fourth field.
    EXPECT_EQ(isFieldFollowed(whole.c_str(), '|', 3), 0);
    unescapeFieldText(third);
    EXPECT_STREQ(third, "a|b\\c");
}

TEST_F(CatalogWindows, ClosingTheListClosesTheSearchAndEndsTheServerWindow)
{
    ASSERT_TRUE(open('&', marks(), WINDOW_CATALOG_LIST_WINDOW));
    ASSERT_TRUE(open('\'', "0|1|-1", WINDOW_CATALOG_SEARCH_WINDOW));
    // Opening the search must leave the list open, otherwise the chained close below would prove
    // nothing.
    ASSERT_NE(window(WINDOW_CATALOG_LIST_WINDOW), nullptr);
    // Two cells from the NPC is far enough to close the list, and the search has to go with it
    // although nothing closes it directly.
    standOn(NPC_CELL_X + 2, NPC_CELL_Y);
    pass();
    pass();
    EXPECT_EQ(window(WINDOW_CATALOG_LIST_WINDOW), nullptr);
    EXPECT_EQ(window(WINDOW_CATALOG_SEARCH_WINDOW), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
    EXPECT_TRUE(sent.empty()) << "walking away sends nothing";
}

class CatalogPicker : public CatalogWindows {
protected:
    void SetUp() override
    {
        CatalogWindows::SetUp();
        CurrentCharacterSlot = 0;
        makeDefaultProfiles();
        // The profile window has to be open before the picker, since a test below closes it to see
        // the picker follow.
        ASSERT_NE(openWindow(WINDOW_PROFILE_WINDOW), nullptr);
    }
    bool openPicker(int list)
    {
        CatalogEditList = list;
        // The comma runs one pass only when the window did open and then yields true. A failed
        // opening returns false without a pass.
        return openWindow(WINDOW_CATALOG_EDIT_WINDOW) != nullptr && (pass(), true);
    }
    int rowGraphic(int r)
    {
        // Row r: the r-th of the 186-pixel-wide images.
        WindowInstance* w = window(WINDOW_CATALOG_EDIT_WINDOW);
        // The counter goes up only for images of the right width, because the && stops before it
        // for other controls. Rows count from 0, and -1 means there are fewer rows than asked for.
        for (int i = 0, seen = 0; i < w->controlCount; ++i) {
            const ControlInstance& c = w->controls[i];
            if (c.kind == CONTROL_IMAGE && c.width == 186 && seen++ == r)
                return ((const ImageControlData*)c.data)->graphic;
        }
        return -1;
    }
};

TEST_F(CatalogPicker, PickWritesKeyAndPictureAndHighlightsTheStoredKeysRow)
{
    ASSERT_TRUE(openPicker(2));
    std::vector<std::string> shown = texts(WINDOW_CATALOG_EDIT_WINDOW);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[0], "D0");
    EXPECT_EQ(shown[9], "D9");
    // Picker rows are 16 pixels high from y 28 and start with entry 0, so this picks entry 3. Its
    // key goes to the profile slot with the number of the edited list, and its value 245203
    // becomes the icon.
    clickWindow(WINDOW_CATALOG_EDIT_WINDOW, 30, 28 + 16 * 3 + 5);
    EXPECT_EQ(ProfileWorkCopy.entries[2].key, 3);
    EXPECT_EQ(ProfileWorkCopy.entries[2].icon, 245203);
    EXPECT_EQ(rowGraphic(3), 244483);
    EXPECT_EQ(rowGraphic(4), 244482);
    // A stored key that names no entry in use lights no row.
    CatalogListC[3].used = 0;
    pass();
    // The stored key is still 3. The row goes dark because the highlight is worked out again on
    // each pass and asks whether the entry is in use.
    EXPECT_EQ(rowGraphic(3), 244482);
    // Closing the profile window takes the picker with it.
    requestWindowClose(WINDOW_PROFILE_WINDOW);
    pass();
    pass();
    EXPECT_EQ(window(WINDOW_CATALOG_EDIT_WINDOW), nullptr);
}

TEST_F(CatalogPicker, ScrollingStopsAtTheListsEnds)
{
    // Ten rows are visible, so the first row can go no further than count - 10, and stays at 0 for
    // shorter lists: 20 entries stop at 10 after 12 steps, 11 entries at 1, and 8 entries do not
    // move.
    struct Case {
        int count, downs, first;
    } cases[] = {{8, 1, 0}, {20, 3, 3}, {20, 12, 10}, {11, 1, 1}};
    for (const Case& c : cases) {
        CatalogInfo.countC = c.count;
        ASSERT_TRUE(openPicker(2));
        WindowInstance* w = window(WINDOW_CATALOG_EDIT_WINDOW);
        for (int i = 0; i < c.downs; ++i)
            holdAndPass(w->x + 210, w->y + 176);
        EXPECT_EQ(CatalogEditFirst, c.first) << c.count << " entries, " << c.downs << " steps";
        requestWindowClose(WINDOW_CATALOG_EDIT_WINDOW);
        // Lets the close finish before the next case opens the same window again.
        pass();
    }
    // The page buttons.
    CatalogInfo.countC = 20;
    ASSERT_TRUE(openPicker(2));
    WindowInstance* w = window(WINDOW_CATALOG_EDIT_WINDOW);
    clickWindow(WINDOW_CATALOG_EDIT_WINDOW, 175, 194);
    EXPECT_EQ(CatalogEditFirst, 10);
    // A second page down stays at 10, where the last row already shows entry 19.
    clickWindow(WINDOW_CATALOG_EDIT_WINDOW, 175, 194);
    EXPECT_EQ(CatalogEditFirst, 10);
    EXPECT_EQ(texts(WINDOW_CATALOG_EDIT_WINDOW)[9], "D19");
    holdAndPass(w->x + 210, w->y + 33);
    EXPECT_EQ(CatalogEditFirst, 9);
    // A page up from 9 stops at 0 instead of going to -1.
    clickWindow(WINDOW_CATALOG_EDIT_WINDOW, 45, 194);
    EXPECT_EQ(CatalogEditFirst, 0);
}

} // namespace
