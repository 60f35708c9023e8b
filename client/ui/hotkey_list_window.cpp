/*
 * Draws ten lines of the chosen page of a list, scrolls it, switches pages and lets a phrase be
 * edited where it stands. The page and the first line shown live in the window slot's state ints,
 * which the tabs, scroll buttons and wheel write and drawHotkeyList reads, after taking over a
 * moved track's position. A single text field serves all phrases: choosePhraseRow ties it to the
 * pressed row's box, and drawing then moves it along with the scrolled row. Changing the page must
 * also change the rows' handlers, while an edit left behind ends at the next draw.
 */
#include "ui/hotkey_list_window.h"

#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "input/registered_words.h"
#include "input/text_input.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/chat_line.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <cstring>

// Counts phrases, not screen rows: with the list scrolled to 5, a press on the third row stores 7,
// and scrolling leaves it unchanged.
signed char EditingPhraseRow = -1;
// The box stays null until choosePhraseRow fills it in, which has to happen before the field is
// placed with PLACE_FIELD_INIT.
TextFieldDef phraseFieldDef = {nullptr, 0, 0, CONTROL_TEXT_RUN, 8, 0, "", 1, 24, 0, 0};

namespace {

enum {
    SOUND_X = 320,
    CLICK_SOUND = 51,
    REFUSE_SOUND = 55,
    CLOSE_SOUND = 57,
    LIST_FONT = 8,
    LIST_COLOUR = 0,
    LINE_X = 31,
    PHRASE_X = 96,
    LINE_Y = 58,
    LINE_STEP = 16,
    PARKED_X = 0,
    PARKED_Y = -100,
    // The C_ values are indexes into HotkeyListControls and must change together with the order of
    // that table.
    C_FIELD = 0,
    C_CLOSE = 1,
    C_THUMB = 2,
    C_TRACK = 3,
    C_UP = 4,
    C_DOWN = 5,
    C_UP10 = 6,
    C_DOWN10 = 7,
    C_WHEEL = 8,
    // Button graphics are numbered in threes: the base, +1 for held and +2 for hovered, so a
    // hovered Up shows 243090 + 2 = 243092.
    CLOSE_BUTTON = 243000,
    UP = 243090,
    DOWN = 243093,
    UP10 = 243030,
    DOWN10 = 243033,
    ROW = 243100,
    ROW_CHOSEN = 243101,
    ROW_HOVERED = 243102,
};

const int TabGraphics[HOTKEY_LIST_PAGES] = {243971, 243974, 243977, 245344};

const ImageControlData Close = {CLOSE_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Thumb = {243096, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData Up = {UP, 0, 0, 0, 0, -1};
const ImageControlData Down = {DOWN, 0, 0, 0, 0, -1};
const ImageControlData Up10 = {UP10, 0, 0, 0, 0, -1};
const ImageControlData Down10 = {DOWN10, 0, 0, 0, 0, -1};
const ImageControlData Row = {ROW, 0, 0, 0, 0, -1};
const ImageControlData Tab0 = {243971, 0, 0, 0, 0, -1};
const ImageControlData Tab1 = {243974, 0, 0, 0, 0, -1};
const ImageControlData Tab2 = {243977, 0, 0, 0, 0, -1};
const ImageControlData Tab3 = {245344, 0, 0, 0, 0, -1};
const ImageControlData Title = {243970, 0, 0, 0, 0, -1};

// Declared ahead because the control table below names these handlers before their bodies appear.
int handleClose(int controlIndex, unsigned bits);
int handleScrollButton(int controlIndex, unsigned bits);
int handleWheel(int controlIndex, unsigned bits);
int handleTab(int controlIndex, unsigned bits);

} // namespace

// Row k starts at y 56 + 16 * k, so row 9 is at 200; its text is drawn 2 pixels lower, from
// LINE_Y. Rows begin with ignoreControlEvent until setRowHandlers gives them the page's handler.
#define HOTKEY_ROW(k) {CONTROL_IMAGE, 25, 56 + 16 * (k), 216, 16, 1, &Row, ignoreControlEvent}

// A control's place here is the index its handler receives. Rows must stay at 9-18 and tabs at
// 19-22, as the handlers subtract those first indexes to get a row or page.
const ControlDef HotkeyListControls[HOTKEY_LIST_CONTROLS] = {
    {CONTROL_TEXT_FIELD, 80, 41, 0, 0, 1, nullptr, nullptr},   // 0
    {CONTROL_IMAGE, 265, 9, 11, 11, 1, &Close, handleClose},   // 1
    {CONTROL_IMAGE, 253, 68, 0, 14, 1, &Thumb, nullptr},   // 2
    {CONTROL_TRACKER, 254, 68, 11, 137, 1, &Track, trackScrollThumb},   // 3
    {CONTROL_IMAGE, 253, 58, 11, 11, 1, &Up, handleScrollButton},   // 4
    {CONTROL_IMAGE, 253, 204, 11, 11, 1, &Down, handleScrollButton},   // 5
    {CONTROL_IMAGE, 227, 35, 18, 18, 1, &Up10, handleScrollButton},   // 6
    {CONTROL_IMAGE, 245, 35, 18, 18, 1, &Down10, handleScrollButton},   // 7
    {CONTROL_AREA, 0, 0, 286, 233, 1, nullptr, handleWheel},   // 8
    HOTKEY_ROW(0), HOTKEY_ROW(1), HOTKEY_ROW(2), HOTKEY_ROW(3), HOTKEY_ROW(4),   // 9-13
    HOTKEY_ROW(5), HOTKEY_ROW(6), HOTKEY_ROW(7), HOTKEY_ROW(8), HOTKEY_ROW(9),   // 14-18
    {CONTROL_IMAGE, 25, 36, 49, 17, 1, &Tab0, handleTab},   // 19
    {CONTROL_IMAGE, 75, 36, 49, 17, 1, &Tab1, handleTab},   // 20
    {CONTROL_IMAGE, 125, 36, 49, 17, 1, &Tab2, handleTab},   // 21
    {CONTROL_IMAGE, 175, 36, 49, 17, 1, &Tab3, handleTab},   // 22
    {CONTROL_IMAGE, 0, 0, 40, 11, 1, &Title, nullptr},   // 23
    {CONTROL_AREA, 288, 5, 18, 79, 1, nullptr, raiseOnClick},   // 24
};

#undef HOTKEY_ROW

namespace {

int* slotState(void)
{
    return WindowSlot[WINDOW_HOTKEY_LIST_WINDOW].state;
}

// The page shown; a value outside 0-3 reads as page 0.
int shownPage(void)
{
    int page = slotState()[HOTKEY_LIST_STATE_PAGE];
    return page >= 0 && page < HOTKEY_LIST_PAGES ? page : 0;
}

// The largest first line of the shown page: its lines - 10, at least 0.
int scrollRange(void)
{
    // A page of 24 lines gives 24 - 10 = 14; one of 8 lines gives -2, which becomes 0.
    int range = hotkeyListLineCount(shownPage()) - HOTKEY_LIST_ROWS;
    return range > 0 ? range : 0;
}

// Clamps on reading, so a stored value that no longer fits the page does no harm: with a range of
// 14, a stored 17 reads as 14.
int scrollValue(void)
{
    int scroll = slotState()[HOTKEY_LIST_STATE_SCROLL];
    int range = scrollRange();
    return scroll < 0 ? 0 : scroll > range ? range : scroll;
}

void setScroll(int scroll)
{
    slotState()[HOTKEY_LIST_STATE_SCROLL] = scroll;
}

// The thumb put at the first line shown.
void putThumbAtScroll(void)
{
    // The scroll buttons change only the stored line, so they call this afterwards to bring the
    // thumb along.
    if (ControlInstance* track = currentWindowControl(C_TRACK))
        setScrollValue(track, scrollRange(), scrollValue());
}

// The thumb above the track's top (the track's handler brings it in).
void raiseThumb(void)
{
    ControlInstance* thumb = currentWindowControl(C_THUMB);
    ControlInstance* track = currentWindowControl(C_TRACK);
    if (thumb != nullptr && track != nullptr)
        thumb->y = track->y - thumb->height / 2;
}

// Off the phrase page choosePhraseRow no longer sets the row's picture, so it is put back to ROW
// here; otherwise a row could keep its chosen or hovered look.
void setRowHandlers(int page)
{
    for (int k = 0; k < HOTKEY_LIST_ROWS; ++k) {
        ControlInstance* row = currentWindowControl(HOTKEY_LIST_ROW_FIRST + k);
        if (row == nullptr)
            continue;
        if (page == HOTKEY_LIST_PHRASE_PAGE) {
            row->handler = choosePhraseRow;
        } else {
            row->handler = ignoreControlEvent;
            setControlGraphic(row, ROW);
        }
    }
}

// Held wins over hovered, and hovered over normal.
void showButton(int index, unsigned bits, int normal, int hovered, int held)
{
    setCurrentControlGraphic(index, (bits & CONTROL_LEFT_HELD) ? held : (bits & CONTROL_OVER) ? hovered : normal);
}

int handleClose(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    if (!(bits & CONTROL_LEFT_PRESS)) {
        setCurrentControlGraphic(controlIndex, (bits & CONTROL_OVER) ? CLOSE_BUTTON + 2 : CLOSE_BUTTON);
        return 0;
    }
    setCurrentControlGraphic(controlIndex, CLOSE_BUTTON + 1);
    // Closing is only requested by the flag, so the handler can still store the phrases and play
    // the sound afterwards.
    CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    storeRegisteredWords();
    playSe(CLOSE_SOUND, SOUND_X);
    return 1;
}

int handleScrollButton(int controlIndex, unsigned bits)
{
    int scroll = scrollValue();
    int range = scrollRange();
    switch (controlIndex) {
    case C_UP:
    case C_DOWN: {
        int up = controlIndex == C_UP;
        int normal = up ? UP : DOWN;
        showButton(controlIndex, bits, normal, normal + 2, normal + 1);
        // The repeat bit lets a held arrow go on stepping one line at a time; the ten-line buttons
        // test the press bit instead.
        if (!(bits & CONTROL_LEFT_REPEAT))
            return 0;
        int moves = up ? scroll > 0 : scroll < range;
        if (moves)
            setScroll(scroll + (up ? -1 : 1));
        playSe(moves ? CLICK_SOUND : REFUSE_SOUND, SOUND_X);
        putThumbAtScroll();
        return 1;
    }
    case C_UP10:
    case C_DOWN10: {
        int up = controlIndex == C_UP10;
        int normal = up ? UP10 : DOWN10;
        showButton(controlIndex, bits, normal, normal + 2, normal + 1);
        if (!(bits & CONTROL_LEFT_PRESS))
            return 0;
        int moves = up ? scroll > 0 : scroll < range;
        playSe(moves ? CLICK_SOUND : REFUSE_SOUND, SOUND_X);
        int next = scroll + (up ? -HOTKEY_LIST_ROWS : HOTKEY_LIST_ROWS);
        setScroll(next < 0 ? 0 : next > range ? range : next);
        putThumbAtScroll();
        return 1;
    }
    default:
        return 0;
    }
}

int handleWheel(int, unsigned bits)
{
    if (!(bits & (CONTROL_OVER | CONTROL_DRAG_OVER)))
        return 0;
    // scrollByWheel is handed the track itself, so no putThumbAtScroll follows; its result becomes
    // the stored line.
    if (ControlInstance* track = currentWindowControl(C_TRACK))
        setScroll(scrollByWheel(track, scrollValue(), scrollRange(), MouseState.wheel));
    return 0;
}

int handleTab(int controlIndex, unsigned bits)
{
    int page = controlIndex - HOTKEY_LIST_TAB_FIRST;
    if (page < 0 || page >= HOTKEY_LIST_PAGES)
        return 0;
    int normal = TabGraphics[page];
    // The tab of the page shown looks pressed even when the mouse is elsewhere.
    int pressed = (bits & CONTROL_LEFT_HELD) || page == shownPage();
    setCurrentControlGraphic(controlIndex, pressed ? normal + 1 : (bits & CONTROL_OVER) ? normal + 2 : normal);
    if (bits & CONTROL_OVER) {
        switch (page) {
        case 0: setHintText(BIG5("顯示遊戲功能窗口相關熱鍵。 ")); break;
        case 1: setHintText(BIG5("顯示畫面左上角狀態顯示相關熱鍵。 ")); break;
        case 2: setHintText(BIG5("顯示畫面右上角情緒動作相關熱鍵。 ")); break;
        default: setHintText(BIG5("登錄常用句。 ")); break;
        }
    }
    if (!(bits & CONTROL_LEFT_PRESS))
        return 0;
    if (page == shownPage()) {
        playSe(REFUSE_SOUND, SOUND_X);
        return 1;
    }
    // The old page's line means nothing on the new one, so the list starts at the top. Leaving the
    // phrase page does not end the edit here: the next drawHotkeyList does that through
    // endPhraseEdit.
    setScroll(0);
    slotState()[HOTKEY_LIST_STATE_PAGE] = page;
    raiseThumb();
    setRowHandlers(page);
    setCurrentControlGraphic(controlIndex, normal + 1);
    playSe(CLICK_SOUND, SOUND_X);
    return 1;
}

// Recognises a phrase's box by its address lying inside RegisteredWordBoxes, so focus held by
// another text box is not mistaken for an edit.
int isPhraseBox(const TextInputBox* box)
{
    return box != nullptr && box >= RegisteredWordBoxes && box < RegisteredWordBoxes + REGISTERED_WORDS;
}

void queueLine(int x, int y, const char* text, int codePage)
{
    putTextEx(x, y, CONTROL_TEXT_RUN, LIST_FONT, LIST_COLOUR, text, 0, HoverPulseColour, codePage);
}

// The phrase page's texts, or the edit field in its row; the field parked
// off the screen while its row is scrolled out of view.
void drawPhrases(int x, int y, int scroll)
{
    for (int i = 0; i < HOTKEY_LIST_ROWS; ++i) {
        int r = scroll + i;
        if (r < 0 || r >= REGISTERED_WORDS)
            continue;
        int rowY = y + LINE_Y + LINE_STEP * i;
        // The edited phrase is shown by the field alone; queueing its text as well would draw it
        // twice.
        if (r == EditingPhraseRow)
            placeTextField(&phraseFieldDef, x + PHRASE_X, rowY, PLACE_FIELD_POSITION);
        else
            queueLine(x + PHRASE_X, rowY, RegisteredWordBoxes[r].text, CP_BIG5);
    }
    // With scroll 5, phrases 5 to 14 are visible, so editing 3 or 15 parks the field. The focus is
    // left alone, and scrolling back puts the field in its row again.
    if (EditingPhraseRow >= 0 && (EditingPhraseRow < scroll || EditingPhraseRow > scroll + HOTKEY_LIST_ROWS - 1))
        placeTextField(&phraseFieldDef, PARKED_X, PARKED_Y, PLACE_FIELD_POSITION);
}

// Leaving the phrase page hands the keyboard back to the chat line.
void endPhraseEdit(void)
{
    // This runs at each draw of the other pages, so it must leave the focus alone unless a phrase
    // box has it.
    if (!isPhraseBox(FocusedTextBox))
        return;
    if (!focusChatLine()) {
        // No chat line to take the keys: they must not keep typing into a
        // phrase that no page shows.
        setTextInputFocus(nullptr);
        ControlInstance* field = currentWindowControl(C_FIELD);
        // Cleared only when it is this window's own field, so another window's field stays
        // focused.
        if (field != nullptr && field->data != nullptr && field->data == FocusedTextField)
            FocusedTextField = nullptr;
    }
    EditingPhraseRow = -1;
}

} // namespace

int updateHotkeyList(int arg)
{
    // Only -1 resets the list. The page is kept, so the row handlers are set to match it rather
    // than left as the control table has them.
    if (arg != -1)
        return 1;
    setScroll(0);
    raiseThumb();
    EditingPhraseRow = -1;
    setRowHandlers(shownPage());
    return 1;
}

int drawHotkeyList(int)
{
    WindowInstance* w = CurrentWindow;
    if (w == nullptr)
        return 1;
    int page = shownPage();
    int range = scrollRange();
    setControlActive(currentWindowControl(C_THUMB), range > 0);
    ControlInstance* track = currentWindowControl(C_TRACK);
    // The track's position counts only when it is marked as moved; otherwise it would overwrite
    // what the buttons stored.
    if (track != nullptr && track->data != nullptr && (((TrackerControlData*)track->data)->state & SCROLL_MOVED))
        setScroll(getScrollValue(track, range));
    int scroll = scrollValue();
    setScroll(scroll);
    for (int i = 0; i < HOTKEY_LIST_ROWS; ++i) {
        // Null past the page's end leaves the row blank. On the phrase page these lines stand at x
        // 31, with the phrases beside them at x 96.
        const HotkeyListLine* line = hotkeyListLine(HotkeyLayout, page, scroll + i);
        if (line != nullptr)
            queueLine(w->x + LINE_X, w->y + LINE_Y + LINE_STEP * i, line->text, line->codePage);
    }
    if (page == HOTKEY_LIST_PHRASE_PAGE)
        drawPhrases(w->x, w->y, scroll);
    else
        endPhraseEdit();
    drawControls();
    return 1;
}

// Control 11 with the list scrolled to 5 gives k = 2 and phrase 7.
int choosePhraseRow(int controlIndex, unsigned bits)
{
    int k = controlIndex - HOTKEY_LIST_ROW_FIRST;
    if (k < 0 || k >= HOTKEY_LIST_ROWS)
        return 0;
    int r = scrollValue() + k;
    int taken = 0;
    if ((bits & CONTROL_LEFT_PRESS) && r >= 0 && r < REGISTERED_WORDS) {
        TextInputBox* box = &RegisteredWordBoxes[r];
        EditingPhraseRow = (signed char)r;
        phraseFieldDef.box = box;
        char kept[TEXT_INPUT_SIZE];
        // The text is copied out before the field is set up on the box and inserted again
        // afterwards, so editing starts from the existing phrase. The insert names no box, so the
        // focus must be set first.
        memcpy(kept, box->text, sizeof kept);
        kept[sizeof kept - 1] = 0;
        placeTextField(&phraseFieldDef, 0, 0, PLACE_FIELD_INIT);
        setTextInputFocus(box);
        insertTextInputString(kept);
        ControlInstance* field = currentWindowControl(C_FIELD);
        if (field != nullptr && field->data != nullptr) {
            // The live control holds its own box pointer besides the one in phraseFieldDef, and
            // both must name the new phrase. endPhraseEdit later compares this data with
            // FocusedTextField.
            TextFieldControlData* data = (TextFieldControlData*)field->data;
            data->box = box;
            FocusedTextField = data;
        }
        playSe(CLICK_SOUND, SOUND_X);
        taken = 1;
    }
    int graphic = (bits & CONTROL_OVER) ? ROW_HOVERED : ROW;
    // Tested after the press, so a newly chosen row is marked at once, and chosen wins over
    // hovered.
    if (r == EditingPhraseRow)
        graphic = ROW_CHOSEN;
    setCurrentControlGraphic(controlIndex, graphic);
    return taken;
}
