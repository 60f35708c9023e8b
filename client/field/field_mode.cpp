/*
 * Runs the field mode as a chain of steps: each call of runFieldMode carries out the step in
 * ScreenStep, and a step moves on by storing the next one there. Entering, returning from battle,
 * changing scenes and flying each have their own chain of waiting, drawing a whole frame and, in
 * most cases, running a transition over several calls. The chains lead back to the playing step,
 * usually through one immediate redraw. FieldModeState carries the frame counter and the
 * first-picture mark from step to step, so a chain has to be entered at its first step.
 */
#include "field/field_mode.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/game_state.h"
#include "field/carriers.h"
#include "field/field_characters.h"
#include "field/field_mode_hooks.h"
#include "field/field_wait_flags.h"
#include "field/gate_return_pending.h"
#include "field/game_clock.h"
#include "field/own_character_state.h"
#include "gfx/display_queue.h"
#include "gfx/screen_transition.h"
#include "gfx/surface_blit.h"
#include "input/chat_bar.h"
#include "input/chat_history.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/input_box_text.h"
#include "input/keyboard.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "plat_core.h"
#include "sound/bgm.h"
#include "gfx/palette.h"

FieldMusicRequestData FieldMusicRequest = {0, -1};
int FieldFlightCount;
char MapName[MAP_NAME_SIZE];
int MapNameCodePage = CP_BIG5;
// 0 means that no banner is requested; updateMapNameBanner then also kills a zoom that is still
// pending. Otherwise it holds the tick count taken when a scene became visible.
uint32_t MapBannerRequestTime;
// With pending set, a palette below 0 asks for the one of the current day phase and turns
// TimePaletteSwitch on, while 0 or more selects that palette and turns the switch off.
// applyFieldPalette puts both fields back to these values.
FieldPaletteRequestData FieldPaletteRequest = {0, -1};
FieldModeStateData FieldModeState = {0, 0, -1, 0, 0, nullptr, -1, 0};
// The hooks start out null, so every call tests its pointer first and an uninstalled hook is
// simply skipped.
FieldModeHooksData FieldModeHooks;

static void switchWindows(void)
{
    if (FieldModeHooks.switchWindowsForMode)
        FieldModeHooks.switchWindowsForMode();
}

// The waiting steps do not run the playing frame, so they call this to let palette requests and
// day-phase changes take effect before their picture is drawn.
static void paletteSteps(void)
{
    applyFieldPalette();
    updateDayPhasePalette();
}

// The chat line's text, the composition and the caret go on being drawn
// while the field fades and waits (the chat line's text while the bar that
// holds it is shown, as in the playing frame).
static void queueTextInput(void)
{
    if (ChatBarShown)
        putInputBoxText(&ChatLineBox);
    drawImeComposition();
    drawTextCaret();
}

// What the field sets up whenever it comes up: own character and field
// characters back, windows rebuilt, the chat line ready for typing.
static void prepareFieldEntry(void)
{
    refreshOwnCharacter();
    MapBannerRequestTime = 0;
    restoreCharacterActions();
    if (FieldModeHooks.resetServerWindowType)
        FieldModeHooks.resetServerWindowType();
    switchWindows();
    clearCarrierList();
    if (FieldModeHooks.selectFirstUnreadContact)
        FieldModeHooks.selectFirstUnreadContact();
    setTextInputFocus(&ChatLineBox);
}

// Counts the frames of a step that only shows a cleared back buffer; 1 while
// the step still waits.
static int waitClearedFrames(int frames)
{
    // With frames at 3, the calls that find 0, 1 and 2 return 1, and the fourth finds 3 and
    // returns 0. The counter is not reset here, so the step before a wait must set it to 0 or the
    // wait is cut short.
    if (FieldModeState.waitCounter < frames) {
        FieldModeState.waitCounter++;
        FrameDrawMode = FRAME_DRAW_CLEAR;
        return 1;
    }
    return 0;
}

// Every transition of the field runs at speed 2.0; the one running is kept.
static int runFieldTransition(int type, int count)
{
    FieldModeState.transitionType = type;
    FieldModeState.transitionCount = count;
    // The result is nonzero once the transition has finished. Until then the callers come back
    // each frame with the same type and count.
    return runScreenTransition(type, count, 2.0f);
}

static void startTransition(void)
{
    resetFrameClock();
    FrameDrawMode = FRAME_DRAW_KEEP;
    transitionStart = 1;
}

static void stepEnter(void)
{
    // Stays 0 until the first fade has finished; stepLoadWait reads it to choose between a fade
    // and going straight to play.
    FieldModeState.firstPictureShown = 0;
    if (FieldModeHooks.clearBattleRequest)
        FieldModeHooks.clearBattleRequest();
    ScreenStep = FIELD_STEP_PREPARE;
}

