// Game state 10: the battle's frame by sub-state, its entry from the field
// and its return, its music, and what ends it.
#include "battle/battle_mode.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/game_math.h"
#include "base/game_state.h"
#include "base/options.h"
#include "battle/battle_acts.h"
#include "battle/battle_commands.h"
#include "battle/battle_movie.h"
#include "battle/battle_pet.h"
#include "battle/battle_request.h"
#include "battle/battle_result.h"
#include "battle/battle_shake.h"
#include "battle/battle_texts.h"
#include "battle/battle_unit_info.h"
#include "battle/battle_units.h"
#include "field/gate_return_pending.h"
#include "battle/skl_command.h"
#include "field/field_characters.h"
#include "field/field_mode_hooks.h"
#include "field/game_clock.h"
#include "field/map_draw_lists.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/weather.h"
#include "gfx/animation.h"
#include "gfx/display_queue.h"
#include "gfx/screen_transition.h"
#include "gfx/surface_blit.h"
#include "gfx/surface_tiles.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_history.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "sound/bgm.h"
#include "sound/sound_effects.h"

#include <cstring>

char movieText[4096];
// Set anew by each status text in stepWaitStatus. storeBattlePetValues checks its range before
// using it as a row number.
int battlePetIndex = -1;
uint8_t battleTitleOptions;
// Non-null while the notice that openAmbushBoxIfNeeded opened is held. stepEnter and the end of
// stepWalkIn set it back to null, so a later ambush can open the box again.
void* ambushBoxHandle;
BattlePetRow BattlePetValues[BATTLE_PETS];
int16_t BattleWeatherLevel4;
int BattleMusicTrack = -1;
int BattleTransitionType = -1;

enum {
    TRANSITION_FADE_IN = 13,
    TRANSITION_LEAVE = 12,
    TRANSITION_LEAVE_LOGOUT = 14,
    TRANSITION_COUNT = 8,
    WEATHER_FILL_STEPS = 160,
    SOUND_WINDOW_OPENS = 56,
    SCREEN_CENTRE_X = 320,
    TITLE_OPTIONS_VALUE = 1101,
};
const float TRANSITION_SPEED = 2.0f;

// Every transition of the battle runs with 8 and 2.0; the one running is kept.
static int runBattleTransition(int type)
{
    BattleTransitionType = type;
    return runScreenTransition(type, TRANSITION_COUNT, TRANSITION_SPEED);
}

// ------------------------------------------------------------ pieces

static void switchWindows(void)
{
    // The field hooks may be unset. The wrappers here then do nothing, and isWindowOpen answers 0.
    if (FieldModeHooks.switchWindowsForMode)
        FieldModeHooks.switchWindowsForMode();
}

static void runWindows(void)
{
    if (FieldModeHooks.runWindowFrame)
        FieldModeHooks.runWindowFrame();
}

static int isWindowOpen(int id)
{
    return FieldModeHooks.isWindowOpen ? FieldModeHooks.isWindowOpen(id) : 0;
}

// holder is handed to the hook and may be null, as for the watcher's window, when the caller has
// no need to end the zoom itself.
static void openWindowZoomed(int id, void** holder)
{
    if (FieldModeHooks.openWindowAnimated)
        FieldModeHooks.openWindowAnimated(id, 1, 0, holder);
}

// The frame's steps shared by most sub-states; queueActions 0 leaves the
// queueing of the Actions to the caller (command input queues them later).
static void runInputSteps(int queueActions)
{
    handleEditingKeys();
    // Actions run before the sort and the queueing, so the depth order and the drawn places are
    // those of this frame and not of the last one.
    RunActions();
    sortUnitsByDepth();
    if (queueActions)
        putActions();
    recallChatHistory();
    drawTextCaret();
    runWindows();
    drawImeComposition();
    if (FieldModeHooks.clearFrameClickFlags)
        FieldModeHooks.clearFrameClickFlags();
}

// The hint line in the code page of the texts the battle writes there.
static void showHint(const char* text, int codePage)
{
    snprintf(HintText, sizeof HintText, "%s", text);
    HintCodePage = codePage;
}

