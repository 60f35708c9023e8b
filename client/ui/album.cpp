/*
 * Runs two windows over the same album records: a list of ten rows starting at albumTopRow, and a
 * page for the record shownAlbumRecord. The handlers change these variables and the button
 * graphics, while updateAlbumWindow and updateAlbumPageWindow fill the other controls from the
 * records on each call. A click on a used row stores its index and opens the page, or leaves an
 * open page to pick it up on its next update. The control tables, the index constants and the
 * handlers depend on one another's numbering and must change together.
 */
#include "ui/album.h"

#include "base/action.h"
#include "base/draw_params.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/digit_text.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

#include <cstdio>
#include <initializer_list>

// Index of the record in the first visible row, from 0 to ALBUM_TOP_ROW_LIMIT.
int albumTopRow;
// Counted from 0; the number shown to the player is one higher.
int shownAlbumRecord;
// One of eight directions, 0..7, stepped by the page's turner control.
int albumFigureDirection;

namespace {

enum {
    SOUND_X = 320,
    CLICK_SOUND = 51,
    REFUSE_SOUND = 55,
    PAGE_SOUND = 56,
    CLOSE_SOUND = 57,
    ALBUM_FONT = 12,
    ROWS = 10,
    LAST_RECORD = ALBUM_RECORDS - 1,
    // The list's controls.
    L_CLOSE = 0,
    L_THUMB = 1,
    L_TRACK = 2,
    L_UP = 3,
    L_DOWN = 4,
    L_BACK10 = 5,
    L_FORWARD10 = 6,
    L_WHEEL = 7,
    // Ten rows of three digits fill 8..37, so L_NEW_FIRST starts at 38. The new marks, names and
    // rows then take ten controls each.
    L_DIGIT_FIRST = 8,
    L_NEW_FIRST = 38,
    L_NAME_FIRST = 48,
    L_ROW_FIRST = 58,
    // The page's controls.
    P_CLOSE = 0,
    P_FIGURE = 1,
    P_NAME = 2,
    P_NUMBER = 3,
    P_HEAD_VALUE = 4,
    P_RACE = 5,
    P_COUNTER = 6,
    P_BADGE1 = 7,
    P_BADGE2 = 8,
    P_BACK10 = 9,
    P_BACK1 = 10,
    P_FORWARD1 = 11,
    P_FORWARD10 = 12,
    // Four bars of ten pieces fill 13..52, and five ratings of five stars fill 53..77.
    P_PIECE_FIRST = 13,
    P_STAR_FIRST = 53,
    P_TURNER = 80,
    // Graphics.
    CLOSE_BUTTON = 243000,
    ROW_BACKGROUND = 244482,
    ROW_HOVERED = 244484,
    NEW_MARK = 244485,
    UP = 243090,
    DOWN = 243093,
    LIST_BACK10 = 243030,
    LIST_FORWARD10 = 243033,
    PAGE_BACK10 = 243036,
    PAGE_BACK1 = 245341,
    PAGE_FORWARD1 = 245338,
    PAGE_FORWARD10 = 243039,
    STAR_FULL = 244492,
    STAR_HALF = 244493,
    BADGE1_OFF = 244495,
    BADGE1_ON = 244494,
    BADGE2_FIRST = 244496,
    // Five graphic numbers are set aside per element, of which showElementBar uses the first four.
    ELEMENT_PIECES = 243151,
    DIGIT_FONT = 0,
    DIGIT_COLOUR = 8,
};

const ImageControlData Close = {CLOSE_BUTTON, 0, 0, 0, 0, -1};
const ImageControlData Thumb = {243096, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData Up = {UP, 0, 0, 0, 0, -1};
const ImageControlData Down = {DOWN, 0, 0, 0, 0, -1};
const ImageControlData ListBack10 = {LIST_BACK10, 0, 0, 0, 0, -1};
const ImageControlData ListForward10 = {LIST_FORWARD10, 0, 0, 0, 0, -1};
const ImageControlData NewMark = {NEW_MARK, 0, 0, 0, 0, -1};
const TextControlDef Text = {0, ALBUM_FONT, "", 0};
const ImageControlData Row = {ROW_BACKGROUND, 0, 0, 0, 0, -1};
const ImageControlData ListBackground = {244480, 0, 0, 0, 0, -1};
const ImageControlData ListPlate = {244481, 0, 0, 0, 0, (int)0x80FFFFFF};
const SpriteControlDef Figure = {0};
const ImageControlData Badge = {BADGE1_OFF, 0, 0, 0, 0, -1};
const ImageControlData PageBack10 = {PAGE_BACK10, 0, 0, 0, 0, -1};
const ImageControlData PageBack1 = {PAGE_BACK1, 0, 0, 0, 0, -1};
const ImageControlData PageForward1 = {PAGE_FORWARD1, 0, 0, 0, 0, -1};
const ImageControlData PageForward10 = {PAGE_FORWARD10, 0, 0, 0, 0, -1};
const ImageControlData Piece = {ELEMENT_PIECES, 0, 0, 0, 0, -1};
const ImageControlData Star = {STAR_FULL, 0, 0, 0, 0, -1};
const ImageControlData PageBackground = {244490, 0, 0, 0, 0, -1};
const ImageControlData PagePlate = {244491, 0, 0, 0, 0, (int)0x80FFFFFF};

// Declared ahead because both control tables point at it before its definition.
int handleAlbumClose(int controlIndex, unsigned bits);

}  // namespace

// The digit areas have no data, no handler and stay inactive: they only hold the positions at
// which drawRowDigits places its sprites.
#define ALBUM_DIGITS(k) \
    {CONTROL_AREA, 19, 31 + 16 * (k), 0, 0, 0, nullptr, nullptr}, \
    {CONTROL_AREA, 25, 31 + 16 * (k), 0, 0, 0, nullptr, nullptr}, \
    {CONTROL_AREA, 31, 31 + 16 * (k), 0, 0, 0, nullptr, nullptr}
#define ALBUM_NEW(k) {CONTROL_IMAGE, 47, 31 + 16 * (k), 0, 0, 0, &NewMark, nullptr}
#define ALBUM_NAME(k) {CONTROL_TEXT, 75, 29 + 16 * (k), 0, 0, 1, &Text, nullptr}
// The clickable strip is 16 pixels high, the same as the distance between rows, so neighbouring
// rows meet without a gap or overlap.
#define ALBUM_ROW(k) {CONTROL_IMAGE, 15, 28 + 16 * (k), 186, 16, 1, &Row, handleAlbumRow}
#define ALBUM_TEN(macro) macro(0), macro(1), macro(2), macro(3), macro(4), macro(5), macro(6), macro(7), macro(8), macro(9)

// Positions here are the L_ constants; inserting a control shifts all those after it.
const ControlDef AlbumWindowControls[ALBUM_WINDOW_CONTROLS] = {
    {CONTROL_IMAGE, 206, 8, 11, 11, 1, &Close, handleAlbumClose},   // 0
    {CONTROL_IMAGE, 206, 41, 11, 14, 1, &Thumb, nullptr},   // 1
    {CONTROL_TRACKER, 205, 41, 11, 134, 1, &Track, handleAlbumScrollTrack},   // 2
    {CONTROL_IMAGE, 206, 30, 11, 11, 1, &Up, handleAlbumListButton},   // 3
    {CONTROL_IMAGE, 206, 174, 11, 11, 1, &Down, handleAlbumListButton},   // 4
    {CONTROL_IMAGE, 40, 189, 20, 20, 1, &ListBack10, handleAlbumListButton},   // 5
    {CONTROL_IMAGE, 170, 189, 20, 20, 1, &ListForward10, handleAlbumListButton},   // 6
    {CONTROL_AREA, 0, 0, 225, 220, 1, nullptr, handleAlbumWheel},   // 7
    ALBUM_TEN(ALBUM_DIGITS),   // 8-37
    ALBUM_TEN(ALBUM_NEW),      // 38-47
    ALBUM_TEN(ALBUM_NAME),     // 48-57
    ALBUM_TEN(ALBUM_ROW),      // 58-67
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &ListBackground, nullptr},   // 68
    {CONTROL_IMAGE, 12, 27, 0, 0, 1, &ListPlate, nullptr},   // 69
    {CONTROL_AREA, 225, 0, 20, 130, 1, nullptr, raiseOnClick},   // 70
};

