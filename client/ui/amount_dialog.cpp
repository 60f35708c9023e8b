/*
 * Lets the player choose an amount and passes it to a callback. The current amount is the pad
 * control's value and AmountDigits is its printed copy, so code that changes the one also rewrites
 * the other. Opening, directly or at the end of the growing box, stores the limits and the owner
 * in the window slot; the pad and the step buttons then change the value. OK requests the close
 * and calls the callback, while the close button only requests the close. The handlers act on
 * CurrentWindow, which must be the dialog when they run.
 */
#include "ui/amount_dialog.h"

#include "base/action.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/digit_text.h"
#include "ui/hint_line.h"
#include "ui/number_pad.h"
#include "ui/text_field_place.h"
#include "ui/window_manager.h"

#include <cstdio>
#include <cstring>

AmountCallback amountDialogCallback;

TextInputBox AmountBox;
char AmountDigits[AMOUNT_DIGITS_SIZE] = "        0";

namespace {

enum {
    C_FOCUS = 0,
    C_CLOSE = 1,
    C_PAD = 2,
    C_PLUS = 3,
    C_MINUS = 4,
    C_DIGITS = 5,
    C_BACKGROUND = 6,
    C_HANDLE = 7,
    CLICK_SOUND = 51,
    REFUSAL_SOUND = 55,
    CLOSE_SOUND = 57,
    ZOOM_SOUND = 56,
    SOUND_X = 320,
    ZOOM_RUN_PRIORITY = 3,
    ZOOM_DRAW_PRIORITY = 223,
    ZOOM_LAYER = 212,
};

const ImageControlData CloseButton = {243000, 0, 0, 0, 0, -1};
const ImageControlData PlusButton = {243090, 0, 0, 0, 0, -1};
const ImageControlData MinusButton = {243093, 0, 0, 0, 0, -1};
const ImageControlData Background = {244309, 0, 0, 0, 0, -1};
const DigitTextControlData Digits = {"        0", 10, 3, DIGIT_RIGHT_ALIGNED};

const TextFieldDef AmountField = {&AmountBox, 0, -100, 3, 0, 0, "", 1, 16, 0, 0};

const char* const PadHints[NUMBER_PAD_HINTS] = {
    BIG5("指定金額。"),     BIG5("將指定的金額放地上。"), BIG5("請指定金額。"),
    BIG5("減少一位數。"), BIG5("指定全額。"),           BIG5("將指定金額歸零。"),
};

// Carries the arguments of openAmountDialog through the zoom, next to the box itself: a fixed
// centre, half extents, and what is added to them per frame.
struct AmountZoomWork {
    int frameCount;
    int width, height;
    int centreX, centreY;
    int halfWidth, halfHeight;
    int growWidth, growHeight;
    int ownerWindow, ownerControl, graphic, maximum, padLimit, start;
    AmountCallback callback;
};

WindowInstance* dialog(void)
{
    return findOpenWindow(WINDOW_AMOUNT_DIALOG);
}

ControlInstance* controlOf(WindowInstance* w, int index)
{
    // A missing window or an index outside its controls gives null, which the helpers below treat
    // as nothing to do.
    if (w == nullptr || index < 0 || index >= w->controlCount)
        return nullptr;
    return &w->controls[index];
}

void setImageGraphic(WindowInstance* w, int index, int graphic)
{
    ControlInstance* c = controlOf(w, index);
    // The kind is checked before the cast because the data of a text or digit control has another
    // layout.
    if (c != nullptr && c->kind == CONTROL_IMAGE && c->data != nullptr)
        ((ImageControlData*)c->data)->graphic = graphic;
}

// Image buttons: normal, mouse over, held.
void showButton(int index, int base, unsigned bits, int heldOffset)
{
    int graphic = base;
    // Held wins over hovering. With the plus button's base 243090 and a held offset of 1, held
    // shows 243091, hovering 243092 and otherwise 243090.
    if (bits & CONTROL_LEFT_HELD)
        graphic = base + heldOffset;
    else if (bits & CONTROL_OVER)
        graphic = base + 2;
    setImageGraphic(CurrentWindow, index, graphic);
}

int padValue(WindowInstance* w)
{
    ControlInstance* c = controlOf(w, C_PAD);
    return c != nullptr ? c->value : 0;
}

void setPadValue(WindowInstance* w, int value)
{
    if (ControlInstance* c = controlOf(w, C_PAD))
        c->value = value;
}

// Pads to nine columns: 1500 gets five spaces in front, and the default maximum 999999999 fills
// them exactly.
void writeDigits(int value)
{
    snprintf(AmountDigits, sizeof AmountDigits, "%9d", value);
}

int drawAmountZoom(Action* act)
{
    AmountZoomWork* z = (AmountZoomWork*)act->yobi;
    // The box is drawn before it grows, so the first frame shows the starting size. frameCount
    // runs from 0 to 10, which makes 11 drawings.
    putBox(z->centreX - z->halfWidth, z->centreY - z->halfHeight, z->centreX + z->halfWidth,
           z->centreY + z->halfHeight, ZOOM_LAYER, 0, 0);
    z->halfWidth += z->growWidth;
    z->halfHeight += z->growHeight;
    if (z->frameCount >= AMOUNT_ZOOM_FRAMES) {
        // The arguments are read from the action's own work area, so the action is killed only
        // after the dialog has opened.
        openAmountDialog(z->ownerWindow, z->ownerControl, z->graphic, z->maximum, z->padLimit, z->start,
                         z->callback);
        KillAction(act);
        return 0;
    }
    ++z->frameCount;
    return 0;
}

} // namespace

