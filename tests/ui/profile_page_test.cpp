// The profile page: the colours by change, public flag and key, the free
// text's lines, editing a field until the set button shows or hides, the
// public toggle sending the stored profile, setting the edits, and the
// catalog buttons.
#include "window_test_table.h"

#include "base/options.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "net/line_codec.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui/character_profile.h"
#include "ui/profile_page.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Expects the texts exactly as they are sent, so callers pass the words for hidden or unset
// entries themselves.
std::string prsLine(int k1, const char* t1, int k2, const char* t2, int k3, const char* t3, const char* freeText)
{
    std::string s = "PRS ";
    s += formatIntArg(k1);
    s += formatStringArg(t1);
    s += formatIntArg(k2);
    s += formatStringArg(t2);
    s += formatIntArg(k3);
    s += formatStringArg(t3);
    s += formatStringArg(freeText);
    return s;
}

class ProfilePage : public WindowTest {
protected:
    WindowInstance* page = nullptr;

    // The record is filled in before the windows open and copied to ProfileWorkCopy, so each test
    // starts with no edits. Entries 1 and 2 keep the default key 0, which counts as hidden.
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        CurrentCharacterSlot = 0;
        makeDefaultProfiles();
        ProfileRecord& r = ProfileStore[0];
        r.entries[0].key = 12;
        r.entries[0].icon = 246012;
        snprintf(r.entries[0].text, 256, "%s", "fine swords");
        snprintf(r.freeText, 256, "%s", "0123456789012345678901234567890123456789");
        ProfileWorkCopy = r;
        openWindow(WINDOW_CHAT_BAR);
        page = openWindow(WINDOW_PROFILE_WINDOW);
        ASSERT_NE(page, nullptr);
        pass();
    }
    const ControlInstance& control(int i) { return page->controls[i]; }
    const TextControlData& text(int i) { return *(const TextControlData*)control(i).data; }
    int graphic(int i) { return ((const ImageControlData*)control(i).data)->graphic; }
    // Presses 3 pixels inside the control and lets the page run between press and release. The
    // pointer then moves away to 600, 20, so what a test reads next is the page without the mouse
    // on the control.
    void click(int i)
    {
        int x = page->x + control(i).x + 3, y = page->y + control(i).y + 3;
        press(x, y);
        pass();
        release(x, y);
        onMouseMove(600, 20);
        pass();
    }
    // Fields 0 to 2 are the descriptions and 3 is the free text. The box is emptied first, as it
    // opens with the present text, and the last pass carries the typed text into ProfileWorkCopy.
    void typeInto(int field, const char* typed)
    {
        click(PROFILE_FIELD_FIRST + field);
        ASSERT_EQ(FocusedTextBox, &ProfileBoxes[field]);
        clearTextInputBox(FocusedTextBox);
        insertTextInputString(typed);
        pass();
    }
};

TEST_F(ProfilePage, ColoursTellEditsFromWhatThePublicProfileShows)
{
    struct Case {
        const char* name;
        int publicFlag;
        bool editKey, editText;
        int entry0, entry1, freeText;   // colours of the first two entries and of the free text
    };
    // An edit wins over the public flag: colour 6 shows even when the profile is public. Otherwise
    // 0 marks what others can see and 7 the rest. Entry 1 stays 7 when public because its key is
    // 0.
    const Case cases[] = {
        {"private", 0, false, false, 7, 7, 7},
        {"public: a chosen entry and the free text show", 1, false, false, 0, 7, 0},
        {"an edited key", 1, true, false, 6, 7, 0},
        {"an edited description", 0, false, true, 6, 7, 7},
    };
    for (const Case& c : cases) {
        ProfileStore[0].publicFlag = c.publicFlag;
        // A fresh copy for each row keeps the edits of the row before from carrying over, and
        // leaves the flag equal on both sides.
        ProfileWorkCopy = ProfileStore[0];
        if (c.editKey)
            ProfileWorkCopy.entries[0].key = 13;
        if (c.editText)
            ProfileWorkCopy.entries[0].text[0] = 'F';
        pass();
        EXPECT_EQ(text(PROFILE_DESCRIPTION_TEXT).colour, c.entry0) << c.name;
        EXPECT_EQ(text(PROFILE_DESCRIPTION_TEXT + 1).colour, c.entry1) << c.name;
        EXPECT_EQ(text(PROFILE_FREE_LINE + 1).colour, c.freeText) << c.name;
        EXPECT_EQ(graphic(PROFILE_PUBLIC_TOGGLE), c.publicFlag ? 0 : 246035) << c.name;
        EXPECT_EQ(control(PROFILE_SET_BUTTON).active, c.editKey || c.editText ? 1 : 0) << c.name;
    }
    EXPECT_STREQ(text(PROFILE_DESCRIPTION_TEXT).text, "Fine swords") << "the edit shows";
    // The 40 characters break after 28, which leaves 12 for the second line and none for the
    // third.
    EXPECT_STREQ(text(PROFILE_FREE_LINE).text, "0123456789012345678901234567");
    EXPECT_STREQ(text(PROFILE_FREE_LINE + 1).text, "890123456789");
    EXPECT_STREQ(text(PROFILE_FREE_LINE + 2).text, "");
    EXPECT_EQ(graphic(PROFILE_ENTRY_ICON), 246012);
}

