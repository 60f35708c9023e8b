/*
 * Sets a fixed field, window and catalog state, then opens a player sheet window from one escaped
 * catalog answer built around the caller's text.
 */
#include "player_sheet_scene.h"

#include "field/own_walk.h"
#include "net/payload_fields.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <cstdio>

void setUpPlayerSheetScene(void)
{
    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);
    setDefaultWindowPositions();
    clearCatalogLists();
    CatalogListA[2] = {1, 2, 246012, "Cloth", 0};
    ServerWindowState.type = -1;
}

int openMirasPlayerSheet(const char* freeText)
{
    char joined[512], text[1024];
    // The joined sheet is cut at 511 bytes, and text has room for each of them doubling in
    // escapeText (1022 and the terminator).
    snprintf(joined, sizeof joined, "7001|Mira|12|Tailor|North Gate|Hall|241405|2|Silk cloth|5|Wool|6|Friendly|%s",
             freeText);
    escapeText(joined, text, (int)sizeof text);
    return openCatalogServerWindow('(', 0, 82, 1041, text);
}
