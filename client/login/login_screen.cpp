/*
 * Runs a login screen as a step machine on ScreenStep, one step per call: 0 probes the edition and
 * sets up the form, 1 waits for the fade, 2 takes input, 3 to 5 fade out on the way to the server
 * select, and 100 and 101 show the empty-field notice. The helpers ahead of it take their step
 * numbers as arguments, so title screens with other numbering can share them.
 */
#include "login/login_screen.h"

#include "base/game_state.h"
#include "gfx/data_edition.h"
#include "gfx/palette.h"
#include "login/login_boxes.h"
#include "login/login_forms.h"
#include "plat_text.h"
#include "sound/sound_effects.h"

enum { SE_LOGIN_EMPTY = 56 };

void startEmptyFieldNotice(void)
{
    resetMessageBox();
    playSe(SE_LOGIN_EMPTY, 320);
}

void submitLoginForm(int result, int okPalette, int okStep, int noticeStep)
{
    if (result == LOGIN_FORM_OK) {
        acceptLoginTexts();
        requestPalette(okPalette, 30);
        ScreenStep = okStep;
    } else if (result == LOGIN_FORM_EXIT) {
        exitFromLogin();
    } else if (result < 0) {
        ScreenStep = noticeStep;
    }
}

void runEmptyFieldNotice(int noticeStep, int backStep)
{
    if (ScreenStep == noticeStep) {
        startEmptyFieldNotice();
        ScreenStep = noticeStep + 1;
    } else if (ScreenStep == noticeStep + 1 && showMessageBox(BIG5("用戶名和密碼不能為空"))) {
        ScreenStep = backStep;
    }
}

void updateLoginMode(void)
{
    int edition1 = DataEdition == 1;
    switch (ScreenStep) {
    case 0:
        DataEdition = probeDataEdition();
        initOldLoginForm();
        // The probe may have changed DataEdition since edition1 was taken, so it is worked out
        // again before the palette is picked.
        edition1 = DataEdition == 1;
        requestPalette(edition1 ? 28 : 16, 30);
        ScreenStep = 1;
        break;
    case 1:
        if (!paletteFadeActive)
            ScreenStep = 2;
        break;
    case 3:
        if (!paletteFadeActive) {
            if (edition1)
                requestPalette(19, 60);
            else
                requestPalette(18, 30);
            ScreenStep = 4;
        }
        break;
    case 4:
        if (!paletteFadeActive) {
            requestPalette(19, 30);
            ScreenStep = 5;
        }
        break;
    case 5:
        if (!paletteFadeActive)
            setGameMode(GAME_MODE_SERVER_SELECT);
        break;
    case 100:
    case 101:
        runEmptyFieldNotice(100, 1);
        break;
    default:
        break;
    }
    // Step 5 may just have switched the mode, and the form must not run for a mode that has been
    // left.
    if (GameMode != GAME_MODE_LOGIN)
        return;

    // The form is drawn in every step and live only in step 2.
    int live = ScreenStep == 2;
    int result = runOldLoginForm(live ? 0 : 2);
    if (live)
        submitLoginForm(result, edition1 ? 19 : 17, 3, 100);
}
