// The character pages: a tab keeps the place and does nothing when its page
// is open, the status page's texts and guards (race, title indexes, next
// experience), the element bars, POS only on a change of row, and the +
// rule of the detail page with LVUP.
#include "window_test_table.h"

#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_text.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "ui/character_pages.h"
#include "ui/detail_page.h"
#include "ui/status_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Shared fixture for the status, detail and title pages. It captures the lines sent to the server
// in sent, and parks the mouse at (630, 470) so that it does not hover a page by chance.
class CharacterPages : public WindowTest {
protected:
    bool soundOn = false;

    void SetUp() override
    {
        WindowTest::SetUp();
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        // An id or index of -1 stands for no title. Clearing them all here means a test sees only
        // the titles it sets itself.
        for (TitleRecordData& t : TitleRecord)
            t.id = -1;
        GuildInfo.ownTitleIndex = -1;
        PlayerRecord.currentTitle = -1;
        onMouseMove(630, 470);
    }
    ControlInstance& control(WindowInstance* w, int i) { return w->controls[i]; }
    // Decodes with the control's own code page, so the result can be compared with the UTF-8
    // literals in the tables. A null text reads as empty, which makes "no text" and "empty text"
    // the same to the tests.
    std::string text(WindowInstance* w, int i)
    {
        const TextControlData* d = (const TextControlData*)w->controls[i].data;
        return d->text == nullptr ? "" : utf8Of(d->text, d->codePage);
    }
    int graphic(WindowInstance* w, int i) { return ((const ImageControlData*)w->controls[i].data)->graphic; }
    // A full click with a pass after the press and another after the release. The coordinates are
    // worked out first because the click may close the page, after which w must not be read again.
    void click(WindowInstance* w, int i)
    {
        int x = w->x + w->controls[i].x + 3, y = w->y + w->controls[i].y + 3;
        press(x, y);
        pass();
        release(x, y);
        pass();
        onMouseMove(630, 470);
    }
};

// Follows the place (40, 50) through two switches, status to detail to titles. Each tab must close
// its own page and hand the place on, so only one page is open after each click.
TEST_F(CharacterPages, TabClosesThePageAndOpensTheTargetAtItsPlace)
{
    WindowInstance* status = openWindow(WINDOW_CHARACTER_STATUS_WINDOW);
    ASSERT_NE(status, nullptr);
    status->x = 40;
    status->y = 50;
    pass();
    // Counted before the click, since only the starts caused by the switch are of interest.
    int switches = soundOn ? effectStarts(CHARACTER_PAGE_SWITCH_SOUND) : 0;
    click(status, STATUS_TAB_DETAIL);
    WindowInstance* detail = findOpenWindow(WINDOW_CHARACTER_DETAIL_WINDOW);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(findOpenWindow(WINDOW_CHARACTER_STATUS_WINDOW), nullptr);
    EXPECT_EQ(detail->x, 40);
    EXPECT_EQ(detail->y, 50);
    if (soundOn) {
        passSoundFrames(1);
        EXPECT_EQ(effectStarts(CHARACTER_PAGE_SWITCH_SOUND), switches + 1);
    }
    click(detail, DETAIL_TAB_TITLES);
    WindowInstance* titles = findOpenWindow(WINDOW_CHARACTER_TITLE_WINDOW);
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(findOpenWindow(WINDOW_CHARACTER_DETAIL_WINDOW), nullptr);
    EXPECT_EQ(titles->x, 40);
    EXPECT_EQ(titles->y, 50);
}

// Both pages are open at once here, which the tabs alone do not bring about; opening the windows
// directly does.
TEST_F(CharacterPages, TabToAnOpenPageDoesNothing)
{
    ASSERT_NE(openWindow(WINDOW_CHARACTER_DETAIL_WINDOW), nullptr);
    WindowInstance* status = openWindow(WINDOW_CHARACTER_STATUS_WINDOW);
    ASSERT_NE(status, nullptr);
    pass();
    pass();
    // The click below goes to screen coordinates, so the status page has to be in front; with the
    // detail page on top the press could land there instead.
    ASSERT_EQ(OpenWindowList[0], status);
    click(status, STATUS_TAB_DETAIL);
    EXPECT_EQ(findOpenWindow(WINDOW_CHARACTER_STATUS_WINDOW), status) << "the page stays open";
    EXPECT_NE(findOpenWindow(WINDOW_CHARACTER_DETAIL_WINDOW), nullptr);
}

// One change to the records, the status page control that shows it, and the text expected there in
// UTF-8. The set member is a plain function pointer, so its lambdas cannot capture anything.
struct StatusTextCase {
    const char* name;
    void (*set)(void);
    int control;
    const char* shown;
};