// Element e picks the line, 16 pixels apart, and k the piece, 6 pixels apart. The expansion order
// makes piece k of element e control 13 + 10e + k.
#define ALBUM_PIECE(e, k) {CONTROL_IMAGE, 31 + 6 * (k), 100 + 16 * (e), 0, 0, 0, &Piece, nullptr}
#define ALBUM_BAR(e) ALBUM_PIECE(e, 0), ALBUM_PIECE(e, 1), ALBUM_PIECE(e, 2), ALBUM_PIECE(e, 3), \
    ALBUM_PIECE(e, 4), ALBUM_PIECE(e, 5), ALBUM_PIECE(e, 6), ALBUM_PIECE(e, 7), ALBUM_PIECE(e, 8), ALBUM_PIECE(e, 9)
// Here i is the rating's line and j the star within it, giving control 53 + 5i + j.
#define ALBUM_STAR(i, j) {CONTROL_IMAGE, 145 + 20 * (j), 173 + 21 * (i), 0, 0, 0, &Star, nullptr}
#define ALBUM_STARS(i) ALBUM_STAR(i, 0), ALBUM_STAR(i, 1), ALBUM_STAR(i, 2), ALBUM_STAR(i, 3), ALBUM_STAR(i, 4)

// Positions here are the P_ constants.
const ControlDef AlbumPageWindowControls[ALBUM_PAGE_WINDOW_CONTROLS] = {
    {CONTROL_IMAGE, 235, 8, 11, 11, 1, &Close, handleAlbumClose},   // 0
    {CONTROL_SPRITE, 186, 135, 0, 0, 0, &Figure, nullptr},   // 1
    {CONTROL_TEXT, 55, 27, 0, 0, 0, &Text, nullptr},   // 2
    {CONTROL_TEXT, 214, 28, 0, 0, 1, &Text, nullptr},   // 3
    {CONTROL_TEXT, 95, 47, 0, 0, 0, &Text, nullptr},   // 4
    {CONTROL_TEXT, 63, 63, 0, 0, 0, &Text, nullptr},   // 5
    {CONTROL_TEXT, 48, 262, 0, 0, 1, &Text, nullptr},   // 6
    {CONTROL_IMAGE, 18, 175, 0, 0, 0, &Badge, nullptr},   // 7
    {CONTROL_IMAGE, 54, 173, 0, 0, 0, &Badge, nullptr},   // 8
    {CONTROL_IMAGE, 18, 261, 13, 11, 1, &PageBack10, handleAlbumPageControl},   // 9
    {CONTROL_IMAGE, 38, 261, 10, 10, 1, &PageBack1, handleAlbumPageControl},   // 10
    {CONTROL_IMAGE, 90, 261, 10, 10, 1, &PageForward1, handleAlbumPageControl},   // 11
    {CONTROL_IMAGE, 102, 261, 13, 11, 1, &PageForward10, handleAlbumPageControl},   // 12
    ALBUM_BAR(0), ALBUM_BAR(1), ALBUM_BAR(2), ALBUM_BAR(3),   // 13-52
    ALBUM_STARS(0), ALBUM_STARS(1), ALBUM_STARS(2), ALBUM_STARS(3), ALBUM_STARS(4),   // 53-77
    {CONTROL_IMAGE, 0, 0, 0, 0, 1, &PageBackground, nullptr},   // 78
    {CONTROL_IMAGE, 13, 26, 0, 0, 1, &PagePlate, nullptr},   // 79
    {CONTROL_TRACKER, 131, 59, 114, 110, 1, &Track, handleAlbumPageControl},   // 80
    {CONTROL_AREA, 256, 0, 20, 130, 1, nullptr, raiseOnClick},   // 81
};

