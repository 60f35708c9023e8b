// Mouse state: position, held buttons, the events of the current frame, hold
// times, repeat and wheel; written by the window procedure, read by every
// screen and window, ended once per frame by updateMouse.
#pragma once

#include <cstdint>

enum {
    MOUSE_LEFT = 1,
    MOUSE_RIGHT = 2,
};
enum {
    MOUSE_LEFT_DOWN = 0x01,
    MOUSE_RIGHT_DOWN = 0x02,
    MOUSE_LEFT_UP = 0x04,
    MOUSE_RIGHT_UP = 0x08,
    MOUSE_LEFT_DOUBLE = 0x10,
    MOUSE_RIGHT_DOUBLE = 0x20,
};

struct MouseStateRecord {
    int x, y;
    int leftDownX, leftDownY;
    int leftUpX, leftUpY;
    int rightDownX, rightDownY;
    int rightUpX, rightUpY;
    int down;          // MOUSE_LEFT, MOUSE_RIGHT held
    int events;        // MOUSE_*_DOWN / _UP / _DOUBLE of this frame
    int repeat;        // MOUSE_LEFT, MOUSE_RIGHT
    uint32_t leftPressTime;
    int leftHeld;
    uint32_t rightPressTime;
    int rightHeld;
    uint8_t hoverLayer;
    int systemCursorShown;
    int wheel;
    int cursorShape;
};
extern MouseStateRecord MouseState;
// 1 in a frame in which the window system took the mouse (hover test skipped).
extern int HoverSuppress;

void resetMouseState(void);
void onMouseMove(int x, int y);
void onLeftButtonDown(int x, int y);
void onLeftButtonUp(int x, int y);
void onLeftButtonDoubleClick(int x, int y);
void onRightButtonDown(int x, int y);
void onRightButtonUp(int x, int y);
void onRightButtonDoubleClick(int x, int y);
void addMouseWheel(int steps);
void clearMouseWheel(void);
// Once per frame after the game state.
void updateMouse(void);
// Once per frame after the display queue was closed.
void updateMouseHover(void);
void initClickGuard(void);
