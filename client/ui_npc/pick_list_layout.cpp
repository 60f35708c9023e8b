/*
 * Gives two pick list windows one layout and one scrolling behaviour. A window builds its table
 * with fillPickListControls, adding its own row and close handlers, and calls startPickListScroll
 * once its count is known. From then on the arrows, page buttons, wheel and thumb all change the
 * scroll of the same view. The view is found through CurrentWindow, so these functions do their
 * work only while one of the two windows is current.
 */
#include "ui_npc/pick_list_layout.h"

#include "input/mouse.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/window_manager.h"
#include "ui_npc/character_pick_list.h"
#include "ui_npc/name_pick_list.h"

namespace {

enum {
    SOUND_X = 320,
    STEP_SOUND = 51,
    REFUSE_SOUND = 55,
    TITLE_X = 70,
    TITLE_Y = 25,
    TITLE_COLOUR = 4,
    UP = 243090,
    DOWN = 243093,
    PAGE_UP = 243030,
    PAGE_DOWN = 243033,
    CLOSE = 243042,
    THUMB = 243096,
};

const ImageControlData Thumb = {THUMB, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData Up = {UP, 0, 0, 0, 0, -1};
const ImageControlData Down = {DOWN, 0, 0, 0, 0, -1};
const ImageControlData PageUp = {PAGE_UP, 0, 0, 0, 0, -1};
const ImageControlData PageDown = {PAGE_DOWN, 0, 0, 0, 0, -1};
const ImageControlData Close = {CLOSE, 0, 0, 0, 0, -1};
const TextControlDef Title = {TITLE_COLOUR, 0, nullptr, 0};
const TextControlDef Name = {0, 0, nullptr, 0};

PickListView* currentView(void)
{
    return CurrentWindow != nullptr ? pickListViewOf(CurrentWindow->id) : nullptr;
}

// The highest scroll position. Three names more than the rows shown gives positions 0 to 3; a list
// that fits gives 0.
int rangeOf(const PickListView* v)
{
    return v->count > PICK_LIST_SHOWN ? v->count - PICK_LIST_SHOWN : 0;
}

// A new scroll position, the thumb placed by it.
void scrollTo(PickListView* v, int value)
{
    // Clamps first, so callers may pass a position beyond either end. Scroll and thumb are set
    // together to keep them in step.
    int range = rangeOf(v);
    v->scroll = value < 0 ? 0 : value > range ? range : value;
    if (ControlInstance* track = currentWindowControl(PICK_LIST_TRACK))
        setScrollValue(track, range, v->scroll);
}

// Normal, held and hovered images of a button by its event bits.
int buttonLook(int normal, int held, int hovered, unsigned bits)
{
    // The held picture needs the mouse over the button as well: dragging off while holding shows
    // the normal one.
    if (bits & CONTROL_LEFT_HELD && bits & CONTROL_OVER)
        return held;
    return (bits & CONTROL_OVER) ? hovered : normal;
}

} // namespace

// Returns the list's own view and not a copy, so a scroll change made through it reaches the list.
// Null for other windows.
PickListView* pickListViewOf(int id)
{
    if (id == WINDOW_NAME_PICK_LIST)
        return &NamePickList.view;
    if (id == WINDOW_CHARACTER_PICK_LIST)
        return &CharacterPickList.view;
    return nullptr;
}

// c must have room for every PICK_LIST_ index used here. The entries point to the constants above,
// which last for the whole run.
void fillPickListControls(ControlDef* c, ControlHandler rowHandler, ControlHandler closeHandler)
{
    c[PICK_LIST_THUMB] = {CONTROL_IMAGE, 270, 60, 11, 11, 1, &Thumb, nullptr};
    c[PICK_LIST_TRACK] = {CONTROL_TRACKER, 270, 60, 11, 85, 1, &Track, trackScrollThumb};
    c[PICK_LIST_UP] = {CONTROL_IMAGE, 270, 50, 11, 11, 1, &Up, pickListArrowControl};
    c[PICK_LIST_DOWN] = {CONTROL_IMAGE, 270, 144, 11, 11, 1, &Down, pickListArrowControl};
    c[PICK_LIST_PAGE_UP] = {CONTROL_IMAGE, 282, 47, 18, 18, 1, &PageUp, pickListPageControl};
    c[PICK_LIST_PAGE_DOWN] = {CONTROL_IMAGE, 282, 140, 18, 18, 1, &PageDown, pickListPageControl};
    c[PICK_LIST_CLOSE] = {CONTROL_IMAGE, 135, 159, 49, 17, 1, &Close, closeHandler};
    // Each row is an area that takes the mouse; the text controls filled below lie at the same
    // positions and show the names.
    for (int i = 0; i < PICK_LIST_SHOWN; ++i)
        c[PICK_LIST_ROW_FIRST + i] = {CONTROL_AREA, PICK_LIST_ROW_X, PICK_LIST_ROW_Y + PICK_LIST_ROW_STEP * i,
                                      PICK_LIST_ROW_WIDTH, PICK_LIST_ROW_HEIGHT, 1, nullptr, rowHandler};
    c[PICK_LIST_BACKGROUND] = {CONTROL_AREA, 0, 0, 320, 192, 1, nullptr, pickListWheelControl};
    c[PICK_LIST_TITLE] = {CONTROL_TEXT, TITLE_X, TITLE_Y, 0, 0, 1, &Title, nullptr};
    for (int i = 0; i < PICK_LIST_SHOWN; ++i)
        c[PICK_LIST_NAME_FIRST + i] = {CONTROL_TEXT, PICK_LIST_ROW_X, PICK_LIST_ROW_Y + PICK_LIST_ROW_STEP * i, 0, 0, 1,
                                       &Name, nullptr};
}

void startPickListScroll(void)
{
    PickListView* v = currentView();
    if (v == nullptr)
        return;
    setCurrentControlText(PICK_LIST_TITLE, BIG5("請選擇對象。 "));
    // When the names fit, the scroll controls are switched off, and the inactive track also stops
    // the wheel and thumb functions.
    int scrolling = v->count > PICK_LIST_SHOWN ? 1 : 0;
    // Relies on the thumb, track, arrow and page controls having consecutive indexes.
    for (int c = PICK_LIST_THUMB; c <= PICK_LIST_PAGE_DOWN; ++c)
        setControlActive(currentWindowControl(c), scrolling);
    scrollTo(v, 0);
}

void followPickListThumb(void)
{
    PickListView* v = currentView();
    ControlInstance* track = currentWindowControl(PICK_LIST_TRACK);
    if (v == nullptr || track == nullptr || track->active != 1 || track->data == nullptr)
        return;
    // The opposite way to scrollTo: here the thumb sets the scroll, and only when the player has
    // moved or is dragging it.
    if (((TrackerControlData*)track->data)->state & (SCROLL_MOVED | SCROLL_DRAGGING))
        v->scroll = getScrollValue(track, rangeOf(v));
}

// i counts the rows on screen from 0, not the names in the list. The control's kind is checked
// before its data is read as text data.
void showPickListName(int i, const char* name, int colour)
{
    ControlInstance* c = currentWindowControl(PICK_LIST_NAME_FIRST + i);
    if (c == nullptr || c->kind != CONTROL_TEXT || c->data == nullptr)
        return;
    setControlText(c, name, CP_BIG5);
    ((TextControlData*)c->data)->colour = (uint8_t)colour;
}

void drawPickListFrame(void)
{
    drawWindowInFrame(0);
}

int pickListArrowControl(int controlIndex, unsigned bits)
{
    bool up = controlIndex == PICK_LIST_UP;
    int normal = up ? UP : DOWN;
    setCurrentControlGraphic(controlIndex, buttonLook(normal, normal + 1, normal + 2, bits));
    PickListView* v = currentView();
    if (v == nullptr || !(bits & CONTROL_OVER))
        return 0;
    // Acts on the repeat bit, where the page buttons act on the press bit.
    if (bits & CONTROL_LEFT_REPEAT) {
        int next = v->scroll + (up ? -1 : 1);
        // Tested before scrollTo, whose clamp would hide that the end was reached and the step
        // refused.
        if (next < 0 || next > rangeOf(v)) {
            playSe(REFUSE_SOUND, SOUND_X);
        } else {
            scrollTo(v, next);
            playSe(STEP_SOUND, SOUND_X);
        }
    }
    return 1;
}

int pickListPageControl(int controlIndex, unsigned bits)
{
    bool up = controlIndex == PICK_LIST_PAGE_UP;
    int normal = up ? PAGE_UP : PAGE_DOWN;
    setCurrentControlGraphic(controlIndex, buttonLook(normal, normal + 1, normal + 2, bits));
    PickListView* v = currentView();
    if (v == nullptr || !(bits & CONTROL_OVER))
        return 0;
    if (bits & CONTROL_LEFT_PRESS) {
        int before = v->scroll;
        scrollTo(v, v->scroll + (up ? -PICK_LIST_SHOWN : PICK_LIST_SHOWN));
        // Compares after clamping, so a shortened page still counts as a step. With three names
        // beyond the rows shown and at least three rows, page down goes from 0 to 3; the next
        // press stays at 3 and is refused.
        playSe(v->scroll != before ? STEP_SOUND : REFUSE_SOUND, SOUND_X);
    }
    return 1;
}

int pickListWheelControl(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    PickListView* v = currentView();
    ControlInstance* track = currentWindowControl(PICK_LIST_TRACK);
    if (v == nullptr || track == nullptr || track->active != 1 || MouseState.wheel == 0)
        return 0;
    // The wheel works only with the mouse over the background area. The handler returns 0 whether
    // or not it scrolled.
    if (bits & CONTROL_OVER)
        v->scroll = scrollByWheel(track, v->scroll, rangeOf(v), MouseState.wheel);
    return 0;
}

int pickListCloseButton(int controlIndex, unsigned bits, const char* hint)
{
    setCurrentControlGraphic(controlIndex, buttonLook(CLOSE, CLOSE + 1, CLOSE + 2, bits));
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(hint, CP_BIG5);
    // Only reports the press; closing the window is left to the caller.
    return (bits & CONTROL_LEFT_PRESS) ? 1 : 0;
}
