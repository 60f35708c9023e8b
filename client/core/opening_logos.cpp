/*
 * Plays the logo sequence as a state machine that advances at most one state per frame, and fades
 * the loading picture in and out with a simpler loop. Each pass of playOpeningLogos pumps
 * messages, empties the queues, runs the current state, queues LogoGraphic and then draws through
 * paceFrame. States only ask for a palette fade or set globals; the fade itself moves on in
 * updatePaletteFade later in the pass. fadeInNowLoading has to come before fadeOutNowLoading,
 * because it chooses the LoadingGraphic both of them show.
 */
#include "core/opening_logos.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "core/init_game.h"
#include "core/main_window.h"
#include "gfx/data_edition.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "gfx/text_queue.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "login/login_boxes.h"
#include "plat_core.h"
#include "plat_text.h"

int LogoState;
int LogoGraphic;
uint32_t LogoTick;
DrawParams LogoDrawParams;
int LogoColour;
int LoadingGraphic;

namespace {

// Palettes of the sequence.
enum {
    PAL_00 = 0,
    PAL_BLACK = 19,
    PAL_LOGO01 = 22,
    PAL_LOGO02 = 23,
    PAL_LD2 = 26,
    PAL_E_S = 31,
};

// The logos, in the order shown.
enum {
    LOGO_FIRST = 245158,
    LOGO_SECOND = 245159,
    LOGO_THIRD = 22027,
    LOGO_FADING = 238564,
    LOGO_FIFTH = 22029,
    LOGO_LAST = 22028,
};

// Makes an opaque grey from one level: 128 gives 0xFF808080. c has to stay within 0..255, or its
// bits spill into the neighbouring component.
void setLogoColour(int c)
{
    LogoColour = c;
    LogoDrawParams.colour = (int32_t)(0xFF000000u | ((uint32_t)c << 16) | ((uint32_t)c << 8) | (uint32_t)c);
}

int isGraphicPresent(int number)
{
    // Starting from 0 makes a lookup that stores nothing count as absent, just like a stored index
    // below 1.
    int index = 0;
    getGraphicIndex(number, &index);
    return index >= 1;
}

int isFadeDone(void)
{
    return paletteFadeActive == 0;
}

// True once more than ms have passed since LogoTick (tick difference, wrap-safe).
int hasWaited(uint32_t ms)
{
    // The limit itself still waits: with LogoTick 1000 and ms 2000, tick 3000 gives 0 and tick
    // 3001 gives 1.
    return platTickCount() - LogoTick > ms;
}

// Runs the current state. Returns 0 when the client must end.
int runLogoState(void)
{
    // A logo usually takes four states: ask for the fade-in, wait for it and mark the tick, hold
    // the picture, then wait for the fade-out and choose the next logo. The numbers do not follow
    // the running order: 0 leads to 22..29, then 1..4, 18..21, 9..12, 5..8 and 13, with absent
    // logos left out.
    switch (LogoState) {
    case 0:
        clearBackBuffer();
        LogoDrawParams = DrawParams{};
        // Has to follow the reset of LogoDrawParams, which would otherwise overwrite the colour.
        setLogoColour(0);
        requestPalette(PAL_BLACK, 1);
        KillAllActions();
        LogoState = 22;
        break;
    case 22:
        requestPalette(PAL_E_S, 30);
        LogoGraphic = LOGO_FIRST;
        LogoState = 23;
        break;
    case 23:
        if (isFadeDone()) {
            // The tick is marked only after the fade has ended, so the hold time counts the fully
            // shown picture and not the fade.
            LogoTick = platTickCount();
            LogoState = 24;
        }
        break;
    case 24:
        if (hasWaited(4000)) {
            requestPalette(PAL_BLACK, 30);
            LogoState = 25;
        }
        break;
    case 25:
        if (isFadeDone())
            LogoState = isGraphicPresent(LOGO_SECOND) ? 26 : 1;
        break;
    case 26:
        requestPalette(PAL_E_S, 30);
        LogoGraphic = LOGO_SECOND;
        LogoState = 27;
        break;
    case 27:
        if (isFadeDone()) {
            LogoTick = platTickCount();
            LogoState = 28;
        }
        break;
    case 28:
        if (hasWaited(2000)) {
            requestPalette(PAL_BLACK, 30);
            LogoState = 29;
        }
        break;
    case 29:
        if (isFadeDone())
            LogoState = isGraphicPresent(LOGO_THIRD) ? 1 : 18;
        break;
    case 1:
        requestPalette(PAL_E_S, 30);
        LogoGraphic = LOGO_THIRD;
        LogoState = 2;
        break;
    case 2:
        if (isFadeDone()) {
            LogoTick = platTickCount();
            LogoState = 3;
        }
        break;
    case 3:
        if (hasWaited(2000)) {
            requestPalette(PAL_BLACK, 30);
            LogoState = 4;
        }
        break;
    case 4:
        // The first graphic present decides the next state: the fading logo 18, else the fifth
        // logo 9, else 5. The last logo is not tested, so this choice has a target in any case.
        if (isFadeDone()) {
            if (isGraphicPresent(LOGO_FADING))
                LogoState = 18;
            else
                LogoState = isGraphicPresent(LOGO_FIFTH) ? 9 : 5;
        }
        break;
    case 18:
        LogoGraphic = LOGO_FADING;
        // On the 3D path the palette is set at once and the picture is faded by its draw colour,
        // starting from black; otherwise the palette does the fading, as for the other logos.
        if (isDirect3D()) {
            requestPalette(PAL_00, 0);
            setLogoColour(0);
        } else {
            requestPalette(PAL_00, 30);
        }
        LogoState = 19;
        break;
    case 19:
        if (isDirect3D()) {
            // The colour climbs by 4 a pass: 0, 4, up to 252 after 63 passes. The next step would
            // make 256, so the 64th pass sets 255 and starts the hold.
            if (LogoColour + 4 > 255) {
                setLogoColour(255);
                LogoTick = platTickCount();
                LogoState = 20;
            } else {
                setLogoColour(LogoColour + 4);
            }
        } else if (isFadeDone()) {
            LogoTick = platTickCount();
            LogoState = 20;
        }
        break;
    case 20:
        if (hasWaited(2000)) {
            // The 3D path asks for no palette fade here, since state 21 darkens the draw colour
            // itself.
            if (!isDirect3D())
                requestPalette(PAL_BLACK, 30);
            LogoState = 21;
        }
        break;
    case 21: {
        int done;
        if (isDirect3D()) {
            // Mirrors the climb: 255, 251, down to 3, where a further step would go below zero, so
            // the 64th pass sets 0. Only then is the black palette requested, when the picture is
            // already dark.
            setLogoColour(LogoColour < 4 ? 0 : LogoColour - 4);
            done = (LogoColour == 0);
            if (done)
                requestPalette(PAL_BLACK, 0);
        } else {
            done = isFadeDone();
        }
        if (done)
            LogoState = isGraphicPresent(LOGO_FIFTH) ? 9 : 5;
        break;
    }
    case 9:
        requestPalette(PAL_LOGO02, 60);
        LogoGraphic = LOGO_FIFTH;
        LogoState = 10;
        break;
    case 10:
        if (isFadeDone()) {
            LogoTick = platTickCount();
            LogoState = 11;
        }
        break;
    case 11:
        if (hasWaited(2000)) {
            requestPalette(PAL_BLACK, 60);
            LogoState = 12;
        }
        break;
    case 12:
        if (isFadeDone())
            LogoState = 5;
        break;
    case 5:
        requestPalette(PAL_LOGO01, 30);
        LogoGraphic = LOGO_LAST;
        LogoState = 6;
        break;
    case 6:
        if (isFadeDone()) {
            LogoTick = platTickCount();
            LogoState = 7;
        }
        break;
    case 7:
        if (hasWaited(2000)) {
            requestPalette(PAL_BLACK, 30);
            LogoState = 8;
        }
        break;
    case 8:
        if (isFadeDone())
            LogoState = 13;
        break;
    // Both the normal end and a skip arrive here. The picture is dropped and the palette set anew,
    // then a negative edition leads to the message box in 16 and 17, and any other to the closing
    // states 14 and 15.
    case 13:
        requestPalette(PAL_00, 1);
        LogoGraphic = 0;
        clearBackBuffer();
        LogoState = probeDataEdition() < 0 ? 16 : 14;
        break;
    case 14:
        requestPalette(PAL_BLACK, 1);
        LogoGraphic = 0;
        clearBackBuffer();
        LogoState = 15;
        break;
    case 15:
        // LogoState stays at 15; playOpeningLogos ends the sequence after drawing the pass that
        // ran it.
        LogoGraphic = 0;
        break;
    case 16:
        resetMessageBox();
        LogoState = 17;
        break;
    case 17:
        // Called again on each pass until it returns nonzero. That ends the client, and on this
        // path playOpeningLogos returns 0 without calling shutdownGame.
        if (showMessageBox(BIG5("沒有按照正常程序安裝。")))
            return 0;
        break;
    }
    return 1;
}

int isSkipRequested(void)
{
    // Reads the press events pumped in this pass, so it has to run before updateMouse clears them.
    // The keys below count for as long as they are held, not just when pressed.
    if (MouseState.events & (MOUSE_LEFT_DOWN | MOUSE_RIGHT_DOWN))
        return 1;
    return (KeyStateTable[VK_RETURN] | KeyStateTable[VK_SPACE] | KeyStateTable[VK_ESCAPE]) & KEY_HELD;
}

// The opening sequence redraws every conversion that follows the palette.
void raisePaletteVersion(void)
{
    if (!isDirect3D())
        paletteVersion++;
}

// Does not clear the back buffer, unlike drawLoadingFrame; in the logo sequence states 0, 13 and
// 14 do that.
void drawLogoFrame(void)
{
    raisePaletteVersion();
    renderDisplayQueue();
    presentFrame();
}

void drawLoadingFrame(void)
{
    raisePaletteVersion();
    clearBackBuffer();
    renderDisplayQueue();
    presentFrame();
}

// Edition 3, for example, gives graphic 238558 with PAL_LD2. Anything outside 1..4, a negative
// result included, falls back to 22025 with PAL_00.
void chooseLoadingScreen(int* palette)
{
    DataEdition = probeDataEdition();
    if (DataEdition == 4 || DataEdition == 3)
        LoadingGraphic = 238558;
    else if (DataEdition == 2 || DataEdition == 1)
        LoadingGraphic = 22211;
    else
        LoadingGraphic = 22025;
    *palette = (DataEdition >= 1 && DataEdition <= 4) ? PAL_LD2 : PAL_00;
}

// The loading screen's loop: the first pass asks for the fade; the loop ends
// after the first later pass that finds it done. queueEveryPass: the
// fade-in queues the picture on every pass, the fade-out only on its first
// (the queue is not emptied in these loops).
int runLoadingLoop(int palette, int queueEveryPass)
{
    resetFrameClock();
    for (int pass = 0;; ++pass) {
        if (!pumpMessages()) {
            shutdownGame();
            return 0;
        }
        if (pass == 0)
            requestPalette(palette, 30);
        if (pass == 0 || queueEveryPass)
            putSprite(320, 240, 255, LoadingGraphic, 0, nullptr);
        // Read before updatePaletteFade runs, so the pass that finds the fade finished still draws
        // its frame before the loop ends. Pass 0 is left out because its fade has only just been
        // requested.
        int last = pass > 0 && isFadeDone();
        closeDisplayQueue();
        updatePaletteFade();
        clearKeyEvents();
        paceFrame(drawLoadingFrame);
        if (last)
            return 1;
    }
}

} // namespace

