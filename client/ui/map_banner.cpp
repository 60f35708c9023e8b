#include "ui/map_banner.h"

#include "base/stand_in_calls.h"
#include "field/field_mode.h"
#include "plat_core.h"
#include "sound/sound_effects.h"
#include "ui/field_window_stand_ins.h"

// Stand-in until the window system exists: it opens nothing itself (the
// field's step opens window 39); it only closes the banner when its time is
// up, or when the request was dropped.
void updateMapBanner(void)
{
    noteStandInCall("updateMapBanner");
    if (!isWindowOpen(MAP_BANNER_WINDOW))
        return;
    if (MapBannerRequestTime == 0) {
        closeWindow(MAP_BANNER_WINDOW);
        return;
    }
    if (platTickCount() - MapBannerRequestTime >= (uint32_t)MAP_BANNER_SHOW_MS) {
        closeWindow(MAP_BANNER_WINDOW);
        MapBannerRequestTime = 0;
        playSe(57, 320);
    }
}