namespace {

void setActive(int index, int on)
{
    setControlActive(currentWindowControl(index), on);
}

// An image control on with a graphic, or off.
void showImage(int index, int graphic)
{
    setActive(index, graphic != 0);
    // Graphic 0 means hidden: the control goes off and keeps its previous graphic number.
    if (graphic != 0)
        setCurrentControlGraphic(index, graphic);
}

// Held wins over hovered, and hovered over normal.
void showButton(int index, unsigned bits, int normal, int hovered, int held)
{
    setCurrentControlGraphic(index, (bits & CONTROL_LEFT_HELD) ? held : (bits & CONTROL_OVER) ? hovered : normal);
}

int clampInt(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// Moves the list and its scroll thumb together, so the two cannot disagree. The thumb is looked up
// in the current window, so the list window has to be current; without a track only the row
// changes.
void setTopRow(int value)
{
    albumTopRow = clampInt(value, 0, ALBUM_TOP_ROW_LIMIT);
    if (ControlInstance* track = currentWindowControl(L_TRACK))
        setScrollValue(track, ALBUM_TOP_ROW_LIMIT, albumTopRow);
}

// Serves both album windows: it marks CurrentWindow, whichever of the two that is.
int handleAlbumClose(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    showButton(controlIndex, bits, CLOSE_BUTTON, CLOSE_BUTTON + 2, CLOSE_BUTTON + 1);
    if (bits & CONTROL_LEFT_PRESS) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
        return 1;
    }
    return (bits & CONTROL_OVER) ? 1 : 0;
}

// The three digits of a record number as sprites beside their row.
void drawRowDigits(int k, int number)
{
    if (CurrentWindow == nullptr)
        return;
    // Leading zeros are kept: number 7 gives 0, 0, 7.
    const int digits[3] = {number / 100 % 10, number / 10 % 10, number % 10};
    for (int d = 0; d < 3; ++d) {
        // The area supplies only an offset inside the window; the sprite itself is drawn anew on
        // each list refresh, which is why scrolling needs no clean-up.
        ControlInstance* place = currentWindowControl(L_DIGIT_FIRST + 3 * k + d);
        if (place == nullptr)
            continue;
        DrawParams params = {};
        params.colour = -1;
        params.flags = DRAW_NO_FADE;
        putSprite(CurrentWindow->x + place->x + 1, CurrentWindow->y + place->y + 4, WINDOW_DRAW_LAYER,
                  digitGraphic(DIGIT_FONT, DIGIT_COLOUR, digits[d]), 0, &params);
    }
}

// One element bar: the value is the number of pieces (at most 10).
void showElementBar(int e, int value)
{
    int base = ELEMENT_PIECES + 5 * e;
    int n = clampInt(value, 0, 10);
    for (int k = 0; k < 10; ++k) {
        // A bar of one uses the single piece (base + 3). A bar of four uses base, base + 1, base +
        // 1, base + 2: left end, two middles, right end. Pieces past the value keep 0 and are
        // switched off.
        int graphic = 0;
        if (n == 1 && k == 0)
            graphic = base + 3;
        else if (n >= 2 && k == 0)
            graphic = base;
        else if (n >= 2 && k == n - 1)
            graphic = base + 2;
        else if (n >= 2 && k < n - 1)
            graphic = base + 1;
        showImage(P_PIECE_FIRST + 10 * e + k, graphic);
    }
}

// Copies the record's graphic and the chosen direction into the figure's action. Running on each
// page refresh, it makes a turn or a change of record visible without further calls.
void syncFigure(const AlbumRecord* record)
{
    ControlInstance* c = currentWindowControl(P_FIGURE);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return;
    // Set before the action is checked, so the figure is hidden for an empty record even if it has
    // no action yet.
    c->active = record != nullptr ? 1 : 0;
    Action* act = ((SpriteControlData*)c->data)->act;
    if (act == nullptr || record == nullptr)
        return;
    act->animId = record->graphic;
    act->dir = albumFigureDirection;
}

}  // namespace

