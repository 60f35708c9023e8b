// The family settings window: scrolling through the 32 titles, the rights
// cells (title 0 and titles without a name keep theirs), the changes the
// leader sends (the leader title's hidden bits along with them, nothing at
// all while one title is invalid), the member's read-only layout, and the
// family data reset closing the window.
#include "npc_window_fixture.h"

#include "input/text_input.h"
#include "model/game_model.h"
#include "ui_npc/family_settings_window.h"
#include "ui_npc/guild_data.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Opens the family settings window over guild data filled by hand, edits names and rights through
// its controls, and compares the working copy in FamilySettingsState with the lines sent. Edits go
// into the working copy first, and the change buttons turn them into GT and GI lines. The own
// title's rights decide between the leader's layout and the read-only one, so a test must set them
// before it opens the window.
const int OWN_TITLE = 2;
// The leader flag is joined by one more bit, so a test can see that switching a right keeps the
// bits already there.
const int LEADER_BITS = FAMILY_TITLE_LEADER | 16;

// Fills all titles with names that carry their index, so a row's text tells which title it shows.
// Title 0 starts with a right set, the own title is the leader's and title 4 has no name, which
// gives each special case a fixed place.
class FamilySettingsTest : public NpcWindowTest {
public:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        GuildInfo.familyId = 7;
        snprintf(GuildInfo.familyName, sizeof GuildInfo.familyName, "Clan");
        snprintf(GuildInfo.hallName, sizeof GuildInfo.hallName, "Hall");
        snprintf(GuildInfo.texts[0], sizeof GuildInfo.texts[0], "Motto");
        GuildInfo.ownTitleIndex = OWN_TITLE;
        for (int t = 0; t < MAX_GUILD_TITLES; ++t) {
            GuildTitle[t].permissions = 0;
            snprintf(GuildTitle[t].name, sizeof GuildTitle[t].name, "T%d", t);
        }
        GuildTitle[0].permissions = 1;
        GuildTitle[OWN_TITLE].permissions = LEADER_BITS;
        // This must follow the loop, which gives every title a name.
        GuildTitle[4].name[0] = '\0';   // a title without a name
    }
    static WindowInstance* window() { return findOpenWindow(WINDOW_FAMILY_SETTINGS_WINDOW); }
    static ControlInstance* at(int index) { return windowControl(window(), index); }
    static bool on(int index) { return at(index) != nullptr && at(index)->active == 1; }
    bool open()
    {
        if (openWindow(WINDOW_FAMILY_SETTINGS_WINDOW) == nullptr)
            return false;
        pass();
        return window() != nullptr;
    }
    // A control of zero width, as the rights cells have in the member's layout, is clicked 2
    // pixels from its corner instead of at its middle.
    int cx(int index) { return window()->x + at(index)->x + (at(index)->width > 0 ? at(index)->width / 2 : 2); }
    int cy(int index) { return window()->y + at(index)->y + (at(index)->height > 0 ? at(index)->height / 2 : 2); }
    void press(int index) { clickAndPass(cx(index), cy(index)); }
    void hold(int index) { holdAndPass(cx(index), cy(index)); }
    std::string text(int index)
    {
        const char* t = ((TextControlData*)at(index)->data)->text;
        return t ? t : "";
    }
    int colour(int index) { return ((TextControlData*)at(index)->data)->colour; }
    // row counts the visible rows, so it equals the title index only at scroll 0, where the tests
    // use it.
    static int cell(int row, int column) { return FAMILY_SETTINGS_C_RIGHT + FAMILY_SETTINGS_RIGHTS * row + column; }
    // Types text into the editor of control index, replacing what it held.
    void edit(int index, const char* value)
    {
        // The click gives the editor the focus. A failed ASSERT leaves only this helper, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
        press(index);
        ASSERT_NE(FocusedTextBox, nullptr);
        clearTextInputBox(FocusedTextBox);
        insertTextInputString(value);
        // After this pass the working copy holds the typed text, and callers read it straight
        // away.
        pass();
    }
    static std::string gt(int title, int bits, const char* name)
    {
        return sentLine("GT", {title, bits}) + formatStringArg(name);
    }
};

