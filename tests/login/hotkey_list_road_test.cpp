// The hot-key list from end to end, headless, against the scripted server:
// the window opened in the field by the window manager, its shortcut pages
// in both layouts (golden pictures: the GBK rows of layout 1 and the row
// with raw bytes of layout 0 among them), a registered phrase edited in its
// row and the window closed with its close button; after the logout the
// phrase stands in the account's save.dat.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "input/registered_words.h"
#include "ui/hotkey_list_window.h"
#include "ui/logout_command.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

enum {
    C_CLOSE = 1,
    C_DOWN10 = 7,
    ROW_FIRST = 9,
    TAB_FIRST = 19,
};

class HotkeyListRoad : public ClientRoad {
protected:
    // Clicks control i of the list, then moves the mouse off the window and
    // lets the frames settle.
    void clickControl(int i)
    {
        WindowInstance* w = findOpenWindow(WINDOW_HOTKEY_LIST_WINDOW);
        ASSERT_NE(w, nullptr);
        int x = w->x + w->controls[i].x + 3, y = w->y + w->controls[i].y + 3;
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\nat 60 move 600 300\n");
        runFrames(8);
    }
    void type(const std::string& text)
    {
        std::string input;
        int at = 20;
        for (char c : text) {
            input += "at " + std::to_string(at) + " char " + std::to_string((int)(unsigned char)c) + "\n";
            at += 20;
        }
        script(input);
        runFrames(at / 16 + 5);
    }
    // The picture with the phrase box's caret in a fixed phase.
    void expectPicture(const std::string& name)
    {
        CaretBlink = 0;
        runFrames(1);
        expectGolden(name, presentedFrame());
    }
    static int page() { return WindowSlot[WINDOW_HOTKEY_LIST_WINDOW].state[HOTKEY_LIST_STATE_PAGE]; }
    static int scroll() { return WindowSlot[WINDOW_HOTKEY_LIST_WINDOW].state[HOTKEY_LIST_STATE_SCROLL]; }
};

TEST_F(HotkeyListRoad, PagesOfBothLayoutsAndAPhraseKeptInSaveDat)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    // The map's name banner closes on its own; the pictures show the list
    // over the field alone.
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    HotkeyLayout = 1;
    ASSERT_NE(openWindow(WINDOW_HOTKEY_LIST_WINDOW), nullptr);
    runFrames(5);
    ASSERT_EQ(page(), 0);
    expectPicture("hotkey_list_layout1_page0.png");
    // Layout 1's second page at its end: its GBK rows.
    ASSERT_NO_FATAL_FAILURE(clickControl(TAB_FIRST + 1));
    ASSERT_NO_FATAL_FAILURE(clickControl(C_DOWN10));
    ASSERT_NO_FATAL_FAILURE(clickControl(C_DOWN10));
    ASSERT_EQ(page(), 1);
    ASSERT_EQ(scroll(), 17);
    expectPicture("hotkey_list_layout1_page1_end.png");

    // Layout 0: the first page, and the second from line 10, which holds
    // the row with the two raw bytes.
    HotkeyLayout = 0;
    ASSERT_NO_FATAL_FAILURE(clickControl(TAB_FIRST));
    expectPicture("hotkey_list_layout0_page0.png");
    ASSERT_NO_FATAL_FAILURE(clickControl(TAB_FIRST + 1));
    ASSERT_NO_FATAL_FAILURE(clickControl(C_DOWN10));
    ASSERT_EQ(scroll(), 10);
    expectPicture("hotkey_list_layout0_page1_middle.png");

    // The phrase page: F3's phrase chosen and typed, shown in its row.
    ASSERT_NO_FATAL_FAILURE(clickControl(TAB_FIRST + 3));
    ASSERT_NO_FATAL_FAILURE(clickControl(ROW_FIRST + 2));
    ASSERT_EQ(EditingPhraseRow, 2);
    ASSERT_EQ(FocusedTextBox, &RegisteredWordBoxes[2]);
    type("road hi");
    EXPECT_STREQ(RegisteredWordBoxes[2].text, "road hi");
    expectPicture("hotkey_list_phrase_edit.png");

    // The close button copies the phrases into the working record.
    ASSERT_NO_FATAL_FAILURE(clickControl(C_CLOSE));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_HOTKEY_LIST_WINDOW) == nullptr; }));
    EXPECT_STREQ((const char*)&SettingsRecord[SETTINGS_WORDS + 2 * REGISTERED_WORD_SIZE], "road hi");
    EXPECT_EQ(FocusedTextBox, &ChatLineBox) << "the chat line has the keys again";

    startLogoutCommand();
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_SERVER_SELECT; })) << GameMode << "/" << ScreenStep;
    // What the file holds, read again.
    int folder = SlotList[CurrentListIndex];
    ASSERT_GE(folder, 0);
    memset(SlotStore[folder], 0, sizeof SlotStore[folder]);
    ASSERT_EQ(readSaveDat(folder), 1);
    EXPECT_STREQ((const char*)&SlotStore[folder][SETTINGS_WORDS + 2 * REGISTERED_WORD_SIZE], "road hi");
}

}  // namespace
