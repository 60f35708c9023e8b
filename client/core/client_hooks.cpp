#include "core/client_hooks.h"

#include "base/action.h"
#include "field/auto_map.h"
#include "field/character_overlay.h"
#include "field/map_files.h"
#include "field/walk_steps.h"
#include "field/wave_effect.h"
#include "field/weather.h"
#include "gfx/display_queue.h"
#include "input/chat_log.h"
#include "ui/chat_line.h"
#include "ui/frame_box.h"
#include "ui_npc/server_window.h"

static int serverWindowOpen(void)
{
    return ServerWindowState.type != -1;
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
}
