// The frames of the older settings pages and the button tables the saving
// pages read, built once at start-up from the frames' places as they stand
// then.
#include "ui_legacy/settings_pages.h"
#include "ui_legacy/settings_steps.h"

#include "plat_text.h"
#include "ui_legacy/window_kind_table.h"

// Fills fixed arrays of text buttons for eight settings pages, each array laid out against its own
// frame. The init functions add the frame's x and y to page-relative offsets and store absolute
// screen positions, so a frame moved later leaves its buttons behind until its init function runs
// again. A row is either a label, with no step and an empty hit box, or a button with a hit box, a
// step and sometimes a tip. The steps themselves are declared elsewhere and are stored here as
// pointers.
#define PAGE_FRAME(kind, w, h, title) {0, 0, w, h, kind, {title}, {}, 0, LEGACY_NO_TAB, {}}

LegacyFrame SystemMenuFrame = PAGE_FRAME(SYSTEM_MENU_KIND, 192, 304, 22500);
LegacyFrame ChatPageFrame = PAGE_FRAME(CHAT_PAGE_KIND, 192, 304, 22960);
LegacyFrame BgmPageFrame = PAGE_FRAME(BGM_PAGE_KIND, 192, 304, 22961);
LegacyFrame SePageFrame = PAGE_FRAME(SE_PAGE_KIND, 192, 304, 22962);
LegacyFrame CursorPageFrame = PAGE_FRAME(CURSOR_PAGE_KIND, 192, 304, 22963);
LegacyFrame ItemMovePageFrame = PAGE_FRAME(ITEM_MOVE_PAGE_KIND, 192, 304, 22964);
LegacyFrame ScanLinePageFrame = PAGE_FRAME(SCAN_LINE_PAGE_KIND, 192, 304, 22965);
LegacyFrame ChatButtonPageFrame = PAGE_FRAME(CHAT_BUTTON_PAGE_KIND, 192, 304, 22549);

#undef PAGE_FRAME

// Zeroed until the init functions run. Those write indexes 0 to 17 for the chat page, 0 to 4 for
// BGM, 0 to 7 for SE and 0 to 3 for a toggle page, so the row constants must cover these.
LegacyTextButton SystemMenuButtons[SYSTEM_MENU_ROWS];
LegacyTextButton ChatPageButtons[CHAT_PAGE_ROWS];
LegacyTextButton BgmPageButtons[BGM_PAGE_ROWS];
LegacyTextButton SePageButtons[SE_PAGE_ROWS];
LegacyTextButton CursorPageButtons[TOGGLE_PAGE_ROWS];
LegacyTextButton ItemMovePageButtons[TOGGLE_PAGE_ROWS];
LegacyTextButton ScanLinePageButtons[TOGGLE_PAGE_ROWS];
LegacyTextButton ChatButtonPageButtons[TOGGLE_PAGE_ROWS];

// Raised by one at the end of each init function; one run of all eight leaves it at 8.
int settingsTableBuilds;

