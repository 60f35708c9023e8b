/*
 * Collects the mouse messages in MouseState and ends each frame's share of them. The button
 * handlers add events and note the press time; updateMouse turns that time into hold times and
 * repeats, then draws the cursor. It also clears the events, the wheel and the requested shape, so
 * whatever reads or requests these must run before it in the frame. Single presses also go through
 * the click guard.
 */
#include "input/mouse.h"

#include "base/draw_params.h"
#include "base/main_window_state.h"
#include "base/settings.h"
#include "gfx/display_queue.h"
#include "input/click_guard.h"
#include "plat_core.h"
#include "plat_text.h"

#include <cstring>

MouseStateRecord MouseState;
int MouseTakenByWindow;
int DragOverField;
int HoverIndex = -1;
int HoverPulseColour;
int HoverBlinkCycle;
char HintText[HINT_TEXT_SIZE];
int HintColour;
int HintCodePage = CP_BIG5;
char HintText2[HINT_TEXT_SIZE];
int HintColour2;

// Hold times at the last repeat, 0 none.
static int LeftRepeatMark;
static int RightRepeatMark;
// The desktop cursor shape applied last with the system cursor option.
static int LastSystemCursorShape = -1;
// The desktop's cursor display count.
static int CursorDisplayCount;

// The repeat marks live outside the record and must be cleared with it, or an old mark would delay
// the repeats of the next hold. The desktop cursor's state is left alone.
void resetMouseState(void)
{
    memset(&MouseState, 0, sizeof MouseState);
    LeftRepeatMark = 0;
    RightRepeatMark = 0;
}

void onMouseMove(int x, int y)
{
    MouseState.x = x;
    MouseState.y = y;
}

// A press or double click of one button: held, its frame events, repeats
// armed, where and when it went down.
static void pressButton(int button, int events, int* downX, int* downY, uint32_t* pressTime, int* held,
                        int x, int y)
{
    MouseState.down |= button;
    // Events are added, not assigned, so a press and a release that arrive in the same frame are
    // both seen.
    MouseState.events |= events;
    // The press itself counts as a repeat until the next updateMouse, where stepRepeat drops the
    // bit for the initial delay.
    MouseState.repeat |= button;
    *downX = x;
    *downY = y;
    *pressTime = platTickCount();
    *held = 0;
}

// Press time 0 means not held, so updateMouse stops measuring, and the zero hold time makes
// stepRepeat clear the repeat mark.
static void releaseButton(int button, int events, int* upX, int* upY, uint32_t* pressTime, int* held, int x,
                          int y)
{
    MouseState.down &= ~button;
    MouseState.events |= events;
    MouseState.repeat &= ~button;
    *upX = x;
    *upY = y;
    *pressTime = 0;
    *held = 0;
}

void onLeftButtonDown(int x, int y)
{
    pressButton(MOUSE_LEFT, MOUSE_LEFT_DOWN, &MouseState.leftDownX, &MouseState.leftDownY,
                &MouseState.leftPressTime, &MouseState.leftHeld, x, y);
    if (countClick(x, y, 0) >= ClickGuardThreshold)
        reportRepeatedClicks();
}

void onLeftButtonUp(int x, int y)
{
    releaseButton(MOUSE_LEFT, MOUSE_LEFT_UP, &MouseState.leftUpX, &MouseState.leftUpY, &MouseState.leftPressTime,
                  &MouseState.leftHeld, x, y);
}

void onLeftButtonDoubleClick(int x, int y)
{
    // The plain press event is set as well, so code that tests only MOUSE_LEFT_DOWN also sees the
    // second click.
    pressButton(MOUSE_LEFT, MOUSE_LEFT_DOWN | MOUSE_LEFT_DOUBLE, &MouseState.leftDownX, &MouseState.leftDownY,
                &MouseState.leftPressTime, &MouseState.leftHeld, x, y);
}

void onRightButtonDown(int x, int y)
{
    pressButton(MOUSE_RIGHT, MOUSE_RIGHT_DOWN, &MouseState.rightDownX, &MouseState.rightDownY,
                &MouseState.rightPressTime, &MouseState.rightHeld, x, y);
    if (countClick(x, y, 1) >= ClickGuardThreshold)
        reportRepeatedClicks();
}

