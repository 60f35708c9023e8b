/*
 * Runs the account and password forms frame by frame: buttons are tested and drawn, field texts
 * are queued, and Tab, Enter or the mouse picks the field with the focus. An init function must
 * come first, since it fills LoginFields and the hit positions and focus index in LoginForm that
 * the run functions work on. The run functions return a LOGIN_FORM code and store nothing;
 * acceptLoginTexts later copies the field texts into the settings. The layouts share the helpers
 * for fields, focus and buttons, and differ in positions, limits and focus rules.
 */
#include "login/login_forms.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "gfx/data_edition.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/ime.h"
#include "input/input_box_text.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "login/login_button.h"
#include "plat_core.h"
#include "sound/sound_effects.h"
#include "ui/mouse_in_rect.h"
#include "ui/sprite_button.h"

#include <cstring>

TextInputBox LoginFields[LOGIN_FIELD_COUNT];
LoginFormState LoginForm;
int LoginPanelFade;

enum {
    VK_TAB_KEY = 9,
    VK_ENTER_KEY = 13,
    FIELD_OUTLINE_LAYER = 206,
    NEW_FORM_FIELD_WIDTH = 372,
    NEW_FORM_FIELD_HEIGHT = 26,
    SE_FIELD_CLICK = 51,
    SE_LOGIN_OK = 53,
    SE_LOGIN_EXIT = 54,
};

static const LoginButton NewFormOk = {240, 452, 64, 16, 243048, 243050, 243049};
static const LoginButton NewFormExit = {332, 452, 64, 16, 245153, 245155, 245154};

// Sets up one field with the given limits and initial text (none: empty).
static void setUpField(int index, int x, int y, int font, int bytes, int masked, const char* initial)
{
    TextInputBox* box = &LoginFields[index];
    memset(box, 0, sizeof *box);
    initTextInputBox(box, x, y, 0, font, 3, initial, 1, bytes, 0, masked);
    // The mouse tests use these copies and not the box position, so a box can be moved later
    // without moving its hit area.
    LoginForm.hitX[index] = x;
    LoginForm.hitY[index] = y;
}

static void focusField(int index)
{
    setTextInputFocus(index >= 0 ? &LoginFields[index] : nullptr);
}

// The focus rules of the older and newer forms: an inactive form takes the
// focus away; a chosen field gets it, but after a suspension the field that
// had it gets it back first.
static void applyFormFocus(int activity, int chosen)
{
    if (activity >= 1) {
        // focusIndex is left alone here, as it is what brings the focus back to the same field
        // later.
        focusField(-1);
        LoginForm.suspended = 1;
        return;
    }
    if (chosen >= 0) {
        // The remembered field wins for one call: with focusIndex 1 and the mouse over field 0,
        // the password field gets the focus first and field 0 in the next call.
        if (LoginForm.suspended)
            chosen = LoginForm.focusIndex;
        focusField(chosen);
        LoginForm.suspended = 0;
        LoginForm.focusIndex = chosen;
    } else if (LoginForm.suspended) {
        focusField(LoginForm.focusIndex);
        LoginForm.suspended = 0;
    }
}

static int tabOrEnter(void)
{
    return isKeyRepeated(VK_TAB_KEY) || isKeyRepeated(VK_ENTER_KEY);
}

// Cuts a field's text at its length.
static void cutField(int index)
{
    TextInputBox* box = &LoginFields[index];
    // The length is checked against the buffer first, so the terminator cannot land outside text.
    if (box->length >= 0 && box->length < (int)sizeof box->text)
        box->text[box->length] = '\0';
}

static int fieldHasText(int index)
{
    return LoginFields[index].length > 0 && LoginFields[index].text[0] != '\0';
}

