// The saving settings pages of the older set: the system menu, chat, music,
// sound effects, cursor, item move, scan-line sync and chat button pages.
// Each runs its start-up table, shows its values and hints, and writes the
// settings to save.dat on the frame after it closed.
#include "ui_legacy/settings_pages.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "gfx/text_width.h"
#include "input/chat_bar.h"
#include "input/registered_words.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/bgm.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/settings_steps.h"
#include "ui_legacy/window_kind_table.h"

#include <cstdio>

namespace {

// RANGE_SHOW_FRAMES is the value the marker timer is set to on each range press, and
// CHAT_BUTTON_RIGHT is the right edge for the value on the chat button page.
enum {
    CHAT_LINES_MAX = 512,
    RANGE_MIN = 1,
    RANGE_MAX = 5,
    RANGE_SHOW_FRAMES = 180,
    CHAT_BUTTON_RIGHT = 172,
    VALUE_FONT = 0,
};

// Up one within [.., max] or down one within [min, ..]: sound 51, or 55 and
// no change past the bound. 1 when it changed.
int stepUp(int* value, int max)
{
    // The test is >=, so a value already above the bound is refused and left as it is, not pulled
    // back to max.
    if (*value >= max) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return 0;
    }
    *value += 1;
    playLegacySe(LEGACY_STEP_SOUND);
    return 1;
}

// The counterpart of stepUp: a value at or below min stays unchanged, and the caller may ignore
// the result.
int stepDown(int* value, int min)
{
    if (*value <= min) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return 0;
    }
    *value -= 1;
    playLegacySe(LEGACY_STEP_SOUND);
    return 1;
}

// The common frame: 1 when the page runs its values this frame.
int runPage(int open, LegacyFrame* f, LegacyTextButton* rows, int count)
{
    // The pages need no work on opening, so no open handler is passed.
    int state = runLegacyFrame(open, f, nullptr, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        saveLegacySettings();
        return 0;
    }
    if (state != LEGACY_FRAME_OPEN)
        return 0;
    // A nonzero answer from the rows ends the page for this frame: the caller returns before it
    // draws values or reaches endPage.
    return runLegacyButtons(rows, count) ? 0 : 1;
}

int over(const LegacyTextButton& b)
{
    return (getLegacyButtonFlags(&b) & BUTTON_OVER) != 0;
}

// Ties a hint to an index in the page's button table. The pages build these lists anew each frame,
// because the text depends on the current value.
struct PageHint {
    int row;
    const char* text;
};