// The order must match the C_ indices, since controlOf finds the pad, digits and background by
// position. The text field spans the same 126 by 136 as the background, and a left press reaching
// it gives the keyboard back to AmountBox.
const ControlDef AmountDialogControls[AMOUNT_DIALOG_CONTROLS] = {
    {CONTROL_TEXT_FIELD, 0, 0, 126, 136, 1, nullptr, focusAmountField},
    {CONTROL_IMAGE, 106, 8, 11, 11, 1, &CloseButton, closeAmountDialogButton},
    {CONTROL_AREA, 18, 46, 106, 85, 1, nullptr, handleAmountPad},
    {CONTROL_IMAGE, 92, 29, 11, 11, 1, &PlusButton, increaseAmount},
    {CONTROL_IMAGE, 105, 29, 11, 11, 1, &MinusButton, decreaseAmount},
    {CONTROL_DIGIT_TEXT, 85, 30, 0, 0, 1, &Digits, nullptr},
    {CONTROL_IMAGE, 0, 0, 126, 136, 1, &Background, nullptr},
    {CONTROL_AREA, 128, 7, 18, 78, 1, nullptr, raiseOnClick},
};

AmountDialogState* amountDialogState(void)
{
    static_assert(sizeof(AmountDialogState) <= sizeof WindowSlot[0].state, "the dialog state fits its slot");
    return (AmountDialogState*)WindowSlot[WINDOW_AMOUNT_DIALOG].state;
}

// Opens the dialog or takes over the one already open. If no window can be made it returns before
// storing anything, so the earlier callback and limits stay. The start value is stored as given;
// the maximum is applied when handleAmountPad next runs.
void openAmountDialog(int ownerWindow, int ownerControl, int graphic, int maximum, int padLimit, int start,
                      AmountCallback callback)
{
    WindowInstance* w = dialog();
    if (w != nullptr) {
        // A dialog about to close stays and takes the new values.
        w->flags &= ~WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
    } else {
        w = openWindow(WINDOW_AMOUNT_DIALOG);
        if (w == nullptr)
            return;
    }
    AmountDialogState* s = amountDialogState();
    setImageGraphic(w, C_BACKGROUND, graphic);
    s->maximum = maximum;
    s->padLimit = padLimit;
    setPadValue(w, start);
    writeDigits(start);
    amountDialogCallback = callback;
    s->ownerWindow = ownerWindow;
    s->ownerControl = ownerControl;
}

