/*
 * Runs the page where the player picks, removes or deletes titles and writes a free one.
 * TitleScroll selects the part of SortedTitleRecord on show, and the scroll buttons, thumb and
 * wheel all change it. The free title lives in three places: FreeTitleBox while it is being typed,
 * FreeTitleEdit as the draft, and PlayerRecord.titleText as the title on record.
 * refreshTitleWindow copies the box to the draft and compares the draft with the record. Presses
 * on the rows and buttons send requests to the server, and the page then shows whatever the
 * records hold.
 */
#include "ui/title_page.h"

#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/character_pages.h"
#include "ui/chat_line.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/status_page.h"
#include "ui/text_field_place.h"
#include "ui/window_manager.h"

#include <cstdio>
#include <cstring>

namespace {

// FIELD_DX and FIELD_DY repeat the position of controls 0 and 8 in the table, so that the input
// box lands on the text it replaces. For the button graphics, the base number is the normal
// picture, plus 1 the held one and plus 2 the hovered one.
enum {
    // Bytes of text, the terminator apart, that the free title takes once
    // escaped as FT's field: the sender's own, for no caller passes another.
    FT_ESCAPED_BYTES = 128,
    SCREEN_CENTRE_X = 320,
    CLICK_SOUND = 51,
    REFUSE_SOUND = 55,
    C_NAME = 6,
    C_LEVEL = 7,
    C_CLOSE = 16,
    FIELD_DX = 105,
    FIELD_DY = 31,
    FIELD_RUN = 3,
    ROW = 243101,
    ROW_HOVERED = 243102,
    UP = 243090,
    DOWN = 243093,
    PAGE_UP = 243030,
    PAGE_DOWN = 243033,
    SET_FREE = 244418,
    TAKE_OFF = 243060,
    DELETE_MODE = 243063,
};

const TextControlDef Text = {0, CHARACTER_PAGE_FONT, "", 0};
const ImageControlData Thumb = {243096, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData Up = {UP, 0, 0, 0, 0, -1};
const ImageControlData Down = {DOWN, 0, 0, 0, 0, -1};
const ImageControlData SetFree = {SET_FREE, 0, 0, 0, 0, -1};
const ImageControlData TakeOff = {TAKE_OFF, 0, 0, 0, 0, -1};
const ImageControlData DeleteMode = {DELETE_MODE, 0, 0, 0, 0, -1};
const ImageControlData PageDown = {PAGE_DOWN, 0, 0, 0, 0, -1};
const ImageControlData PageUp = {PAGE_UP, 0, 0, 0, 0, -1};
const ImageControlData Row = {ROW, 0, 0, 0, 0, -1};
const ImageControlData Picture = {244403, 0, 0, 0, 0, -1};
const ImageControlData OwnTab = {244409, 0, 0, 0, 0, -1};
const ImageControlData StatusTab = {244405, 0, 0, 0, 0, -1};
const ImageControlData DetailTab = {243075, 0, 0, 0, 0, -1};
const ImageControlData ProfileTab = {246033, 0, 0, 0, 0, -1};

// Names and row pictures share a 16-pixel step, so name k lies on picture k, two pixels below its
// top: row 5 has its picture at 172 and its name at 174.
#define NAME_ROW(k) {CONTROL_TEXT, 25, 94 + 16 * (k), 0, 0, 1, &Text, nullptr}
#define TITLE_ROW(k) {CONTROL_IMAGE, 23, 92 + 16 * (k), 216, 16, 1, &Row, handleTitleRow}

} // namespace

// While set, a press on a title row deletes that title instead of wearing it. It stays set after a
// deletion, until the button or the page area is pressed or the window is reset.
int TitleDeleteMode;
// Index in SortedTitleRecord of the first visible row, from 0 to TITLE_SCROLL_MAX.
int TitleScroll;
// The draft survives when the field loses the focus, and is replaced by the recorded title when
// updateTitleWindow gets -1.
char FreeTitleEdit[TITLE_FREE_TEXT_BYTES + 1];
TextInputBox FreeTitleBox;

// The position of a row is its control index, which the handlers compare with the TITLE_ and C_
// constants; inserting a row shifts the later ones. Row 21 starts inactive, and refreshTitleWindow
// activates it once the draft differs from the record.
const ControlDef TitlePageControls[TITLE_PAGE_CONTROLS] = {
    {CONTROL_TEXT_FIELD, 105, 31, 144, 12, 1, nullptr, focusFreeTitleField},   // 0
    {CONTROL_IMAGE, 239, 104, 11, 11, 1, &Thumb, nullptr},   // 1
    {CONTROL_TRACKER, 239, 104, 11, 72, 1, &Track, dragTitleScrollThumb},   // 2
    {CONTROL_IMAGE, 239, 93, 11, 11, 1, &Up, handleTitleButton},   // 3
    {CONTROL_IMAGE, 239, 175, 11, 11, 1, &Down, handleTitleButton},   // 4
    {CONTROL_AREA, 0, 0, 315, 261, 1, nullptr, scrollTitlesByWheel},   // 5
    {CONTROL_TEXT, 70, 10, 0, 0, 1, &CharacterPageNameText, nullptr},   // 6
    {CONTROL_TEXT, 272, 11, 0, 0, 1, &CharacterPageNameText, nullptr},   // 7
    {CONTROL_TEXT, 105, 31, 0, 0, 1, &Text, nullptr},   // 8
    {CONTROL_TEXT, 105, 64, 0, 0, 1, &Text, nullptr},   // 9
    NAME_ROW(0), NAME_ROW(1), NAME_ROW(2), NAME_ROW(3), NAME_ROW(4), NAME_ROW(5),   // 10-15
    {CONTROL_IMAGE, 296, 8, 12, 12, 1, &CharacterPageCloseButton, handleCharacterPageClose},   // 16
    {CONTROL_IMAGE, 151, 230, 38, 25, 1, &StatusTab, handleTitleButton},   // 17
    {CONTROL_IMAGE, 204, 231, 38, 25, 1, &DetailTab, handleTitleButton},   // 18
    {CONTROL_IMAGE, 258, 230, 38, 25, 1, &OwnTab, nullptr},   // 19
    {CONTROL_IMAGE, 94, 230, 38, 25, 1, &ProfileTab, handleTitleButton},   // 20
    {CONTROL_IMAGE, 260, 27, 49, 17, 0, &SetFree, handleTitleButton},   // 21
    {CONTROL_IMAGE, 260, 61, 49, 17, 1, &TakeOff, handleTitleButton},   // 22
    {CONTROL_IMAGE, 260, 175, 49, 17, 1, &DeleteMode, handleTitleButton},   // 23
    {CONTROL_IMAGE, 220, 203, 18, 18, 1, &PageDown, handleTitleButton},   // 24
    {CONTROL_IMAGE, 199, 203, 18, 18, 1, &PageUp, handleTitleButton},   // 25
    TITLE_ROW(0), TITLE_ROW(1), TITLE_ROW(2), TITLE_ROW(3), TITLE_ROW(4), TITLE_ROW(5),   // 26-31
    {CONTROL_IMAGE, 15, 28, 0, 0, 1, &Picture, nullptr},   // 32
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &CharacterPagePlateGrey, nullptr},   // 33
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &CharacterPageBackground, nullptr},   // 34
    {CONTROL_TRACKER, 0, 0, 374, 281, 1, &Track, handleTitleButton},   // 35
    {CONTROL_AREA, 315, 0, 20, 130, 1, nullptr, raiseOnClick},   // 36
};