int playOpeningLogos(void)
{
    DataEdition = probeDataEdition();
    resetFrameClock();
    LogoState = 0;
    LogoGraphic = 0;
    for (;;) {
        if (!pumpMessages()) {
            shutdownGame();
            return 0;
        }
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        // A skip jumps to 13 instead of leaving, so the edition check still runs. States 13 to 17
        // ignore it; otherwise a held key would send the sequence back to 13 on each pass.
        if (LogoState < 13 || LogoState > 17) {
            if (isSkipRequested())
                LogoState = 13;
        }
        // runLogoState may move LogoState on while LogoGraphic still belongs to the state just
        // run. When 4 moves to 18, the third logo is queued once more, and testing LogoState would
        // wrongly give it the fading logo's parameters.
        int ranState = LogoState;
        if (!runLogoState())
            return 0;
        RunActions();
        if (LogoGraphic != 0) {
            putSprite(320, 240, 255, LogoGraphic, 0,
                      (ranState >= 18 && ranState <= 21) ? &LogoDrawParams : nullptr);
        }
        updateMouse();
        closeDisplayQueue();
        updateMouseHover();
        updatePaletteFade();
        clearKeyEvents();
        paceFrame(drawLogoFrame);
        if (ranState == 15)
            return 1;
    }
}

int fadeInNowLoading(void)
{
    int palette;
    chooseLoadingScreen(&palette);
    if (!runLoadingLoop(palette, 1))
        return 0;
    // One more frame at once.
    putSprite(320, 240, 255, LoadingGraphic, 0, nullptr);
    clearBackBuffer();
    renderDisplayQueue();
    presentFrame();
    return 1;
}

int fadeOutNowLoading(void)
{
    return runLoadingLoop(PAL_BLACK, 0);
}