void onRightButtonUp(int x, int y)
{
    releaseButton(MOUSE_RIGHT, MOUSE_RIGHT_UP, &MouseState.rightUpX, &MouseState.rightUpY,
                  &MouseState.rightPressTime, &MouseState.rightHeld, x, y);
}

void onRightButtonDoubleClick(int x, int y)
{
    pressButton(MOUSE_RIGHT, MOUSE_RIGHT_DOWN | MOUSE_RIGHT_DOUBLE, &MouseState.rightDownX, &MouseState.rightDownY,
                &MouseState.rightPressTime, &MouseState.rightHeld, x, y);
}

void addMouseWheel(int steps)
{
    MouseState.wheel += steps;
}

void clearMouseWheel(void)
{
    MouseState.wheel = 0;
}

int requestCursor(int shape, int force)
{
    // Shape 0 stands for no request yet, so without force the first non-zero shape of the frame
    // wins.
    if (force || MouseState.cursorShape == 0)
        MouseState.cursorShape = shape;
    return MouseState.cursorShape;
}

void resetSystemCursor(void)
{
    CursorDisplayCount = 0;
    LastSystemCursorShape = -1;
    platShowSystemCursor(1);
}

int showSystemCursor(int show)
{
    CursorDisplayCount += show ? 1 : -1;
    // Calls must balance: two calls with 0 take the count from 0 to -2, and only the second call
    // with 1 shows the cursor again.
    platShowSystemCursor(CursorDisplayCount >= 0);
    return CursorDisplayCount;
}

namespace {

// A button's repeat: none while held 500 ms or less, then every 100 ms.
void stepRepeat(int bit, int held, int* mark)
{
    // The bit stays set for one update at a time. With updates every 16 ms the first repeat comes
    // at 512 ms and the next at 624, because 608 is only 96 ms after the mark.
    if (held <= MOUSE_REPEAT_DELAY) {
        MouseState.repeat &= ~bit;
        *mark = 0;
    } else if (*mark == 0 || held - *mark >= MOUSE_REPEAT_INTERVAL) {
        MouseState.repeat |= bit;
        *mark = held;
    } else {
        MouseState.repeat &= ~bit;
    }
}

void drawCursor(void)
{
    int shape = MouseState.cursorShape;
    if (shape < 0 || shape >= CURSOR_SHAPE_COUNT)
        shape = 0;
    // Option 0 draws the cursor as a sprite; other values set the desktop's shape, and only when
    // it changes.
    if (SettingsRecord[SETTINGS_CURSOR_OPTION] == 0) {
        if (MouseState.systemCursorShown == 0) {
            DrawParams params = {};
            params.colour = -1;
            params.flags = DRAW_NO_FADE;
            const CursorRow& row = CursorTable[shape];
            putSprite(MouseState.x + row.hotX + 16, MouseState.y + row.hotY + 16, CURSOR_LAYER, row.graphic, 0,
                      &params);
        }
    } else if (shape != LastSystemCursorShape && MouseState.systemCursorShown == 0) {
        // Only while the pointer is over the client area: over the frame
        // the desktop shows its own.
        platSetCursorShape(shape);
        // Stored only once applied, so a change requested while systemCursorShown is set is still
        // made later.
        LastSystemCursorShape = shape;
    }
}

} // namespace

void updateMouse(void)
{
    MouseState.events = 0;
    // The unsigned difference stays right when the tick count wraps: pressed at 0xFFFFFFF0 and now
    // 0x10 gives 32 ms.
    uint32_t now = platTickCount();
    if (MouseState.leftPressTime != 0)
        MouseState.leftHeld = (int)(now - MouseState.leftPressTime);
    if (MouseState.rightPressTime != 0)
        MouseState.rightHeld = (int)(now - MouseState.rightPressTime);
    stepRepeat(MOUSE_LEFT, MouseState.leftHeld, &LeftRepeatMark);
    stepRepeat(MOUSE_RIGHT, MouseState.rightHeld, &RightRepeatMark);
    drawCursor();
    // Published before the reset below, with the same fallback to shape 0 as in drawCursor.
    CurrentCursor = MouseState.cursorShape >= 0 && MouseState.cursorShape < CURSOR_SHAPE_COUNT
                        ? MouseState.cursorShape
                        : 0;
    // A shape lasts one frame, so it has to be requested again in each.
    MouseState.cursorShape = 0;
    clearMouseWheel();
}