void resetAlbumWindows(void)
{
    albumFigureDirection = 5;
    albumTopRow = 0;
    shownAlbumRecord = 0;
}

// Shows a rating 0..9 as one to ten half stars on five controls from firstControl on. A value
// outside that range leaves all five off, which refreshAlbumPage uses with -1 to clear a line.
void showRatingStars(int rating, int firstControl)
{
    for (int j = 0; j < 5; ++j)
        setActive(firstControl + j, 0);
    if (rating < 0 || rating > 9)
        return;
    int halves = rating + 1;
    // Rating 4 makes 5 halves: the loop lights stars 0, 1 and 2 as full, then the odd half turns
    // star 2 into a half star, giving two and a half.
    for (int i = 0; i < halves; i += 2)
        showImage(firstControl + i / 2, STAR_FULL);
    if (halves % 2 == 1)
        showImage(firstControl + (halves - 1) / 2, STAR_HALF);
}

void refreshAlbumList(void)
{
    // A row outside the range goes back to the top instead of to the nearest end.
    if (albumTopRow < 0 || albumTopRow > ALBUM_TOP_ROW_LIMIT)
        albumTopRow = 0;
    for (int k = 0; k < ROWS; ++k) {
        int r = albumTopRow + k;
        const AlbumRecord* record = currentAlbumRecord(r);
        for (int d = 0; d < 3; ++d)
            setActive(L_DIGIT_FIRST + 3 * k + d, 0);
        // Unused records keep their row but show neither number, name nor mark.
        if (record != nullptr && record->used) {
            drawRowDigits(k, r + 1);
            setCurrentControlText(L_NAME_FIRST + k, record->name);
            // isNew serves directly as the on/off value of the mark; opening the record's page
            // clears it.
            setActive(L_NEW_FIRST + k, record->isNew);
        } else {
            setCurrentControlText(L_NAME_FIRST + k, "");
            setActive(L_NEW_FIRST + k, 0);
        }
    }
}