static void stepWaitMap(void)
{
    // Holds the chain on cleared frames until every arrival flag is down.
    if (mapArrivalFlags != 0) {
        FrameDrawMode = FRAME_DRAW_CLEAR;
        return;
    }
    FieldModeState.waitCounter = 0;
    ScreenStep = FIELD_STEP_FIRST_PICTURE;
}

static void stepFirstPicture(void)
{
    paletteSteps();
    if (waitClearedFrames(FIELD_ENTER_WAIT_FRAMES))
        return;
    stopBgm();
    drawFullFieldFrame(0);
    chooseFieldMusic(FIELD_STEP_FIRST_PICTURE);
    startTransition();
    // Starts the transition in the frame that drew the picture. The result is ignored here because
    // stepFirstFade goes on polling the same type and count.
    runFieldTransition(15, 8);
    ScreenStep = FIELD_STEP_FIRST_FADE;
}

static void stepFirstFade(void)
{
    if (!runFieldTransition(15, 8))
        return;
    FieldModeState.firstPictureShown = 1;
    // Requested only after the fade, so the banner opens in the playing frame that follows the
    // redraw.
    MapBannerRequestTime = platTickCount();
    ScreenStep = FIELD_STEP_REDRAW;
}

// 1 when it went on to the playing step, which then runs in the same frame.
static int stepLoadWait(void)
{
    paletteSteps();
    queueTextInput();
    if (waitClearedFrames(FIELD_LOAD_WAIT_FRAMES))
        return 0;
    prepareFieldEntry();
    // Reached when a battle came before the first fade was over. No whole frame is drawn and no
    // transition runs; the playing step takes over at once.
    if (!FieldModeState.firstPictureShown) {
        FieldModeState.firstPictureShown = 1;
        ScreenStep = FIELD_STEP_PLAY;
        return 1;
    }
    drawFullFieldFrame(1);
    chooseFieldMusic(FIELD_STEP_LOAD_WAIT);
    applyMapChangeWeather(1);
    startTransition();
    ScreenStep = FIELD_STEP_FADE_IN;
    return 0;
}

static void stepFadeIn(void)
{
    queueTextInput();
    // watchingBattle selects the transition type on every call, so it may be cleared only after
    // the last one; clearing it earlier would switch types midway.
    if (!runFieldTransition(watchingBattle ? 15 : 13, 8))
        return;
    sceneWaiting = 0;
    watchingBattle = 0;
    ScreenStep = FIELD_STEP_REDRAW;
}

static void stepToBattle(void)
{
    copyBackBufferToBattleSurface();
    FrameDrawMode = FRAME_DRAW_KEEP;
    switchWindows();
    killAllCarriers();
    ScreenStep = FIELD_STEP_BATTLE_FADE;
}

static void stepBattleFade(void)
{
    queueTextInput();
    // The game mode changes only when the transition is done, so the field keeps running this step
    // until then.
    if (runFieldTransition(12, 8))
        setGameMode(GAME_MODE_BATTLE);
}

static void stepSceneStart(void)
{
    transitionStart = 1;
    copyBackBufferToBattleSurface();
    resetFrameClock();
    switchWindows();
    ScreenStep = FIELD_STEP_SCENE_OUT;
}

static void stepSceneOut(void)
{
    FrameDrawMode = FRAME_DRAW_KEEP;
    queueTextInput();
    int done = watchingBattle ? runFieldTransition(14, 8) : runFieldTransition(16, 32);
    if (done)
        ScreenStep = FIELD_STEP_SCENE_WAIT;
}

static void stepSceneWait(void)
{
    // The windows keep running during the wait, although the map is not drawn.
    if (sceneWaiting) {
        FrameDrawMode = FRAME_DRAW_CLEAR;
        if (FieldModeHooks.runWindowFrame)
            FieldModeHooks.runWindowFrame();
        return;
    }
    sceneWaiting = 0;
    FieldModeState.waitCounter = 0;
    ScreenStep = FIELD_STEP_SCENE_DRAW;
}

static void stepSceneIn(void)
{
    FrameDrawMode = FRAME_DRAW_KEEP;
    queueTextInput();
    int done = watchingBattle ? runFieldTransition(15, 8) : runFieldTransition(17, 32);
    if (!done)
        return;
    switchWindows();
    MapBannerRequestTime = platTickCount();
    watchingBattle = 0;
    chooseFieldMusic(FIELD_STEP_SCENE_IN);
    if (FieldModeHooks.closeWindowKind)
        FieldModeHooks.closeWindowKind(EXCLUSIVE_WINDOW_KIND);
    if (FieldModeHooks.runWindowFrame)
        FieldModeHooks.runWindowFrame();
    // A return to the town's login point ends with this scene change.
    GateReturnPending = 0;
    ScreenStep = FIELD_STEP_REDRAW;
}

