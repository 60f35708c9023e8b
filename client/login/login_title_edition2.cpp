// Edition 2's title: a logo slides in from the left over the title picture,
// then the older login form.
#include "base/action.h"
#include "base/game_state.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "input/mouse.h"
#include "login/login_boxes.h"
#include "login/login_forms.h"
#include "login/login_screen.h"
#include "sound/sound_effects.h"

// Plays the intro and then hands over to the form, driven by ScreenStep. Steps 0 to 3 fade the
// picture in and move the logo, 4 waits for the fade-out, and 5 is the shortcut taken on a click
// or when no logo could be made; both 4 and 5 end in showForm, which leads to step 6. From there
// an accepted login goes to 10 and an empty field to 8 and 9, which return to 6 without setting
// the form up again.
enum {
    TITLE_INTRO = 22312,
    TITLE_FORM = 22311,
    TITLE_LOGO = 22313,
};

Action* Edition2Logo;

static void putTitle(int graphic)
{
    putSprite(320, 240, 3, graphic, 0, nullptr);
}

static void killLogo(void)
{
    // The list is asked first because the pointer can outlast its action, and the pointer is
    // cleared either way.
    if (isActionInList(Edition2Logo))
        KillAction(Edition2Logo);
    Edition2Logo = nullptr;
}

static void showForm(void)
{
    killLogo();
    initOldLoginForm();
    requestPalette(29, 12);
    putTitle(TITLE_FORM);
    ScreenStep = 6;
}

void updateLoginModeEdition2(void)
{
    // Taken before the switch, so a click in the very frame that moves step 3 to 4 still skips
    // ahead; a click during step 4 itself does not.
    int intro = ScreenStep <= 3;
    switch (ScreenStep) {
    case 0:
        KillAllActions();
        Edition2Logo = nullptr;
        requestPalette(30, 0);
        putTitle(TITLE_INTRO);
        ScreenStep = 1;
        break;
    case 1:
        putTitle(TITLE_INTRO);
        requestPalette(29, 60);
        ScreenStep = 2;
        break;
    case 2:
        putTitle(TITLE_INTRO);
        if (!paletteFadeActive) {
            Edition2Logo = GetAction(2, 0);
            if (Edition2Logo == nullptr) {
                ScreenStep = 5;
                break;
            }
            Edition2Logo->animId = TITLE_LOGO;
            Edition2Logo->act = 0;
            Edition2Logo->drawPriority = 10;
            Edition2Logo->x = 0;
            Edition2Logo->y = 240;
            Edition2Logo->dir = 0;
            stepAnimation(Edition2Logo, 100, 0, 0);
            ScreenStep = 3;
        }
        break;
    case 3:
        putTitle(TITLE_INTRO);
        if (isActionInList(Edition2Logo)) {
            Edition2Logo->x += 12;
            // From x = 0 at 12 pixels a frame, the 27th move reaches 324 and is pulled back to the
            // centre at 320.
            if (Edition2Logo->x >= 320) {
                Edition2Logo->x = 320;
                requestPalette(30, 6);
                ScreenStep = 4;
            }
        }
        break;
    case 4:
        putTitle(TITLE_INTRO);
        if (!paletteFadeActive)
            showForm();
        break;
    case 5:
        showForm();
        break;
    case 6:
        submitLoginForm(runOldLoginForm(0), 30, 10, 8);
        break;
    case 8:
    case 9:
        runEmptyFieldNotice(8, 6);
        break;
    case 10:
        putTitle(TITLE_FORM);
        if (!paletteFadeActive) {
            setGameMode(GAME_MODE_SERVER_SELECT);
            KillAllActions();
            Edition2Logo = nullptr;
        }
        break;
    default:
        break;
    }
    // A click during the intro shows the form at once.
    if (intro && GameMode == GAME_MODE_LOGIN && (MouseState.events & MOUSE_LEFT_DOWN))
        ScreenStep = 5;
    // Outside the live form no field has the focus.
    if (ScreenStep != 6)
        setTextInputFocus(nullptr);
}
