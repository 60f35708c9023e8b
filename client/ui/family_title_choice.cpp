/*
 * Lets the user pick one of the family titles for a guild member and sends the choice to the
 * server. openFamilyTitleChoiceFor records the member and the current title before opening the
 * window; drawing fills ten name rows from the scroll position, the row, arrow and wheel handlers
 * change the choice or the scroll, and confirmFamilyTitle sends the result. Choice and scroll are
 * list positions counted from 0, while title indexes count from 1. The scroll position is held
 * both in FamilyTitleScroll and in the track control, and the two must be kept in step.
 */
#include "ui/family_title_choice.h"

#include "input/mouse.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/frame_box.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"

namespace {

enum {
    SCREEN_CENTRE_X = 320,
    CLICK_SOUND = 51,
    CLOSE_SOUND = 57,
    FONT = 12,
    ROW = 243100,
    ROW_CHOSEN = 243102,
    CANCEL = 243042,
    OK_BUTTON = 243054,
    UP = 243090,
    DOWN = 243093,
    FRAME_SET = 245310,
    FRAME_PIECE_WIDTH = 74,
    FRAME_PIECE_HEIGHT = 54,
    FRAME_BLEND = (int)0x80FFFFFF,
};

const TextControlDef Text = {0, FONT, "", 0};
const ImageControlData Cancel = {CANCEL, 0, 0, 0, 0, -1};
const ImageControlData Ok = {OK_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Thumb = {243096, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData Up = {UP, 0, 0, 0, 0, -1};
const ImageControlData Down = {DOWN, 0, 0, 0, 0, -1};
const ImageControlData Picture = {244387, 0, 0, 0, 0, -1};
const ImageControlData Row = {ROW, 0, 0, 0, 0, -1};

// Names and their clickable rows share a pitch of 16 pixels, so the same k must be used for both.
// The last row spans y 163 to 179, just above the buttons at 181.
#define NAME_ROW(k) {CONTROL_TEXT, 7, 21 + 16 * (k), 0, 0, 1, &Text, nullptr}
#define CHOICE_ROW(k) {CONTROL_IMAGE, 5, 19 + 16 * (k), 216, 16, 1, &Row, handleFamilyTitleRow}

} // namespace

TitleTargetMemberData TitleTargetMember = {-1, -1};
int FamilyTitleScroll;
int FamilyTitleChoice;

// The order is fixed by the control indexes in the header: handlers find their row by subtracting
// TITLE_SELECT_ROW_FIRST, and drawing addresses the names by position. Inserting an entry shifts
// those that follow, so the constants must move with it.
const ControlDef TitleSelectControls[TITLE_SELECT_CONTROLS] = {
    NAME_ROW(0), NAME_ROW(1), NAME_ROW(2), NAME_ROW(3), NAME_ROW(4),   // 0-4
    NAME_ROW(5), NAME_ROW(6), NAME_ROW(7), NAME_ROW(8), NAME_ROW(9),   // 5-9
    {CONTROL_TEXT, 8, 181, 0, 0, 1, &Text, nullptr},   // 10
    {CONTROL_IMAGE, 150, 181, 49, 17, 1, &Cancel, closeTitleSelect},   // 11
    {CONTROL_IMAGE, 206, 181, 32, 17, 1, &Ok, confirmFamilyTitle},   // 12
    {CONTROL_IMAGE, 224, 0, 11, 11, 1, &Thumb, nullptr},   // 13
    {CONTROL_TRACKER, 225, 33, 11, 135, 1, &Track, trackScrollThumb},   // 14
    {CONTROL_IMAGE, 224, 22, 11, 11, 1, &Up, scrollFamilyTitles},   // 15
    {CONTROL_IMAGE, 224, 168, 11, 11, 1, &Down, scrollFamilyTitles},   // 16
    {CONTROL_AREA, 0, 0, 243, 206, 1, nullptr, scrollFamilyTitlesByWheel},   // 17
    {CONTROL_IMAGE, 221, 18, 0, 0, 1, &Picture, nullptr},   // 18
    CHOICE_ROW(0), CHOICE_ROW(1), CHOICE_ROW(2), CHOICE_ROW(3), CHOICE_ROW(4),   // 19-23
    CHOICE_ROW(5), CHOICE_ROW(6), CHOICE_ROW(7), CHOICE_ROW(8), CHOICE_ROW(9),   // 24-28
};

namespace {

const char* memberName(void)
{
    // The row is checked at each use, since openFamilyTitleChoiceFor stores it even when it is out
    // of range.
    int row = TitleTargetMember.row;
    return row >= 0 && row < MAX_GUILD_MEMBERS ? GuildMember[row].name : "";
}

} // namespace

WindowInstance* openFamilyTitleChoiceFor(int memberRow, int currentTitleIndex)
{
    TitleTargetMember.row = memberRow;
    // The id is captured now and is what confirmFamilyTitle sends; the displayed name is looked up
    // again by row at each draw.
    TitleTargetMember.memberId =
        memberRow >= 0 && memberRow < MAX_GUILD_MEMBERS ? GuildMember[memberRow].memberId : -1;
    // Title 5 becomes position 4. Title 0 becomes -1, which matches no row and is not sent on
    // confirmation.
    FamilyTitleChoice = currentTitleIndex - 1;
    return openWindow(WINDOW_TITLE_SELECT_WINDOW);
}

int updateTitleSelect(int arg)
{
    // Scroll and track are reset together here. The choice is left alone because
    // openFamilyTitleChoiceFor has already set it.
    if (arg == -1) {
        FamilyTitleScroll = 0;
        if (ControlInstance* track = currentWindowControl(TITLE_SELECT_TRACK))
            setScrollValue(track, FAMILY_TITLE_SCROLL_MAX, 0);
    }
    return 1;
}

int drawTitleSelect(int arg)
{
    (void)arg;
    // This bound keeps the title lookup within the list: at scroll 21 the last row reads title 21
    // + 1 + 9 = 31.
    if (FamilyTitleScroll < 0 || FamilyTitleScroll > FAMILY_TITLE_SCROLL_MAX)
        FamilyTitleScroll = 0;
    for (int k = 0; k < FAMILY_TITLE_ROWS; ++k)
        setCurrentControlText(TITLE_SELECT_NAME_FIRST + k, GuildTitle[FamilyTitleScroll + FAMILY_TITLE_FIRST + k].name);
    setCurrentControlText(TITLE_SELECT_MEMBER, memberName());
    drawControls();
    // Takes over a thumb position changed through the track, so the names follow on the next draw.
    // Code that changes FamilyTitleScroll must also set the track, or this read undoes the change.
    if (ControlInstance* track = currentWindowControl(TITLE_SELECT_TRACK))
        FamilyTitleScroll = getScrollValue(track, FAMILY_TITLE_SCROLL_MAX);
    if (CurrentWindow != nullptr)
        drawFrameBox(FRAME_SET, CurrentWindow->x, CurrentWindow->y, CurrentWindow->width, CurrentWindow->height,
                     WINDOW_DRAW_LAYER, -1, FRAME_BLEND, FRAME_PIECE_WIDTH, FRAME_PIECE_HEIGHT);
    return 1;
}

int handleFamilyTitleRow(int controlIndex, unsigned bits)
{
    // Control 22 is row 3; with the list scrolled to 10, pressing it chooses position 13, which is
    // title 14.
    int k = controlIndex - TITLE_SELECT_ROW_FIRST;
    if (k < 0 || k >= FAMILY_TITLE_ROWS)
        return 0;
    int result = 0;
    if (bits & CONTROL_OVER) {
        setHintText(BIG5("選擇此稱號。"), CP_BIG5);
        if (bits & CONTROL_LEFT_PRESS)
            FamilyTitleChoice = FamilyTitleScroll + k;
        result = 1;
    }
    // Set on each call, hovered or not, so a row that loses the choice goes back to the plain
    // graphic. Comparing with the scroll added makes the mark move with its title.
    setCurrentControlGraphic(controlIndex, FamilyTitleChoice == FamilyTitleScroll + k ? ROW_CHOSEN : ROW);
    return result;
}

int scrollFamilyTitles(int controlIndex, unsigned bits)
{
    bool up = controlIndex == TITLE_SELECT_UP;
    int normal = up ? UP : DOWN;
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_OVER) ? normal + 2 : normal);
    if (bits & CONTROL_LEFT_REPEAT) {
        playSe(CLICK_SOUND, SCREEN_CENTRE_X);
        int value = FamilyTitleScroll + (up ? -1 : 1);
        // Clamped at both ends, so an arrow held at the end of the list stays there; the track is
        // then given the same value.
        FamilyTitleScroll = value < 0 ? 0 : value > FAMILY_TITLE_SCROLL_MAX ? FAMILY_TITLE_SCROLL_MAX : value;
        if (ControlInstance* track = currentWindowControl(TITLE_SELECT_TRACK))
            setScrollValue(track, FAMILY_TITLE_SCROLL_MAX, FamilyTitleScroll);
    }
    return (int)(bits & CONTROL_OVER);
}