namespace {

const TextFieldDef FreeTitleField = {&FreeTitleBox, FIELD_DX, FIELD_DY, FIELD_RUN, CHARACTER_PAGE_FONT,
                                     TITLE_FREE_TEXT_COLOUR, "", 1, TITLE_FREE_TEXT_BYTES, 0, 0};

// Gives nullptr unless the control exists and is a text field, since the data pointer is cast by
// kind.
TextFieldControlData* fieldData(void)
{
    ControlInstance* c = currentWindowControl(TITLE_FREE_FIELD);
    return c != nullptr && c->kind == CONTROL_TEXT_FIELD ? (TextFieldControlData*)c->data : nullptr;
}

// Both focus records must agree: the window's field control and the input box that receives the
// keys.
int fieldFocused(void)
{
    TextFieldControlData* field = fieldData();
    return field != nullptr && FocusedTextField == field && isInputFocused(&FreeTitleBox);
}

void copyFreeTitle(const char* text)
{
    // Longer text is cut at the buffer's byte limit, and the result is terminated in either case.
    size_t n = strnlen(text, sizeof FreeTitleEdit - 1);
    memcpy(FreeTitleEdit, text, n);
    FreeTitleEdit[n] = '\0';
}

// Clamps first, so callers may pass a value outside the range: a page up from 2 asks for a
// negative value and lands on 0. The thumb is moved along with the value when the track exists.
void setScroll(int value)
{
    TitleScroll = value < 0 ? 0 : value > TITLE_SCROLL_MAX ? TITLE_SCROLL_MAX : value;
    if (ControlInstance* track = currentWindowControl(TITLE_TRACK))
        setScrollValue(track, TITLE_SCROLL_MAX, TitleScroll);
}

// Up, down, page up and page down: normal, hovered and held graphics.
void showButton(int index, unsigned bits, int normal, int hovered, int held)
{
    // Held is tested first, so it wins over hovered.
    setCurrentControlGraphic(index, (bits & CONTROL_LEFT_HELD) ? held : (bits & CONTROL_OVER) ? hovered : normal);
}

// Translates a visible row into the index the server requests use. With TitleScroll 3, row 2 is
// sorted entry 5; its id is then looked up with findTitleIndex, and that index is sent, not 5,
// because the sorted order may differ. An empty slot, with a negative id, sends nothing and makes
// no sound.
void pressTitleRow(int k)
{
    int sorted = TitleScroll + k;
    if (sorted < 0 || sorted >= MAX_TITLES)
        return;
    int id = SortedTitleRecord[sorted].id;
    if (id < 0)
        return;
    int row = findTitleIndex(id);
    if (row < 0)
        return;
    if (TitleDeleteMode)
        sendDT(Connection.socket, row);
    else
        sendST(Connection.socket, row);
    playSe(CLICK_SOUND, SCREEN_CENTRE_X);
}

} // namespace