// Renders one full picture outside the normal frame. The queues are emptied before it, so nothing
// already queued gets into the picture, and again after it, so the map and the background are not
// drawn a second time by the next frame.
void drawBattleBackground(void)
{
    int budget = conversionBudgetOn;
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    clearMapDrawLists();
    renderMap(0);
    putSprite(320, 240, 200, BattleRequest.background, 0, nullptr);
    closeDisplayQueue();
    clearBackBuffer();
    // The budget is off for this one render and then put back to the value it had on entry, which
    // may itself have been 0.
    conversionBudgetOn = 0;
    renderDisplayQueue();
    copyBackBufferToBattleSurface();
    conversionBudgetOn = budget;
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
}

// Picks the row by encounter type and the column by map. Type 5 on a mode 1 map with background
// 238611 takes column 0 and gives 35; with another background it gives 26, and on a map of another
// mode 14.
int battleMusicTrack(int encounterType, int mapNumber, int mapMode, int background)
{
    // Rows: encounter types 1-6; columns: map mode 1 with one of the four
    // open-field backgrounds, map mode 1 otherwise, other map modes.
    static const int table[6][3] = {
        {34, 25, 13}, {16, 16, 16}, {16, 16, 16}, {34, 25, 13}, {35, 26, 14}, {26, 26, 15},
    };
    if (encounterType < 1 || encounterType > 6)
        return -1;
    int column = 2;
    if (mapMode == 1) {
        int open = background == 238610 || background == 238611 || background == 238613 || background == 238618;
        column = open ? 0 : 1;
    }
    int track = table[encounterType - 1][column];
    // These maps override the table but not the range check above: type 5 on map 1460 gives 16,
    // while type 0 there still gives -1.
    if (mapNumber >= 1457 && mapNumber <= 1480)
        track = 16;
    return track;
}

// ------------------------------------------------------------ services

void initBattle(void)
{
    createBattleMovieController();
    initBattleUnits();
    resetSkillClassLog();
    shakeAmplitude = 0;
    shakeOn = 0;
    HitStopCounter = 0;
    // A hit-stop the last battle ended in is not this one's.
    HitStop = 0;
    snapshotBattlePetValues();
}

// Copies all the pet records as they stand at the battle's start. A watcher has no pets in the
// fight, so the rows then keep their old values.
void snapshotBattlePetValues(void)
{
    if (OwnBattlePosition >= BATTLE_WATCHING_POSITION)
        return;
    for (int i = 0; i < BATTLE_PETS; i++) {
        BattlePetValues[i].lp = PetRecord[i].lp;
        BattlePetValues[i].maxLp = PetRecord[i].lpMax;
        BattlePetValues[i].fp = PetRecord[i].fp;
        BattlePetValues[i].maxFp = PetRecord[i].fpMax;
    }
}

// Refreshes the row of the pet that is fighting from its unit, which stands at the partner
// position of the own one. Needs OwnBattlePosition and battlePetIndex to be up to date, so
// stepWaitStatus calls it after setting both.
void storeBattlePetValues(void)
{
    if (OwnBattlePosition >= BATTLE_WATCHING_POSITION || battlePetIndex < 0 || battlePetIndex >= BATTLE_PETS)
        return;
    Action* partner = getActiveUnit(getPartnerPosition(OwnBattlePosition));
    BattleUnit* u = getBattleUnit(partner);
    // With a live rider Action on the partner unit nothing is stored, and the row keeps its last
    // values.
    if (u == nullptr || actionFromHandle(u->rider) != nullptr)
        return;
    BattlePetValues[battlePetIndex] = {partner->lp, partner->maxLp, partner->fp, partner->maxFp};
}

void faceAwayIfAmbushed(void)
{
    int flags = BattleStateValues[BATTLE_TURN_FLAGS];
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; p++) {
        // The two sides look at different bits: positions from BATTLE_SIDE_POSITIONS up turn away
        // on TURN_AMBUSH_BY_US, the lower ones on TURN_AMBUSHED.
        int away = p >= BATTLE_SIDE_POSITIONS ? (flags & TURN_AMBUSH_BY_US) : (flags & TURN_AMBUSHED);
        Action* a = getActiveUnit(p);
        BattleUnit* u = getBattleUnit(a);
        if (!away || u == nullptr)
            continue;
        // The vector runs from the home place to the start place, so the unit looks back to where
        // it came from. With home x 300 and start x 400 the x part is +100.
        a->angle = atan2Deg((float)(u->startX - u->homeX), (float)(u->startY - u->homeY));
        updateDirection8(a);
        stepBattleAnimation(a, 0);
    }
}

