// Receive handlers of the map: the region checksums (MC) and the cells (M)
// of the map cache, the map's name and palette (MN), and the own object id
// with the game clock's time base (LI).
#include "field/field_mode.h"
#include "field/field_wait_flags.h"
#include "field/game_clock.h"
#include "field/map_files.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_character_state.h"
#include "field/own_walk.h"
#include "field/walk_strip_wait.h"
#include "gfx/palette.h"
#include "model/game_model.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "plat_core.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

enum {
    MAP_RECT_VALUES = 11144,     // values of each layer an M message may carry
    MAP_LIST_BYTES = 18191,      // bytes of each layer's list
    MAP_VALUE_CHARS = 99,        // characters of one value
    MAP_NAME_LIMIT = 24,         // longer names show as "???"
    MAP_PALETTE_CHARS = 31,
    MAP_NEAR_CELLS = 10,         // a rectangle this near the player reloads the view
};

void recvMC(int connection, int kind, int mapId, int x1, int y1, int x2, int y2, int crcGround, int crcObjects,
            int crcAttrs)
{
    (void)connection;
    if (receiveSuspended)
        return;
    if (!checkMapRegion(kind, mapId, x1, y1, x2, y2, crcGround, crcObjects, crcAttrs))
        return;
    if (mapId == CurrentMap.id)
        waitingForMap = 0;
    if (mapArrivalFlags & MAP_ARRIVAL_REGION) {
        mapArrivalFlags = (uint8_t)(mapArrivalFlags & ~MAP_ARRIVAL_REGION);
        invalidateViewport();
    }
}

// Reads the three ','-lists in parallel into the layers (zero-filled first,
// so a shorter list leaves zeros) until the ground list ends; at most
// MAP_RECT_VALUES of each.
static void readMapLists(const char* data, uint16_t* layers[3])
{
    static char lists[3][MAP_LIST_BYTES + 1];
    const char* at[3];
    for (int l = 0; l < 3; l++) {
        memset(layers[l], 0, MAP_RECT_VALUES * sizeof(uint16_t));
        getStringToken(data, '|', l + 1, MAP_LIST_BYTES, lists[l]);
        at[l] = lists[l];
    }
    char value[MAP_VALUE_CHARS + 1];
    for (int n = 0; n < MAP_RECT_VALUES; n++) {
        int groundEnded = 0;
        for (int l = 0; l < 3; l++) {
            if (at[l] == nullptr)
                continue;
            copyFieldText(at[l], ',', MAP_VALUE_CHARS, value);
            layers[l][n] = (uint16_t)decodeBase62(value);
            at[l] = skipToNextField(at[l], ',');
            if (l == 0 && at[l] == nullptr)
                groundEnded = 1;
        }
        if (groundEnded)
            break;
    }
}

void recvM(int connection, int kind, int mapId, int x1, int y1, int x2, int y2, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    static uint16_t ground[MAP_RECT_VALUES], objects[MAP_RECT_VALUES], attrs[MAP_RECT_VALUES];
    uint16_t* layers[3] = {ground, objects, attrs};
    readMapLists(data, layers);
    // The arrays' capacity bounds the rectangle: storeMapRect refuses a
    // larger one rather than read past them.
    storeMapRect(kind, mapId, x1, y1, x2, y2, ground, objects, attrs, MAP_RECT_VALUES);
    int direction = 0;
    if ((walkWaitsForMapStrips(&direction) || waitingForMap) && mapId == CurrentMap.id) {
        invalidateViewport();
        waitingForMap = 0;
    }
    mapArrivalFlags = (uint8_t)(mapArrivalFlags & ~MAP_ARRIVAL_REGION);
    if (kind == CurrentMap.kind && mapId == CurrentMap.id && x1 >= WalkState.playerX - MAP_NEAR_CELLS &&
        x2 <= WalkState.playerX + MAP_NEAR_CELLS && y1 >= WalkState.playerY - MAP_NEAR_CELLS && y2 <= WalkState.playerY + MAP_NEAR_CELLS)
        MapRegionArrived = 1;
}

void recvMN(int connection, const char* data)
{
    (void)connection;
    static char text[MAP_LIST_BYTES + 1];
    snprintf(text, sizeof text, "%s", data);
    unescapeFieldText(text);
    static char name[MAP_LIST_BYTES + 1];
    getStringToken(text, '|', 1, MAP_LIST_BYTES, name);
    unescapeFieldText(name);
    size_t length = strlen(name);
    MapNameCodePage = CP_BIG5;
    if (length > MAP_NAME_LIMIT)
        memcpy(MapName, "???", 4);
    else
        memcpy(MapName, name, length + 1);
    char palette[MAP_PALETTE_CHARS + 1];
    getStringToken(text, '|', 2, MAP_PALETTE_CHARS, palette);
    int number = palette[0] == '\0' ? -1 : atoi(palette);
    FieldPaletteRequest.palette = number < 0 ? -1 : number;
    FieldPaletteRequest.pending = 1;
}

void recvLI(int connection, int objectId, int serverTime, int mapGroup, int timeOffset)
{
    (void)connection;
    setOwnObjectId(objectId);
    ServerTime = serverTime;
    ServerTimeReceipt = (int)platWallClockSeconds();
    CurrentMap.group = mapGroup;
    ServerTimeOffset = timeOffset;
    updateGameClock(&GameClock);
    LastDayPhase = getDayPhase(&GameClock);
    requestPalette(LastDayPhase, 0);
}