// Changes the variables alone; the scroll thumb is moved by setScroll when updateTitleWindow gets
// -1.
void resetTitleWindow(void)
{
    TitleDeleteMode = 0;
    TitleScroll = 0;
}

void refreshTitleWindow(void)
{
    showCharacterPageNameAndLevel(C_NAME, C_LEVEL);
    setCurrentControlText(TITLE_CURRENT, titleNameText(PlayerRecord.currentTitle));
    ControlInstance* freeText = currentWindowControl(TITLE_FREE_TEXT);
    // Without the focus, the draft is drawn as plain text, in colour 0 when it equals the recorded
    // title and in the free text colour while it is unsaved.
    if (!fieldFocused()) {
        if (freeText != nullptr) {
            freeText->active = 1;
            setControlText(freeText, FreeTitleEdit, CP_BIG5);
            if (freeText->data != nullptr)
                ((TextControlData*)freeText->data)->colour =
                    strcmp(FreeTitleEdit, PlayerRecord.titleText) == 0 ? 0 : TITLE_FREE_TEXT_COLOUR;
        }
    } else {
        // While typing, the plain text is hidden so it does not show under the box, the box
        // follows the window, and its text becomes the draft.
        if (freeText != nullptr)
            freeText->active = 0;
        if (CurrentWindow != nullptr)
            placeTextField(&FreeTitleField, CurrentWindow->x, CurrentWindow->y, PLACE_FIELD_MOVE);
        copyFreeTitle(FreeTitleBox.text);
    }
    // Comes after the copy above, so the button reacts to the text typed up to this call.
    if (ControlInstance* set = currentWindowControl(TITLE_SET_FREE))
        set->active = strcmp(FreeTitleEdit, PlayerRecord.titleText) != 0 ? 1 : 0;
    // Guards the array index used in the loop below; a value out of range goes back to the top
    // rather than to the nearest end.
    if (TitleScroll < 0 || TitleScroll > TITLE_SCROLL_MAX)
        TitleScroll = 0;
    for (int k = 0; k < TITLE_VISIBLE_ROWS; ++k) {
        const TitleRecordData& t = SortedTitleRecord[TitleScroll + k];
        setCurrentControlText(TITLE_NAME_FIRST + k, t.id >= 0 ? t.name : "");
    }
}

