// The titles page and the family title chooser: wearing, deleting and
// taking off titles by their table row, the page area ending delete mode,
// scroll and page limits with their sounds, the free-title button and FT,
// and BGT only for a family title the list offers.
#include "window_test_table.h"

#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/family_title_choice.h"
#include "ui/title_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fixture for the titles page and the family chooser. Three titles sit in table rows 0, 5 and 9
// with gaps between them, so a test can tell a list position, a title id and a table row apart.
// The mouse is parked away from the windows whenever no click is under way.
class TitlePages : public WindowTest {
protected:
    bool soundOn = false;

    void SetUp() override
    {
        WindowTest::SetUp();
        soundOn = startSampleSound();
        // A fatal failure here leaves SetUp, and googletest then skips the test body, so no test
        // runs without line capture.
        ASSERT_EQ(captureSentLines(), 0);
        for (TitleRecordData& t : TitleRecord)
            t = TitleRecordData{-1, 0, ""};
        // Rows out of id order: the sorted copy lists ids 10, 20, 30.
        TitleRecord[0] = TitleRecordData{30, 0, "thirty"};
        TitleRecord[5] = TitleRecordData{10, 0, "ten"};
        TitleRecord[9] = TitleRecordData{20, 0, "twenty"};
        // The copy has to be taken after the rows are filled and before the sort. Sorting the copy
        // leaves TitleRecord alone, so "ten" stays in table row 5 although it is listed first.
        copyTitleRows();
        sortTitleCopy();
        PlayerRecord.currentTitle = -1;
        strcpy(PlayerRecord.titleText, "free");
        onMouseMove(630, 470);
    }
    // The comma operator runs one sound frame before counting. The result is a running total, so
    // callers compare a value taken before an action with one taken after it; without sound it is
    // 0.
    int sounds(int number) { return soundOn ? (passSoundFrames(1), effectStarts(number)) : 0; }
    // Press and release get a pass each, so the window code sees the button go down in one frame
    // and up in a later one. The point lies dx, dy from the control's corner.
    void click(WindowInstance* w, int i, int dx = 3, int dy = 3)
    {
        int x = w->x + w->controls[i].x + dx, y = w->y + w->controls[i].y + dy;
        press(x, y);
        pass();
        release(x, y);
        pass();
        onMouseMove(630, 470);
    }
    // Only for controls whose data is a TextControlData, since the cast is not checked. A null
    // text reads as empty; other text is converted from the control's own code page to UTF-8.
    std::string text(WindowInstance* w, int i)
    {
        const TextControlData* d = (const TextControlData*)w->controls[i].data;
        return d->text == nullptr ? "" : utf8Of(d->text, d->codePage);
    }
    // The pass lets the new window run once before a test reads its texts and control states. A
    // failed opening comes back as null, so callers assert first.
    WindowInstance* openTitles()
    {
        WindowInstance* w = openWindow(WINDOW_CHARACTER_TITLE_WINDOW);
        if (w != nullptr)
            pass();
        return w;
    }
};

TEST_F(TitlePages, RowsWearOrDeleteByTableRowAndThePageAreaEndsDeleteMode)
{
    WindowInstance* w = openTitles();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, TITLE_NAME_FIRST), "ten");
    EXPECT_EQ(text(w, TITLE_NAME_FIRST + 2), "thirty");
    EXPECT_EQ(text(w, TITLE_NAME_FIRST + 3), "");
    // The first list row is "ten", held in table row 5, so ST carries 5 and neither the list
    // position 0 nor the id 10.
    click(w, TITLE_ROW_FIRST);
    click(w, TITLE_ROW_FIRST + 3);   // an empty row sends nothing
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("ST", {5})});
    sent.clear();
    click(w, TITLE_DELETE_MODE);
    EXPECT_EQ(TitleDeleteMode, 1);
    // In delete mode a row click sends DT instead of ST. The third list row is "thirty" from table
    // row 0, hence the argument 0.
    click(w, TITLE_ROW_FIRST + 2);
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("DT", {0})});
    EXPECT_EQ(TitleDeleteMode, 1) << "a title click keeps the mode";
    sent.clear();
    // The offset 5, 250 puts the click low in the page area, where it hits no title row and so
    // sends nothing.
    click(w, TITLE_PAGE_AREA, 5, 250);
    EXPECT_EQ(TitleDeleteMode, 0);
    EXPECT_TRUE(sent.empty());
    click(w, TITLE_TAKE_OFF);
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("ST", {-1})});
}

