// Mouse state: position, held buttons, the events of the current frame, hold
// times, repeat and wheel; written by the window procedure, read by every
// screen and window, ended once per frame by updateMouse. Also the cursor
// (a sprite or the desktop's), the hover test over the frame's display queue
// with its hint line, and the click guard that reports repeated clicking on
// the same spots to the server.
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
enum {
    MOUSE_REPEAT_DELAY = 500,    // ms held before the first repeat
    MOUSE_REPEAT_INTERVAL = 100, // ms between repeats
    CURSOR_LAYER = 231,
    HOVER_NOTHING_LAYER = 5,
    HOVER_TEXT_LAYER = 212,
    HINT_TEXT_SIZE = 256,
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
extern int MouseTakenByWindow;
// Set by the window manager while something is dragged over no window: the
// field still treats the mouse as on the map although the hover layer says
// a window holds it.
extern int DragOverField;
// The display-queue index of the entry under the mouse this frame, -1 none.
extern int HoverIndex;
// A colour that cycles over 60 frames, for hover boxes, and the frame of
// the cycle it shows (advanced by updateMouseHover).
extern int HoverPulseColour;
extern int HoverBlinkCycle;
// The hint line and a second line, drawn by the bottom bar.
extern char HintText[HINT_TEXT_SIZE];
extern int HintColour;
// The code page of HintText's bytes (CP_BIG5; CP_GBK for a money heap's
// name, which the server's money text makes GBK).
extern int HintCodePage;
extern char HintText2[HINT_TEXT_SIZE];
extern int HintColour2;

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
// Asks for a cursor shape (a row of CursorTable) for this frame. Without
// force a shape asked for earlier in the frame stays; returns the shape in
// force.
int requestCursor(int shape, int force);
// Once per frame after the game state: hold times, repeat, the cursor.
void updateMouse(void);
// Once per frame after the display queue was closed.
void updateMouseHover(void);
// Boxes around every display entry of a highlight group.
void highlightTextLabels(int group);
// The desktop's cursor by a display count, as the desktop keeps it: each
// call with 1 raises it, with 0 lowers it, and the cursor shows while the
// count is 0 or more. Returns the count.
int showSystemCursor(int show);
// The desktop's cursor as the client found it at start: shown, the count 0
// and no shape applied by the system cursor option.
void resetSystemCursor(void);

#include "input/click_guard.h"
