// The hot-key list (window 25): its fixed lines in both layouts (and in a
// layout no table exists for), the scroll limits of the arrows, the
// ten-line buttons and the wheel, the tabs, and the phrase page editing the
// registered phrases in place: the box at its row or parked off the screen,
// the focus back on the chat line when a shortcut page is shown, and the
// phrases copied into the settings record by the close button only.
#include "window_test_table.h"

#include "base/settings.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/registered_words.h"
#include "input/text_input.h"
#include "plat_text.h"
#include "sample_sound.h"
#include "ui/chat_bar.h"
#include "ui/hotkey_list_window.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum {
    C_CLOSE = 1,
    C_UP = 4,
    C_DOWN = 5,
    C_UP10 = 6,
    C_DOWN10 = 7,
    ROW_FIRST = 9,
    TAB_FIRST = 19,
    ROW = 243100,
    ROW_CHOSEN = 243101,
    WHEEL_NOTCH = 120,
};

class HotkeyList : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        soundOn = startSampleSound();
        ChatBarShown = 1;
        ChatBarVariant = 0;
        HotkeyLayout = 1;
        for (int i = 0; i < REGISTERED_WORDS; ++i) {
            snprintf(RegisteredWordBoxes[i].text, TEXT_INPUT_SIZE, "word%d", i);
            RegisteredWordBoxes[i].length = RegisteredWordBoxes[i].caret = (int)strlen(RegisteredWordBoxes[i].text);
        }
    }
    void openChatBar()
    {
        ASSERT_NE(openWindow(WINDOW_CHAT_BAR), nullptr);
        ASSERT_EQ(focusChatLine(), 1);
    }
    void open()
    {
        list = openWindow(WINDOW_HOTKEY_LIST_WINDOW);
        ASSERT_NE(list, nullptr);
        onMouseMove(5, 5);
        pass();
    }
    ControlInstance& control(int i) { return list->controls[i]; }
    int graphic(int i) { return ((const ImageControlData*)control(i).data)->graphic; }
    // A left click on control i; the arrows act on the repeat, which the
    // press frame carries.
    void click(int i)
    {
        int x = list->x + control(i).x + 2, y = list->y + control(i).y + 2;
        press(x, y);
        pass();
        release(x, y);
        pass();
    }
    int page() const { return WindowSlot[WINDOW_HOTKEY_LIST_WINDOW].state[HOTKEY_LIST_STATE_PAGE]; }
    int scroll() const { return WindowSlot[WINDOW_HOTKEY_LIST_WINDOW].state[HOTKEY_LIST_STATE_SCROLL]; }
    // The text queued at the start of shown line i, "" when none.
    std::string shownLine(int i, int column = 31)
    {
        for (const QueuedText& t : queuedTexts())
            if (t.x == list->x + column && t.y == list->y + 58 + 16 * i)
                return t.text;
        return "";
    }
    int textsAt(int i, int column)
    {
        int n = 0;
        for (const QueuedText& t : queuedTexts())
            n += t.x == list->x + column && t.y == list->y + 58 + 16 * i;
        return n;
    }
    int sounds(int number)
    {
        if (!soundOn)
            return 0;
        passSoundFrames(6);
        return effectStarts(number);
    }
    // The phrase page, scrolled to first, phrase r chosen.
    void choosePhrase(int r, int first)
    {
        click(TAB_FIRST + 3);
        for (int s = 0; s < (first + 9) / 10; ++s)
            click(C_DOWN10);
        ASSERT_EQ(scroll(), first);
        click(ROW_FIRST + r - scroll());
        ASSERT_EQ(EditingPhraseRow, r);
    }
    WindowInstance* list = nullptr;
    bool soundOn = false;
};

std::string utf8(const HotkeyListLine* line)
{
    return line != nullptr ? utf8Of(line->text, line->codePage) : "(none)";
}

} // namespace