// The filled box under the pending input-method composition of the focused field.
static void putCompositionBox(void)
{
    const TextInputBox* box = FocusedTextBox;
    if (box == nullptr || CompositionString[0] == '\0')
        return;
    // A font number outside the slot table falls back to slot 0, since it indexes FontSlots below.
    int font = box->font >= 0 && box->font < FONT_SLOT_COUNT ? box->font : 0;
    putBox(box->caretX - 1, box->caretY - 1, box->caretX + getTextWidth(CompositionString, font),
           box->caretY + FontSlots[font].lineHeight, 211, 0, 1);
}

int isActionInList(const Action* act)
{
    if (act == nullptr || ActionListHead == nullptr)
        return 0;
    // act is only compared by address until it turns up in the list, so a pointer to a freed
    // Action is not read through. The head and the tail are end markers and do not count as
    // entries.
    for (const Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next)
        if (a == act)
            return !a->dead;
    return 0;
}

int isFrameLate(void)
{
    return frameLateness() > FRAME_INTERVAL;
}

void initOldLoginForm(void)
{
    DataEdition = probeDataEdition();
    int x = DataEdition >= 1 ? 199 : 204;
    int y = DataEdition >= 1 ? 347 : 288;
    char user[SETTINGS_LOGIN_SIZE], password[SETTINGS_LOGIN_SIZE], extra[SETTINGS_LOGIN_SIZE];
    getLoginUser(user);
    getLoginPassword(password);
    getLoginExtra(extra);
    setUpField(LOGIN_FIELD_ACCOUNT, x, y, 0, 40, 0, user);
    // The rows lie 31 pixels apart; the password is masked and limited to 8 bytes, against 40 for
    // the account and 23 for the third field.
    setUpField(LOGIN_FIELD_PASSWORD, x, y + 31, 0, 8, 1, password);
    setUpField(LOGIN_FIELD_EXTRA, x, y + 62, 0, 23, 0, extra);
    memset(password, 0, sizeof password);
    LoginForm.focusIndex = 0;
    LoginForm.suspended = 0;
    focusField(LOGIN_FIELD_ACCOUNT);
}

int runOldLoginForm(int activity)
{
    static const SpriteButton OkEdition0 = {243, 427, 219, 405, 48, 44, 0, 22003};
    static const SpriteButton ExitEdition0 = {375, 427, 339, 405, 72, 44, 0, 22004};
    static const SpriteButton OkLater = {320, 240, 379, 273, 65, 34, 0, 22238};
    static const SpriteButton ExitLater = {320, 240, 492, 273, 100, 39, 0, 22239};
    const SpriteButton* ok = DataEdition >= 1 ? &OkLater : &OkEdition0;
    const SpriteButton* exit = DataEdition >= 1 ? &ExitLater : &ExitEdition0;

    int result = LOGIN_FORM_NONE;
    drawSpriteButton(ok, 4, 0, 0, activity ? 1 : 0);
    drawSpriteButton(exit, 4, 0, 0, activity ? 1 : 0);
    if (activity == 0) {
        if (getSpriteButtonFlags(ok) & BUTTON_LEFT_PRESS) {
            // All three texts are needed here, unlike in the newer forms; one empty field is
            // enough for LOGIN_FORM_EMPTY.
            if (fieldHasText(0) && fieldHasText(1) && fieldHasText(2)) {
                for (int i = 0; i < LOGIN_FIELD_COUNT; ++i)
                    cutField(i);
                result = LOGIN_FORM_OK;
            } else {
                result = LOGIN_FORM_EMPTY;
            }
        } else if (getSpriteButtonFlags(exit) & BUTTON_LEFT_PRESS) {
            result = LOGIN_FORM_EXIT;
        }
    }

    if (activity < 2)
        for (int i = 0; i < LOGIN_FIELD_COUNT; ++i)
            putInputBoxText(&LoginFields[i]);

    int chosen = -1;
    // Wraps from the third field to the first: (2 + 1) % 3 = 0. The keys are read in an inactive
    // form too, but applyFormFocus then drops the choice.
    if (tabOrEnter())
        chosen = (LoginForm.focusIndex + 1) % LOGIN_FIELD_COUNT;
    if (activity == 0) {
        int wide = DataEdition >= 1 ? 370 : 368;
        int narrow = DataEdition >= 1 ? 226 : 224;
        // Runs after the key test, so a field under the mouse overrides Tab and Enter.
        for (int i = 0; i < LOGIN_FIELD_COUNT; ++i) {
            int x = LoginForm.hitX[i] - 5, y = LoginForm.hitY[i] - 2;
            if (isMouseInRect(x, y, x + (i == 0 ? wide : narrow), y + 22, FIELD_OUTLINE_LAYER))
                chosen = i;
        }
    }
    applyFormFocus(activity, chosen);

    static const int Titles[3] = {22002, 22212, 22311};
    // An edition outside 0 to 2 takes the first title picture, which keeps the table index in
    // range.
    int edition = DataEdition >= 0 && DataEdition <= 2 ? DataEdition : 0;
    putSprite(320, 240, 3, Titles[edition], 0, nullptr);
    putText(540, 424, 0, DataEdition >= 1 ? 3 : 0, "Tovi42", 0);
    return result;
}

