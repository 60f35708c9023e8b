// Edition 4's title: four pictures fade in one over the other, then the
// edition-4 login form, whose texts go into the account's slot store.
#include "base/game_state.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "gfx/palette.h"
#include "input/mouse.h"
#include "input/registered_words.h"
#include "login/login_boxes.h"
#include "login/login_button.h"
#include "login/login_forms.h"
#include "login/login_screen.h"
#include "plat_text.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"
#include "ui/system_settings_window.h"

// Steps through the title on ScreenStep: 1 fades the pictures in, 2 sets up the slot store and the
// form, 3 runs the form, and 4 loads the settings and moves on to the server select. Steps 5 and 6
// show the empty-field notice and go back to 2, so the slots and the form are set up again after
// it. The fade's progress lives in Edition4Title.
enum {
    EDITION4_BACKGROUND = 246687,
    EDITION4_PANEL = 246680,
    EDITION4_MUSIC = 42,
    EDITION4_FADE_STEP = 6,
    SE_LOGIN_OK = 53,
};

static const int Edition4Layers[4] = {246681, 246684, 246685, 246686};

Edition4TitleState Edition4Title;

static void putBackground(void)
{
    putUntintedSprite(0, 0, 3, EDITION4_BACKGROUND, 0, -1);
}

// Phase p shows the pictures before it opaque and picture p at the level.
static void putFadeLayers(void)
{
    // In phase 2 at level 60, pictures 0 and 1 are opaque on layers 3 and 4 and picture 2 has
    // alpha 60 on layer 5.
    for (int i = 0; i <= Edition4Title.phase && i < 4; ++i) {
        int colour = i < Edition4Title.phase ? -1 : (int)(((uint32_t)Edition4Title.level << 24) | 0xFFFFFFu);
        putUntintedSprite(0, 0, 3 + i, Edition4Layers[i], 0, colour);
    }
}

void updateLoginModeEdition4(void)
{
    Edition4TitleState& s = Edition4Title;
    switch (ScreenStep) {
    case 0:
        setTextInputFocus(nullptr);
        s.level = 0;
        s.phase = 0;
        playBgm(EDITION4_MUSIC);
        ScreenStep = 1;
        break;
    case 1:
        putFadeLayers();
        // The level runs 0, 6, up to 252, which is 43 frames a picture. The next phase then draws
        // that picture opaque, so 255 itself is not needed.
        if (s.level + EDITION4_FADE_STEP >= 255) {
            s.level = 0;
            if (++s.phase > 3)
                ScreenStep = 2;
        } else {
            s.level += EDITION4_FADE_STEP;
        }
        if (MouseState.events & MOUSE_LEFT_DOWN)
            ScreenStep = 2;
        break;
    case 2:
        initSaveSlots();
        initLoginFormEdition4();
        ScreenStep = 3;
        break;
    case 3: {
        int result = runLoginFormEdition4();
        putBackground();
        putUntintedSprite(138, 350, 206, EDITION4_PANEL, 0, -1);
        if (result == 1) {
            // The texts go into the slot picked by CurrentListIndex, before step 4 loads the
            // settings.
            setSlotUser(LoginFields[LOGIN_FIELD_ACCOUNT].text, CurrentListIndex);
            setSlotPassword(LoginFields[LOGIN_FIELD_PASSWORD].text, CurrentListIndex);
            setSlotExtra(LoginFields[LOGIN_FIELD_EXTRA].text, CurrentListIndex);
            playSe(SE_LOGIN_OK, 320);
            requestPalette(30, 30);
            ScreenStep = 4;
        } else if (result == 2) {
            exitFromLogin();
        } else if (result < 0) {
            ScreenStep = 5;
        }
        break;
    }
    case 4: {
        // Kept from before the loads, so that the system cursor is shown again only if they
        // changed its kind.
        int cursorKind = CursorKind;
        loadSlotSettings();
        loadSoundSettings(nullptr);
        loadOptionSettings(nullptr);
        loadRegisteredWords(nullptr);
        loadAddressSortMode(nullptr);
        if (CursorKind != cursorKind)
            showSystemCursor(CursorKind);
        setGameMode(GAME_MODE_SERVER_SELECT);
        break;
    }
    // A frame of its own for starting the notice, since step 6 runs repeatedly until the box is
    // confirmed and must not reset it each time.
    case 5:
        startEmptyFieldNotice();
        putBackground();
        ScreenStep = 6;
        break;
    case 6:
        putBackground();
        if (showMessageBox(BIG5("請輸入帳號和密碼。 ")))
            ScreenStep = 2;
        break;
    default:
        break;
    }
}
