// Edition 3's title: the screen fades from black to white, the background
// fades in, two logos slide together and meet in the middle, two full-screen
// pictures fade in over each other, then the newer login form.
#include "base/action.h"
#include "base/game_state.h"
#include "gfx/animation.h"
#include "gfx/display_device.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "input/mouse.h"
#include "login/login_boxes.h"
#include "login/login_button.h"
#include "login/login_forms.h"
#include "login/login_screen.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"

// Plays the intro from one counter and three picture levels in Edition3Title, which each step
// changes and the end of the update turns into layers. Steps 1 to 4 run the intro; a click in
// steps 0 to 3 or a missing logo leads to step 5, which jumps to the intro's end state. Step 6
// runs the form, 8 and 9 the empty-field notice, which returns through 5 and so sets the form up
// afresh, and 10 leaves for the server select.
enum {
    EDITION3_PANEL = 245152,
    EDITION3_LOGO = 245150,
    EDITION3_PICTURE_B = 245156,
    EDITION3_PICTURE_C = 245157,
    EDITION3_BACKGROUND = 245151,
    EDITION3_MUSIC = 33,
};

Edition3TitleState Edition3Title;

// The clear colour of a grey level 0-255 in the screen's pixel format.
static uint32_t greyPixel(int level)
{
    // Each channel drops the low bits the format has no room for, then moves to its place in the
    // pixel.
    if (ScreenDepth == 16)
        return (((uint32_t)level >> RedLoss) << RedShift) | (((uint32_t)level >> GreenLoss) << GreenShift) |
               (((uint32_t)level >> BlueLoss) << BlueShift);
    // The multiplication copies the level into three bytes: 128 becomes 0x808080.
    return (uint32_t)level * 0x010101u;
}

static void setLogoAlpha(Action* logo, int alpha)
{
    if (isActionInList(logo))
        logo->colourOverride[3] = (uint8_t)alpha;
}

static void killLogos(void)
{
    // The loop variable is a reference, so clearing it clears the entry in the state and no stale
    // pointer stays behind.
    for (Action*& logo : Edition3Title.logos) {
        if (isActionInList(logo))
            KillAction(logo);
        logo = nullptr;
    }
}

static Action* makeLogo(int x, int y)
{
    Action* logo = GetAction(2, 0);
    if (logo == nullptr)
        return nullptr;
    logo->animId = EDITION3_LOGO;
    logo->act = 0;
    logo->drawPriority = 10;
    logo->x = x;
    logo->y = y;
    // Only the alpha byte is overridden: white, transparent at first.
    logo->colourMask = 8;
    logo->colourOverride[0] = 255;
    logo->colourOverride[1] = 255;
    logo->colourOverride[2] = 255;
    logo->colourOverride[3] = 0;
    stepAnimation(logo, 100, 0, 0);
    return logo;
}

static void putPreloadSprites(void)
{
    // Put at the bottom right corner of the 640 by 480 screen, the graphics are asked for during
    // steps 0 and 1, before the intro shows them in place.
    static const int Graphics[5] = {EDITION3_PANEL, EDITION3_LOGO, EDITION3_PICTURE_B, EDITION3_PICTURE_C,
                                    EDITION3_BACKGROUND};
    for (int g : Graphics)
        putUntintedSprite(638, 478, 3, g, 0, -1);
}

static void putLayer(int x, int y, int layer, int graphic, int level)
{
    // The level becomes the alpha byte over white, so 128 gives 0x80FFFFFF. Levels must stay at or
    // below 255: 256 would be shifted out and leave alpha 0.
    if (level > 0)
        putUntintedSprite(x, y, layer, graphic, 0, (int)(((uint32_t)level << 24) | 0xFFFFFFu));
}

// Sets what the full intro would have ended with: picture C opaque, the other two levels at 0, a
// black clear colour and no logos. The music is started here because a skipped intro has not
// reached the end of step 3, where it otherwise starts.
static void skipToForm(void)
{
    Edition3Title.levelA = 0;
    Edition3Title.levelB = 0;
    Edition3Title.levelC = 255;
    ClearColour = 0;
    killLogos();
    initNewLoginForm();
    playBgm(EDITION3_MUSIC);
    ScreenStep = 6;
}