TEST(HotkeyListLines, LayoutsPagesAndTheirCodePages)
{
    const struct {
        int layout, page, line;
        const char* text;
        int codePage;
    } cases[] = {
        {0, 0, 0, "開啟關閉任務技能窗口Ctrl + W        ", CP_BIG5},
        {1, 0, 0, "開啟關閉人物狀態窗口 Ctrl + Q       ", CP_BIG5},
        // A damaged layout value reads as layout 1.
        {2, 0, 0, "開啟關閉人物狀態窗口 Ctrl + Q       ", CP_BIG5},
        {-1, 0, 11, "關閉所有窗口 Shift + Esc              ", CP_BIG5},
        {1, 1, 4, "未知 Ctrl + @                            ", CP_GBK},
        {1, 1, 14, "未知 Ctrl + ￠                   ", CP_GBK},
        {1, 1, 26, "未知                                    ", CP_GBK},
        {0, 1, 26, "開啟關閉人物狀態顯示          ctrl + F11", CP_BIG5},
        {0, 2, 15, "猜拳           　　　　　　　ctrl + \\", CP_BIG5},
        {1, 2, 8, "行走 Ctrl + 9                             ", CP_BIG5},
        {1, 2, 13, "未知 Ctrl + .                          ", CP_GBK},
        {0, 3, 0, "F1      :", CP_BIG5},
        {1, 3, 15, "ctrl+F8 :", CP_BIG5},
        {5, 3, 23, "shift+F8:", CP_BIG5},
    };
    for (const auto& c : cases) {
        const HotkeyListLine* line = hotkeyListLine(c.layout, c.page, c.line);
        ASSERT_NE(line, nullptr) << c.layout << "/" << c.page << "/" << c.line;
        EXPECT_EQ(utf8(line), c.text) << c.layout << "/" << c.page << "/" << c.line;
        EXPECT_EQ(line->codePage, c.codePage) << c.layout << "/" << c.page << "/" << c.line;
    }
    // Line 17 of layout 0's second page keeps its two raw bytes between the
    // converted halves.
    std::string left = BIG5("擴大交談範圍           　　"), right = BIG5("HIFT + →");
    EXPECT_EQ(std::string(hotkeyListLine(0, 1, 17)->text), left + "\x90\xF0" + right);
    const int counts[4] = {12, 27, 16, 24};
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(hotkeyListLineCount(page), counts[page]);
        for (int layout : {0, 1}) {
            EXPECT_NE(hotkeyListLine(layout, page, counts[page] - 1), nullptr) << layout << "/" << page;
            EXPECT_EQ(hotkeyListLine(layout, page, counts[page]), nullptr) << layout << "/" << page;
            EXPECT_EQ(hotkeyListLine(layout, page, -1), nullptr) << layout << "/" << page;
        }
    }
    EXPECT_EQ(hotkeyListLine(1, 4, 0), nullptr);
    EXPECT_EQ(hotkeyListLine(1, -1, 0), nullptr);
}

TEST_F(HotkeyList, ShowsTheLayoutsFirstLineAndLayoutOnesForAnyOther)
{
    const struct {
        int layout;
        const char* first;
    } cases[] = {
        {0, "開啟關閉任務技能窗口Ctrl + W        "},
        {1, "開啟關閉人物狀態窗口 Ctrl + Q       "},
        {2, "開啟關閉人物狀態窗口 Ctrl + Q       "},
    };
    ASSERT_NO_FATAL_FAILURE(open());
    for (const auto& c : cases) {
        HotkeyLayout = c.layout;
        pass();
        EXPECT_EQ(shownLine(0), c.first) << "layout " << c.layout;
        EXPECT_EQ(shownLine(9), utf8(hotkeyListLine(c.layout, 0, 9))) << "ten lines shown";
        EXPECT_EQ(shownLine(10), "");
    }
}