void initNewLoginForm(void)
{
    DataEdition = probeDataEdition();
    setUpField(LOGIN_FIELD_ACCOUNT, 257, 358, 10, 40, 0, nullptr);
    setUpField(LOGIN_FIELD_PASSWORD, 257, 389, 10, 16, 1, nullptr);
    // This form has no third field; zeroing it removes a text left by an older layout.
    memset(&LoginFields[LOGIN_FIELD_EXTRA], 0, sizeof LoginFields[LOGIN_FIELD_EXTRA]);
    LoginForm.focusIndex = 0;
    LoginForm.suspended = 0;
    focusField(LOGIN_FIELD_ACCOUNT);
    LoginPanelFade = 255;
}

// OK and Exit of the newer and edition-4 forms: the clicked button shows its
// pressed graphic in the frame of the click.
static int runNewFormButtons(int live, int mode, int bothEmptyResult)
{
    // Works on copies because the tables are constant and shared; the pressed look thus lasts for
    // this call only.
    LoginButton ok = NewFormOk, exit = NewFormExit;
    int okMode = mode, exitMode = mode;
    int result = LOGIN_FORM_NONE;
    if (live && (getLoginButtonFlags(&ok) & BUTTON_LEFT_PRESS)) {
        // drawLoginButton takes normalGraphic in mode 1, so the pressed picture is put there and
        // the hover choice is switched off.
        ok.normalGraphic = ok.pressedGraphic;
        okMode = 1;
        int account = fieldHasText(0), password = fieldHasText(1);
        if (account && password) {
            cutField(0);
            cutField(1);
            // acceptLoginTexts stores all three fields, so the unused one is emptied before OK is
            // reported.
            LoginFields[LOGIN_FIELD_EXTRA].text[0] = '\0';
            LoginFields[LOGIN_FIELD_EXTRA].length = 0;
            result = LOGIN_FORM_OK;
        } else {
            // The caller chooses the code for two empty fields: LOGIN_FORM_EMPTY from the newer
            // form, LOGIN_FORM_BOTH_EMPTY from edition 4.
            result = (!account && !password) ? bothEmptyResult : LOGIN_FORM_EMPTY;
        }
    } else if (live && (getLoginButtonFlags(&exit) & BUTTON_LEFT_PRESS)) {
        exit.normalGraphic = exit.pressedGraphic;
        exitMode = 1;
        result = LOGIN_FORM_EXIT;
    }
    drawLoginButton(&ok, 207, 0, 0, okMode);
    drawLoginButton(&exit, 207, 0, 0, exitMode);
    return result;
}