void updateLoginModeEdition3(void)
{
    Edition3TitleState& s = Edition3Title;
    int intro = ScreenStep <= 3;
    switch (ScreenStep) {
    case 0:
        KillAllActions();
        s.logos[0] = s.logos[1] = nullptr;
        s.counter = s.levelA = s.levelB = s.levelC = 0;
        LoginPanelFade = 0;
        putPreloadSprites();
        ScreenStep = 1;
        break;
    case 1:
        putPreloadSprites();
        if (!isFrameLate()) {
            s.counter += 4;
            // Late frames do not count. At 4 a frame the 64th counted one reaches 256 and switches
            // to full white.
            if (s.counter >= 255) {
                s.counter = 0;
                ClearColour = ScreenDepth == 16 ? 0xFFFFu : 0xFFFFFFu;
                ScreenStep = 2;
            } else {
                ClearColour = greyPixel(s.counter);
            }
        }
        break;
    case 2:
        s.counter += 1;
        // A ramp over 40 frames: at counter 20 the level is 127.
        s.levelA = s.counter * 255 / 40;
        if (s.counter >= 40) {
            s.counter = 0;
            s.levelA = 255;
            s.logos[0] = makeLogo(451, 193);
            s.logos[1] = makeLogo(189, 287);
            // Both logos are needed for the slide. If just one was made, step 5 removes it through
            // killLogos.
            ScreenStep = (s.logos[0] && s.logos[1]) ? 3 : 5;
        }
        break;
    case 3: {
        Action* first = s.logos[0];
        Action* second = s.logos[1];
        if (!isActionInList(first) || !isActionInList(second)) {
            ScreenStep = 5;
            break;
        }
        first->x -= 3;
        first->y += 1;
        second->x += 3;
        second->y -= 1;
        // The second logo rises one pixel a frame from 287, so this is the number of moves made.
        // After 43 of them the alpha is 43 * 128 / 47 = 117.
        s.counter = 287 - second->y;
        if (s.counter >= 0) {
            setLogoAlpha(first, s.counter * 128 / 47);
            setLogoAlpha(second, s.counter * 128 / 47);
        }
        // Reached on the 44th move, 451 - 132 = 319. The remaining logo is centred but
        // transparent, and with all picture levels at 0 the screen is plain white until the
        // countdown of 16 in step 4 ends.
        if (first->x <= 320) {
            first->x = 320;
            first->y = 240;
            setLogoAlpha(first, 0);
            KillAction(second);
            s.logos[1] = nullptr;
            s.levelA = s.levelB = s.levelC = 0;
            s.counter = 16;
            playBgm(EDITION3_MUSIC);
            ScreenStep = 4;
        }
        break;
    }
    case 4:
        // One countdown serves two pauses: 16 frames before the centred logo and the background
        // appear at once, and later 60 frames in which picture B stands alone at full level.
        if (s.counter > 0) {
            s.counter -= 1;
            if (s.counter == 0) {
                setLogoAlpha(s.logos[0], 255);
                s.levelA = 255;
            }
        } else if (s.levelB < 255) {
            s.levelB += 4;
            if (s.levelB >= 255) {
                s.levelB = 255;
                s.counter = 60;
                killLogos();
                ClearColour = 0;
                s.levelA = 0;
            }
        } else {
            s.levelC += 4;
            if (s.levelC > 255) {
                // Picture C is now opaque and takes over from picture B, so B need not be drawn
                // any more.
                s.levelB = 0;
                s.levelC = 255;
                initNewLoginForm();
                ScreenStep = 6;
            }
        }
        break;
    case 5:
        skipToForm();
        break;
    case 6:
        submitLoginForm(runNewLoginForm(0), 30, 10, 8);
        break;
    case 8:
    case 9:
        runEmptyFieldNotice(8, 5);
        break;
    case 10:
        setGameMode(GAME_MODE_SERVER_SELECT);
        KillAllActions();
        s.logos[0] = s.logos[1] = nullptr;
        ClearColour = 0;
        // Returns early so that no layer is put for the mode that was just left.
        return;
    default:
        break;
    }
    if (intro && (MouseState.events & MOUSE_LEFT_DOWN))
        ScreenStep = 5;
    if (ScreenStep != 6)
        setTextInputFocus(nullptr);

    // The four layers, each while its level is above 0.
    putLayer(139, 350, 206, EDITION3_PANEL, LoginPanelFade);
    putLayer(0, 0, 206, EDITION3_PICTURE_C, s.levelC);
    putLayer(0, 0, 206, EDITION3_PICTURE_B, s.levelB);
    putLayer(0, 0, 3, EDITION3_BACKGROUND, s.levelA);
}
