// The older settings pages and the gold drop pad under the harness: the
// steps and their limits, the toggles, the word page's keys, the pad's
// amount and drop, the logout page's lines, and which closes write save.dat.
#include "legacy_harness.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "base/options.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "field/gate_return_pending.h"
#include "gfx/text_queue.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/registered_words.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui_legacy/settings_pages.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* const SAVE_PATH = "data/0/save.dat";

class LegacySettingsPages : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        makeSaveFolders();
        initSaveSlots();
        std::filesystem::remove(SAVE_PATH);
    }

public:
    // Opens the kind, or waits for its frame when it is already opening.
    void open(int kind)
    {
        if (!isWindowKindOpen(kind)) {
            ASSERT_TRUE(openKind(kind)) << kind;
            return;
        }
        for (int i = 0; i < 30 && !isFrameReady(kind); ++i)
            frame();
        ASSERT_TRUE(isFrameReady(kind)) << kind;
    }
    static bool isFrameReady(int kind)
    {
        int row = findWindowKindRow(kind);
        return row >= 0 && isFrameBoxReady(&WindowKindTable[row].frameObject);
    }
    static int centreX(const LegacyTextButton& b) { return b.hitX + b.hitW / 2; }
    static int centreY(const LegacyTextButton& b) { return b.hitY + b.hitH / 2; }
    // A press on the row, then the mouse rests on it past the sounds'
    // spacing; the sounds of the press frame.
    std::vector<int> press(const LegacyTextButton& b)
    {
        leftPress(centreX(b), centreY(b));
        std::vector<int> sounds = frame().sounds;
        mouseAt(centreX(b), centreY(b));
        frames(5);
        return sounds;
    }
    void pressAt(int x, int y)
    {
        leftPress(x, y);
        frame();
        mouseAt(x, y);
        frame();
    }
    // The texts queued in the last frame.
    static bool queued(const char* text)
    {
        for (int i = 0; i < TextQueueCount; ++i)
            if (strcmp(TextQueue[i].text, text) == 0)
                return true;
        return false;
    }
};

// Steps at and inside their limits: the value, the sound, and the range
// marker shown again even when the range does not move.
TEST_F(LegacySettingsPages, StepsStopAtTheirLimitsWithTheRefusalSound)
{
    struct Case {
        int kind;
        LegacyTextButton* row;
        int* value;
        int start, after, sound;
    } cases[] = {
        {CHAT_PAGE_KIND, &ChatPageButtons[3], &chatLineCount, 511, 512, 51},
        {CHAT_PAGE_KIND, &ChatPageButtons[3], &chatLineCount, 512, 512, 55},
        {CHAT_PAGE_KIND, &ChatPageButtons[4], &chatLineCount, 1, 0, 51},
        {CHAT_PAGE_KIND, &ChatPageButtons[4], &chatLineCount, 0, 0, 55},
        {CHAT_PAGE_KIND, &ChatPageButtons[15], &SpeakingRange, 4, 5, 51},
        {CHAT_PAGE_KIND, &ChatPageButtons[15], &SpeakingRange, 5, 5, 55},
        {CHAT_PAGE_KIND, &ChatPageButtons[16], &SpeakingRange, 2, 1, 51},
        {CHAT_PAGE_KIND, &ChatPageButtons[16], &SpeakingRange, 1, 1, 55},
        {BGM_PAGE_KIND, &BgmPageButtons[2], &bgmVolume, 14, 15, 51},
        {BGM_PAGE_KIND, &BgmPageButtons[2], &bgmVolume, 15, 15, 55},
        {BGM_PAGE_KIND, &BgmPageButtons[3], &bgmVolume, 1, 0, 51},
        {BGM_PAGE_KIND, &BgmPageButtons[3], &bgmVolume, 0, 0, 55},
        {SE_PAGE_KIND, &SePageButtons[4], &seVolume, 14, 15, 51},
        {SE_PAGE_KIND, &SePageButtons[4], &seVolume, 15, 15, 55},
        {SE_PAGE_KIND, &SePageButtons[5], &seVolume, 1, 0, 51},
        {SE_PAGE_KIND, &SePageButtons[5], &seVolume, 0, 0, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " row " << (c.row->y) << " from " << c.start);
        ASSERT_NO_FATAL_FAILURE(open(c.kind));
        *c.value = c.start;
        RangeMarkerTimer = 0;
        std::vector<int> sounds = press(*c.row);
        EXPECT_EQ(*c.value, c.after);
        if (soundOn) {
            EXPECT_EQ(sounds, std::vector<int>{c.sound});
        }
        if (c.value == &SpeakingRange) {
            EXPECT_GT(RangeMarkerTimer, 170) << "the range shows again";
        } else {
            EXPECT_EQ(RangeMarkerTimer, 0);
        }
    }
    // The limit's hint once the count stands at it.
    ASSERT_NO_FATAL_FAILURE(open(CHAT_PAGE_KIND));
    chatLineCount = 512;
    mouseAt(centreX(ChatPageButtons[3]), centreY(ChatPageButtons[3]));
    frame();
    EXPECT_EQ(utf8Hint(), "더 이상 표시행수를 늘릴 수 없습니다. ");
    chatLineCount = 20;
    frame();
    EXPECT_EQ(utf8Hint(), "표시행수를 늘립니다. (Ctrl+↑)");
}