namespace {

enum { HEADING = 4, PLAIN = 0 };

// A table step takes no argument, so the row index is fixed at compile time: menuStep<3> is a
// function of its own that calls settingsMenuStep(3).
template <int I> int menuStep(void)
{
    return settingsMenuStep(I);
}

// The null step and the 0 by 0 hit box are what make a row plain text.
LegacyTextButton label(const LegacyFrame& f, int x, int y, const char* text, int colour)
{
    return LegacyTextButton{f.x + x, f.y + y, 0, 0, 0, 0, text, nullptr, (uint8_t)colour, nullptr, CP_949};
}

// Text and hit box are placed separately, both relative to the frame, because the clickable area
// may start left of the text or be wider than it.
LegacyTextButton button(const LegacyFrame& f, int x, int y, int hitX, int hitY, int w, int h, const char* text,
                        int (*step)(void), const char* tip)
{
    return LegacyTextButton{f.x + x, f.y + y, f.x + hitX, f.y + hitY, w, h, text, step, PLAIN, tip, CP_949};
}

// The up arrow's hit box covers x 123 to 142 and the down arrow's starts at 155, so the pair can
// share one y without overlapping.
LegacyTextButton upArrow(const LegacyFrame& f, int y, int (*step)(void))
{
    return button(f, 124, y, 123, y, 19, 18, CP949("▲"), step, nullptr);
}

LegacyTextButton downArrow(const LegacyFrame& f, int y, int (*step)(void))
{
    return button(f, 156, y, 155, y, 19, 18, CP949("▼"), step, nullptr);
}

// The hit box ends at 119 + 54 = 173, inside the 192 wide pages.
LegacyTextButton changeButton(const LegacyFrame& f, int y, int (*step)(void), const char* tip)
{
    return button(f, 120, y, 119, y, 54, 18, CP949("<변경>"), step, tip);
}

// Sits at the same place on the seven pages that use it; the system menu has no such row, being
// the page it returns to.
LegacyTextButton backButton(const LegacyFrame& f)
{
    return button(f, 62, 260, 60, 260, 69, 18, CP949("돌아오는"), returnToSystemMenu,
                  CP949("시스템 윈도우에 돌아옵니다. "));
}

// A page of one "<변경>" button: heading, "현재", the button, back.
void initTogglePage(LegacyTextButton* rows, const LegacyFrame& f, const char* heading, int headingColour, int y,
                    int (*step)(void))
{
    rows[0] = label(f, 20, 40, heading, headingColour);
    rows[1] = label(f, 20, 60, CP949("현재"), PLAIN);
    // The button's height on the page is the caller's choice: 80 for the cursor page, 100 for the
    // other three.
    rows[2] = changeButton(f, y, step, nullptr);
    rows[3] = backButton(f);
}

} // namespace

// Gathers the rows in a local table and turns them into buttons with one shared hit column, x 27
// to 163. Only the text's x differs from row to row, so that texts of different length can be
// placed within the same clickable width.
void initSystemMenuButtons(void)
{
    struct Row {
        int x, y;
        const char* text;
        int (*step)(void);
        const char* tip;
    };
    const LegacyFrame& f = SystemMenuFrame;
    // The template index is what settingsMenuStep receives, so it must move along with its row if
    // the order changes. Were SYSTEM_MENU_ROWS larger than this list, the extra rows would be
    // zeroed and get a null text and step.
    const Row rows[SYSTEM_MENU_ROWS] = {
        {54, 50, CP949("로그아웃"), menuStep<0>, CP949("로그아웃 합니다. ")},
        {44, 80, CP949("채팅 설정"), menuStep<1>, CP949("채팅의 설정을 합니다. ")},
        {54, 110, CP949("BGM 설정"), menuStep<2>, CP949("BGM의 설정을 합니다. ")},
        {62, 140, CP949("SE설정"), menuStep<3>, CP949("SE의 설정을 합니다. ")},
        {54, 170, CP949("마우스 설정"), menuStep<4>, CP949("마우스의 설정을 합니다. ")},
        {36, 200, CP949("키보드 설정"), menuStep<5>, CP949("키보드의 설정을 합니다. ")},
        {62, 230, CP949("묘화 설정"), menuStep<6>, CP949("묘화의 설정을 합니다. ")},
        {54, 260, CP949("버튼 설정"), menuStep<7>, CP949("버튼 설정을 합니다. ")},
    };
    for (int i = 0; i < SYSTEM_MENU_ROWS; ++i)
        SystemMenuButtons[i] = button(f, rows[i].x, rows[i].y, 27, rows[i].y, 136, 18, rows[i].text, rows[i].step,
                                      rows[i].tip);
    ++settingsTableBuilds;
}