void openAmbushBoxIfNeeded(void)
{
    int flags = BattleStateValues[BATTLE_TURN_FLAGS];
    // stepWalkIn calls this on each of its frames. The held handle and the open-window test keep
    // the box from opening, and its sound from playing, more than once.
    if (!(flags & (TURN_AMBUSH_BY_US | TURN_AMBUSHED)) || ambushBoxHandle != nullptr ||
        isWindowOpen(BATTLE_STATUS_BOX))
        return;
    openWindowZoomed(BATTLE_STATUS_BOX, &ambushBoxHandle);
    playSe(SOUND_WINDOW_OPENS, SCREEN_CENTRE_X);
}

void drawUnitNames(void)
{
    if (NameLabelMode == 0)
        return;
    int partner = getPartnerPosition(OwnBattlePosition);
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; p++) {
        Action* a = getActiveUnit(p);
        if (a == nullptr)
            continue;
        // A watcher has no own unit, so no name gets colour 4 then. Otherwise the own unit and its
        // partner do.
        int own = OwnBattlePosition < BATTLE_WATCHING_POSITION && (p == OwnBattlePosition || p == partner);
        // Half the text width is taken off to centre the name: a name 48 wide over a unit at x 300
        // starts at 276.
        putTextFont(a->x - getTextWidth(a->names, 1) / 2, a->y - 24, 0, 1, own ? 4 : 0, a->names, 0);
    }
}

int countPlayerUnits(void)
{
    int n = 0;
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; p++) {
        BattleUnit* u = getBattleUnit(getActiveUnit(p));
        if (u != nullptr && (u->statusFlags & STATUS_PLAYER))
            n++;
    }
    return n;
}

void drawUnitLifeBars(int position)
{
    Action* a = getActiveUnit(position);
    // Units that are dead, without a callback or flagged against bars are skipped here, so callers
    // may pass a position without testing it.
    if (a == nullptr || a->callback == nullptr || a->lp <= 0 || (a->flags & ACT_FLAG_NO_LIFE_BARS))
        return;
    drawLifeBars(a, -10, 3, -1);
}

int walkUnitsIn(void)
{
    int allInPlace = 1;
    for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; p++) {
        BattleUnit* u = getBattleUnit(getActiveUnit(p));
        if (u == nullptr || (u->statusFlags & STATUS_IN_PLACE))
            continue;
        // The act is set again on each call until the unit carries STATUS_IN_PLACE. Empty
        // positions do not hold up the result, so a battle without units counts as all in place.
        u->act = ACT_WALK_IN;
        allInPlace = 0;
    }
    return allInPlace;
}

// The units whose bars show: the own side, or all twenty while watching.
static void drawLifeBarsOfTheSide(void)
{
    // The default range covers both sides and is what a watcher keeps. An own position on the
    // lower side cuts off the upper half, one on the upper side cuts off the lower half.
    int first = 0, last = BATTLE_FIGHTER_POSITIONS;
    if (OwnBattlePosition < BATTLE_SIDE_POSITIONS) {
        last = BATTLE_SIDE_POSITIONS;
    } else if (OwnBattlePosition < BATTLE_WATCHING_POSITION) {
        first = BATTLE_SIDE_POSITIONS;
    }
    for (int p = first; p < last; p++) {
        Action* a = getActiveUnit(p);
        BattleUnit* u = getBattleUnit(a);
        if (u == nullptr || a->colourMask != 0 || (a->flags & ACT_FLAG_HIDDEN))
            continue;
        // An exact comparison: a unit even a fraction away from home counts as away, and then
        // shows its bars only in one of the listed acts.
        int atHome = a->posX == (float)u->homeX && a->posY == (float)u->homeY;
        int m = a->act;
        if (atHome || m == 0 || m == 1 || m == 8 || m == 9 || m == 10)
            drawUnitLifeBars(p);
    }
}

// ------------------------------------------------------------ sub-states