TEST_F(FamilySettingsTest, ArrowsStopAtBothEndsAndScrollTwentyFiveShowsTheLastTitles)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(text(FAMILY_SETTINGS_C_TITLE), "T0");
    EXPECT_EQ(text(FAMILY_SETTINGS_C_NAME), "Clan");
    EXPECT_EQ(text(FAMILY_SETTINGS_C_TEXT), "Motto");
    int refused = sounds(55);
    hold(FAMILY_SETTINGS_C_UP);
    EXPECT_EQ(FamilySettingsState.scroll, 0);
    if (soundOn) {
        EXPECT_EQ(sounds(55), refused + 1) << "the up arrow at 0 is refused";
    }
    // Thirty steps are more than the 25 possible, so the last five must leave the scroll at its
    // end.
    for (int i = 0; i < 30; ++i)
        hold(FAMILY_SETTINGS_C_DOWN);
    EXPECT_EQ(FamilySettingsState.scroll, FAMILY_SETTINGS_SCROLL_MAX);
    refused = sounds(55);
    hold(FAMILY_SETTINGS_C_DOWN);
    EXPECT_EQ(FamilySettingsState.scroll, FAMILY_SETTINGS_SCROLL_MAX);
    if (soundOn) {
        EXPECT_EQ(sounds(55), refused + 1) << "the down arrow at 25 is refused";
    }
    // At scroll 25 the rows begin with title 25 and end with T31, the last of the 32.
    for (int r = 0; r < FAMILY_SETTINGS_ROWS; ++r)
        EXPECT_EQ(text(FAMILY_SETTINGS_C_TITLE + r), "T" + std::to_string(25 + r));
    EXPECT_TRUE(sent.empty());
}

