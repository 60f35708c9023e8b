#include "ui/map_banner.h"

#include "base/action.h"
#include "base/action_handles.h"
#include "field/field_mode.h"
#include "field/own_walk.h"
#include "gfx/text_width.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/battle_frame_box.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"

HeldZoom HeldZooms[HELD_ZOOMS];

namespace {

enum {
    CLOSE_SOUND = 57,
    SCREEN_CENTRE_X = 320,
    BANNER_WIDTH = 256,
    BANNER_FONT = 0,
};

const TextControlDef BannerText = {0, BANNER_FONT, "", 0};

HeldZoom* heldZoomOf(void** holder)
{
    for (HeldZoom& h : HeldZooms)
        if (h.holder == holder)
            return &h;
    return nullptr;
}

// The pending zoom of a holder, or null when it opened or was freed (the
// holder is emptied then).
Action* pendingZoom(void** holder)
{
    if (holder == nullptr || *holder == nullptr)
        return nullptr;
    HeldZoom* h = heldZoomOf(holder);
    Action* act = h != nullptr ? actionFromHandle(h->zoom) : nullptr;
    if (act == nullptr || act->dead || act != *holder) {
        *holder = nullptr;
        return nullptr;
    }
    return act;
}

} // namespace

const ControlDef MapBannerControls[MAP_BANNER_CONTROLS] = {
    {CONTROL_TEXT, 0, 44, 0, 0, 1, &BannerText, nullptr},
};

int isWindowIdOpen(int id)
{
    return findOpenWindow(id) != nullptr;
}

void openWindowZoomHeld(int id, int flags, int mode, void** holder)
{
    Action* act = openWindowAnimated(id, flags, mode, (Action**)nullptr);
    if (holder == nullptr)
        return;
    *holder = nullptr;
    if (act == nullptr)
        return;
    HeldZoom* h = heldZoomOf(holder);
    if (h == nullptr)
        h = heldZoomOf(nullptr);
    if (h == nullptr)
        return;   // no room to follow it: the caller sees no pending zoom
    h->holder = holder;
    h->zoom = actionHandleOf(act);
    *holder = act;
}

void killWindowZoomHeld(void** holder)
{
    if (Action* act = pendingZoom(holder))
        KillAction(act);
    if (holder != nullptr)
        *holder = nullptr;
    if (HeldZoom* h = holder != nullptr ? heldZoomOf(holder) : nullptr)
        *h = HeldZoom{};
}

// A map window open before the change takes the banner's place: the field's
// own step handles that request.
void updateMapBanner(void)
{
    void** pending = &FieldModeState.bannerZoom;
    if (MapBannerRequestTime == 0) {
        killWindowZoomHeld(pending);
        return;
    }
    if (WalkState.mapWindowWasOpen)
        return;
    if (pendingZoom(pending) != nullptr || findOpenWindow(WINDOW_MAP_NAME_BANNER) != nullptr)
        return;
    // The zoom plays sound 56 as it starts.
    openWindowZoomHeld(WINDOW_MAP_NAME_BANNER, 0, ZOOM_VERTICAL, pending);
}

void clearMapBannerRequest(void)
{
    MapBannerRequestTime = 0;
    updateMapBanner();
}

int updateMapBannerWindow(int arg)
{
    if (CurrentWindow == nullptr || CurrentWindow->controlCount < MAP_BANNER_CONTROLS)
        return 1;
    if (arg == -1) {
        ControlInstance* text = &CurrentWindow->controls[0];
        setControlText(text, MapName, MapNameCodePage);
        text->x = (BANNER_WIDTH - getTextWidth(MapName, BANNER_FONT)) / 2;
        return 1;
    }
    // The two seconds count from the request, not from the opening.
    if (MapBannerRequestTime == 0) {
        // The request was dropped (battle start, a scene change).
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
    } else if (platTickCount() - MapBannerRequestTime >= (uint32_t)MAP_BANNER_SHOW_MS) {
        CurrentWindow->flags |= WINDOW_CLOSE_REQUEST;
        MapBannerRequestTime = 0;
        playSe(CLOSE_SOUND, SCREEN_CENTRE_X);
    }
    return 1;
}