TEST_F(HotkeyList, ScrollButtonsAndWheelStopAtThePagesLastTenLines)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Page 0 has 12 lines: the first line shown runs from 0 to 2.
    const struct {
        int page, start, control, wheel, expected, sound;
    } steps[] = {
        {0, 0, C_DOWN10, 0, 2, 51}, {0, 2, C_DOWN, 0, 2, 55}, {0, 2, C_DOWN10, 0, 2, 55},
        {0, 2, C_UP, 0, 1, 51},     {0, 1, C_UP10, 0, 0, 51}, {0, 0, C_UP, 0, 0, 55},
        {0, 0, C_UP10, 0, 0, 55},   {0, 0, C_DOWN, 0, 1, 51}, {0, 1, C_DOWN, 0, 2, 51},
        {1, 0, C_DOWN10, 0, 10, 51}, {1, 10, C_DOWN10, 0, 17, 51}, {1, 17, C_DOWN, 0, 17, 55},
        {1, 17, C_UP10, 0, 7, 51},
        // The wheel, 120 a notch; page 2 has 16 lines.
        {2, 0, -1, 3, 3, 0}, {2, 3, -1, 9, 6, 0}, {2, 6, -1, -2, 4, 0}, {2, 4, -1, -9, 0, 0},
    };
    for (const auto& s : steps) {
        if (page() != s.page)
            click(TAB_FIRST + s.page);
        ASSERT_EQ(page(), s.page);
        ASSERT_EQ(scroll(), s.start) << "page " << s.page << " control " << s.control;
        int before = s.sound != 0 ? sounds(s.sound) : 0;
        if (s.control >= 0) {
            click(s.control);
        } else {
            onMouseMove(list->x + 100, list->y + 100);
            addMouseWheel(WHEEL_NOTCH * s.wheel);
            pass();
            // The main loop's mouse step ends the wheel with the frame.
            clearMouseWheel();
        }
        pass();
        EXPECT_EQ(scroll(), s.expected) << "page " << s.page << " from " << s.start << " by " << s.control;
        if (soundOn && s.sound != 0) {
            EXPECT_EQ(sounds(s.sound), before + 1) << "page " << s.page << " from " << s.start << " by " << s.control;
        }
        EXPECT_EQ(shownLine(0), utf8(hotkeyListLine(1, s.page, s.expected))) << "the lines follow";
    }
}

TEST_F(HotkeyList, TabsSwitchPagesAndTheWindowReopensOnItsPageAtTheTop)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(graphic(TAB_FIRST), 243972) << "the shown page's tab looks pressed";
    EXPECT_EQ(graphic(TAB_FIRST + 1), 243974);
    click(C_DOWN10);
    // The tab of the page shown refuses and changes nothing.
    int refused = sounds(55);
    click(TAB_FIRST);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(scroll(), 2);
    if (soundOn) {
        EXPECT_EQ(sounds(55), refused + 1);
    }
    click(TAB_FIRST + 1);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(scroll(), 0);
    EXPECT_EQ(graphic(TAB_FIRST + 1), 243975);
    EXPECT_EQ(graphic(TAB_FIRST), 243971);
    EXPECT_EQ(shownLine(0), "允許拒絕對戰 Ctrl + U                ");
    click(C_DOWN10);
    requestWindowClose(WINDOW_HOTKEY_LIST_WINDOW);
    pass();
    ASSERT_EQ(findOpenWindow(WINDOW_HOTKEY_LIST_WINDOW), nullptr);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(scroll(), 0);
    EXPECT_EQ(shownLine(0), "允許拒絕對戰 Ctrl + U                ");
}

TEST_F(HotkeyList, ChosenPhraseIsEditedInItsRowAndParkedWhileScrolledAway)
{
    ASSERT_NO_FATAL_FAILURE(openChatBar());
    ASSERT_NO_FATAL_FAILURE(open());
    // Phrase 20 (Shift+F5) while lines 14 to 23 show: row 6.
    ASSERT_NO_FATAL_FAILURE(choosePhrase(20, 14));
    pass();
    TextInputBox& box = RegisteredWordBoxes[20];
    EXPECT_EQ(FocusedTextBox, &box);
    EXPECT_STREQ(box.text, "word20");
    EXPECT_EQ(box.caret, 6) << "the caret at the end of the old text";
    EXPECT_EQ(box.x, list->x + 96);
    EXPECT_EQ(box.y, list->y + 58 + 16 * 6);
    EXPECT_EQ(graphic(ROW_FIRST + 6), ROW_CHOSEN);
    EXPECT_EQ(shownLine(6), "shift+F5:");
    EXPECT_EQ(shownLine(6, 96), "word20");
    EXPECT_EQ(textsAt(6, 96), 1) << "the box shows the phrase, no second copy";
    EXPECT_EQ(shownLine(5, 96), "word19");
    insertTextInputString("!");
    EXPECT_STREQ(box.text, "word20!") << "typed into the phrase itself";

    // To the top: the box leaves the screen and no row is marked.
    click(C_UP10);
    click(C_UP10);
    ASSERT_EQ(scroll(), 0);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, -100);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(graphic(ROW_FIRST + k), ROW) << k;
    EXPECT_EQ(FocusedTextBox, &box) << "still edited";
    // Lines 10 to 19: still parked. Back at 14 to 23: the row is marked
    // again and the box returns to it.
    click(C_DOWN10);
    ASSERT_EQ(scroll(), 10);
    EXPECT_EQ(box.y, -100);
    click(C_DOWN10);
    ASSERT_EQ(scroll(), 14);
    EXPECT_EQ(graphic(ROW_FIRST + 6), ROW_CHOSEN);
    EXPECT_EQ(box.x, list->x + 96);
    EXPECT_EQ(box.y, list->y + 58 + 16 * 6);

    // Another row ends this edit and starts the next.
    click(ROW_FIRST + 1);
    EXPECT_EQ(EditingPhraseRow, 15);
    EXPECT_EQ(FocusedTextBox, &RegisteredWordBoxes[15]);
    EXPECT_EQ(shownLine(6, 96), "word20!");
    EXPECT_EQ(graphic(ROW_FIRST + 6), ROW);
    EXPECT_EQ(graphic(ROW_FIRST + 1), ROW_CHOSEN);
}