static void stepEnter(void)
{
    BattleRequest.requested = 0;
    battleTitleOptions = 0;
    for (int i = 0; i < MAX_TITLES; i++)
        if (SortedTitleRecord[i].value == TITLE_OPTIONS_VALUE)
            battleTitleOptions = 5;
    // Runs the weather 160 steps ahead, so that rain or snow is already falling when the battle
    // comes into view.
    if (WeatherLevels.rain || WeatherLevels.snow)
        advanceWeather(WEATHER_FILL_STEPS);
    // Must come before initBattle, which makes the movie controller as an Action; killed
    // afterwards, the controller would be gone from the battle's start.
    KillAllActions();
    initBattle();
    ambushBoxHandle = nullptr;
    // Set before the first runBattleTransition call so that the fade starts from its beginning.
    // stepEnd does the same for the leaving transition.
    transitionStart = 1;
    AfterBattleRequest = 3;
    setTextInputFocus(&ChatLineBox);
    drawBattleBackground();
    FrameDrawMode = FRAME_DRAW_KEEP;
    BattleMusicTrack =
        battleMusicTrack(BattleRequest.encounterType, CurrentMap.id, CurrentMap.mode, BattleRequest.background);
    if (BattleMusicTrack >= 0)
        playBgm(BattleMusicTrack);
    resetFrameClock();
    FrameDrawMode = FRAME_DRAW_KEEP;
    // The first step of the fade. Its result is not needed here, as stepFadeIn goes on calling it
    // until it reports the end.
    runBattleTransition(TRANSITION_FADE_IN);
    runWindows();
    drawImeComposition();
    ScreenStep = BATTLE_STEP_FADE_IN;
}

static void stepFadeIn(void)
{
    // While the fade runs, just the windows and the text input are served. Actions do not run yet,
    // so units neither move nor start anything behind the transition.
    if (!runBattleTransition(TRANSITION_FADE_IN)) {
        runWindows();
        drawImeComposition();
        handleEditingKeys();
        drawTextCaret();
        return;
    }
    drawBattleBackground();
    resetFrameClock();
    // Ends the kept picture. commonTail tests this mode, so life bars and weather begin in this
    // same frame.
    FrameDrawMode = FRAME_DRAW_BATTLE;
    runInputSteps(1);
    switchWindows();
    ScreenStep = BATTLE_STEP_WAIT_STATUS;
}

static void stepWaitStatus(void)
{
    runInputSteps(1);
    // Copied before parseBattleStatus runs, so both hint tests of this call see the same bits,
    // whatever the new text sets.
    int flags = BattleStateValues[BATTLE_TURN_FLAGS];
    if (flags & TURN_WAIT_HINTS)
        showHint(CP949("참전 대기. "), CP_949);
    // Without a status text the sub-state stays, and the same steps run again next frame.
    if (!popBattleText(&BattleStatusRing, statusText))
        return;
    parseBattleStatus();
    if (statusTextFlags & BATTLE_FLAG_OVER) {
        ScreenStep = BATTLE_STEP_END_NOW;
        return;
    }
    faceAwayIfAmbushed();
    int before = OwnBattlePosition;
    // The value is kept as sent; the unit table is only ever reached
    // through getActiveUnit, which finds nothing outside 0-21.
    OwnBattlePosition = BattleStateValues[BATTLE_PENDING_OWN_POSITION];
    // Which unit info shows depends on the own position, so it is worked out again for the units
    // present when that position changes.
    if (OwnBattlePosition != before)
        for (int p = 0; p < BATTLE_FIGHTER_POSITIONS; p++)
            if (Action* a = getActiveUnit(p))
                updateUnitInfoVisible(a);
    battlePetIndex = findBattlePet();
    storeBattlePetValues();
    // The open-window test matters because this step runs again each turn; without it the
    // watcher's window and its sound would come back every time.
    if (OwnBattlePosition >= BATTLE_WATCHING_POSITION && !isWindowOpen(BATTLE_WATCH_WINDOW)) {
        openWindowZoomed(BATTLE_WATCH_WINDOW, nullptr);
        playSe(SOUND_WINDOW_OPENS, SCREEN_CENTRE_X);
    }
    ScreenStep = BATTLE_STEP_WALK_IN;
    if (flags & TURN_WAIT_HINTS)
        showHint(CP949("턴 종료 대기. "), CP_949);
}

static void stepWalkIn(void)
{
    openAmbushBoxIfNeeded();
    runInputSteps(1);
    drawUnitNames();
    // The walk-in acts are set after this frame's RunActions, so units take them up on the next
    // frame.
    if (!walkUnitsIn())
        return;
    if (ambushBoxHandle != nullptr && FieldModeHooks.killWindowZoom)
        FieldModeHooks.killWindowZoom(&ambushBoxHandle);
    ambushBoxHandle = nullptr;
    // The ambush bits have served their purpose once the units stand in place. Left set, they
    // would open the notice again at the next walk-in unless a new status text replaced them.
    BattleStateValues[BATTLE_TURN_FLAGS] &= ~(TURN_AMBUSH_BY_US | TURN_AMBUSHED);
    startCommandInput();
    ScreenStep = BATTLE_STEP_COMMAND;
}