TEST_F(FamilySettingsTest, RightsOfTitleZeroAndOfTitlesWithoutANameStay)
{
    ASSERT_TRUE(open());
    struct Case {
        const char* what;
        int row, column, title, bitsAfter;
    };
    // Column c switches bit 1 << c, so column 2 gives 4. Title 0 keeps its 1 and title 4 stays 0
    // where a switch would have given 2. The last two cases belong together, as the second undoes
    // the first.
    const Case cases[] = {
        {"title 0 from the first page", 0, 0, 0, 1},
        {"a title without a name", 4, 1, 4, 0},
        {"a named title switches", 3, 2, 3, 4},
        {"and back", 3, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(cell(c.row, c.column));
        EXPECT_EQ(FamilySettingsState.workTitles[c.title].bits, c.bitsAfter);
    }
    // Title 3 is back at 0 after the cases, so this click sets its right and makes the title a
    // changed one.
    press(cell(3, 0));
    EXPECT_EQ(((ImageControlData*)at(cell(3, 0))->data)->graphic, 244214) << "a set right shows its mark";
    EXPECT_EQ(colour(FAMILY_SETTINGS_C_TITLE + 3), 6) << "a changed title is coloured";
    EXPECT_TRUE(on(FAMILY_SETTINGS_C_CHANGE_TITLES));
}

TEST_F(FamilySettingsTest, LeaderTitleBitsAloneChangeNothingButGoAlongWithAnotherTitle)
{
    ASSERT_TRUE(open());
    // The own title is index 2 and the scroll is 0, so its row has the same number.
    press(cell(OWN_TITLE, 0));
    EXPECT_EQ(FamilySettingsState.workTitles[OWN_TITLE].bits, LEADER_BITS | 1);
    EXPECT_EQ(colour(FAMILY_SETTINGS_C_TITLE + OWN_TITLE), 0) << "the leader title's bits colour nothing";
    // A change in the leader title's bits does not count as a change by itself, so there is
    // nothing to offer for sending.
    EXPECT_FALSE(on(FAMILY_SETTINGS_C_CHANGE_TITLES));
    ASSERT_NO_FATAL_FAILURE(edit(FAMILY_SETTINGS_C_TITLE_EDITOR + 5, "Guard"));
    EXPECT_EQ(FamilySettingsState.editIndex, 5);
    EXPECT_STREQ(FamilySettingsState.workTitles[5].name, "Guard");
    ASSERT_TRUE(on(FAMILY_SETTINGS_C_CHANGE_TITLES));
    press(FAMILY_SETTINGS_C_CHANGE_TITLES);
    // Renaming title 5 makes the button active, and the press then sends the leader title's
    // waiting bits too, in title order with 2 before 5.
    EXPECT_EQ(sent, (std::vector<std::string>{gt(OWN_TITLE, LEADER_BITS | 1, "T2"), gt(5, 0, "Guard")}));
}

TEST_F(FamilySettingsTest, OneInvalidTitleBlocksEveryTitleAndInvalidNamesAreNotSent)
{
    ASSERT_TRUE(open());
    ASSERT_NO_FATAL_FAILURE(edit(FAMILY_SETTINGS_C_TITLE_EDITOR + 3, "Good"));
    // The bar is the character that separates fields, which makes this name invalid.
    ASSERT_NO_FATAL_FAILURE(edit(FAMILY_SETTINGS_C_TITLE_EDITOR + 5, "a|b"));
    press(FAMILY_SETTINGS_C_CHANGE_TITLES);
    EXPECT_TRUE(sent.empty()) << "nothing is sent while one changed title is invalid";
    // Typing the old name back makes title 5 unchanged, so it neither blocks title 3 nor is sent
    // with it.
    ASSERT_NO_FATAL_FAILURE(edit(FAMILY_SETTINGS_C_TITLE_EDITOR + 5, "T5"));
    press(FAMILY_SETTINGS_C_CHANGE_TITLES);
    EXPECT_EQ(sent, (std::vector<std::string>{gt(3, 0, "Good")}));

    struct Case {
        const char* what;
        int editor, button;
        const char* value;
        std::string line;   // empty: nothing sent
    };
    const Case cases[] = {
        {"blanks only", FAMILY_SETTINGS_C_NAME_EDITOR, FAMILY_SETTINGS_C_CHANGE_NAME, "  ", ""},
        {"a backslash", FAMILY_SETTINGS_C_HALL_EDITOR, FAMILY_SETTINGS_C_CHANGE_HALL, "a\\b", ""},
        {"a new family name", FAMILY_SETTINGS_C_NAME_EDITOR, FAMILY_SETTINGS_C_CHANGE_NAME, "Kin",
         sentLine("GI", {2}) + formatStringArg("Kin")},
        {"a new hall name", FAMILY_SETTINGS_C_HALL_EDITOR, FAMILY_SETTINGS_C_CHANGE_HALL, "Keep",
         sentLine("GI", {3}) + formatStringArg("Keep")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        ASSERT_NO_FATAL_FAILURE(edit(c.editor, c.value));
        // The button depends only on the name having changed; whether the name is valid is decided
        // at the press, which is why the invalid cases get this far.
        ASSERT_TRUE(on(c.button)) << "a changed name shows its button";
        press(c.button);
        if (c.line.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            EXPECT_EQ(sent, (std::vector<std::string>{c.line}));
        }
    }
}

// The window's texts hold 40 bytes without a character that escapes, far
// below its cap of 256 escaped bytes, which the senders hold: they get the
// texts directly. A text filling the cap goes whole, one more
// character is left out whole, a double-byte character never in half.
TEST_F(FamilySettingsTest, NamesAndTitlesFillTheirCapAndLeaveTheNextCharacterOutWhole)
{
    const int cap = 256;
    const struct {
        const char* what;
        // head holds the command and its numbers. The expected line is head plus the case's field,
        // so one loop serves both senders.
        std::string head;   // the line before its text field
        void (*send)(const char*);
    } senders[] = {
        {"family name", sentLine("GI", {2}), [](const char* t) { sendFamilyName(FAMILY_TEXTS_SETTINGS, 2, t); }},
        {"title", sentLine("GT", {5, 3}), [](const char* t) { sendFamilyTitle(FAMILY_TEXTS_SETTINGS, 5, 3, t); }},
    };
    for (const auto& s : senders)
        for (const EscapedCapCase& k : escapedCapCases(cap)) {
            SCOPED_TRACE(std::string(s.what) + ": " + k.what);
            // Each case must produce exactly one line, so the previous one is removed first.
            sent.clear();
            s.send(k.text.c_str());
            EXPECT_EQ(sent, (std::vector<std::string>{s.head + formatStringArg(k.field.c_str())}));
        }
}

TEST_F(FamilySettingsTest, MembersSeeTheServerDataReadOnlyAndTheResetClosesTheWindow)
{
    // The player keeps bit 16 but loses the leader flag, and that alone must switch the layout.
    GuildTitle[OWN_TITLE].permissions = 16;   // no longer the leader
    ASSERT_TRUE(open());
    for (int button : {FAMILY_SETTINGS_C_CHANGE_NAME, FAMILY_SETTINGS_C_CHANGE_HALL, FAMILY_SETTINGS_C_CHANGE_TITLES})
        EXPECT_FALSE(on(button)) << button;
    EXPECT_EQ(at(cell(3, 0))->width, 0) << "no right can be switched";
    press(FAMILY_SETTINGS_C_NAME_EDITOR);
    EXPECT_EQ(FamilySettingsState.editIndex, -1) << "no editor starts";
    // The change goes into the guild data while the window is open; it shows after one pass
    // because members see that data and not a working copy.
    snprintf(GuildTitle[3].name, sizeof GuildTitle[3].name, "Renamed");
    pass();
    EXPECT_EQ(text(FAMILY_SETTINGS_C_TITLE + 3), "Renamed") << "members see the server's titles as they come";

    const int closes = sounds(57);
    // The reset only clears the data; the window closes in the pass that follows.
    resetGuildData();
    pass();
    EXPECT_EQ(window(), nullptr);
    if (soundOn) {
        EXPECT_EQ(sounds(57), closes + 1);
    }
    // After the reset -1 means no family and no own title, since 0 is a valid title index.
    EXPECT_EQ(GuildInfo.familyId, -1);
    EXPECT_EQ(GuildInfo.ownTitleIndex, -1);
    EXPECT_STREQ(GuildInfo.familyName, "");
    EXPECT_STREQ(GuildTitle[3].name, "");
    EXPECT_STREQ(GuildInfo.texts[0], "");
}

} // namespace