int getChatSound() { return ChatSound; }
void setChatSound(int v) { ChatSound = v; }
int getChatColour() { return ChatColour; }
void setChatColour(int v) { ChatColour = v; }
int getStereo() { return stereoEnabled; }
void setStereo(int v) { stereoEnabled = v; }
int getItemMove() { return ItemMoveSetting; }
void setItemMove(int v) { ItemMoveSetting = v; }
int getScanLine() { return ScanLineSync; }
void setScanLine(int v) { ScanLineSync = (int16_t)v; }
int getChatButton() { return ChatButtonMode; }
void setChatButton(int v) { ChatButtonMode = v; }
int getCursor() { return CursorKind; }
void setCursor(int v) { CursorKind = v; }

// Each toggle swaps its value with sound 51, and the hint then offers the
// way back.
TEST_F(LegacySettingsPages, TogglesSwapTheirValuesAndHints)
{
    struct Case {
        int kind;
        LegacyTextButton* row;
        int (*get)();
        void (*set)(int);
        int start, after;
        const char* hint;   // with the mouse still on the button, "" none
    } cases[] = {
        {CHAT_PAGE_KIND, &ChatPageButtons[12], getChatSound, setChatSound, 1, 0, "채팅 사운드를 온으로 합니다. "},
        {CHAT_PAGE_KIND, &ChatPageButtons[12], getChatSound, setChatSound, 0, 1, "채팅 사운드를 오프로 합니다. "},
        {CHAT_PAGE_KIND, &ChatPageButtons[7], getChatColour, setChatColour, 3, 4, "문자색을 변경합니다. "},
        {CHAT_PAGE_KIND, &ChatPageButtons[7], getChatColour, setChatColour, 9, 0, "문자색을 변경합니다. "},
        // A colour from elsewhere past the table starts the round again.
        {CHAT_PAGE_KIND, &ChatPageButtons[7], getChatColour, setChatColour, 50, 0, "문자색을 변경합니다. "},
        {SE_PAGE_KIND, &SePageButtons[6], getStereo, setStereo, 0, 1, "단청의로 변경합니다. "},
        {SE_PAGE_KIND, &SePageButtons[6], getStereo, setStereo, 1, 0, "스테레오로 변경합니다. "},
        {ITEM_MOVE_PAGE_KIND, &ItemMovePageButtons[2], getItemMove, setItemMove, 0, 1,
         "Ctrl+왼쪽 클릭으로 변경합니다. "},
        {ITEM_MOVE_PAGE_KIND, &ItemMovePageButtons[2], getItemMove, setItemMove, 1, 0, "왼쪽 클릭으로 변경합니다. "},
        {SCAN_LINE_PAGE_KIND, &ScanLinePageButtons[2], getScanLine, setScanLine, 0, 1, "주사선 동기로 변경합니다. "},
        {SCAN_LINE_PAGE_KIND, &ScanLinePageButtons[2], getScanLine, setScanLine, 1, 0,
         "주사선비동기로 변경합니다. "},
        {CHAT_BUTTON_PAGE_KIND, &ChatButtonPageButtons[2], getChatButton, setChatButton, 0, 1,
         "채팅 범위 버튼을 채팅 문자 사이즈 버튼으로 변경합니다. "},
        {CHAT_BUTTON_PAGE_KIND, &ChatButtonPageButtons[2], getChatButton, setChatButton, 1, 0,
         "채팅 문자 사이즈 버튼을 채팅 범위 버튼으로 변경합니다. "},
        {CURSOR_PAGE_KIND, &CursorPageButtons[2], getCursor, setCursor, 0, 1, "정상적으로 변경합니다. "},
        {CURSOR_PAGE_KIND, &CursorPageButtons[2], getCursor, setCursor, 1, 0, "스무스하게 변경합니다. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " from " << c.start);
        ASSERT_NO_FATAL_FAILURE(open(c.kind));
        c.set(c.start);
        std::vector<int> sounds = press(*c.row);
        EXPECT_EQ(c.get(), c.after);
        EXPECT_EQ(utf8Hint(), c.hint);
        if (soundOn) {
            EXPECT_EQ(sounds, std::vector<int>{51});
        }
    }
}

// The cursor page sets the desktop cursor's visibility from its value, so
// every press shows exactly its value and two presses come back.
TEST_F(LegacySettingsPages, TheCursorPageShowsTheDesktopCursorByItsValue)
{
    ASSERT_NO_FATAL_FAILURE(open(CURSOR_PAGE_KIND));
    CursorKind = 0;
    platShowSystemCursor(0);
    const int expected[] = {1, 0, 1, 0};
    for (int shown : expected) {
        press(CursorPageButtons[2]);
        EXPECT_EQ(CursorKind, shown);
        EXPECT_EQ(platSystemCursorShown(), shown);
        EXPECT_TRUE(queued(shown ? CP949("스무스") : CP949("노멀")));
    }
}

// The system menu's rows close the menu and open their pages.
TEST_F(LegacySettingsPages, TheSystemMenuOpensEachPage)
{
    const int kinds[SYSTEM_MENU_ROWS] = {4, 5, 7, 8, 9, 10, 11, 12};
    for (int i = 0; i < SYSTEM_MENU_ROWS; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(open(SYSTEM_MENU_KIND));
        mouseAt(centreX(SystemMenuButtons[i]), centreY(SystemMenuButtons[i]));
        frame();
        EXPECT_FALSE(utf8Hint().empty()) << "the row's tip";
        press(SystemMenuButtons[i]);
        EXPECT_FALSE(isWindowKindOpen(SYSTEM_MENU_KIND));
        EXPECT_TRUE(isWindowKindOpen(kinds[i]));
    }
    // Back from a page opens the menu again.
    ASSERT_NO_FATAL_FAILURE(open(CHAT_BUTTON_PAGE_KIND));
    press(ChatButtonPageButtons[3]);
    EXPECT_TRUE(isWindowKindOpen(SYSTEM_MENU_KIND));
    EXPECT_FALSE(isWindowKindOpen(CHAT_BUTTON_PAGE_KIND));
}

// Which closes write save.dat, and that the record carries the page's
// values.
TEST_F(LegacySettingsPages, SavingPagesWriteSaveDatWhenTheyClose)
{
    struct Case {
        int kind;
        bool saves;
    } cases[] = {
        {SYSTEM_MENU_KIND, true}, {LOGOUT_PAGE_KIND, false}, {CHAT_PAGE_KIND, true},
        {WORD_PAGE_KIND, false},  {BGM_PAGE_KIND, true},     {SE_PAGE_KIND, true},
        {CURSOR_PAGE_KIND, true}, {ITEM_MOVE_PAGE_KIND, true}, {SCAN_LINE_PAGE_KIND, true},
        {CHAT_BUTTON_PAGE_KIND, true}, {GOLD_PAD_KIND, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_NO_FATAL_FAILURE(open(c.kind));
        frame();
        EXPECT_FALSE(std::filesystem::exists(SAVE_PATH)) << "nothing while open";
        seVolume = 3 + c.kind % 10;
        closeWindowKind(c.kind);
        frames(2);
        EXPECT_EQ(std::filesystem::exists(SAVE_PATH), c.saves);
        if (c.saves) {
            EXPECT_EQ(SettingsRecord[SETTINGS_SE_VOLUME], 3 + c.kind % 10);
        }
        std::filesystem::remove(SAVE_PATH);
    }
}

// Ctrl+Tab turns the page (2 back to 0), Tab and Enter move the row (7 back
// to 0), a click picks a row; the chosen word has the focus, and closing
// hands it back to the chat line.
TEST_F(LegacySettingsPages, TheWordPageTurnsPagesAndRows)
{
    ASSERT_NO_FATAL_FAILURE(open(WORD_PAGE_KIND));
    frame();
    EXPECT_EQ(WordPageFrame.currentTab, 0);
    EXPECT_EQ(WordRegistrationRow, 0);
    EXPECT_EQ(FocusedTextBox, &RegisteredWordBoxes[0]);
    struct Step {
        int key;
        bool ctrl;
        int page, row, sound;
    } steps[] = {
        {VK_TAB, true, 1, 0, 52}, {VK_TAB, true, 2, 0, 52}, {VK_TAB, true, 0, 0, 52},
        {VK_TAB, false, 0, 1, 0}, {VK_RETURN, false, 0, 2, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.key << (s.ctrl ? " with Ctrl" : ""));
        holdKey(VK_CONTROL, s.ctrl);
        pressKey(s.key);
        std::vector<int> sounds = frame().sounds;
        holdKey(VK_CONTROL, false);
        EXPECT_EQ(WordPageFrame.currentTab, s.page);
        EXPECT_EQ(WordRegistrationRow, s.row);
        if (soundOn) {
            EXPECT_EQ(sounds, s.sound ? std::vector<int>{s.sound} : std::vector<int>{});
        }
        frames(5);
    }
    WordRegistrationRow = 7;
    pressKey(VK_RETURN);
    frame();
    EXPECT_EQ(WordRegistrationRow, 0) << "Enter on the last row";
    // Page 1, a click on row 5: Ctrl+F6's word has the focus.
    WordPageFrame.currentTab = 1;
    leftHeldRepeat(100, 101 + 42 * 5);
    frame();
    EXPECT_EQ(WordRegistrationRow, 5);
    EXPECT_EQ(FocusedTextBox, &RegisteredWordBoxes[13]);
    mouseAt(100, 101 + 42 * 2);
    frame();
    EXPECT_EQ(utf8Hint(), "Ctrl+F3키에 단어를 등록합니다. ");
    closeWindowKind(WORD_PAGE_KIND);
    frames(2);
    EXPECT_EQ(FocusedTextBox, &ChatLineBox);
}

// The pad: typed digits cut to the gold carried, the buttons, and a drop
// only of an amount above 0.
TEST_F(LegacySettingsPages, TheGoldPadCutsToTheGoldAndDropsOnlyAnAmount)
{
    PlayerRecord.gold = 50;
    ASSERT_NO_FATAL_FAILURE(open(GOLD_PAD_KIND));
    const LegacyFrame& f = GoldPadFrame;
    EXPECT_EQ(GoldDropAmount, 0);
    struct Step {
        int key;        // a digit key, or 0
        int x, y;       // else the button pressed (relative to the pad)
        int amount;
    } steps[] = {
        {'1', 0, 0, 1}, {'2', 0, 0, 12}, {'3', 0, 0, 50},            // cut to the gold
        {0, 150, 145, 0},                                            // clear
        {0, 16 + 24 * 4 + 5, 140, 4}, {0, 16 + 5, 140, 40},          // digit buttons 4, 0
        {0, 150, 115, 4},                                            // back one digit
        {0, 150, 130, 50},                                           // all
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.key << " " << s.x << "," << s.y);
        if (s.key) {
            pressKey(s.key);
            frame();
        } else {
            leftPress(f.x + s.x, f.y + s.y);
            frame();
            mouseAt(0, 300);
        }
        EXPECT_EQ(GoldDropAmount, s.amount);
        char shown[16];
        snprintf(shown, sizeof shown, "%7d", s.amount);
        EXPECT_TRUE(queued(shown));
    }
    // Drop 50 on the player's cell; the pad shows 0, and a drop of 0 sends
    // nothing.
    takeReceived();
    pressAt(f.x + 40, f.y + 175);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("DG", {20, 30, 50})});
    EXPECT_EQ(GoldDropAmount, 0);
    pressAt(f.x + 40, f.y + 175);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(std::string(HintText), std::string(BIG5("請指定金額。")));
    // Gold the server sent below 0 allows no amount.
    PlayerRecord.gold = -5;
    pressKey('9');
    frame();
    EXPECT_EQ(GoldDropAmount, 0);
    EXPECT_TRUE(queued("      0"));
    // The item window button.
    pressAt(f.x + 140, f.y + 175);
    EXPECT_TRUE(isWindowKindOpen(14));
}

