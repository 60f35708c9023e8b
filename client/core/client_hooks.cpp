#include "core/client_hooks.h"

#include "base/action.h"
#include "battle/battle_request.h"
#include "field/auto_map.h"
#include "field/character_overlay.h"
#include "field/field_mode_hooks.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/walk_steps.h"
#include "field/wave_effect.h"
#include "field/weather.h"
#include "gfx/display_queue.h"
#include "input/chat_log.h"
#include "sound/env_emitter.h"
#include "ui/chat_line.h"
#include "ui/field_window_stand_ins.h"
#include "ui/frame_box.h"
#include "ui/frame_click_flags.h"
#include "ui/map_banner.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"
#include "ui_npc/contact_select.h"
#include "ui_npc/server_window.h"

static int serverWindowOpen(void)
{
    return ServerWindowState.type != -1;
}

static int battleRequested(void)
{
    return BattleRequest.requested;
}

static void clearBattleRequest(void)
{
    BattleRequest.requested = 0;
}

void installClientHooks(void)
{
    KillAllActionsHook = killCutMapActions;
    DrawAutoMapHook = drawAutoMap;
    DrawWaveEffectHook = drawWaveEffect;
    FlushWeatherHook = flushWeatherParticles;
    ChatLineSubmitHook = sendChatLine;
    ServerWindowOpenHook = serverWindowOpen;
    DrawFrameBoxHook = drawFrameBox;
    FieldModeHooks.runWindowFrame = runWindowFrame;
    FieldModeHooks.windowUnderMouse = isWindowUnderMouse;
    FieldModeHooks.switchWindowsForMode = switchWindowsForMode;
    FieldModeHooks.showPendingBattleResult = showPendingBattleResult;
    FieldModeHooks.clearFrameClickFlags = clearFrameClickFlags;
    FieldModeHooks.updateMapBanner = updateMapBanner;
    FieldModeHooks.openWindowKind = openWindowKind;
    FieldModeHooks.closeWindowKind = closeWindowKind;
    FieldModeHooks.isWindowKindOpen = isWindowKindOpen;
    FieldModeHooks.openWindowAnimated = openWindowAnimated;
    FieldModeHooks.isWindowOpen = isWindowOpen;
    FieldModeHooks.killWindowZoom = killWindowZoom;
    FieldModeHooks.resetServerWindowType = resetServerWindowType;
    FieldModeHooks.selectFirstUnreadContact = selectFirstUnreadContact;
    FieldModeHooks.battleRequested = battleRequested;
    FieldModeHooks.clearBattleRequest = clearBattleRequest;
    EnvWorldToScreenHook = worldToScreen;
}