static void stepCommand(void)
{
    // Queueing waits until updateCommandInput has run, so what the input changes on the units
    // shows in the same frame.
    runInputSteps(0);
    drawUnitNames();
    updateCommandInput();
    putActions();
    updateServerTimer();
}

static void stepWaitMovie(void)
{
    runInputSteps(1);
    drawUnitNames();
    updateServerTimer();
    if (popBattleText(&BattleMovieRing, movieText)) {
        // The movie is read from its third character on. The cursor has to be set before the
        // sub-state changes, because the controller starts reading there on its next run.
        mainCursor = 2;
        ScreenStep = BATTLE_STEP_MOVIE;
    } else if (countPlayerUnits() >= 2) {
        showHint(BIG5("等待其他玩家輸入指令。 "), CP_BIG5);
    }
}

static void stepMovie(void)
{
    runInputSteps(1);
    updateServerTimer();
    // The movie itself advances inside RunActions, through its controller Action. This call just
    // makes the controller again if it is missing.
    runBattleMovie();
}

// The end of every frame of sub-states 1-6 outside a transition.
static void commonTail(void)
{
    // During the fade the kept picture is on screen, so no bars or weather are added to it. The
    // watcher's request stays pending until a normal frame.
    if (FrameDrawMode == FRAME_DRAW_KEEP)
        return;
    drawLifeBarsOfTheSide();
    updateWeather();
    // Comes after the sub-state's own step, so the watcher's wish to end wins over any sub-state
    // chosen in this frame.
    if (BattleWatchEnd) {
        BattleWatchEnd = 0;
        ScreenStep = BATTLE_STEP_END_NOW;
    }
}

static void stepEnd(void)
{
    // The end request must stand before RunActions, since the controller reads it there and sets
    // the end sub-state itself. The change to BATTLE_STEP_LEAVE therefore has to come after
    // RunActions, or it would be overwritten.
    stopBattleMovie();
    RunActions();
    flushBattleEnd();
    fadeOutBgm();
    copyBackBufferToBattleSurface();
    FrameDrawMode = FRAME_DRAW_KEEP;
    // Taken before the levels are cleared. The weather is run ahead only when the battle had set
    // some, so that what it left has time to run out.
    int anySet = Weather.battle.rain || Weather.battle.snow || Weather.battle.specks || BattleWeatherLevel4;
    Weather.battle = {0, 0, 0};
    BattleWeatherLevel4 = 0;
    if (anySet)
        advanceWeather(WEATHER_FILL_STEPS);
    transitionStart = 1;
    ScreenStep = BATTLE_STEP_LEAVE;
}

static void stepLeave(void)
{
    handleEditingKeys();
    drawImeComposition();
    drawTextCaret();
    int type = GateReturnPending ? TRANSITION_LEAVE_LOGOUT : TRANSITION_LEAVE;
    // Until the transition reports its end nothing of the battle is taken down, and this step
    // repeats each frame.
    if (!runBattleTransition(type))
        return;
    setGameModeStep(GAME_MODE_FIELD, 1);
    KillAllActions();
    // The characters' Actions have just been killed, so the field's characters must let go of them
    // before the field uses them again.
    detachCharacterActions();
    // The field is up again: left suspended, it would drop the characters
    // the server shows once told that the battle is over.
    fieldSuspended = 0;
    sendEO(Connection.socket, 0);
}

void updateBattleMode(void)
{
    switch (ScreenStep) {
    case BATTLE_STEP_ENTER:
        stepEnter();
        return;
    case BATTLE_STEP_FADE_IN:
        stepFadeIn();
        break;
    case BATTLE_STEP_WAIT_STATUS:
        stepWaitStatus();
        break;
    case BATTLE_STEP_WALK_IN:
        stepWalkIn();
        break;
    case BATTLE_STEP_COMMAND:
        stepCommand();
        break;
    case BATTLE_STEP_WAIT_MOVIE:
        stepWaitMovie();
        break;
    case BATTLE_STEP_MOVIE:
        stepMovie();
        break;
    // Runs once and falls through, so the leaving transition starts in the same frame. Neither of
    // the two reaches commonTail.
    case BATTLE_STEP_END_NOW:
        stepEnd();
        [[fallthrough]];
    case BATTLE_STEP_LEAVE:
        stepLeave();
        return;
    default:
        return;
    }
    // Sub-states 1-6.
    commonTail();
}