void PrintTo(const StatusTextCase& c, std::ostream* os)
{
    *os << c.name;
}

// The rows test both ends of each table and the first value beyond: races 0 to 9, titles 0 to 47,
// family titles 0 to 31. The family name is shown only with a valid title index. Experience fields
// are 9 characters wide; -1 becomes a dash for the next experience but is printed as a number for
// the current one.
const StatusTextCase StatusTextCases[] = {
    {"race0", [] { PlayerRecord.kind = 0; }, 8, "人形系"},
    {"race9", [] { PlayerRecord.kind = 9; }, 8, "邪魔系"},
    {"race10ShowsNone", [] { PlayerRecord.kind = 10; }, 8, ""},
    {"raceMinus1ShowsNone", [] { PlayerRecord.kind = -1; }, 8, ""},
    {"titleMinus1", [] { PlayerRecord.currentTitle = -1; }, 6, ""},
    {"title0", [] { PlayerRecord.currentTitle = 0; }, 6, "first"},
    {"title47", [] { PlayerRecord.currentTitle = 47; }, 6, "last"},
    {"title48ShowsNone", [] { PlayerRecord.currentTitle = 48; }, 6, ""},
    {"familyTitleMinus1", [] { GuildInfo.ownTitleIndex = -1; }, 5, ""},
    {"familyTitle0", [] { GuildInfo.ownTitleIndex = 0; }, 5, "head"},
    {"familyTitle31", [] { GuildInfo.ownTitleIndex = 31; }, 5, "tail"},
    {"familyTitle32ShowsNone", [] { GuildInfo.ownTitleIndex = 32; }, 5, ""},
    {"familyNameWithATitle", [] { GuildInfo.ownTitleIndex = 0; }, 4, "clan"},
    {"familyNameWithoutATitle", [] { GuildInfo.ownTitleIndex = -1; }, 4, ""},
    {"nextExperienceMinus1", [] { PlayerRecord.nextExperience = -1; }, 10, "        -"},
    {"nextExperience", [] { PlayerRecord.nextExperience = 1234; }, 10, "     1234"},
    {"experienceMinus1", [] { PlayerRecord.experience = -1; }, 9, "       -1"},
    {"lp", [] { PlayerRecord.lp = 5; PlayerRecord.lpMax = 120; }, 11, "   5/ 120"},
    {"count", [] { PlayerRecord.bonusCount = 3; }, 2, "x3"},
};

class StatusTexts : public CharacterPages, public ::testing::WithParamInterface<StatusTextCase> {};

