/*
 * Folds mouse messages into the one shared MouseState record. The window procedure calls the
 * handlers while messages are pumped; they keep the held buttons in down, gather what happened in
 * events, and note where and when. The frame then reads the record, and updateMouse wipes events
 * and wheel, so a press is reported for one frame while down lasts until the release.
 */
#include "core/mouse.h"

#include "core/main_window.h"
#include "core/stand_in_calls.h"
#include "plat_core.h"

#include <cstring>

MouseStateRecord MouseState;
int HoverSuppress;

void resetMouseState(void)
{
    memset(&MouseState, 0, sizeof MouseState);
}

void onMouseMove(int x, int y)
{
    MouseState.x = x;
    MouseState.y = y;
}

void onLeftButtonDown(int x, int y)
{
    MouseState.down |= MOUSE_LEFT;
    // Events are ORed in, so a press and a release pumped in the same frame both reach the reader:
    // 0x01 | 0x04 gives 0x05.
    MouseState.events |= MOUSE_LEFT_DOWN;
    MouseState.repeat |= MOUSE_LEFT;
    MouseState.leftDownX = x;
    MouseState.leftDownY = y;
    MouseState.leftPressTime = platTickCount();
    MouseState.leftHeld = 0;
}

void onLeftButtonUp(int x, int y)
{
    MouseState.down &= ~MOUSE_LEFT;
    MouseState.events |= MOUSE_LEFT_UP;
    MouseState.repeat &= ~MOUSE_LEFT;
    MouseState.leftUpX = x;
    MouseState.leftUpY = y;
    MouseState.leftPressTime = 0;
    MouseState.leftHeld = 0;
}

void onLeftButtonDoubleClick(int x, int y)
{
    MouseState.down |= MOUSE_LEFT;
    // The window procedure sends a double click here instead of to onLeftButtonDown, so
    // MOUSE_LEFT_DOWN is set as well; without it the second press would be lost to code that looks
    // for presses.
    MouseState.events |= MOUSE_LEFT_DOWN | MOUSE_LEFT_DOUBLE;
    MouseState.repeat |= MOUSE_LEFT;
    MouseState.leftDownX = x;
    MouseState.leftDownY = y;
    MouseState.leftPressTime = platTickCount();
    MouseState.leftHeld = 0;
}

void onRightButtonDown(int x, int y)
{
    MouseState.down |= MOUSE_RIGHT;
    MouseState.events |= MOUSE_RIGHT_DOWN;
    MouseState.repeat |= MOUSE_RIGHT;
    MouseState.rightDownX = x;
    MouseState.rightDownY = y;
    MouseState.rightPressTime = platTickCount();
    MouseState.rightHeld = 0;
}

void onRightButtonUp(int x, int y)
{
    MouseState.down &= ~MOUSE_RIGHT;
    MouseState.events |= MOUSE_RIGHT_UP;
    MouseState.repeat &= ~MOUSE_RIGHT;
    MouseState.rightUpX = x;
    MouseState.rightUpY = y;
    MouseState.rightPressTime = 0;
    MouseState.rightHeld = 0;
}

void onRightButtonDoubleClick(int x, int y)
{
    MouseState.down |= MOUSE_RIGHT;
    MouseState.events |= MOUSE_RIGHT_DOWN | MOUSE_RIGHT_DOUBLE;
    MouseState.repeat |= MOUSE_RIGHT;
    MouseState.rightDownX = x;
    MouseState.rightDownY = y;
    MouseState.rightPressTime = platTickCount();
    MouseState.rightHeld = 0;
}

void addMouseWheel(int steps)
{
    // Several wheel messages in one frame add up: two of 120 arrive negated and leave -240.
    MouseState.wheel += steps;
}

void clearMouseWheel(void)
{
    MouseState.wheel = 0;
}

// Stand-in until the mouse frame is built (hold times, repeat, the cursor
// sprite): ends the frame's events and hands the asked cursor shape on.
void updateMouse(void)
{
    noteStandInCall("updateMouse");
    MouseState.events = 0;
    CurrentCursor = MouseState.cursorShape;
    // A shape lasts one frame: unless it is asked for again, the next update hands on 0.
    MouseState.cursorShape = 0;
    clearMouseWheel();
}

// Stand-in until the hover test is built: nothing is under the mouse.
void updateMouseHover(void)
{
    noteStandInCall("updateMouseHover");
    HoverSuppress = 0;
    MouseState.hoverLayer = 5;
}

// Stand-in until the click guard is built: no clicks are counted.
void initClickGuard(void)
{
    noteStandInCall("initClickGuard");
}