int scrollFamilyTitlesByWheel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    ControlInstance* track = currentWindowControl(TITLE_SELECT_TRACK);
    if (track == nullptr || MouseState.wheel == 0)
        return 0;
    // The wheel also works away from the window area while the thumb is being dragged. The track's
    // data may be null, so it is tested before its state is read.
    bool dragging = track->data != nullptr && (((TrackerControlData*)track->data)->state & SCROLL_DRAGGING);
    if ((bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) || dragging)
        FamilyTitleScroll = scrollByWheel(track, FamilyTitleScroll, FAMILY_TITLE_SCROLL_MAX, MouseState.wheel);
    return 0;
}

int confirmFamilyTitle(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_OVER)) {
        setCurrentControlGraphic(controlIndex, OK_BUTTON);
        return 0;
    }
    setCurrentControlGraphic(controlIndex, OK_BUTTON + 2);
    setHintText(BIG5("設定已選擇的稱號。"), CP_BIG5);
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr) {
        // The choice starts from the member's index as the server gave it:
        // only a family title the list offers (1..31) is sent.
        int index = FamilyTitleChoice + 1;
        if (index >= FAMILY_TITLE_FIRST && index <= FAMILY_TITLE_LAST)
            sendBGT(Connection.socket, TitleTargetMember.memberId, index);
        // The window closes even when no title was sent, as when nothing was chosen and the index
        // is 0.
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}

int closeTitleSelect(int controlIndex, unsigned bits)
{
    // The held graphic takes precedence over the hover one. It is chosen before the hover test, so
    // the button is also redrawn plain once the pointer has left.
    setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_HELD) ? CANCEL + 1 : (bits & CONTROL_OVER) ? CANCEL + 2 : CANCEL);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "), CP_BIG5);
    if ((bits & CONTROL_LEFT_PRESS) && CurrentWindow != nullptr) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}