struct ScrollCase {
    const char* name;
    int from;
    int button;
    int to;
    // Sound that must start exactly once: 51 when the position changes, 55 when a button is
    // refused at a limit.
    int sound;
};

// Googletest finds this through argument-dependent lookup, so it must stay in the namespace of
// ScrollCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ScrollCase& c, std::ostream* os)
{
    *os << c.name;
}

class TitleScrolling : public TitlePages, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(TitleScrolling, LimitsAndSounds)
{
    const ScrollCase& c = GetParam();
    WindowInstance* w = openTitles();
    ASSERT_NE(w, nullptr);
    TitleScroll = c.from;
    int before = sounds(c.sound);
    click(w, c.button);
    EXPECT_EQ(TitleScroll, c.to);
    // Without sound both counts are 0, so expecting one more start would fail.
    if (soundOn) {
        EXPECT_EQ(sounds(c.sound), before + 1);
    }
}

// The position runs from 0 to 42 and a page is 6 rows. A page step is cut at the limit: 40 + 6
// gives 42 and 3 - 6 gives 0. A shortened step still counts as a move and plays 51. The names
// become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Table, TitleScrolling,
                         ::testing::Values(ScrollCase{"upAtZero", 0, TITLE_UP, 0, 55},
                                           ScrollCase{"up", 5, TITLE_UP, 4, 51},
                                           ScrollCase{"downAtEnd", 42, TITLE_DOWN, 42, 55},
                                           ScrollCase{"down", 41, TITLE_DOWN, 42, 51},
                                           ScrollCase{"pageUpFromThree", 3, TITLE_PAGE_UP, 0, 51},
                                           ScrollCase{"pageDownNearTheEnd", 40, TITLE_PAGE_DOWN, 42, 51},
                                           ScrollCase{"pageDown", 0, TITLE_PAGE_DOWN, 6, 51}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(TitlePages, WheelMovesTheListWithinItsRange)
{
    WindowInstance* w = openTitles();
    ASSERT_NE(w, nullptr);
    onMouseMove(w->x + 100, w->y + 100);
    MouseState.wheel = -2 * 120;
    pass();
    EXPECT_EQ(TitleScroll, 0) << "upward at the top stays";
    // One notch is 120, so this is three rows down. Ending at 3 also shows that the two refused
    // upward notches were not carried over, which would give 1.
    MouseState.wheel = 3 * 120;
    pass();
    EXPECT_EQ(TitleScroll, 3);
}

TEST_F(TitlePages, SetButtonOnlyForAChangedFreeTitleAndFtEscaped)
{
    WindowInstance* w = openTitles();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->controls[TITLE_SET_FREE].active, 1);
    EXPECT_EQ(text(w, TITLE_FREE_TEXT), "free");
    strcpy(FreeTitleEdit, "a|b");
    pass();
    EXPECT_EQ(w->controls[TITLE_SET_FREE].active, 1);
    click(w, TITLE_SET_FREE);
    ASSERT_EQ(sent.size(), 1u);
    char escaped[16];
    escapeFieldText("a|b", escaped, (int)sizeof escaped);
    // The free title is escaped as a payload field, then as every text
    // argument of a call.
    EXPECT_EQ(sent[0], std::string("FT ") + escapeArgText(escaped) + " ");
    // Makes sure the sample text really contains something the field escape changes; otherwise the
    // FT check could not tell whether that step took place.
    EXPECT_NE(std::string(escaped), "a|b");
    strcpy(FreeTitleEdit, "free");
    pass();
    EXPECT_NE(w->controls[TITLE_SET_FREE].active, 1) << "back to the current text: hidden again";
}

TEST_F(TitlePages, FreeTitleFieldTakesTheFocusWithTheEditedText)
{
    WindowInstance* w = openTitles();
    ASSERT_NE(w, nullptr);
    click(w, TITLE_FREE_FIELD);
    EXPECT_EQ(FocusedTextBox, &FreeTitleBox);
    EXPECT_STREQ(FreeTitleBox.text, "free");
    EXPECT_NE(w->controls[TITLE_FREE_TEXT].active, 1);
}