// The call with -1 discards an unsent draft and scrolls to the top. Other calls just refresh.
int updateTitleWindow(int arg)
{
    if (arg == -1) {
        copyFreeTitle(PlayerRecord.titleText);
        setScroll(0);
    }
    refreshTitleWindow();
    return 1;
}

int focusFreeTitleField(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("設定自己的稱號。 "), CP_BIG5);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    TextFieldControlData* field = fieldData();
    // Skipped when the field already has the focus, so a second click does not set the box up
    // again in the middle of typing.
    if (field != nullptr && !fieldFocused() && CurrentWindow != nullptr) {
        // The shared definition is constant, so a local copy carries the draft as initial text.
        // The box is set up before it is given the focus.
        TextFieldDef def = FreeTitleField;
        snprintf(def.initialText, sizeof def.initialText, "%s", FreeTitleEdit);
        placeTextField(&def, CurrentWindow->x, CurrentWindow->y, PLACE_FIELD_INIT);
        field->box = &FreeTitleBox;
        setTextInputFocus(&FreeTitleBox);
        FocusedTextField = field;
    }
    return 1;
}

int dragTitleScrollThumb(int controlIndex, unsigned bits)
{
    int result = trackScrollThumb(controlIndex, bits);
    ControlInstance* track = currentWindowControl(controlIndex);
    // Reads the thumb back only after it moved or while it is dragged; otherwise TitleScroll keeps
    // the value the buttons or the wheel gave it.
    if (track != nullptr && track->data != nullptr &&
        (((TrackerControlData*)track->data)->state & (SCROLL_MOVED | SCROLL_DRAGGING)))
        TitleScroll = getScrollValue(track, TITLE_SCROLL_MAX);
    return result;
}

int scrollTitlesByWheel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    ControlInstance* track = currentWindowControl(TITLE_TRACK);
    if (track == nullptr || MouseState.wheel == 0)
        return 0;
    // A drag may carry the pointer off the page, so the wheel also works while the thumb is being
    // dragged.
    bool dragging = track->data != nullptr && (((TrackerControlData*)track->data)->state & SCROLL_DRAGGING);
    if ((bits & (CONTROL_OVER | CONTROL_DRAG_OVER)) || dragging)
        TitleScroll = scrollByWheel(track, TitleScroll, TITLE_SCROLL_MAX, MouseState.wheel);
    return 0;
}

int handleTitleRow(int controlIndex, unsigned bits)
{
    int k = controlIndex - TITLE_ROW_FIRST;
    if (k < 0 || k >= TITLE_VISIBLE_ROWS)
        return 0;
    if (!(bits & CONTROL_OVER)) {
        setCurrentControlGraphic(controlIndex, ROW);
        return 0;
    }
    setCurrentControlGraphic(controlIndex, ROW_HOVERED);
    setHintText(BIG5("設定此稱號。 "), CP_BIG5);
    if (bits & CONTROL_LEFT_PRESS)
        pressTitleRow(k);
    return 1;
}

