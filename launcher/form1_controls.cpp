// Form1's controls: their places, tab order and start values, the Load
// step, and the hit test that decides which control a click reaches.
#include "form1.h"

#include "plat_text.h"

#include <cstring>

// Holds the form's state and fills it from a constant layout table. loadForm1 copies the table
// into Form1Controls and resets the flags, so it has to run before the other functions give useful
// answers. Places stay in twips and become pixels in form1ControlRect, which the hit test uses for
// each candidate. The drawing level is read back from the option buttons' values.
FormControl Form1Controls[FORM1_CONTROL_COUNT];
uint32_t Form1BackColor;
int Form1Closed;
int Form1Focus;
int Form1FocusShown;
// Zero would mean OPTION4, so loadForm1 has to set -1 before presses are handled.
int Form1Pressed;
int Form1ShiftHeld;
int Form1Dirty;

namespace {

struct ControlLayout {
    const char* name;
    int kind;
    int left, top, width, height;
    int tabIndex;
    int startValue;
    int takesClicks;
};

// Rows must stand in the order of Form1Control, since loadForm1 pairs them by index. The tab order
// is separate: Option1 comes last among the options here but has tab index 0.
const ControlLayout FORM1_LAYOUT[FORM1_CONTROL_COUNT] = {
    {"Option4", CONTROL_OPTION, 1060, 840, 4095, 255, 3, 0, 1},
    {"Option3", CONTROL_OPTION, 1060, 1080, 4095, 255, 2, 0, 1},
    {"Option2", CONTROL_OPTION, 1060, 1320, 4095, 255, 1, 0, 1},
    {"Option1", CONTROL_OPTION, 1060, 1560, 4095, 255, 0, 1, 1},
    {"Check1", CONTROL_CHECK, 1080, 1920, 1095, 255, 4, 1, 1},
    {"Check4", CONTROL_CHECK, 2160, 1920, 1095, 255, 7, 0, 1},
    {"Check3", CONTROL_CHECK, 3240, 1920, 1095, 255, 6, 0, 1},
    {"Check2", CONTROL_CHECK, 4320, 1920, 1095, 255, 5, 1, 1},
    {"Label4", CONTROL_LABEL, 6600, 3840, 1815, 495, 11, 0, 1},
    {"Label5", CONTROL_LABEL, 6600, 4440, 1815, 495, 12, 0, 1},
    {"Label6", CONTROL_LABEL, 6360, 5400, 2175, 855, 13, 0, 1},
    {"Label7", CONTROL_LABEL, 7800, 360, 855, 375, 14, 0, 1},
    // Laid over Label4 and Label5 without events: they take no clicks.
    {"Label1", CONTROL_LABEL, 6600, 3840, 1935, 495, 8, 0, 0},
    {"Label2", CONTROL_LABEL, 6600, 4440, 1815, 495, 9, 0, 0},
};

const char* controlCaption(int control)
{
    switch (control) {
    case OPTION4: return BIG5("4檔 高畫質，高速 需要硬件D3D加速及硬件T&&L");
    case OPTION3: return BIG5("3檔 高畫質，中速 需要硬件D3D加速");
    case OPTION2: return BIG5("2檔 高畫質，慢速 D3D軟件運算模式");
    case OPTION1: return BIG5("1檔 低畫質，高速 2D模式（無透明效果）");
    case CHECK1: return BIG5("窗口模式");
    case CHECK4: return BIG5("關閉音樂");
    case CHECK3: return BIG5("關閉音效");
    case CHECK2: return BIG5("降低繪幀");
    default: return nullptr;
    }
}

} // namespace

// Adding 7 before the division rounds to the nearest pixel for values from 0 up: 1060 becomes 1067
// / 15 = 71, where plain division would give 70.
int twipsToPixels(int twips)
{
    // Nearest pixel; 1060 twips (70.7 pixels) is the form's only odd place.
    return (twips + TWIPS_PER_PIXEL / 2) / TWIPS_PER_PIXEL;
}

void form1ControlRect(int control, int* x, int* y, int* w, int* h)
{
    const FormControl* c = &Form1Controls[control];
    *x = twipsToPixels(c->left);
    *y = twipsToPixels(c->top);
    *w = twipsToPixels(c->width);
    *h = twipsToPixels(c->height);
}

void loadForm1(void)
{
    for (int i = 0; i < FORM1_CONTROL_COUNT; ++i) {
        const ControlLayout* l = &FORM1_LAYOUT[i];
        FormControl* c = &Form1Controls[i];
        c->name = l->name;
        c->kind = l->kind;
        c->caption = controlCaption(i);
        c->left = l->left;
        c->top = l->top;
        c->width = l->width;
        c->height = l->height;
        c->tabIndex = l->tabIndex;
        c->value = l->startValue;
        c->takesClicks = l->takesClicks;
        c->foreColor = COLOUR_BUTTON_TEXT;
        c->backColor = COLOUR_WHITE;
    }
    Form1Closed = 0;
    Form1Focus = OPTION1;
    Form1FocusShown = 0;
    Form1Pressed = -1;
    Form1ShiftHeld = 0;
    Form1Dirty = 1;

    // The Load step: the back colour becomes the key blue, which the window
    // makes see-through (the window is created shaped by that colour).
    Form1BackColor = KEY_BLUE;
    // This must follow the loop, which gives every control the black text colour.
    Form1Controls[LABEL1].foreColor = KEY_BLUE;
}

int form1HitTest(int x, int y)
{
    // Runs backwards so that the later, upper control wins. Check1 covers x 72 to 144 and Check4
    // starts at 144, so a click in that shared column goes to Check4. Label1 is skipped, which
    // lets a click reach Label4 beneath it.
    for (int i = FORM1_CONTROL_COUNT - 1; i >= 0; --i) {
        if (!Form1Controls[i].takesClicks)
            continue;
        int cx, cy, cw, ch;
        form1ControlRect(i, &cx, &cy, &cw, &ch);
        if (x >= cx && x < cx + cw && y >= cy && y < cy + ch)
            return i;
    }
    return -1;
}

int form1DrawingLevel(void)
{
    // The enum runs from OPTION4 down to OPTION1, so the level can't be taken from the index
    // directly.
    static const int OPTIONS_BY_LEVEL[4] = {OPTION1, OPTION2, OPTION3, OPTION4};
    for (int level = 1; level <= 4; ++level) {
        if (Form1Controls[OPTIONS_BY_LEVEL[level - 1]].value)
            return level;
    }
    // With no option selected the level is that of Option1, the one selected at the start.
    return 1;
}

void closeForm1(void)
{
    Form1Closed = 1;
}
