#include "core/client_hooks.h"

#include "base/action.h"
#include "field/auto_map.h"
#include "field/map_files.h"
#include "field/wave_effect.h"
#include "field/weather.h"
#include "gfx/display_queue.h"
#include "input/chat_log.h"
#include "ui/chat_line.h"

void installClientHooks(void)
{
    KillAllActionsHook = killCutMapActions;
    DrawAutoMapHook = drawAutoMap;
    DrawWaveEffectHook = drawWaveEffect;
    FlushWeatherHook = flushWeatherParticles;
    ChatLineSubmitHook = sendChatLine;
}