// Mode and scroll are globals rather than part of a window instance, so the reset works with no
// window open.
TEST_F(TitlePages, EnteringTheGameResetsModeAndScroll)
{
    TitleDeleteMode = 1;
    TitleScroll = 17;
    resetTitleWindow();
    EXPECT_EQ(TitleDeleteMode, 0);
    EXPECT_EQ(TitleScroll, 0);
}

struct FamilyCase {
    const char* name;
    int current;       // the member's family title index
    int chooseRow;     // row clicked before confirming, -1 none
    std::string sent;  // "" nothing
};

void PrintTo(const FamilyCase& c, std::ostream* os)
{
    *os << c.name;
}

class FamilyTitles : public TitlePages, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(FamilyTitles, ConfirmSendsOnlyAnOfferedTitle)
{
    const FamilyCase& c = GetParam();
    // The chooser is opened with the member's table row, 3, while BGT must carry the member id,
    // 4711.
    GuildMember[3].memberId = 4711;
    strcpy(GuildMember[3].name, "member");
    for (int i = 0; i < MAX_GUILD_TITLES; ++i)
        snprintf(GuildTitle[i].name, sizeof GuildTitle[i].name, "t%d", i);
    WindowInstance* w = openFamilyTitleChoiceFor(3, c.current);
    ASSERT_NE(w, nullptr);
    pass();
    EXPECT_EQ(text(w, TITLE_SELECT_MEMBER), "member");
    EXPECT_EQ(text(w, TITLE_SELECT_NAME_FIRST), "t1") << "row 0 is never offered";
    // List row k shows title k + 1 while the list is unscrolled, so a current title of 5 marks row
    // 4. With a current title of 0 the marked row would be -1, so none is marked.
    for (int k = 0; k < FAMILY_TITLE_ROWS; ++k)
        EXPECT_EQ(((const ImageControlData*)w->controls[TITLE_SELECT_ROW_FIRST + k].data)->graphic,
                  k == c.current - 1 ? 243102 : 243100)
            << k;
    if (c.chooseRow >= 0)
        click(w, TITLE_SELECT_ROW_FIRST + c.chooseRow);
    // Counted after the row click, so the difference covers the confirming click alone.
    int closes = sounds(57);
    click(w, TITLE_SELECT_OK);
    if (c.sent.empty()) {
        EXPECT_TRUE(sent.empty());
    } else {
        EXPECT_EQ(sent, std::vector<std::string>{c.sent});
    }
    EXPECT_EQ(findOpenWindow(WINDOW_TITLE_SELECT_WINDOW), nullptr);
    if (soundOn) {
        EXPECT_EQ(sounds(57), closes + 1);
    }
}

// Titles 1 to 31 are on offer: 31 is sent, 0 and 33 are not. Clicking list row 2 picks title 3,
// and a member at 0 can still be given title 1 by clicking row 0.
INSTANTIATE_TEST_SUITE_P(Table, FamilyTitles,
                         ::testing::Values(FamilyCase{"currentAgain", 5, -1, sentLine("BGT", {4711, 5})},
                                           FamilyCase{"chosenRow", 5, 2, sentLine("BGT", {4711, 3})},
                                           FamilyCase{"memberAtZeroSendsNothing", 0, -1, ""},
                                           FamilyCase{"memberAt33SendsNothing", 33, -1, ""},
                                           FamilyCase{"memberAtZeroThenChosen", 0, 0, sentLine("BGT", {4711, 1})},
                                           FamilyCase{"last", 31, -1, sentLine("BGT", {4711, 31})}),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

TEST_F(TitlePages, FamilyTitleScrollStopsAtTwentyOne)
{
    WindowInstance* w = openFamilyTitleChoiceFor(0, 1);
    ASSERT_NE(w, nullptr);
    pass();
    // 25 clicks are more than the 21 steps available, so the last ones push against the limit.
    for (int i = 0; i < 25; ++i) {
        int x = w->x + w->controls[TITLE_SELECT_DOWN].x + 3, y = w->y + w->controls[TITLE_SELECT_DOWN].y + 3;
        press(x, y);
        pass();
        release(x, y);
        pass();
    }
    EXPECT_EQ(FamilyTitleScroll, FAMILY_TITLE_SCROLL_MAX);
    // At scroll 21 the first list row shows title 22, so the tenth shows 21 + 9 + 1 = 31.
    EXPECT_EQ(text(w, TITLE_SELECT_NAME_FIRST + 9), std::string(GuildTitle[31].name));
}

} // namespace
