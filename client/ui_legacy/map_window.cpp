// The older map window (kind 1): the map's name, the player's cell and the
// auto-map. While the mouse is over it the field keeps its cursor and its
// clicks, as if no window were there.
#include "ui_legacy/status_skill_windows.h"

#include "field/field_mode.h"
#include "field/own_walk.h"
#include "field/walk_steps.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui_legacy/legacy_windows.h"

#include <cstdio>
#include <cstring>

// Built at start-up by initMapWindowFrame.
LegacyFrame MapWindowFrame;

namespace {

enum { TEXT_RUN = 2, AUTO_MAP_LAYER = 212 };

} // namespace

void initMapWindowFrame(void)
{
    memset(&MapWindowFrame, 0, sizeof MapWindowFrame);
    MapWindowFrame.x = 392;
    MapWindowFrame.y = 0;
    MapWindowFrame.w = 248;
    MapWindowFrame.h = 220;
    MapWindowFrame.kind = 1;
    MapWindowFrame.titles[0] = 22535;
}

void mapWindowProc(int open)
{
    LegacyFrame& f = MapWindowFrame;
    if (runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED) != LEGACY_FRAME_OPEN)
        return;
    putTextFont(f.x + 124 - getTextWidth(MapName, 0) / 2, f.y + 36, TEXT_RUN, 0, 0, MapName, 0, MapNameCodePage);
    char cell[32];
    snprintf(cell, sizeof cell, CP949("동쪽 %3d"), WalkState.playerX);
    putLegacyText(f, 62, 186, 0, 0, cell, CP_949);
    snprintf(cell, sizeof cell, CP949("남 %3d"), WalkState.playerY);
    putLegacyText(f, 133, 186, 0, 0, cell, CP_949);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    putAutoMap(f.x, f.y, AUTO_MAP_LAYER);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
    if (hoverKind == 1) {
        FieldMouseOverride.cursor = 1;
        FieldMouseOverride.clicks = 1;
    }
}