static int newFormFieldUnderMouse(int outline)
{
    int chosen = -1;
    for (int i = 0; i < 2; ++i) {
        // The area starts a little outside the text: an account field at (257, 358) is tested from
        // (252, 354), 372 by 26 pixels.
        int x = LoginForm.hitX[i] - 5, y = LoginForm.hitY[i] - 4;
        if (isMouseInRect(x, y, x + NEW_FORM_FIELD_WIDTH, y + NEW_FORM_FIELD_HEIGHT, outline ? FIELD_OUTLINE_LAYER : -1))
            chosen = i;
    }
    return chosen;
}

int runNewLoginForm(int activity)
{
    int result = runNewFormButtons(activity == 0, activity != 0 ? 1 : 0, LOGIN_FORM_EMPTY);
    if (activity < 2) {
        putCompositionBox();
        putInputBoxText(&LoginFields[LOGIN_FIELD_ACCOUNT]);
        putInputBoxText(&LoginFields[LOGIN_FIELD_PASSWORD]);
    }
    int chosen = -1;
    // XOR with 1 swaps the two fields, 0 to 1 and 1 to 0; focusIndex must therefore stay 0 or 1 in
    // this form.
    if (tabOrEnter())
        chosen = LoginForm.focusIndex ^ 1;
    if (activity == 0) {
        int over = newFormFieldUnderMouse(1);
        if (over >= 0)
            chosen = over;
    }
    applyFormFocus(activity, chosen);
    putText(540, 462, 0, DataEdition == 0 ? 0 : 3, "Tovi42", 0);
    return result;
}

// Takes over the newer form's setup, then shifts only the text boxes by 2 pixels each way. hitX
// and hitY keep the old corner, so the mouse areas stay where they were.
void initLoginFormEdition4(void)
{
    initNewLoginForm();
    LoginFields[LOGIN_FIELD_ACCOUNT].x = 259;
    LoginFields[LOGIN_FIELD_ACCOUNT].y = 360;
    LoginFields[LOGIN_FIELD_PASSWORD].x = 259;
    LoginFields[LOGIN_FIELD_PASSWORD].y = 391;
}

int runLoginFormEdition4(void)
{
    int result = runNewFormButtons(1, 0, LOGIN_FORM_BOTH_EMPTY);
    putCompositionBox();
    putInputBoxText(&LoginFields[LOGIN_FIELD_ACCOUNT]);
    putInputBoxText(&LoginFields[LOGIN_FIELD_PASSWORD]);
    if (tabOrEnter())
        LoginForm.focusIndex ^= 1;
    // Here a click moves the focus, not the mouse position alone as in the other forms. It comes
    // after the key test, so a click on a field wins over Tab in the same frame.
    if (MouseState.events & MOUSE_LEFT_DOWN) {
        for (int i = 0; i < 2; ++i) {
            int x = LoginForm.hitX[i], y = LoginForm.hitY[i];
            if (MouseState.x > x && MouseState.x < x + NEW_FORM_FIELD_WIDTH && MouseState.y > y &&
                MouseState.y < y + NEW_FORM_FIELD_HEIGHT) {
                LoginForm.focusIndex = i;
                playSe(SE_FIELD_CLICK, 320);
            }
        }
    }
    // Set in every call, since this form has no suspended state and does not use applyFormFocus.
    focusField(LoginForm.focusIndex);
    // Called only for the outline it passes on to the mouse test; the field it returns is ignored.
    newFormFieldUnderMouse(1);
    putText(540, 462, 0, 3, "Tovi42", 0);
    return result;
}

void acceptLoginTexts(void)
{
    setLoginUser(LoginFields[LOGIN_FIELD_ACCOUNT].text);
    setLoginPassword(LoginFields[LOGIN_FIELD_PASSWORD].text);
    setLoginExtra(LoginFields[LOGIN_FIELD_EXTRA].text);
    // Must follow the three setters, so that the settings are complete when they are written.
    writeSaveDat();
    playSe(SE_LOGIN_OK, 320);
}

void exitFromLogin(void)
{
    playSe(SE_LOGIN_EXIT, 320);
    PlatMessage m = {};
    m.kind = PM_CLOSE;
    platPostMessage(&m);
}