Action* openAmountDialogAnimated(int ownerWindow, int ownerControl, int graphic, int maximum, int padLimit, int start,
                                 AmountCallback callback, int, int zoomMode)
{
    playSe(ZOOM_SOUND, SOUND_X);
    Action* act = GetAction(ZOOM_RUN_PRIORITY, sizeof(AmountZoomWork));
    // A dialog already open is asked to close while the box grows. If it is still there at the
    // end, openAmountDialog withdraws the request and reuses it.
    if (WindowInstance* w = dialog()) {
        w->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
    }
    if (act == nullptr) {
        openAmountDialog(ownerWindow, ownerControl, graphic, maximum, padLimit, start, callback);
        return nullptr;
    }
    act->callback = drawAmountZoom;
    act->drawPriority = ZOOM_DRAW_PRIORITY;
    act->flags |= ACT_FLAG_HIDDEN;
    const WindowDef* row = WindowTable[WINDOW_AMOUNT_DIALOG];
    int x = row != nullptr ? row->x : 0, y = row != nullptr ? row->y : 0;
    int width = row != nullptr ? row->width : 0, height = row != nullptr ? row->height : 0;
    // A position kept in the slot replaces the table's, so that the box grows where the window was
    // last placed.
    if (WindowSlot[WINDOW_AMOUNT_DIALOG].flags & WINDOW_SLOT_POSITIONED) {
        x = WindowSlot[WINDOW_AMOUNT_DIALOG].x;
        y = WindowSlot[WINDOW_AMOUNT_DIALOG].y;
    }
    AmountZoomWork* z = (AmountZoomWork*)act->yobi;
    z->width = width;
    z->height = height;
    z->centreX = x + width / 2;
    z->centreY = y + height / 2;
    // Mode 0 starts at full width and grows only in height; other modes grow both ways from the
    // centre. The extents and steps not set here are taken to start at zero. Integer division
    // leaves the last box slightly small: a width of 126 gives a half width of 63 and a step of 6,
    // so 60 at the last drawing.
    if (zoomMode == 0) {
        z->halfWidth = z->centreX - x;
        z->growHeight = (z->centreY - y) / AMOUNT_ZOOM_FRAMES;
    } else {
        z->growWidth = (z->centreX - x) / AMOUNT_ZOOM_FRAMES;
        z->growHeight = (z->centreY - y) / AMOUNT_ZOOM_FRAMES;
    }
    z->ownerWindow = ownerWindow;
    z->ownerControl = ownerControl;
    z->graphic = graphic;
    z->maximum = maximum;
    z->padLimit = padLimit;
    z->start = start;
    z->callback = callback;
    return act;
}

int isAmountDialogOwnedBy(int ownerWindow, int ownerControl)
{
    const AmountDialogState* s = amountDialogState();
    // The slot keeps its owner after the window closes, so a matching owner counts only while the
    // dialog is open.
    return dialog() != nullptr && s->ownerWindow == ownerWindow && s->ownerControl == ownerControl;
}

int amountDialogValue(void)
{
    WindowInstance* w = dialog();
    // 0 is a valid amount, hence -1 for a closed dialog.
    return w != nullptr ? padValue(w) : -1;
}

// Only sets the request flag, which openAmountDialog can still clear.
void closeAmountDialog(void)
{
    if (WindowInstance* w = dialog())
        w->flags |= WINDOW_CLOSE_REQUEST;
}

// Does its work only for -1, where it puts the dialog into its default state; other calls just
// return 1.
int updateAmountDialog(int arg)
{
    if (arg == -1) {
        AmountDialogState* s = amountDialogState();
        s->maximum = AMOUNT_DEFAULT_MAXIMUM;
        s->padLimit = 0;
        amountDialogCallback = nullptr;
        setPadValue(CurrentWindow, 0);
        writeDigits(0);
        // The control's definition points at a fixed text. Without this redirection the numbers
        // from writeDigits would not appear.
        if (ControlInstance* c = controlOf(CurrentWindow, C_DIGITS))
            if (c->data != nullptr)
                ((DigitTextControlData*)c->data)->text = AmountDigits;
        // A simulated left press gives the dialog the keyboard at once, without waiting for a
        // click.
        focusAmountField(C_FOCUS, CONTROL_LEFT_PRESS);
    }
    return 1;
}

