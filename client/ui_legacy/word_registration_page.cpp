// The older word registration page (kind 6): three pages of eight words,
// the words F1 to F8 type plain, with Ctrl and with Shift. The chosen row's
// box has the keyboard focus; Ctrl+Tab turns the page, Tab and Enter move
// to the next row. Closing it saves nothing.
#include "ui_legacy/settings_pages.h"

#include "base/key_states.h"
#include "gfx/display_queue.h"
#include "input/chat_log.h"
#include "input/input_box_text.h"
#include "input/mouse.h"
#include "input/registered_words.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

LegacyFrame WordPageFrame = {0, 0, 272, 438, WORD_PAGE_KIND, {22950, 22951, 22952},
                             {{22953, 24, 43, 52, 18, nullptr}, {22954, 110, 43, 52, 18, nullptr},
                              {22955, 196, 43, 52, 18, nullptr}},
                             0, LEGACY_NO_TAB, {}};
int WordRegistrationRow;

namespace {

enum {
    ROW_STEP = 42,
    ROW_TOP = 91,
    ROW_BOTTOM = 111,
    ROW_LEFT = 19,
    ROW_RIGHT = 255,
    ROW_BOX_LAYER = 214,
    END_LAYER = 212,
    END_NORMAL = 22712,
    END_PRESSED = 22713,
    WORD_X = 24,
    WORD_Y = 95,
    WORD_TEXT_RUN = 2,
};

// Guards the tab number used as an index: anything from WORD_PAGES up counts as the first page.
int page(void)
{
    return WordPageFrame.currentTab < WORD_PAGES ? WordPageFrame.currentTab : 0;
}

// The word of the chosen row; a row or page from elsewhere out of range
// falls back to the first.
TextInputBox* chosenWord(void)
{
    int row = WordRegistrationRow >= 0 && WordRegistrationRow < WORD_PAGE_LINES ? WordRegistrationRow : 0;
    // The boxes lie page after page in one array: page 1, row 2 is 8 * 1 + 2 = box 10.
    return &RegisteredWordBoxes[WORD_PAGE_LINES * page() + row];
}

// Handed to runLegacyFrame as its reset step. It moves the choice back to the first word and
// leaves the words themselves alone.
void resetWordRegistration(void)
{
    WordPageFrame.currentTab = 0;
    WordRegistrationRow = 0;
}

// The frame's tabs start with null tips, so this runs ahead of the code that passes a tip to
// setHintText.
void setTabTips(LegacyFrame* f)
{
    f->tabs[0].tip = CP949("1 페이지눈에 페이지를 바꿉니다. ");
    f->tabs[1].tip = CP949("2 페이지눈에 페이지를 바꿉니다. ");
    f->tabs[2].tip = CP949("3 페이지눈에 페이지를 바꿉니다. ");
}

// Rows are 20 pixels high but 42 apart: row 0 covers y 91 to 111 and row 1 covers 133 to 153. The
// mouse in the gap between them hits no row and gives -1.
int hoveredRow(const LegacyFrame& f)
{
    for (int r = 0; r < WORD_PAGE_LINES; ++r)
        if (isMouseInRect(f.x + ROW_LEFT, f.y + ROW_TOP + ROW_STEP * r, f.x + ROW_RIGHT,
                          f.y + ROW_BOTTOM + ROW_STEP * r, -1))
            return r;
    return -1;
}

// Each word box of the page stands on its row, one line of at most the
// record's 24 bytes.
void placeWordBox(TextInputBox* box, const LegacyFrame& f, int r)
{
    // Worked out from the frame's position in each open frame, so the boxes follow the window when
    // it moves.
    box->x = f.x + WORD_X;
    box->y = f.y + WORD_Y + ROW_STEP * r;
    box->run = WORD_TEXT_RUN;
    box->font = 0;
    box->colour = 0;
    box->lines = 1;
    box->bytesPerLine = REGISTERED_WORD_SIZE - 1;
}

} // namespace

void wordRegistrationProc(int open)
{
    LegacyFrame* f = &WordPageFrame;
    setTabTips(f);
    int state = runLegacyFrame(open, f, resetWordRegistration, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        // The chat line gets the focus back only if the chosen word still has it; a box that took
        // the focus in the meantime keeps it.
        if (FocusedTextBox == chosenWord())
            setTextInputFocus(&ChatLineBox);
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    if (f->hoverTab < WORD_PAGES)
        setHintText(f->tabs[f->hoverTab].tip, CP_949);
    // Ctrl+Tab is tested first, so the same key press cannot also step the row. Page 2 wraps to 0,
    // and the row number stays the same on the new page.
    if (isCtrlKeyRepeated(VK_TAB)) {
        f->currentTab = (uint8_t)(page() + 1 < WORD_PAGES ? page() + 1 : 0);
        playLegacySe(LEGACY_TAB_SOUND);
    } else if (isKeyRepeated(VK_TAB) || isKeyRepeated(VK_RETURN)) {
        // The last row, 7, and any number out of range go to row 0; the page does not turn.
        WordRegistrationRow = WordRegistrationRow >= 0 && WordRegistrationRow < WORD_PAGE_LINES - 1
                                  ? WordRegistrationRow + 1
                                  : 0;
    }
    int hovered = hoveredRow(*f);
    if (hovered >= 0 && (MouseState.repeat & MOUSE_LEFT)) {
        WordRegistrationRow = hovered;
        playLegacySe(LEGACY_STEP_SOUND);
    }
    // Comes after the keys and the click, so the focus lands on the row chosen in this very frame.
    // Being repeated while the window is open, it also takes the focus back from other boxes.
    setTextInputFocus(chosenWord());
    LegacyImageButton end = {f->x + 136, f->y + 420, f->x + 96, f->y + 410, 80, 20, END_NORMAL, END_PRESSED};
    int endBits = getLegacyButtonFlags(&end);
    // This page and the chat page are both in the main group, so opening that one replaces this
    // one in mainKind and no separate close is needed.
    if (endBits & BUTTON_LEFT_PRESS)
        openWindowKind(CHAT_PAGE_KIND);
    // The box is drawn one pixel outside the row's mouse area: row 0 gives x 18 to 256 and y 90 to
    // 112.
    if (hovered >= 0)
        putBox(f->x + ROW_LEFT - 1, f->y + ROW_TOP - 1 + ROW_STEP * hovered, f->x + ROW_RIGHT + 1,
               f->y + ROW_BOTTOM + 1 + ROW_STEP * hovered, ROW_BOX_LAYER, HoverPulseColour, 0);
    for (int r = 0; r < WORD_PAGE_LINES; ++r) {
        TextInputBox* box = &RegisteredWordBoxes[WORD_PAGE_LINES * page() + r];
        placeWordBox(box, *f, r);
        putInputBoxText(box);
    }
    drawLegacyImageButton(&end, END_LAYER, 1, HoverPulseColour, 0);
    // One hint is chosen, in this order: the close button, the end button, then the row under the
    // mouse.
    if (isLegacyCloseHovered(f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else if (endBits & BUTTON_OVER) {
        setHintText(CP949("단어 등록을 종료합니다. "), CP_949);
    } else if (hovered >= 0) {
        static const char* const keys[WORD_PAGES] = {"", "Ctrl+", "Shift+"};
        char hint[64];
        // Page and row name the key: page 1 with row 2 gives Ctrl+F3.
        snprintf(hint, sizeof hint, CP949("%sF%d키에 단어를 등록합니다. "), keys[page()], hovered + 1);
        setHintText(hint, CP_949);
    }
    drawLegacyFrame(f, LEGACY_CLOSE_ENABLED);
}