// The close box's hint, else the first hovered row of the list.
void endPage(LegacyFrame* f, const LegacyTextButton* rows, int count, const PageHint* hints, int hintCount)
{
    drawLegacyTextButtons(rows, count);
    // The close box takes precedence, and after it the order of the hint list decides, since the
    // loop stops at the first hovered row.
    if (isLegacyCloseHovered(f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else {
        for (int i = 0; i < hintCount; ++i) {
            if (over(rows[hints[i].row])) {
                setHintText(hints[i].text, CP_949);
                break;
            }
        }
    }
    drawLegacyFrame(f, LEGACY_CLOSE_ENABLED);
}

void putValue(const LegacyFrame& f, int x, int y, const char* text, int colour = 0)
{
    putLegacyText(f, x, y, VALUE_FONT, colour, text, CP_949);
}

void putNumber(const LegacyFrame& f, int x, int y, const char* format, int value)
{
    // Bounded by snprintf; the longest int takes 11 characters, so the short number formats used
    // here fit.
    char text[16];
    snprintf(text, sizeof text, format, value);
    putValue(f, x, y, text);
}

} // namespace

// Every group is stored, whichever page closed. writeSaveDat must come last, because the store
// calls before it put the current values into the record that it writes. Chat settings are kept
// per character slot.
void saveLegacySettings(void)
{
    storeSoundSettings();
    storeOptionSettings();
    storeChatSettings(CurrentCharacterSlot);
    storeRegisteredWords();
    storeAddressSortMode();
    writeSaveDat();
}

int settingsMenuStep(int index)
{
    // Indexed by menu row, so the order must match the rows of SystemMenuButtons. Row 2, for
    // example, opens BGM_PAGE_KIND.
    static const int targets[SYSTEM_MENU_ROWS] = {
        LOGOUT_PAGE_KIND, CHAT_PAGE_KIND,      BGM_PAGE_KIND, SE_PAGE_KIND,
        CURSOR_PAGE_KIND, ITEM_MOVE_PAGE_KIND, SCAN_LINE_PAGE_KIND,         CHAT_BUTTON_PAGE_KIND,
    };
    // An index outside the table does nothing and leaves the menu open.
    if (index < 0 || index >= SYSTEM_MENU_ROWS)
        return 0;
    closeWindowKind(SYSTEM_MENU_KIND);
    openWindowKind(targets[index]);
    return 0;
}

// Only opens the menu; unlike settingsMenuStep it closes no window itself.
int returnToSystemMenu(void)
{
    openWindowKind(SYSTEM_MENU_KIND);
    return 0;
}

int moreChatLinesStep(void)
{
    // The result of stepUp is not needed: the page reads chatLineCount again when it draws the
    // number.
    stepUp(&chatLineCount, CHAT_LINES_MAX);
    return 0;
}

int fewerChatLinesStep(void)
{
    // The lower bound is 0, so the count can go down to no lines at all.
    stepDown(&chatLineCount, 0);
    return 0;
}

// The colour goes round instead of stopping at a bound: 8 becomes 9 and 9 becomes 0, so there is
// no refusal sound.
int nextChatColourStep(void)
{
    // A colour from elsewhere outside 0-9 starts the round again.
    ChatColour = ChatColour >= 0 && ChatColour < SETTINGS_CHAT_COLOURS - 1 ? ChatColour + 1 : 0;
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

int openWordPageStep(void)
{
    // The clearing has to come before the open, and it is skipped while the chat line has the
    // focus.
    if (!isChatLineFocused())
        clearOtherExclusiveKind(WORD_PAGE_KIND);
    openWindowKind(WORD_PAGE_KIND);
    return 0;
}

int chatSoundStep(void)
{
    // Flips between 0 and 1: 1 gives 0, and 0 gives -1, whose lowest bit is 1. The mask also
    // brings any other value back to 0 or 1.
    ChatSound = (ChatSound - 1) & 1;
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

// The range marker shows again even when the range stood at its bound.
int widerRangeStep(void)
{
    stepUp(&SpeakingRange, RANGE_MAX);
    RangeMarkerTimer = RANGE_SHOW_FRAMES;
    return 0;
}

int narrowerRangeStep(void)
{
    stepDown(&SpeakingRange, RANGE_MIN);
    // The timer is set, not added to, so repeated presses restart the full 180 frames instead of
    // piling up.
    RangeMarkerTimer = RANGE_SHOW_FRAMES;
    return 0;
}

// Does the bound check itself instead of calling stepUp, so that applyBgmVolume runs between the
// change and the step sound, and only when the volume really changed.
int louderMusicStep(void)
{
    if (bgmVolume >= SETTINGS_VOLUME_MAX) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return 0;
    }
    bgmVolume += 1;
    applyBgmVolume();
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

int quieterMusicStep(void)
{
    if (bgmVolume <= 0) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return 0;
    }
    bgmVolume -= 1;
    // Must follow the decrement, as the call takes no argument and the new level is held in
    // bgmVolume.
    applyBgmVolume();
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

// Changing seVolume is enough here; no apply call follows as there is for music.
int louderEffectsStep(void)
{
    stepUp(&seVolume, SETTINGS_VOLUME_MAX);
    return 0;
}

int quieterEffectsStep(void)
{
    stepDown(&seVolume, 0);
    return 0;
}

int stereoStep(void)
{
    // Inverts the lowest bit and drops the rest: 0 becomes 1 and 1 becomes 0.
    stereoEnabled = ~stereoEnabled & 1;
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

// The desktop cursor's visibility is set, not counted, so one press is one
// call and pressing twice comes back to where it was.
int cursorStep(void)
{
    // Any nonzero kind goes back to 0, so the value handed to platShowSystemCursor is only ever 0
    // or 1.
    CursorKind = CursorKind != 0 ? 0 : 1;
    platShowSystemCursor(CursorKind);
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

int itemMoveStep(void)
{
    // The same flip as for the chat sound, so the setting is always 0 or 1 after a press.
    ItemMoveSetting = (ItemMoveSetting - 1) & 1;
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

int scanLineStep(void)
{
    // The arithmetic is done in int; the cast narrows the 0 or 1 back to the 16-bit setting.
    ScanLineSync = (int16_t)((ScanLineSync - 1) & 1);
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

int chatButtonStep(void)
{
    // Every mode other than 0 returns to 0, matching the page, which treats all nonzero modes
    // alike.
    ChatButtonMode = ChatButtonMode == 0 ? 1 : 0;
    playLegacySe(LEGACY_STEP_SOUND);
    return 0;
}

void systemMenuProc(int open)
{
    LegacyFrame* f = &SystemMenuFrame;
    if (!runPage(open, f, SystemMenuButtons, SYSTEM_MENU_ROWS))
        return;
    // The menu has no hints of its own: with a count of 0 the null list is never read, and only
    // the close box sets a hint.
    endPage(f, SystemMenuButtons, SYSTEM_MENU_ROWS, nullptr, 0);
}

void chatSettingsProc(int open)
{
    LegacyFrame* f = &ChatPageFrame;
    LegacyTextButton* b = ChatPageButtons;
    if (!runPage(open, f, b, CHAT_PAGE_ROWS))
        return;
    // Values are drawn after runPage has handled the rows, so a change made there shows in the
    // same frame.
    putNumber(*f, 62, 60, "%2d", chatLineCount);
    putValue(*f, 62, 180, ChatSound != 0 ? CP949("온") : CP949("오프"));
    putNumber(*f, 62, 220, "%d", SpeakingRange);
    // The label shows in the chat colour; one from elsewhere outside the
    // text colours shows in colour 0.
    b[6].colour = (uint8_t)(ChatColour >= 0 && ChatColour < SETTINGS_CHAT_COLOURS ? ChatColour : 0);
    // The row numbers index ChatPageButtons and must move with that table. Each bound test matches
    // the one in the step function, so at 512 lines the hint says that no more can be added.
    const PageHint hints[] = {
        {3, chatLineCount < CHAT_LINES_MAX ? CP949("표시행수를 늘립니다. (Ctrl+↑)")
                                           : CP949("더 이상 표시행수를 늘릴 수 없습니다. ")},
        {4, chatLineCount > 0 ? CP949("표시행수를 줄입니다. (Ctrl+↓)") : CP949("더 이상 표시행수를 줄일 수 없습니다. ")},
        {12, ChatSound != 0 ? CP949("채팅 사운드를 오프로 합니다. ") : CP949("채팅 사운드를 온으로 합니다. ")},
        {15, SpeakingRange < RANGE_MAX ? CP949("채팅 범위를 넓힙니다. (Ctrl+→)")
                                       : CP949("더 이상 채팅 범위는 넓어지지 않습니다. ")},
        {16, SpeakingRange > RANGE_MIN ? CP949("채팅 범위를 좁힙니다. (Ctrl+←)")
                                       : CP949("더 이상 채팅 범위는 좁아지지 않습니다. ")},
    };
    // The count is taken from the array, so a hint can be added without changing this call.
    endPage(f, b, CHAT_PAGE_ROWS, hints, (int)(sizeof hints / sizeof hints[0]));
}

void bgmSettingsProc(int open)
{
    LegacyFrame* f = &BgmPageFrame;
    if (!runPage(open, f, BgmPageButtons, BGM_PAGE_ROWS))
        return;
    putNumber(*f, 62, 60, "%2d", bgmVolume);
    // Row 2 raises and row 3 lowers the volume. At 15 or 0 the text changes to say that the limit
    // is reached, in step with the refusal in the handlers.
    const PageHint hints[] = {
        {2, bgmVolume < SETTINGS_VOLUME_MAX ? CP949("음량을 올립니다. ") : CP949("더 이상 음량은 오르지 않습니다. ")},
        {3, bgmVolume >= 1 ? CP949("음량을 내립니다. ") : CP949("더 이상 음량은 내리지 않습니다. ")},
    };
    endPage(f, BgmPageButtons, BGM_PAGE_ROWS, hints, 2);
}

void seSettingsProc(int open)
{
    LegacyFrame* f = &SePageFrame;
    if (!runPage(open, f, SePageButtons, SE_PAGE_ROWS))
        return;
    putNumber(*f, 62, 60, "%2d", seVolume);
    putValue(*f, 62, 100, stereoEnabled == 0 ? CP949("단청의") : CP949("스테레오"));
    // Rows 4 and 5 follow the volume bounds, while row 6 names the mode that a press would switch
    // to, the opposite of the one displayed.
    const PageHint hints[] = {
        {4, seVolume < SETTINGS_VOLUME_MAX ? CP949("음량을 올립니다. ") : CP949("더 이상 음량은 오르지 않습니다. ")},
        {5, seVolume > 0 ? CP949("음량을 내립니다. ") : CP949(" 더 이상 음량은 내리지 않습니다. ")},
        {6, stereoEnabled == 0 ? CP949("스테레오로 변경합니다. ") : CP949("단청의로 변경합니다. ")},
    };
    endPage(f, SePageButtons, SE_PAGE_ROWS, hints, 3);
}

void cursorSettingsProc(int open)
{
    LegacyFrame* f = &CursorPageFrame;
    if (!runPage(open, f, CursorPageButtons, TOGGLE_PAGE_ROWS))
        return;
    // Kind 0 shows as normal and any other kind as smooth; the hint below offers the other one.
    putValue(*f, 62, 60, CursorKind == 0 ? CP949("노멀") : CP949("스무스"));
    const PageHint hints[] = {
        {2, CursorKind != 0 ? CP949("정상적으로 변경합니다. ") : CP949("스무스하게 변경합니다. ")},
    };
    endPage(f, CursorPageButtons, TOGGLE_PAGE_ROWS, hints, 1);
}

void itemMoveSettingsProc(int open)
{
    LegacyFrame* f = &ItemMovePageFrame;
    if (!runPage(open, f, ItemMovePageButtons, TOGGLE_PAGE_ROWS))
        return;
    // 0 means Ctrl with a left click moves an item, and 1 means a plain left click does.
    putValue(*f, 31, 80, ItemMoveSetting == 0 ? CP949("Ctrl+왼쪽 클릭") : CP949("왼쪽 클릭"));
    const PageHint hints[] = {
        {2, ItemMoveSetting == 1 ? CP949("Ctrl+왼쪽 클릭으로 변경합니다. ") : CP949("왼쪽 클릭으로 변경합니다. ")},
    };
    endPage(f, ItemMovePageButtons, TOGGLE_PAGE_ROWS, hints, 1);
}

void scanLineSyncSettingsProc(int open)
{
    LegacyFrame* f = &ScanLinePageFrame;
    if (!runPage(open, f, ScanLinePageButtons, TOGGLE_PAGE_ROWS))
        return;
    // The value runs against the name: 0 shows as synchronous and 1 as asynchronous. Code that
    // tests ScanLineSync as a plain flag would read it the wrong way round.
    putValue(*f, 31, 80, ScanLineSync == 0 ? CP949("주사선 동기") : CP949("주사선비동기"));
    const PageHint hints[] = {
        {2, ScanLineSync == 1 ? CP949("주사선 동기로 변경합니다. ") : CP949("주사선비동기로 변경합니다. ")},
    };
    endPage(f, ScanLinePageButtons, TOGGLE_PAGE_ROWS, hints, 1);
}

void chatButtonSettingsProc(int open)
{
    LegacyFrame* f = &ChatButtonPageFrame;
    if (!runPage(open, f, ChatButtonPageButtons, TOGGLE_PAGE_ROWS))
        return;
    const char* value = ChatButtonMode == 0 ? CP949("채팅 문자 사이즈") : CP949("채팅 범위");
    // Aligned to the right by subtracting the text width, so both labels end at x 172 whatever
    // their length: a label 96 wide would start at 76. The width must be measured in the same font
    // that draws it.
    putLegacyText(*f, CHAT_BUTTON_RIGHT - getTextWidth(value, VALUE_FONT), 80, VALUE_FONT, 4, value, CP_949);
    const PageHint hints[] = {
        {2, ChatButtonMode == 0 ? CP949("채팅 문자 사이즈 버튼을 채팅 범위 버튼으로 변경합니다. ")
                                : CP949("채팅 범위 버튼을 채팅 문자 사이즈 버튼으로 변경합니다. ")},
    };
    endPage(f, ChatButtonPageButtons, TOGGLE_PAGE_ROWS, hints, 1);
}