TEST_F(HotkeyList, ShortcutPageHandsTheKeysBackToTheChatLine)
{
    const struct {
        bool chatBar;
        TextInputBox* focus;
    } cases[] = {
        {true, &ChatLineBox},
        // Without a chat line no box keeps the keys: they would type into
        // a phrase no page shows.
        {false, nullptr},
    };
    for (const auto& c : cases) {
        if (c.chatBar) {
            ASSERT_NO_FATAL_FAILURE(openChatBar());
        }
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(choosePhrase(3, 0));
        // The press on the tab and the drawing of the same frame.
        int x = list->x + control(TAB_FIRST + 1).x + 2, y = list->y + control(TAB_FIRST + 1).y + 2;
        press(x, y);
        pass();
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(FocusedTextBox, c.focus) << "chat bar " << c.chatBar;
        EXPECT_EQ(EditingPhraseRow, -1);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(graphic(ROW_FIRST + k), ROW) << k;
        release(x, y);
        pass();
        EXPECT_STREQ(RegisteredWordBoxes[3].text, "word3") << "the phrase kept";
        closeAllWindows();
        pass();
    }
}

TEST_F(HotkeyList, OnlyTheCloseButtonCopiesThePhrasesIntoTheRecord)
{
    const struct {
        const char* how;
        bool copied;
    } cases[] = {{"close button", true}, {"hot key", false}, {"group close", false}};
    ASSERT_NO_FATAL_FAILURE(openChatBar());
    for (const auto& c : cases) {
        memset(SettingsRecord, 0, sizeof SettingsRecord);
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(choosePhrase(20, 14));
        insertTextInputString("X");
        std::string how = c.how;
        int closes = sounds(57);
        if (how == "close button")
            click(C_CLOSE);
        else if (how == "hot key")
            requestWindowClose(WINDOW_HOTKEY_LIST_WINDOW);
        else
            closeWindowsByGroup(WINDOW_GROUP_PLAYER);
        pass();
        ASSERT_EQ(findOpenWindow(WINDOW_HOTKEY_LIST_WINDOW), nullptr) << c.how;
        EXPECT_EQ(FocusedTextBox, &ChatLineBox) << c.how;
        const char* stored = (const char*)&SettingsRecord[SETTINGS_WORDS + 20 * REGISTERED_WORD_SIZE];
        EXPECT_STREQ(RegisteredWordBoxes[20].text, "word20X") << "the box keeps the edit: " << c.how;
        EXPECT_STREQ(stored, c.copied ? "word20X" : "") << c.how;
        EXPECT_STREQ((const char*)&SettingsRecord[SETTINGS_WORDS], c.copied ? "word0" : "") << c.how;
        if (soundOn) {
            EXPECT_EQ(sounds(57), closes + (c.copied ? 1 : 0)) << c.how;
        }
        snprintf(RegisteredWordBoxes[20].text, TEXT_INPUT_SIZE, "word20");
    }
}