void refreshAlbumPage(void)
{
    // Bounds the index before it is used for the lookup and the page number.
    shownAlbumRecord = clampInt(shownAlbumRecord, 0, LAST_RECORD);
    int r = shownAlbumRecord;
    AlbumRecord* record = currentAlbumRecord(r);
    int used = record != nullptr && record->used;
    char text[32];
    snprintf(text, sizeof text, "%3d", r + 1);
    setCurrentControlText(P_NUMBER, text);
    snprintf(text, sizeof text, "%3d/%3d", r + 1, ALBUM_RECORDS);
    setCurrentControlText(P_COUNTER, text);
    // For an unused record these texts are switched off rather than emptied; the number and the
    // counter stay visible, so the player can page through gaps.
    for (int index : {P_NAME, P_HEAD_VALUE, P_RACE})
        setActive(index, used);
    syncFigure(used ? record : nullptr);
    // Everything left over from the record shown before is cleared here. The return must come
    // before the lines below, since record may be null.
    if (!used) {
        showImage(P_BADGE1, 0);
        showImage(P_BADGE2, 0);
        for (int i = 0; i < ALBUM_RATINGS; ++i)
            showRatingStars(-1, P_STAR_FIRST + 5 * i);
        for (int e = 0; e < ALBUM_ELEMENTS; ++e)
            showElementBar(e, 0);
        return;
    }
    // Showing the page counts as seeing the record, so the list drops its mark on its next
    // refresh.
    record->isNew = 0;
    setCurrentControlText(P_NAME, record->name);
    snprintf(text, sizeof text, "%2d", record->headValue);
    setCurrentControlText(P_HEAD_VALUE, text);
    setCurrentControlText(P_RACE, playerKindName(record->race));
    // Values other than 0 and 1 hide this badge.
    showImage(P_BADGE1, record->badge1 == 0 ? BADGE1_OFF : record->badge1 == 1 ? BADGE1_ON : 0);
    // Value 1 gives 244496 and 2 gives 244497; others hide the badge.
    showImage(P_BADGE2, record->badge2 == 1 || record->badge2 == 2 ? BADGE2_FIRST + record->badge2 - 1 : 0);
    for (int i = 0; i < ALBUM_RATINGS; ++i)
        showRatingStars(record->ratings[i], P_STAR_FIRST + 5 * i);
    for (int e = 0; e < ALBUM_ELEMENTS; ++e)
        showElementBar(e, record->elements[e]);
}

int updateAlbumWindow(int argument)
{
    // An argument of -1 puts the list and its thumb back at the top; other values keep the
    // position.
    if (argument == -1)
        setTopRow(0);
    refreshAlbumList();
    return 1;
}

int updateAlbumPageWindow(int argument)
{
    // Only the direction is reset. shownAlbumRecord is left alone because handleAlbumRow sets it
    // before opening the page.
    if (argument == -1)
        albumFigureDirection = 5;
    refreshAlbumPage();
    return 1;
}

int handleAlbumRow(int controlIndex, unsigned bits)
{
    int k = controlIndex - L_ROW_FIRST;
    if (k < 0 || k >= ROWS)
        return 0;
    if (!(bits & CONTROL_OVER)) {
        setCurrentControlGraphic(controlIndex, ROW_BACKGROUND);
        return 0;
    }
    setCurrentControlGraphic(controlIndex, ROW_HOVERED);
    setHintText(BIG5("開啟此魔物圖鑑視窗。"));
    const AlbumRecord* record = currentAlbumRecord(albumTopRow + k);
    // Empty rows highlight and show the hint, but a press on them does nothing.
    if ((bits & CONTROL_LEFT_PRESS) && record != nullptr && record->used) {
        // Stored before the window opens, so that the page's refresh finds the chosen record. An
        // open page needs nothing more than the sound.
        shownAlbumRecord = albumTopRow + k;
        if (findOpenWindow(WINDOW_ALBUM_PAGE_WINDOW) != nullptr)
            playSe(PAGE_SOUND, SOUND_X);
        else
            openWindowAnimated(WINDOW_ALBUM_PAGE_WINDOW, 1, 0, nullptr);
    }
    return 1;
}