// Lays out four headed sections and the back button from top to bottom. Positions in the array are
// fixed numbers, so inserting a row means renumbering those after it and enlarging CHAT_PAGE_ROWS.
void initChatSettingsButtons(void)
{
    const LegacyFrame& f = ChatPageFrame;
    LegacyTextButton* b = ChatPageButtons;
    b[0] = label(f, 20, 40, CP949("표시행수의 설정"), HEADING);
    b[1] = label(f, 20, 60, CP949("현재"), PLAIN);
    // The unit stands at x 84, leaving a gap after the word at x 20; the current count is not part
    // of the table.
    b[2] = label(f, 84, 60, CP949("행"), PLAIN);
    b[3] = upArrow(f, 60, moreChatLinesStep);
    b[4] = downArrow(f, 60, fewerChatLinesStep);
    b[5] = label(f, 20, 80, CP949("문자의 색설정"), HEADING);
    b[6] = label(f, 20, 100, CP949("현재의 색"), PLAIN);
    b[7] = changeButton(f, 100, nextChatColourStep, CP949("문자색을 변경합니다. "));
    b[8] = label(f, 20, 120, CP949("단어 등록"), HEADING);
    b[9] = button(f, 120, 140, 119, 140, 54, 18, CP949("<등록>"), openWordPageStep,
                  CP949("텍스트 레지스터 윈도우를 엽니다. "));
    b[10] = label(f, 20, 160, CP949("채팅음 설정"), HEADING);
    b[11] = label(f, 20, 180, CP949("현재"), PLAIN);
    b[12] = changeButton(f, 180, chatSoundStep, nullptr);
    b[13] = label(f, 20, 200, CP949("범위 설정"), HEADING);
    b[14] = label(f, 20, 220, CP949("현재"), PLAIN);
    b[15] = upArrow(f, 220, widerRangeStep);
    b[16] = downArrow(f, 220, narrowerRangeStep);
    b[17] = backButton(f);
    ++settingsTableBuilds;
}

void initBgmSettingsButtons(void)
{
    const LegacyFrame& f = BgmPageFrame;
    LegacyTextButton* b = BgmPageButtons;
    b[0] = label(f, 20, 40, CP949("음량 설정"), HEADING);
    b[1] = label(f, 20, 60, CP949("현재"), PLAIN);
    b[2] = upArrow(f, 60, louderMusicStep);
    b[3] = downArrow(f, 60, quieterMusicStep);
    b[4] = backButton(f);
    ++settingsTableBuilds;
}

// The labels of both sections come first and the buttons after them, so array order is not screen
// order here: the arrows at index 4 and 5 belong to the first section, at y 60.
void initSeSettingsButtons(void)
{
    const LegacyFrame& f = SePageFrame;
    LegacyTextButton* b = SePageButtons;
    b[0] = label(f, 20, 40, CP949("음량 설정"), HEADING);
    b[1] = label(f, 20, 60, CP949("현재"), PLAIN);
    b[2] = label(f, 20, 80, CP949("스테레오 설정"), HEADING);
    b[3] = label(f, 20, 100, CP949("현재"), PLAIN);
    b[4] = upArrow(f, 60, louderEffectsStep);
    b[5] = downArrow(f, 60, quieterEffectsStep);
    // Placed at y 120, one row below its section's "현재" label, unlike the chat page where the two
    // share a row.
    b[6] = changeButton(f, 120, stereoStep, nullptr);
    b[7] = backButton(f);
    ++settingsTableBuilds;
}

void initCursorSettingsButtons(void)
{
    initTogglePage(CursorPageButtons, CursorPageFrame, CP949("마우스 커서 설정"), HEADING, 80, cursorStep);
    ++settingsTableBuilds;
}

void initItemMoveSettingsButtons(void)
{
    initTogglePage(ItemMovePageButtons, ItemMovePageFrame, CP949("아이템 이동 설정"), HEADING, 100, itemMoveStep);
    ++settingsTableBuilds;
}

void initScanLineSyncButtons(void)
{
    initTogglePage(ScanLinePageButtons, ScanLinePageFrame, CP949("주사선 동기 설정"), HEADING, 100, scanLineStep);
    ++settingsTableBuilds;
}

// Differs from the other toggle pages in passing PLAIN for the heading's colour.
void initChatButtonSettingsButtons(void)
{
    initTogglePage(ChatButtonPageButtons, ChatButtonPageFrame, CP949("버튼 설정"), PLAIN, 100, chatButtonStep);
    ++settingsTableBuilds;
}
