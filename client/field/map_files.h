// Map files: the current map, the map cache files (one per map, updated in
// place as rectangles arrive), the region checksum the server asks for, and
// the cut data of map mode 1.
#pragma once

#include <cstdint>

// The current map.
struct CurrentMapData {
    int kind;
    int id;
    int width, height;
    int mode;    // 1: drawn from cut data
    int group;
};
extern CurrentMapData CurrentMap;

enum {
    MAP_CACHE_HEADER = 20,
    MAP_MAX_SIDE = 32767,
    MAP_MAX_CELLS = 16777216,
    MAP_RECT_CELLS = 2601,          // 51 x 51: the viewport's and loadMapRect's buffers
    MAP_CHECK_BYTES = 1458,         // 27 x 27 cells of one layer
    MAP_PATH_SIZE = 512,
    CUT_RECORD_MAX = 50000,
    CUT_MAP_SIDE = 399,
    CUT_AUT_BYTES = CUT_MAP_SIDE * CUT_MAP_SIDE * 3,
    MAP_ATTR_RECEIVED = 0xC000,
};

// One cut-out of map mode 1.
struct CutRecord {
    int32_t graphicNo;
    int16_t kind;        // 0 still, 1 animated (an Action per cell), -1 empty
    int16_t srcX, srcY, srcWidth, srcHeight;
    int16_t offsetX, offsetY;
};
extern CutRecord CutRecords[CUT_RECORD_MAX];
extern uint8_t CutHeader[12];
// Colours of the mode-1 auto-map (399 x 399 cells, three bytes each).
extern uint8_t CutAutoColors[CUT_AUT_BYTES];

struct Action;
// The Actions of the animated cut records, per cell of a mode-1 map.
struct CutCellAction {
    uint8_t hasAction;
    Action* action;
};
extern CutCellAction CutCellActions[CUT_MAP_SIDE * CUT_MAP_SIDE];

void setMapHeader(int kind, int mapId, int width, int height, int ident0, int ident1, int mode, int cutId);
void setMapMode(int mapId, int cutId, int mode);
// out must hold MAP_PATH_SIZE bytes.
void mapCachePath(char* out, int kind, int group, int mapId);
// 1 created, 0 kept or rewritten (or map id 0), -1 not written (also for a
// size outside 1..32767 a side or above 16,777,216 cells).
int openMapCache(int group, int kind, int mapId, int width, int height, int ident0, int ident1);
int writeEmptyMapCache(const char* path, int ident0, int ident1, int width, int height);
// The three arrays hold the rectangle row by row, x2 - x1 values a row, at
// most capacity values each. 0, or -1 (file missing or unreadable, or the
// clipped rectangle needs more than capacity values).
int storeMapRect(int kind, int mapId, int x1, int y1, int x2, int y2, const uint16_t* ground,
                 const uint16_t* objects, const uint16_t* attrs, int capacity);
// Fills three MAP_RECT_CELLS buffers (row stride x2 - x1); 0, or -1.
int loadMapRect(int kind, int mapId, int x1, int y1, int x2, int y2, uint16_t* ground, uint16_t* objects,
                uint16_t* attrs);
uint16_t crc16Reflected(const uint8_t* bytes, int length);
// 1 when the region matches the three checksums, else 0 after sending M.
int checkMapRegion(int kind, int mapId, int x1, int y1, int x2, int y2, int crcGround, int crcObjects,
                   int crcAttrs);
void loadCutData(int cutId);
void loadAutData(int cutId);
void clearCutTable(void);
// Kills the Actions of the cut map cells.
void killCutMapActions(void);
// The cut record of a mode-1 layer value (v - 1000), or null when the value
// names no slot (below 1000, or 51,000 and more).
const CutRecord* cutRecordOfLayerValue(int value);