int focusAmountField(int controlIndex, unsigned bits)
{
    if (!(bits & CONTROL_LEFT_PRESS) || CurrentWindow == nullptr)
        return 0;
    ControlInstance* c = controlOf(CurrentWindow, controlIndex);
    if (c == nullptr || c->kind != CONTROL_TEXT_FIELD || c->data == nullptr)
        return 0;
    // The box lies outside the screen: it only takes the keyboard.
    placeTextField(&AmountField, 0, -100, PLACE_FIELD_INIT);
    TextFieldControlData* field = (TextFieldControlData*)c->data;
    field->box = &AmountBox;
    setTextInputFocus(&AmountBox);
    FocusedTextField = field;
    return 0;
}

int handleAmountPad(int controlIndex, unsigned bits)
{
    AmountDialogState* s = amountDialogState();
    WindowInstance* w = CurrentWindow;
    // Typed digits count only while AmountBox has the focus, so typing into another field leaves
    // the amount alone.
    int options = isInputFocused(&AmountBox) ? NUMBER_PAD_KEYBOARD : 0;
    int before = padValue(w);
    int result = runNumberPad(w, controlIndex, bits, s->padLimit, WINDOW_DRAW_LAYER, PadHints, options, -1);
    // The pad may go past the maximum, so its result is cut here: with a maximum of 500, 507
    // becomes 500. The comparison with the earlier value comes after the cut, so a key that leaves
    // 500 at 500 does not count as a change.
    if (padValue(w) > s->maximum)
        setPadValue(w, s->maximum);
    int taken = padValue(w) != before;
    if (result == NUMBER_PAD_OK) {
        // The callback may reopen the dialog; the value is read first.
        int value = padValue(w);
        // The request must come before the callback: if the callback reopens the dialog,
        // openAmountDialog clears the flag and the window stays. Set afterwards, it would close
        // the reopened dialog.
        w->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
        if (amountDialogCallback != nullptr)
            amountDialogCallback(value);
        taken = 1;
    }
    // Reads the pad again instead of using the value from before, since a callback that reopened
    // the dialog has set a new start value.
    writeDigits(padValue(w));
    return taken;
}

// Adds 1 per left press and refuses with a sound at the maximum. The digits are rewritten here
// too, so they match the pad without waiting for its handler.
int increaseAmount(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("增加數值。"));
    showButton(controlIndex, PlusButton.graphic, bits, 1);
    if (bits & CONTROL_LEFT_PRESS) {
        int value = padValue(CurrentWindow);
        if (value < amountDialogState()->maximum) {
            setPadValue(CurrentWindow, value + 1);
            writeDigits(value + 1);
            playSe(CLICK_SOUND, SOUND_X);
        } else {
            playSe(REFUSAL_SOUND, SOUND_X);
        }
    }
    return 0;
}

// The counterpart of increaseAmount, with 0 as its fixed lower bound: a press at 1 gives 0, and
// the next one is refused.
int decreaseAmount(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("減少數值。"));
    showButton(controlIndex, MinusButton.graphic, bits, 1);
    if (bits & CONTROL_LEFT_PRESS) {
        int value = padValue(CurrentWindow);
        if (value > 0) {
            setPadValue(CurrentWindow, value - 1);
            writeDigits(value - 1);
            playSe(CLICK_SOUND, SOUND_X);
        } else {
            playSe(REFUSAL_SOUND, SOUND_X);
        }
    }
    return 0;
}

// Leaves without calling the callback, so the asking window receives no amount.
int closeAmountDialogButton(int controlIndex, unsigned bits)
{
    if (bits & CONTROL_OVER)
        setHintText(BIG5("關閉這個窗口。 "));
    showButton(controlIndex, CloseButton.graphic, bits, 1);
    if (bits & CONTROL_LEFT_PRESS) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        playSe(CLOSE_SOUND, SOUND_X);
        return 1;
    }
    return 0;
}