// The names are written to the first and last entry of each table, so a shown text proves which
// entry was read. An index outside a table must give an empty text.
TEST_P(StatusTexts, ShowTheRecordOrNothingOutsideTheTables)
{
    const StatusTextCase& c = GetParam();
    strcpy(TitleRecord[0].name, "first");
    strcpy(TitleRecord[47].name, "last");
    strcpy(GuildTitle[0].name, "head");
    strcpy(GuildTitle[31].name, "tail");
    strcpy(GuildInfo.familyName, "clan");
    // Runs after the common records are filled, so that the row's own change is the last word
    // before the page is opened.
    c.set();
    WindowInstance* status = openWindow(WINDOW_CHARACTER_STATUS_WINDOW);
    ASSERT_NE(status, nullptr);
    pass();
    EXPECT_EQ(text(status, c.control), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, StatusTexts, ::testing::ValuesIn(StatusTextCases),
                         [](const ::testing::TestParamInfo<StatusTextCase>& info) { return std::string(info.param.name); });

// Control 2 is the count and 21 its icon. The first half relies on the count starting at zero; the
// second changes it with the page already open, so the page must refresh both controls in its
// pass.
TEST_F(CharacterPages, CountAndItsIconShowOnlyAboveZero)
{
    WindowInstance* status = openWindow(WINDOW_CHARACTER_STATUS_WINDOW);
    ASSERT_NE(status, nullptr);
    pass();
    EXPECT_NE(control(status, 2).active, 1);
    EXPECT_NE(control(status, 21).active, 1);
    PlayerRecord.bonusCount = 2;
    pass();
    EXPECT_EQ(control(status, 2).active, 1);
    EXPECT_EQ(control(status, 21).active, 1);
}

// A bar has one segment for each full ten, held between 0 and 10: 9 gives none, 25 gives 2, 150
// gives 10 and -5 gives none.
struct ElementCase {
    int value;
    int segments;
    int first, last;   // graphics of the first and the last segment (0: none)
};

class ElementBars : public CharacterPages, public ::testing::WithParamInterface<ElementCase> {};

// Row 1's base is 244423: middle b, right end b + 1, single b + 2, left end b + 3.
TEST_P(ElementBars, SegmentsByValueAndNoneIntoTheNextRow)
{
    const ElementCase& c = GetParam();
    PlayerRecord.elements[0] = c.value;
    // The second row is kept empty, so that an active segment there can only have spilled over
    // from the first.
    PlayerRecord.elements[1] = 0;
    WindowInstance* status = openWindow(WINDOW_CHARACTER_STATUS_WINDOW);
    ASSERT_NE(status, nullptr);
    pass();
    int shown = 0;
    // Looks at 20 controls, two rows' worth. Without the upper limit, a value of 150 would light
    // 15 segments and reach into the next row.
    for (int i = 0; i < 20; ++i)
        if (control(status, STATUS_ELEMENT_FIRST + i).active == 1) {
            EXPECT_LT(i, STATUS_ELEMENT_SEGMENTS) << "segment " << i << " belongs to the next row";
            ++shown;
        }
    EXPECT_EQ(shown, c.segments);
    EXPECT_EQ(elementSegmentCount(c.value), c.segments);
    if (c.segments > 0) {
        // A single segment uses its own graphic, 244423 + 2 = 244425. With two or more, the first
        // is the left end 244426 and the last the right end 244424.
        EXPECT_EQ(graphic(status, STATUS_ELEMENT_FIRST), c.first);
        EXPECT_EQ(graphic(status, STATUS_ELEMENT_FIRST + c.segments - 1), c.last);
    }
    // A middle piece exists only from three segments on; with two, the second segment is already
    // the right end.
    if (c.segments > 2) {
        EXPECT_EQ(graphic(status, STATUS_ELEMENT_FIRST + 1), 244423);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ElementBars,
                         ::testing::Values(ElementCase{0, 0, 0, 0}, ElementCase{9, 0, 0, 0},
                                           ElementCase{10, 1, 244425, 244425}, ElementCase{15, 1, 244425, 244425},
                                           ElementCase{25, 2, 244426, 244424}, ElementCase{100, 10, 244426, 244424},
                                           ElementCase{150, 10, 244426, 244424}, ElementCase{-5, 0, 0, 0}));

// Row 1 is the front and row 0 the back, as the marker's position and the case names show.
struct RowCase {
    const char* name;
    int row;
    int button;
    bool sends;
};

class BattleRow : public CharacterPages, public ::testing::WithParamInterface<RowCase> {};

// Clicking the button of the row the character already stands in must neither send a line nor play
// sound 51.
TEST_P(BattleRow, PosOnlyWhenItChangesTheRow)
{
    const RowCase& c = GetParam();
    PlayerRecord.battleRow = (int16_t)c.row;
    WindowInstance* status = openWindow(WINDOW_CHARACTER_STATUS_WINDOW);
    ASSERT_NE(status, nullptr);
    pass();
    EXPECT_EQ(control(status, STATUS_ROW_MARKER).x, c.row == 1 ? 227 : 263);
    int clicks = soundOn ? effectStarts(51) : 0;
    click(status, c.button);
    if (c.sends) {
        // The line carries no row number, only the command and its trailing space, so it reads the
        // same in both directions.
        EXPECT_EQ(sent, std::vector<std::string>{"POS "});
    } else {
        EXPECT_TRUE(sent.empty());
    }
    if (soundOn) {
        passSoundFrames(1);
        EXPECT_EQ(effectStarts(51) - clicks, c.sends ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BattleRow,
                         ::testing::Values(RowCase{"backToFront", 0, STATUS_FRONT_ROW_BUTTON, true},
                                           RowCase{"frontToFront", 1, STATUS_FRONT_ROW_BUTTON, false},
                                           RowCase{"frontToBack", 1, STATUS_BACK_ROW_BUTTON, true},
                                           RowCase{"backToBack", 0, STATUS_BACK_ROW_BUTTON, false}),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// The base values are in the order of the plus buttons: vitality, strength, toughness, agility,
// magic. The active array uses the same order.
struct PlusCase {
    const char* name;
    int base[5];
    int points;
    int active[5];
};

void PrintTo(const PlusCase& c, std::ostream* os)
{
    *os << c.name;
}

// A value can be raised while points remain and it is below half of all base values plus the
// points. With 21, four fives and 1 point the total is 42, so 21 equals the half and is refused;
// with 20 and 2 points the total is again 42, and 20 is allowed. Zero or negative points switch
// every button off.
const PlusCase PlusCases[] = {
    {"noPoints", {10, 10, 10, 10, 10}, 0, {0, 0, 0, 0, 0}},
    {"fourPointsOnTens", {10, 10, 10, 10, 10}, 4, {1, 1, 1, 1, 1}},
    {"valueEqualToHalf", {21, 5, 5, 5, 5}, 1, {0, 1, 1, 1, 1}},
    {"valueAboveHalf", {40, 1, 1, 1, 1}, 2, {0, 1, 1, 1, 1}},
    {"valueJustBelowHalf", {20, 5, 5, 5, 5}, 2, {1, 1, 1, 1, 1}},
    {"negativePoints", {1, 1, 1, 1, 1}, -3, {0, 0, 0, 0, 0}},
};

class PlusButtons : public CharacterPages, public ::testing::WithParamInterface<PlusCase> {};

// Checks the page and the rule function side by side, so a button's look and canRaiseBaseValue()
// cannot drift apart.
TEST_P(PlusButtons, ActiveWhilePointsAndBelowHalf)
{
    const PlusCase& c = GetParam();
    PlayerRecord.vitality = c.base[0];
    PlayerRecord.strength = c.base[1];
    PlayerRecord.toughness = c.base[2];
    PlayerRecord.agility = c.base[3];
    PlayerRecord.magic = c.base[4];
    unspentStatPoints = c.points;
    WindowInstance* detail = openWindow(WINDOW_CHARACTER_DETAIL_WINDOW);
    ASSERT_NE(detail, nullptr);
    pass();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(control(detail, DETAIL_PLUS_FIRST + i).active == 1, c.active[i] == 1) << i;
        EXPECT_EQ(canRaiseBaseValue(i), c.active[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PlusButtons, ::testing::ValuesIn(PlusCases),
                         [](const ::testing::TestParamInfo<PlusCase>& info) { return std::string(info.param.name); });

// First a normal click, then the handler called by hand with a value that changed between the
// refresh and the press.
TEST_F(CharacterPages, PlusButtonSendsLvupWithItsIndexAndTestsAgainOnThePress)
{
    PlayerRecord.vitality = PlayerRecord.strength = PlayerRecord.toughness = PlayerRecord.agility =
        PlayerRecord.magic = 10;
    unspentStatPoints = 4;
    WindowInstance* detail = openWindow(WINDOW_CHARACTER_DETAIL_WINDOW);
    ASSERT_NE(detail, nullptr);
    pass();
    int sounds = soundOn ? effectStarts(DETAIL_PLUS_SOUND) : 0;
    click(detail, DETAIL_PLUS_FIRST + 2);
    // The argument counts the buttons from 0, so the third button sends 2, for toughness.
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("LVUP", {2})});
    if (soundOn) {
        passSoundFrames(1);
        EXPECT_EQ(effectStarts(DETAIL_PLUS_SOUND), sounds + 1);
    }
    // The values changed after the frame's refresh: the press sends nothing.
    sent.clear();
    // The handler is called outside a pass here, so the test has to set the current window and
    // control itself.
    CurrentWindow = detail;
    // With toughness still 10 the refresh leaves the button active, so only the handler's own test
    // can stop the press after the change below.
    refreshCharacterDetail();
    PlayerRecord.toughness = 50;   // half of 94 is 47
    CurrentControlIndex = DETAIL_PLUS_FIRST + 2;
    // The handler still returns 1 although nothing is sent.
    EXPECT_EQ(handleCharacterDetailButton(DETAIL_PLUS_FIRST + 2, CONTROL_OVER | CONTROL_LEFT_PRESS), 1);
    // These globals outlive the test, so they are put back before it ends.
    CurrentWindow = nullptr;
    CurrentControlIndex = -1;
    EXPECT_TRUE(sent.empty());
}

// Plain values are right-aligned in 5 characters. The signed ones have a fixed plus sign and then
// 4 characters for the number, so -4 is shown as "+  -4" with both signs.
TEST_F(CharacterPages, DetailValuesInTheirFormats)
{
    unspentStatPoints = 7;
    PlayerRecord.derivedA[0] = 11;   // STM
    PlayerRecord.derivedB[0] = 321;  // ATK
    PlayerRecord.signedC[0] = -4;    // POI
    PlayerRecord.signedD[3] = 12;    // AVD
    WindowInstance* detail = openWindow(WINDOW_CHARACTER_DETAIL_WINDOW);
    ASSERT_NE(detail, nullptr);
    pass();
    EXPECT_EQ(text(detail, 2), "    7");
    EXPECT_EQ(text(detail, 24), "   11");
    EXPECT_EQ(text(detail, 8), "  321");
    EXPECT_EQ(text(detail, 14), "+  -4");
    EXPECT_EQ(text(detail, 23), "+  12");
}

} // namespace
