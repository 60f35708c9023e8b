// The field's frames: the playing frame, a whole frame drawn at once for the
// transitions, the immediate redraw, the map palette and the name banner.
#include "field/field_mode.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "field/field_characters.h"
#include "field/field_mode_hooks.h"
#include "field/field_walk.h"
#include "field/game_clock.h"
#include "field/map_draw_lists.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/weather.h"
#include "gfx/display_queue.h"
#include "gfx/palette.h"
#include "gfx/surface_blit.h"
#include "gfx/surface_tiles.h"
#include "gfx/text_queue.h"
#include "input/chat_history.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/text_input.h"
#include "sound/sound_effects.h"

enum { SCREEN_CENTRE_X = 320 };

static void runWindowFrameHook(void)
{
    if (FieldModeHooks.runWindowFrame)
        FieldModeHooks.runWindowFrame();
}

// The queued picture rendered into the back buffer with every colour
// converted at once, and kept in the battle surface.
static void renderAndKeepPicture(void)
{
    closeDisplayQueue();
    clearBackBuffer();
    conversionBudgetOn = 0;
    renderDisplayQueue();
    copyBackBufferToBattleSurface();
}

void drawFullFieldFrame(int reloadView)
{
    if (reloadView) {
        updateViewport();
        reloadViewport();
    }
    clearDisplayQueue();
    clearTextQueue();
    clearMapDrawLists();
    RunActions();
    putActions();
    renderFieldMap();
    runWindowFrameHook();
    handleEditingKeys();
    recallChatHistory();
    renderAndKeepPicture();
    clearDisplayQueue();
    clearTextQueue();
    conversionBudgetOn = 1;
}

void redrawFieldNow(void)
{
    computeMapOrigin();
    clearDisplayQueue();
    clearTextQueue();
    drawMapGround();
    renderAndKeepPicture();
    conversionBudgetOn = 1;
    clearDisplayQueue();
    clearTextQueue();
    resetFrameClock();
}

void runFieldPlayingFrame(void)
{
    FrameDrawMode = FRAME_DRAW_CLEAR;
    applyFieldPalette();
    resetItemStackCheck();
    updateFieldCursor();
    if (FieldModeHooks.showPendingBattleResult)
        FieldModeHooks.showPendingBattleResult();
    if (FieldModeHooks.clearFrameClickFlags)
        FieldModeHooks.clearFrameClickFlags();
    updateFieldWalk();
    clearMapDrawLists();
    if (FieldModeHooks.updateMapBanner)
        FieldModeHooks.updateMapBanner();
    updateMapNameBanner();
    RunActions();
    putActions();
    updateWeather();
    renderFieldMap();
    handleEditingKeys();
    recallChatHistory();
    runWindowFrameHook();
    drawImeComposition();
    drawTextCaret();
    updateDayPhasePalette();
}

void applyFieldPalette(void)
{
    if (!FieldPaletteRequest.pending)
        return;
    if (FieldPaletteRequest.palette < 0) {
        // The phase is marked applied, so the day-phase step does not fade
        // into the same palette once more.
        int phase = getDayPhase(&GameClock);
        requestPalette(phase, 1);
        LastDayPhase = phase;
        TimePaletteSwitch = 1;
    } else {
        requestPalette(FieldPaletteRequest.palette, 1);
        TimePaletteSwitch = 0;
    }
    FieldPaletteRequest.pending = 0;
    FieldPaletteRequest.palette = -1;
}

// The window system's banner step acts on the same request in the same
// frame; only one zoom of window 39 and one sound 56 are started for a
// request: none while the window is open or a zoom of it is pending.
void updateMapNameBanner(void)
{
    if (MapBannerRequestTime == 0) {
        if (FieldModeState.bannerZoom && FieldModeHooks.killWindowZoom)
            FieldModeHooks.killWindowZoom(&FieldModeState.bannerZoom);
        FieldModeState.bannerZoom = nullptr;
        return;
    }
    if (WalkState.mapWindowWasOpen) {
        if (FieldModeHooks.openWindowKind)
            FieldModeHooks.openWindowKind(MAP_WINDOW_KIND);
        WalkState.mapWindowWasOpen = 0;
        MapBannerRequestTime = 0;
        return;
    }
    if (FieldModeState.bannerZoom != nullptr)
        return;
    if (FieldModeHooks.isWindowOpen && FieldModeHooks.isWindowOpen(MAP_BANNER_WINDOW))
        return;
    if (FieldModeHooks.openWindowAnimated)
        FieldModeHooks.openWindowAnimated(MAP_BANNER_WINDOW, 0, 0, &FieldModeState.bannerZoom);
    playSe(56, SCREEN_CENTRE_X);
}