int handleAlbumListButton(int controlIndex, unsigned bits)
{
    int over = (bits & CONTROL_OVER) != 0;
    switch (controlIndex) {
    case L_UP:
    case L_DOWN: {
        int up = controlIndex == L_UP;
        int normal = up ? UP : DOWN;
        showButton(controlIndex, bits, normal, normal + 2, normal + 1);
        // The arrows act on the repeat bit and the ten-row buttons below on the press bit.
        if (bits & CONTROL_LEFT_REPEAT) {
            // Moving up from row 1 reaches row 0 with the click; another step gives -1, which
            // refuses and is clamped to 0.
            int next = albumTopRow + (up ? -1 : 1);
            int clamped = clampInt(next, 0, ALBUM_TOP_ROW_LIMIT);
            // The step that reaches the last row refuses like the ones past it.
            playSe(next < 0 || next >= ALBUM_TOP_ROW_LIMIT ? REFUSE_SOUND : CLICK_SOUND, SOUND_X);
            setTopRow(clamped);
        }
        return over;
    }
    case L_BACK10:
    case L_FORWARD10: {
        int back = controlIndex == L_BACK10;
        int normal = back ? LIST_BACK10 : LIST_FORWARD10;
        showButton(controlIndex, bits, normal, normal + 2, normal + 1);
        if (bits & CONTROL_LEFT_PRESS) {
            // setTopRow limits the jump: ten back from row 4 lands on 0, with the same click
            // sound.
            setTopRow(albumTopRow + (back ? -10 : 10));
            playSe(CLICK_SOUND, SOUND_X);
            return 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

int handleAlbumScrollTrack(int controlIndex, unsigned bits)
{
    // Runs first, because the moved flag and the thumb position read below are its result. The row
    // is assigned directly, as the thumb already stands in the right place.
    int result = trackScrollThumb(controlIndex, bits);
    ControlInstance* track = currentWindowControl(controlIndex);
    if (track != nullptr && track->data != nullptr && (((TrackerControlData*)track->data)->state & SCROLL_MOVED))
        albumTopRow = getScrollValue(track, ALBUM_TOP_ROW_LIMIT);
    return result;
}

int handleAlbumWheel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    ControlInstance* track = currentWindowControl(L_TRACK);
    if (track == nullptr || MouseState.wheel == 0)
        return 0;
    // The control covers the window, so the wheel works over the whole list and also while
    // something is dragged across it.
    if (bits & (CONTROL_OVER | CONTROL_DRAG_OVER))
        albumTopRow = scrollByWheel(track, albumTopRow, ALBUM_TOP_ROW_LIMIT, MouseState.wheel);
    return 0;
}

int handleAlbumPageControl(int controlIndex, unsigned bits)
{
    if (controlIndex == P_TURNER) {
        if (bits & CONTROL_LEFT_REPEAT) {
            albumFigureDirection = (albumFigureDirection + 1) % 8;
            playSe(CLICK_SOUND, SOUND_X);
        }
        if (bits & CONTROL_RIGHT_REPEAT) {
            // Adding 7 modulo 8 is one step back without a negative value: 0 becomes 7 and 5
            // becomes 4.
            albumFigureDirection = (albumFigureDirection + 7) % 8;
            playSe(CLICK_SOUND, SOUND_X);
        }
        return 0;
    }
    // The four page buttons differ only in graphic, step and hint; the common code below does the
    // rest.
    int normal = 0, step = 0;
    const char* hint = nullptr;
    switch (controlIndex) {
    case P_BACK10: normal = PAGE_BACK10; step = -10; hint = BIG5("快速切換 10 頁窗口。"); break;
    case P_BACK1: normal = PAGE_BACK1; step = -1; hint = BIG5("切換頁數。 "); break;
    case P_FORWARD1: normal = PAGE_FORWARD1; step = 1; hint = BIG5("切換頁數。 "); break;
    case P_FORWARD10: normal = PAGE_FORWARD10; step = 10; hint = BIG5("快速切換 10 頁窗口。"); break;
    default: return 0;
    }
    showButton(controlIndex, bits, normal, normal + 2, normal + 1);
    if (bits & CONTROL_LEFT_REPEAT) {
        // Paging stops at the first and last record without wrapping: ten back from index 3 gives
        // 0. The click sounds even when the index does not change.
        shownAlbumRecord = clampInt(shownAlbumRecord + step, 0, LAST_RECORD);
        playSe(CLICK_SOUND, SOUND_X);
    }
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(hint);
    return 1;
}
