#include "login/login_screen.h"

#include "core/game_mode.h"
#include "gfx/palette.h"
#include "gfx/data_edition.h"
#include "login/login_boxes.h"
#include "login/login_forms.h"
#include "plat_text.h"
#include "sound/sound_effects.h"

enum { SE_LOGIN_EMPTY = 56 };

const char* emptyLoginFieldText(void)
{
    return BIG5("用戶名和密碼不能為空");
}

void startEmptyFieldNotice(void)
{
    resetMessageBox();
    playSe(SE_LOGIN_EMPTY, 320);
}

void updateLoginMode(void)
{
    int edition1 = DataEdition == 1;
    switch (ScreenStep) {
    case 0:
        DataEdition = probeDataEdition();
        initOldLoginForm();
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
        startEmptyFieldNotice();
        ScreenStep = 101;
        break;
    case 101:
        if (showMessageBox(emptyLoginFieldText()))
            ScreenStep = 1;
        break;
    default:
        break;
    }
    if (GameMode != GAME_MODE_LOGIN)
        return;

    // The form is drawn in every step and live only in step 2.
    int live = ScreenStep == 2;
    int result = runOldLoginForm(live ? 0 : 2);
    if (!live)
        return;
    if (result == 1) {
        acceptLoginTexts();
        requestPalette(edition1 ? 19 : 17, 30);
        ScreenStep = 3;
    } else if (result == 2) {
        exitFromLogin();
    } else if (result < 0) {
        ScreenStep = 100;
    }
}