static void stepSceneDraw(void)
{
    paletteSteps();
    if (waitClearedFrames(FIELD_SCENE_WAIT_FRAMES))
        return;
    // The new map's palette takes effect before its first picture is kept.
    updatePaletteFade();
    drawFullFieldFrame(1);
    applyMapChangeWeather(1);
    resetFrameClock();
    transitionStart = 1;
    // Stored before the call, because stepSceneIn may already move on to the redraw step and a
    // later store would undo that.
    ScreenStep = FIELD_STEP_SCENE_IN;
    stepSceneIn();
}

static void stepFlightStart(void)
{
    switchWindows();
    applyMapChangeWeather(0);
    drawFullFieldFrame(1);
    resetFrameClock();
    startFlightScene();
    ScreenStep = FIELD_STEP_FLIGHT;
}

// Runs the actions, typing and windows as the playing frame does, but without updateFieldWalk and
// renderFieldMap. It never changes ScreenStep itself, so the flight lasts until the step is set
// from elsewhere.
static void stepFlight(void)
{
    FrameDrawMode = FRAME_DRAW_CLEAR;
    updateFlightSky();
    applyFieldPalette();
    if (FieldModeHooks.clearFrameClickFlags)
        FieldModeHooks.clearFrameClickFlags();
    RunActions();
    putActions();
    handleEditingKeys();
    recallChatHistory();
    if (FieldModeHooks.runWindowFrame)
        FieldModeHooks.runWindowFrame();
    queueTextInput();
    updateDayPhasePalette();
}

static void stepFlightNext(void)
{
    FieldFlightCount = 0;
    switchWindows();
    MapBannerRequestTime = platTickCount();
    applyMapChangeWeather(0);
    drawFullFieldFrame(1);
    drawFullFieldFrame(1);
    watchingBattle = 0;
    chooseFieldMusic(FIELD_STEP_FLIGHT_NEXT);
    ScreenStep = FIELD_STEP_REDRAW;
}

static void stepPlay(void)
{
    runFieldPlayingFrame();
    // Asked after the whole frame has run, and only the answer 1 starts a battle.
    if (FieldModeHooks.battleRequested && FieldModeHooks.battleRequested() == 1)
        enterBattleFromField();
}

void runFieldMode(void)
{
    switch (ScreenStep) {
    case FIELD_STEP_ENTER:
        stepEnter();
        [[fallthrough]];
    case FIELD_STEP_PREPARE:
        prepareFieldEntry();
        ScreenStep = FIELD_STEP_WAIT_MAP;
        [[fallthrough]];
    case FIELD_STEP_WAIT_MAP:
        stepWaitMap();
        break;
    case FIELD_STEP_FIRST_PICTURE:
        stepFirstPicture();
        break;
    case FIELD_STEP_FIRST_FADE:
        stepFirstFade();
        break;
    case FIELD_STEP_FROM_BATTLE:
        FieldModeState.waitCounter = 0;
        // The battle is over: its request must not start it again.
        if (FieldModeHooks.clearBattleRequest)
            FieldModeHooks.clearBattleRequest();
        ScreenStep = FIELD_STEP_LOAD_WAIT;
        break;
    case FIELD_STEP_LOAD_WAIT:
        if (stepLoadWait())
            stepPlay();
        break;
    case FIELD_STEP_FADE_IN:
        stepFadeIn();
        break;
    case FIELD_STEP_REDRAW:
        FrameDrawMode = FRAME_DRAW_CLEAR;
        redrawFieldNow();
        // Set before falling through, so that a step chosen while playing is not overwritten.
        ScreenStep = FIELD_STEP_PLAY;
        [[fallthrough]];
    case FIELD_STEP_PLAY:
        stepPlay();
        break;
    case FIELD_STEP_TO_BATTLE:
        stepToBattle();
        break;
    case FIELD_STEP_BATTLE_FADE:
        stepBattleFade();
        break;
    case FIELD_STEP_SCENE_START:
        stepSceneStart();
        stepSceneOut();
        break;
    case FIELD_STEP_SCENE_OUT:
        stepSceneOut();
        break;
    case FIELD_STEP_SCENE_WAIT:
        stepSceneWait();
        break;
    case FIELD_STEP_SCENE_DRAW:
        stepSceneDraw();
        break;
    case FIELD_STEP_SCENE_IN:
        stepSceneIn();
        break;
    case FIELD_STEP_FLIGHT_START:
        stepFlightStart();
        break;
    case FIELD_STEP_FLIGHT:
        stepFlight();
        break;
    case FIELD_STEP_FLIGHT_NEXT:
        stepFlightNext();
        break;
    default:
        // Other steps (and any above 252) do nothing.
        break;
    }
}
