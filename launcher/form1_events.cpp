// Form1's events: presses and clicks on its controls and spots, dragging the
// window by the bare picture, and keyboard focus in tab order.
#include "form1.h"

#include "start_client.h"
#include "web_spots.h"

#include "plat_core.h"
#include "plat_form.h"

namespace {

// The option buttons from the top of the form down.
const int OPTIONS_TOP_DOWN[4] = {OPTION4, OPTION3, OPTION2, OPTION1};

void selectOption(int control)
{
    for (int option : OPTIONS_TOP_DOWN)
        Form1Controls[option].value = option == control;
    Form1Dirty = 1;
}

void clickControl(int control)
{
    switch (Form1Controls[control].kind) {
    case CONTROL_OPTION:
        selectOption(control);
        return;
    case CONTROL_CHECK:
        Form1Controls[control].value = !Form1Controls[control].value;
        Form1Dirty = 1;
        return;
    default:
        break;
    }
    switch (control) {
    case LABEL4: openWebSite(); return;
    case LABEL5: openForum(); return;
    case LABEL6: startClient(); return;
    case LABEL7: closeForm1(); return;
    default: return;
    }
}

void setFocus(int control)
{
    if (Form1Focus != control)
        Form1Dirty = 1;
    Form1Focus = control;
}

// MouseDown of the form itself: the left button drags the window, as its
// caption would if it had one.
void form1MouseDown(int leftButton)
{
    if (leftButton)
        platFormBeginDrag();
}

void form1MouseMove(void)
{
    if (Form1Controls[LABEL1].foreColor != KEY_BLUE)
        Form1Controls[LABEL1].foreColor = KEY_BLUE;
}

int isFocusable(int control)
{
    return Form1Controls[control].kind == CONTROL_OPTION || Form1Controls[control].kind == CONTROL_CHECK;
}

// The option group is one tab stop: its selected button.
int isTabStop(int control)
{
    if (!isFocusable(control))
        return 0;
    return Form1Controls[control].kind != CONTROL_OPTION || Form1Controls[control].value;
}

void moveFocusInTabOrder(int backwards)
{
    int current = Form1Controls[Form1Focus].tabIndex;
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < FORM1_CONTROL_COUNT; ++i) {
        if (i == Form1Focus || !isTabStop(i))
            continue;
        // Distance forwards (or backwards) around the tab order.
        int d = backwards ? current - Form1Controls[i].tabIndex : Form1Controls[i].tabIndex - current;
        if (d <= 0)
            d += 1000;
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best >= 0)
        setFocus(best);
}

void moveInOptionGroup(int step)
{
    int at = 0;
    for (int i = 0; i < 4; ++i) {
        if (OPTIONS_TOP_DOWN[i] == Form1Focus)
            at = i;
    }
    int next = OPTIONS_TOP_DOWN[(at + step + 4) % 4];
    setFocus(next);
    selectOption(next);
}

void form1KeyDown(int key)
{
    if (key == VK_SHIFT) {
        Form1ShiftHeld = 1;
        return;
    }
    if (!Form1FocusShown) {
        Form1FocusShown = 1;
        Form1Dirty = 1;
    }
    int focusKind = Form1Controls[Form1Focus].kind;
    switch (key) {
    case VK_TAB:
        moveFocusInTabOrder(Form1ShiftHeld);
        return;
    case VK_SPACE:
        clickControl(Form1Focus);
        return;
    case VK_UP:
    case VK_LEFT:
    case VK_DOWN:
    case VK_RIGHT:
        if (focusKind == CONTROL_OPTION)
            moveInOptionGroup(key == VK_UP || key == VK_LEFT ? -1 : 1);
        return;
    default:
        return;
    }
}

} // namespace

void form1HandleMessage(const PlatMessage* msg)
{
    if (Form1Closed)
        return;
    int hit = form1HitTest(msg->x, msg->y);
    switch (msg->kind) {
    case PM_LBUTTONDOWN:
        if (hit < 0) {
            Form1Pressed = -1;
            form1MouseDown(1);
            return;
        }
        Form1Pressed = hit;
        if (isFocusable(hit))
            setFocus(hit);
        return;
    case PM_RBUTTONDOWN:
        if (hit < 0)
            form1MouseDown(0);
        return;
    case PM_LBUTTONUP: {
        int pressed = Form1Pressed;
        Form1Pressed = -1;
        // A click is a press and a release on the same control.
        if (pressed >= 0 && hit == pressed)
            clickControl(pressed);
        return;
    }
    case PM_MOUSEMOVE:
        if (hit < 0)
            form1MouseMove();
        return;
    case PM_KEYDOWN:
        form1KeyDown(msg->key);
        return;
    case PM_KEYUP:
        if (msg->key == VK_SHIFT)
            Form1ShiftHeld = 0;
        return;
    case PM_CLOSE:
    case PM_SYSCOMMAND_CLOSE:
    case PM_QUIT:
        closeForm1();
        return;
    default:
        return;
    }
}