TEST_F(ProfilePage, EditingBackToTheStoredTextHidesTheSetButton)
{
    typeInto(1, "new shields");
    EXPECT_EQ(control(PROFILE_DESCRIPTION_TEXT + 1).active, 0) << "the box shows the text while it is edited";
    EXPECT_STREQ(ProfileWorkCopy.entries[1].text, "new shields");
    EXPECT_EQ(control(PROFILE_SET_BUTTON).active, 1);
    clearTextInputBox(FocusedTextBox);
    // This is the default description that entry 1 has in the store. The button goes by comparing
    // the texts, not by whether the box was touched.
    insertTextInputString(BIG5("未設定"));
    pass();
    EXPECT_EQ(control(PROFILE_SET_BUTTON).active, 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(ProfilePage, MakingThePublicSendsTheStoredProfileNotTheEdits)
{
    typeInto(0, "unsent words");
    click(PROFILE_PUBLIC_TOGGLE);
    ASSERT_EQ(sent.size(), 2u);
    // Going public sends the flag first and the profile second. The profile holds "fine swords"
    // from the store although "unsent words" is in the edits.
    EXPECT_EQ(sent[0], std::string("PRO ") + formatIntArg(1));
    EXPECT_EQ(sent[1], prsLine(12, "fine swords", 0, BIG5("不公開"), 0, BIG5("不公開"),
                               "0123456789012345678901234567890123456789"));
    EXPECT_EQ(ProfileStore[0].publicFlag, 1);
    EXPECT_EQ(graphic(PROFILE_PUBLIC_TOGGLE), 0);
    // Going private again needs the flag alone, so just one more line is sent.
    click(PROFILE_PUBLIC_TOGGLE);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2], std::string("PRO ") + formatIntArg(0));
    EXPECT_EQ(ProfileStore[0].publicFlag, 0);
}

TEST_F(ProfilePage, TheSetButtonSendsTheEditsAndGivesTheFocusBack)
{
    // An emptied description is not sent or stored as an empty text but as the default words,
    // while its key 12 stays.
    typeInto(0, "");
    typeInto(3, "hello");
    click(PROFILE_SET_BUTTON);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], prsLine(12, BIG5("未設定"), 0, BIG5("不公開"), 0, BIG5("不公開"), "hello"));
    EXPECT_NE(FocusedTextBox, &ProfileBoxes[3]) << "the chat line has the focus";
    EXPECT_STREQ(ProfileStore[0].entries[0].text, BIG5("未設定"));
    // Setting copies the edits to the store, so the two agree again and the button goes. The free
    // text returns to colour 7, being neither edited nor public.
    EXPECT_EQ(control(PROFILE_SET_BUTTON).active, 0);
    EXPECT_EQ(text(PROFILE_FREE_LINE).colour, 7);
}

TEST_F(ProfilePage, CatalogButtonsOpenTheEditorOnTheirList)
{
    click(PROFILE_CATALOG_BUTTON + 2);
    EXPECT_EQ(CatalogEditList, 2);
    // The window need not be open right after the click, so frames are run until it is found.
    ASSERT_TRUE(runUntil(
        [] {
            runWindowFrame();
            return findOpenWindow(WINDOW_CATALOG_EDIT_WINDOW) != nullptr ? 1 : 0;
        },
        200));
    pass();
    EXPECT_EQ(graphic(PROFILE_CATALOG_BUTTON + 2), 243034) << "the list shown";
    EXPECT_EQ(graphic(PROFILE_CATALOG_BUTTON), 243033);
    // Changing the variable without a click shows that the buttons' graphics follow
    // CatalogEditList on the next pass.
    CatalogEditList = 0;
    pass();
    EXPECT_EQ(graphic(PROFILE_CATALOG_BUTTON + 2), 243033);
    EXPECT_EQ(graphic(PROFILE_CATALOG_BUTTON), 243034);
}

}  // namespace