// The logout page: the login gate sends CharLoginGate (ending a battle at
// once), the server select button asks for the logout mode, back opens the
// menu.
TEST_F(LegacySettingsPages, TheLogoutPageLeavesOrGoesBack)
{
    const LegacyFrame& f = LogoutPageFrame;
    for (int mode : {GAME_MODE_FIELD, GAME_MODE_BATTLE}) {
        SCOPED_TRACE(mode);
        GameMode = mode;
        ScreenStep = 3;
        GateReturnPending = 0;
        ASSERT_NO_FATAL_FAILURE(open(LOGOUT_PAGE_KIND));
        takeReceived();
        pressAt(f.x + 80, f.y + 78);
        EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("CharLoginGate", {})});
        EXPECT_EQ(GateReturnPending, 1);
        EXPECT_EQ(ScreenStep, mode == GAME_MODE_BATTLE ? 7 : 3);
        closeWindowKind(LOGOUT_PAGE_KIND);
        frames(2);
    }
    GameMode = GAME_MODE_FIELD;
    ASSERT_NO_FATAL_FAILURE(open(LOGOUT_PAGE_KIND));
    mouseAt(f.x + 80, f.y + 128);
    frame();
    EXPECT_EQ(utf8Hint(), "로그아웃 해 서버 선택 화면으로 돌아갑니다. ");
    pressAt(f.x + 80, f.y + 128);
    EXPECT_EQ(PendingGameMode, GAME_MODE_LOGOUT);
    PendingGameMode = -1;
    pressAt(f.x + 90, f.y + 268);
    EXPECT_TRUE(isWindowKindOpen(SYSTEM_MENU_KIND));
    EXPECT_TRUE(received().size() == 2u) << "only the two gate lines";
}

// The chat page as it draws: its table, values and the chat colour label.
TEST_F(LegacySettingsPages, TheChatPageDraws)
{
    chatLineCount = 12;
    ChatSound = 1;
    SpeakingRange = 3;
    ChatColour = 2;
    ASSERT_NO_FATAL_FAILURE(open(CHAT_PAGE_KIND));
    mouseAt(centreX(ChatPageButtons[9]), centreY(ChatPageButtons[9]));
    frame();
    EXPECT_EQ(utf8Hint(), "텍스트 레지스터 윈도우를 엽니다. ");
    EXPECT_EQ(ChatPageButtons[6].colour, 2);
    EXPECT_TRUE(queued("12"));
    EXPECT_TRUE(queued(CP949("온")));
    EXPECT_TRUE(queued(CP949("표시행수의 설정")));
    expectGolden("legacy_chat_page.png", presentedFrame());
    // The registration button opens the word page in place of the chat page.
    press(ChatPageButtons[9]);
    EXPECT_TRUE(isWindowKindOpen(WORD_PAGE_KIND));
    EXPECT_FALSE(isWindowKindOpen(CHAT_PAGE_KIND));
}

} // namespace
