// The launcher's one form, Form1: its controls, their values and the
// handling of the form's mouse and key messages.
//
// Positions are kept in twips as the form stores them; 15 twips make one
// pixel. The form is 8940 by 6675 twips (596 by 445 pixels).
#pragma once

#include <cstdint>

struct PlatMessage;

enum {
    TWIPS_PER_PIXEL = 15,
    FORM1_WIDTH_TWIPS = 8940,
    FORM1_HEIGHT_TWIPS = 6675,
    FORM1_WIDTH = FORM1_WIDTH_TWIPS / TWIPS_PER_PIXEL,
    FORM1_HEIGHT = FORM1_HEIGHT_TWIPS / TWIPS_PER_PIXEL,
};

// Colours are 0xRRGGBB. The form's back colour and the window's key colour
// are pure blue; the picture's transparent parts show it, so they are
// see-through on the desktop.
enum : uint32_t {
    KEY_BLUE = 0x0000FF,
    COLOUR_WHITE = 0xFFFFFF,
    COLOUR_BUTTON_TEXT = 0x000000,
};

enum FormControlKind {
    CONTROL_OPTION = 1,
    CONTROL_CHECK,
    CONTROL_LABEL,
};

// The controls in the order the form holds them; a later one lies above an
// earlier one where they overlap.
enum Form1Control {
    OPTION4, OPTION3, OPTION2, OPTION1,
    CHECK1, CHECK4, CHECK3, CHECK2,
    LABEL4, LABEL5, LABEL6, LABEL7,
    LABEL1, LABEL2,
    FORM1_CONTROL_COUNT
};

struct FormControl {
    const char* name;
    int kind;
    const char* caption;   // Big5; a doubled "&&" shows as one '&'; null for labels
    int left, top, width, height;  // twips
    int tabIndex;
    int value;             // option button: selected; check box: ticked
    int takesClicks;       // labels: only the four spots
    uint32_t foreColor;
    uint32_t backColor;
};

extern FormControl Form1Controls[FORM1_CONTROL_COUNT];
extern uint32_t Form1BackColor;
extern int Form1Closed;        // the form was closed: the launcher ends
extern int Form1Focus;         // control with the keyboard focus
extern int Form1FocusShown;    // the focus mark is drawn once a key was used
extern int Form1Pressed;       // control under a left press, -1 none
extern int Form1ShiftHeld;
extern int Form1Dirty;         // the face must be drawn again

int twipsToPixels(int twips);
// A control's place in pixels.
void form1ControlRect(int control, int* x, int* y, int* w, int* h);

// Puts every control at its start value and runs the form's Load step.
void loadForm1(void);
// The control that takes a click at pixel (x, y), or -1 for the bare form.
int form1HitTest(int x, int y);
// The drawing level of the first selected option button in the order
// Option1 to Option4 (1 to 4).
int form1DrawingLevel(void);
// Closes the form; the launcher ends after the current message.
void closeForm1(void);

// Handles one message of the form's window.
void form1HandleMessage(const PlatMessage* msg);
