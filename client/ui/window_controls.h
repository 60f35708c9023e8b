// Window controls: the rectangles of a window's surface, their kinds and
// data, the mouse event bits each one gets once per frame, and the default
// drawing and procedures of windows that have none of their own.
#pragma once

#include <cstdint>

struct Action;
struct TextInputBox;
struct WindowInstance;

enum ControlKind {
    CONTROL_AREA = 0,
    CONTROL_IMAGE = 1,
    CONTROL_SPRITE = 2,
    CONTROL_TEXT = 3,
    CONTROL_TRACKER = 4,
    CONTROL_TEXT_FIELD = 5,
    CONTROL_CHAT_LOG = 6,
    CONTROL_DIGIT_TEXT = 7,
    CONTROL_KIND_COUNT = 8,
};

// Event bits passed to every handler call.
enum : unsigned {
    CONTROL_OVER = 0x01,
    CONTROL_LEFT_PRESS = 0x02,
    CONTROL_RIGHT_PRESS = 0x04,
    CONTROL_LEFT_HELD = 0x08,
    CONTROL_RIGHT_HELD = 0x10,
    CONTROL_DRAG_OVER = 0x20,
    CONTROL_DROP = 0x40,
    CONTROL_LEFT_DOUBLE = 0x100,
    CONTROL_RIGHT_DOUBLE = 0x200,
    CONTROL_LEFT_REPEAT = 0x400,
    CONTROL_RIGHT_REPEAT = 0x800,
};

enum {
    CONTROL_TEXT_SIZE = 256,   // a text control's own copy, terminator included
    CONTROL_TEXT_RUN = 3,      // the text run of window texts
    WINDOW_DRAW_LAYER = 223,   // the display layer of window graphics
    WINDOW_MOUSE_LAYER = 212,  // the hover layer of a mouse taken by a window
};

// A handler returns non-zero to take the mouse.
typedef int (*ControlHandler)(int controlIndex, unsigned bits);

// A control of the window table: data points at the kind's definition
// record below (none for areas, text fields and the chat log).
struct ControlDef {
    int kind;
    int x, y;          // relative to the window
    int width, height;
    int active;        // 1 active; any other value inactive
    const void* data;
    ControlHandler handler;   // null: ignoreControlEvent
};

// Kind data. Images keep the same record as their definition.
struct ImageControlData {
    int graphic;
    int srcX, srcY, srcWidth, srcHeight;   // all 0: the whole graphic
    int colour;                            // ARGB tint, -1 none
};
struct SpriteControlDef {
    int graphic;   // animation or graphic number
};
struct SpriteControlData {
    Action* act;
    int loop;
};
struct TextControlDef {
    uint8_t colour, font;
    const char* text;
    int codePage;   // 0: Big5
};
struct TextControlData {
    uint8_t colour, font;
    char* text;     // the control's own CONTROL_TEXT_SIZE bytes; null none
    int codePage;
};
struct TrackerControlData {
    int state;
    int mouseX, mouseY;
};
struct TrackerControlDef {
    int state;
};
struct TextFieldControlData {
    TextInputBox* box;   // the window's box, stored by the window
};
struct DigitTextControlData {
    const char* text;
    uint8_t colour, font, flags;   // flags bit 0: right-aligned
};

struct ControlInstance {
    int kind;
    int value;
    int x, y;
    int width, height;
    int active;
    void* data;      // the instance's own kind data; null when none
    ControlHandler handler;
};

// The text-field control whose box has the keyboard focus among window
// controls, or null.
extern TextFieldControlData* FocusedTextField;

// Fills an instance from its definition: the kind data copied (a sprite gets
// its Action), a missing handler replaced by ignoreControlEvent. Returns 1;
// a control whose data cannot be allocated keeps none.
int makeControlInstance(ControlInstance* control, const ControlDef* def);
// Frees the kind data of one control (a sprite's Action is killed).
void freeControlInstance(ControlInstance* control);
// Writes a text control's own copy: cut to 255 bytes on a character
// boundary, the code page kept with it (0: Big5). Null text: no text.
void setControlText(ControlInstance* control, const char* text, int codePage);
// Control index of window w; null for no window or an index outside its
// controls.
ControlInstance* windowControl(WindowInstance* w, int index);
// Control index of CurrentWindow; null outside a window's pass or its
// control range.
ControlInstance* currentWindowControl(int index);
// Switches control c on or off, or sets the graphic of image control c;
// nothing for a null control (and, for the graphic, one of another kind).
void setControlActive(ControlInstance* c, int on);
void setControlGraphic(ControlInstance* c, int graphic);
// The text (Big5) and the image graphic of CurrentWindow's control index;
// nothing for a missing control or one of another kind.
void setCurrentControlText(int index, const char* text);
void setCurrentControlGraphic(int index, int graphic);

// The control bits of the mouse buttons this frame, without CONTROL_OVER.
unsigned mouseButtonBits(void);
// Computes the bits of control index of CurrentWindow and calls its handler.
void dispatchControlEvents(int controlIndex);
// Default drawing of CurrentWindow's active controls.
void drawControls(void);

// Default procedures.
int drawWindowDefault(int arg);
// The draw procedure of the windows without a background picture: the
// controls, then the half-transparent frame that covers the whole window.
int drawWindowInFrame(int arg);
// Update and close: do nothing, return 1.
int returnOne(int arg);
int returnOne(void);
int ignoreControlEvent(int controlIndex, unsigned bits);
// A background area's handler: a left press raises the window; takes the
// mouse while it is over the control or something is dragged over it.
int raiseOnClick(int controlIndex, unsigned bits);
// On a left press: the click sound, the window being run closes and window
// next opens in its place; 1 then, 0 for any other event.
int replaceWindowOnPress(unsigned bits, int next);
