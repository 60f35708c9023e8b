// The login forms at the end of every title sequence: an account field, a
// masked password field and, in the older layouts, a third field, with OK
// and Exit. The forms only collect the texts; the title screens decide what
// follows.
#pragma once

#include "input/text_input.h"

enum {
    LOGIN_FIELD_ACCOUNT = 0,
    LOGIN_FIELD_PASSWORD = 1,
    LOGIN_FIELD_EXTRA = 2,
    LOGIN_FIELD_COUNT = 3,
};

// Form results.
enum {
    LOGIN_FORM_NONE = 0,
    LOGIN_FORM_OK = 1,
    LOGIN_FORM_EXIT = 2,
    LOGIN_FORM_EMPTY = -1,
    LOGIN_FORM_BOTH_EMPTY = -2,   // the edition-4 form only
};

extern TextInputBox LoginFields[LOGIN_FIELD_COUNT];

struct LoginFormState {
    int focusIndex;                // 0 account, 1 password, 2 third field
    int suspended;                 // on screen but inactive; the focus returns later
    int hitX[LOGIN_FIELD_COUNT];   // where the mouse tests of each field start
    int hitY[LOGIN_FIELD_COUNT];
};
extern LoginFormState LoginForm;
// The form panel's fade level of the edition-3 title (0-255).
extern int LoginPanelFade;

// Editions 0 to 2. activity 0: live; 1 or more: drawn, inert, unfocused;
// 2 or more: the fields are not drawn either.
void initOldLoginForm(void);
int runOldLoginForm(int activity);
// Edition 3.
void initNewLoginForm(void);
int runNewLoginForm(int activity);
// Edition 4, always live.
void initLoginFormEdition4(void);
int runLoginFormEdition4(void);

// 1 when act is a live Action of the run list (a screen's own Actions may
// have been freed by a mode change since it made them).
struct Action;
int isActionInList(const Action* act);

// 1 when the tick count is past the next frame's time plus one frame.
int isFrameLate(void);

// OK: the texts go into the working settings record (memory only) and the
// settings are saved; sound 53.
void acceptLoginTexts(void);
// Exit: sound 54 and the main window is asked to close.
void exitFromLogin(void);