// Serves the buttons, tabs and page area of this page, telling them apart by index. The three tabs
// are passed on to the handlers of the character pages.
int handleTitleButton(int controlIndex, unsigned bits)
{
    bool over = (bits & CONTROL_OVER) != 0;
    bool press = (bits & CONTROL_LEFT_PRESS) != 0;
    switch (controlIndex) {
    case TITLE_TAB_STATUS:
        return handleStatusTab(controlIndex, bits);
    case TITLE_TAB_DETAIL:
        return handleDetailTab(controlIndex, bits);
    case TITLE_TAB_PROFILE:
        return handleProfileTab(controlIndex, bits);
    case TITLE_UP:
    case TITLE_DOWN: {
        bool up = controlIndex == TITLE_UP;
        showButton(controlIndex, bits, up ? UP : DOWN, up ? UP + 2 : DOWN + 2, up ? UP + 1 : DOWN + 1);
        // Steps one row per repeat signal, and at the end of the range plays the refusal sound
        // instead of moving.
        if (bits & CONTROL_LEFT_REPEAT) {
            int limit = up ? 0 : TITLE_SCROLL_MAX;
            if (TitleScroll == limit) {
                playSe(REFUSE_SOUND, SCREEN_CENTRE_X);
            } else {
                setScroll(TitleScroll + (up ? -1 : 1));
                playSe(CLICK_SOUND, SCREEN_CENTRE_X);
            }
        }
        return over ? 1 : 0;
    }
    case TITLE_PAGE_DOWN:
    case TITLE_PAGE_UP: {
        bool down = controlIndex == TITLE_PAGE_DOWN;
        int normal = down ? PAGE_DOWN : PAGE_UP;
        showButton(controlIndex, bits, normal, normal + 2, normal + 1);
        if (press) {
            // May ask for a value past either end, which setScroll clamps; the click sound plays
            // even if nothing moved.
            setScroll(TitleScroll + (down ? TITLE_VISIBLE_ROWS : -TITLE_VISIBLE_ROWS));
            playSe(CLICK_SOUND, SCREEN_CENTRE_X);
        }
        return over ? 1 : 0;
    }
    case TITLE_SET_FREE:
        setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_HELD) ? SET_FREE + 1 : over ? SET_FREE + 2 : SET_FREE);
        if (!over)
            return 0;
        setHintText(BIG5("設定此稱號。 "), CP_BIG5);
        if (press) {
            // Sends the draft, then moves the focus to the chat line. The recorded title is not
            // written here, so the button remains until the record matches the draft.
            sendFreeTitle(FreeTitleEdit);
            playSe(CLICK_SOUND, SCREEN_CENTRE_X);
            focusChatLine();
        }
        return 1;
    case TITLE_TAKE_OFF:
        setCurrentControlGraphic(controlIndex, (bits & CONTROL_LEFT_HELD) ? TAKE_OFF + 1 : over ? TAKE_OFF + 2 : TAKE_OFF);
        if (!over)
            return 0;
        setHintText(BIG5("取消所選擇的稱號。 "), CP_BIG5);
        if (press) {
            // An index of -1 stands for no title, unlike pressTitleRow, which sends the index of a
            // found one.
            sendST(Connection.socket, -1);
            playSe(CLICK_SOUND, SCREEN_CENTRE_X);
        }
        return 1;
    case TITLE_DELETE_MODE:
        // While the mode is on, the button shows its held graphic and the hint even when the
        // pointer is elsewhere.
        if (TitleDeleteMode) {
            setCurrentControlGraphic(controlIndex, DELETE_MODE + 1);
            setHintText(BIG5("刪除所選擇的稱號。 "), CP_BIG5);
        } else {
            setCurrentControlGraphic(controlIndex, over ? DELETE_MODE + 2 : DELETE_MODE);
        }
        if (!over)
            return 0;
        if (press) {
            TitleDeleteMode = !TitleDeleteMode;
            playSe(CLICK_SOUND, SCREEN_CENTRE_X);
        }
        return 1;
    case TITLE_PAGE_AREA:
        if (!over || !press)
            return 0;
        // A press handled by the page area leaves delete mode without touching a title.
        TitleDeleteMode = 0;
        return 1;
    default:
        return 0;
    }
}

void sendFreeTitle(const char* text)
{
    // One byte more than the limit for the escaped text, for the terminator. The limit applies
    // after escaping, so text that grows when escaped has less room.
    char field[FT_ESCAPED_BYTES + 1];
    buildWindowReplyText(text, REPLY_ESCAPED, FT_ESCAPED_BYTES, field, (int)sizeof field);
    sendFT(Connection.socket, field);
}
