/*
 * Keeps map cells in disk cache files, a 20-byte header followed by three layers of 16-bit cells
 * (ground, objects, attributes), and loads the cut data that map mode 1 draws from. openMapCache
 * creates or resets a file for a given size, storeMapRect patches received rectangles into it,
 * loadMapRect reads rectangles back, and checkMapRegion checksums what was read and sends M on a
 * mismatch. The rectangle functions build their path from CurrentMap.group, so the group must be
 * set before they run. Several of them work in static buffers and must not run on two threads at
 * once.
 */
#include "field/map_files.h"

#include "base/action.h"
#include "base/options.h"
#include "base/system_log.h"
#include "field/map_viewport.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_game_name.h"
#include "plat_settings.h"
#include "plat_text.h"
#include "sound/env_sound.h"

#include <cstdio>
#include <cstring>

CurrentMapData CurrentMap;
CutRecord CutRecords[CUT_RECORD_MAX];
uint8_t CutHeader[12];
uint8_t CutAutoColors[CUT_AUT_BYTES];
// drawCutCell indexes this by x * CUT_MAP_SIDE + y. hasAction 1 with a null action means that
// creation was tried and gave nothing.
CutCellAction CutCellActions[CUT_MAP_SIDE * CUT_MAP_SIDE];

// A size the cache file can hold: each side 1..32767, at most 16,777,216 cells.
static bool mapSizeValid(int64_t width, int64_t height)
{
    return width >= 1 && width <= MAP_MAX_SIDE && height >= 1 && height <= MAP_MAX_SIDE &&
           width * height <= MAP_MAX_CELLS;
}

// Numbers are stored low byte first and handled byte by byte, so the file does not depend on the
// machine's byte order or alignment.
static void putInt32(uint8_t* p, int32_t v)
{
    uint32_t u = (uint32_t)v;
    p[0] = (uint8_t)u;
    p[1] = (uint8_t)(u >> 8);
    p[2] = (uint8_t)(u >> 16);
    p[3] = (uint8_t)(u >> 24);
}

static int32_t getInt32(const uint8_t* p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

// Kind 0 has no group level. With group 7 and map 12, kind 0 gives 0\12.dat under MapFolder, while
// kind 1 gives 1\7\12.dat.
void mapCachePath(char* out, int kind, int group, int mapId)
{
    if (kind == 0)
        snprintf(out, MAP_PATH_SIZE, "%s\\%d\\%d.dat", MapFolder, 0, mapId);
    else
        snprintf(out, MAP_PATH_SIZE, "%s\\%d\\%d\\%d.dat", MapFolder, kind, group, mapId);
}

int writeEmptyMapCache(const char* path, int ident0, int ident1, int width, int height)
{
    // The size is checked before the open, because mode "wb" would already empty an existing file.
    if (!mapSizeValid(width, height))
        return -1;
    FILE* f = platOpenFile(path, "wb");
    if (!f)
        return -1;
    uint8_t header[MAP_CACHE_HEADER] = {'M', 'A', 'P', 1};
    putInt32(header + 4, ident0);
    putInt32(header + 8, ident1);
    putInt32(header + 12, width);
    putInt32(header + 16, height);
    bool ok = fwrite(header, 1, sizeof header, f) == sizeof header;
    static const uint8_t zeros[65536] = {};
    // Three layers of two bytes a cell, written in blocks of up to 65,536 bytes. A 300 x 300 map
    // needs 540,000 bytes: eight full blocks and a last one of 15,712.
    int64_t left = 6 * (int64_t)width * height;
    while (ok && left > 0) {
        size_t n = left > (int64_t)sizeof zeros ? sizeof zeros : (size_t)left;
        ok = fwrite(zeros, 1, n, f) == n;
        left -= (int64_t)n;
    }
    // Buffered bytes may reach the disk only at the close, so a failing fclose counts as a failed
    // write.
    if (fclose(f) != 0)
        ok = false;
    return ok ? 0 : -1;
}

// A file whose header matches is kept with the cells received so far. A different signature, ident
// or size, and kind 2 in every case, gets the file rewritten with zero cells.
int openMapCache(int group, int kind, int mapId, int width, int height, int ident0, int ident1)
{
    if (mapId == 0)
        return 0;
    // The file would be 20 + 6 W H bytes: nothing is written for a size it cannot hold.
    if (!mapSizeValid(width, height))
        return -1;
    char path[MAP_PATH_SIZE];
    mapCachePath(path, kind, group, mapId);
    FILE* f = platOpenFile(path, "rb");
    if (!f) {
        char folder[MAP_PATH_SIZE];
        // The folders are made from the outermost inwards, since a folder cannot be created inside
        // a missing parent.
        platMakeDirectory(MapFolder);
        snprintf(folder, sizeof folder, "%s\\%d", MapFolder, kind);
        platMakeDirectory(folder);
        if (kind > 0) {
            snprintf(folder, sizeof folder, "%s\\%d\\%d", MapFolder, kind, group);
            platMakeDirectory(folder);
        }
        return writeEmptyMapCache(path, ident0, ident1, width, height) == 0 ? 1 : -1;
    }
    uint8_t header[MAP_CACHE_HEADER] = {};
    size_t got = fread(header, 1, sizeof header, f);
    fclose(f);
    bool keep = got == sizeof header && memcmp(header, "MAP", 3) == 0 && header[3] == 1 &&
                getInt32(header + 4) == ident0 && getInt32(header + 8) == ident1 &&
                getInt32(header + 12) == width && getInt32(header + 16) == height && kind != 2;
    if (keep)
        return 0;
    return writeEmptyMapCache(path, ident0, ident1, width, height) == 0 ? 0 : -1;
}

// Opens the current group's cache of (kind, mapId) and reads its size; a
// header with a size the format cannot hold makes the file unreadable.
static FILE* openCacheForSize(int kind, int mapId, const char* mode, int* width, int* height)
{
    char path[MAP_PATH_SIZE];
    mapCachePath(path, kind, CurrentMap.group, mapId);
    FILE* f = platOpenFile(path, mode);
    if (!f)
        return nullptr;
    uint8_t header[MAP_CACHE_HEADER];
    // Callers derive file offsets and row lengths from this size, and their row buffers hold
    // MAP_MAX_SIDE cells, so a bad size must be stopped here.
    if (fread(header, 1, sizeof header, f) != sizeof header || !mapSizeValid(getInt32(header + 12), getInt32(header + 16))) {
        fclose(f);
        return nullptr;
    }
    *width = getInt32(header + 12);
    *height = getInt32(header + 16);
    return f;
}

struct ClippedRect {
    int cx1, cy1, cx2, cy2;   // the part inside the map
};

// x2 and y2 are exclusive. On a map 300 wide, x from -5 to 46 becomes 0 to 46. An empty, inverted
// or wholly outside rectangle returns false.
static bool clipRect(int x1, int y1, int x2, int y2, int width, int height, ClippedRect* r)
{
    r->cx1 = x1 < 0 ? 0 : x1;
    r->cy1 = y1 < 0 ? 0 : y1;
    r->cx2 = x2 > width ? width : x2;
    r->cy2 = y2 > height ? height : y2;
    return r->cx2 > r->cx1 && r->cy2 > r->cy1;
}

// Layers follow one another, each stored row by row. For a 100 x 50 map, layer 1, cell (3, 2) lies
// at 20 + 10,000 + 2 * 203 = 10,426.
static int64_t layerOffset(int layer, int width, int height, int x, int y)
{
    return MAP_CACHE_HEADER + 2 * (int64_t)width * height * layer + 2 * ((int64_t)x + (int64_t)width * y);
}

static void packValues(const uint16_t* src, int count, uint8_t* out, uint16_t orBits)
{
    for (int i = 0; i < count; i++) {
        uint16_t v = (uint16_t)(src[i] | orBits);
        out[2 * i] = (uint8_t)v;
        out[2 * i + 1] = (uint8_t)(v >> 8);
    }
}

// Writes one row at a time, because neighbouring rows of the rectangle are not adjacent in the
// file. A rectangle wholly off the map returns 0 with nothing written.
int storeMapRect(int kind, int mapId, int x1, int y1, int x2, int y2, const uint16_t* ground,
                 const uint16_t* objects, const uint16_t* attrs, int capacity)
{
    int width, height;
    FILE* f = openCacheForSize(kind, mapId, "rb+", &width, &height);
    if (!f)
        return -1;
    ClippedRect r;
    if (!clipRect(x1, y1, x2, y2, width, height, &r)) {
        fclose(f);
        return 0;
    }
    // The arrays hold at most capacity values: a rectangle needing more is not read.
    int64_t stride = (int64_t)x2 - x1;
    // The whole rectangle is counted, not its clipped part, because the source rows below are
    // stepped with the unclipped stride.
    if (stride * ((int64_t)y2 - y1) > capacity) {
        fclose(f);
        writeSystemLog("storeMapRect: rectangle larger than the received lists");
        return -1;
    }
    int rowCells = r.cx2 - r.cx1;
    static uint8_t row[2 * MAP_MAX_SIDE];
    const uint16_t* layers[3] = {ground, objects, attrs};
    for (int layer = 0; layer < 3; layer++) {
        for (int y = r.cy1; y < r.cy2; y++) {
            // With x1 = -5 the first five values of each row lie off the map; r.cx1 - x1 = 5 skips
            // them.
            const uint16_t* src = layers[layer] + (int64_t)(y - y1) * stride + (r.cx1 - x1);
            // The extra bits tell a received attribute of 0, stored as 0xC000, from the plain 0
            // that a new file holds.
            packValues(src, rowCells, row, layer == 2 ? MAP_ATTR_RECEIVED : 0);
            if (fseeko(f, layerOffset(layer, width, height, r.cx1, y), SEEK_SET) != 0)
                break;
            fwrite(row, 2, (size_t)rowCells, f);
            // The loaded viewport takes the same attribute values at once. Ground and objects
            // reach it with the next reload from the file.
            if (layer == 2 && mapId == CurrentMap.id) {
                for (int x = r.cx1; x < r.cx2; x++)
                    setViewportAttribute(x, y, (uint16_t)(src[x - r.cx1] | MAP_ATTR_RECEIVED));
            }
        }
    }
    fclose(f);
    return 0;
}

// The buffers are cleared first, so cells off the map, short reads and a missing file all come out
// as 0. Rows keep the unclipped stride: with x1 = -5 and y1 = 0, map cell (0, 0) lands at position
// 5.
int loadMapRect(int kind, int mapId, int x1, int y1, int x2, int y2, uint16_t* ground, uint16_t* objects,
                uint16_t* attrs)
{
    memset(ground, 0, MAP_RECT_CELLS * sizeof(uint16_t));
    memset(objects, 0, MAP_RECT_CELLS * sizeof(uint16_t));
    memset(attrs, 0, MAP_RECT_CELLS * sizeof(uint16_t));
    int width, height;
    FILE* f = openCacheForSize(kind, mapId, "rb", &width, &height);
    if (!f)
        return -1;
    ClippedRect r;
    if (clipRect(x1, y1, x2, y2, width, height, &r)) {
        int64_t stride = (int64_t)x2 - x1;
        uint16_t* layers[3] = {ground, objects, attrs};
        static uint8_t row[2 * MAP_MAX_SIDE];
        int rowCells = r.cx2 - r.cx1;
        for (int layer = 0; layer < 3; layer++) {
            for (int y = r.cy1; y < r.cy2; y++) {
                if (fseeko(f, layerOffset(layer, width, height, r.cx1, y), SEEK_SET) != 0)
                    break;
                size_t got = fread(row, 2, (size_t)rowCells, f);
                // Only cells whose buffer position lies within the 2,601 cells are kept.
                for (size_t i = 0; i < got; i++) {
                    int64_t pos = (int64_t)(y - y1) * stride + (r.cx1 - x1) + (int64_t)i;
                    if (pos >= 0 && pos < MAP_RECT_CELLS)
                        layers[layer][pos] = (uint16_t)(row[2 * i] | row[2 * i + 1] << 8);
                }
            }
        }
    }
    fclose(f);
    return 0;
}

// The CRC's table for the polynomial 0x1021, laid out by the compiler.
struct Crc1021Lookup {
    uint16_t entry[256];
    constexpr Crc1021Lookup() : entry{}
    {
        for (int i = 0; i < 256; i++) {
            // The index is pushed through eight shifts, top bit first. For i = 1, seven shifts
            // turn 0x0100 into 0x8000, and the eighth drops the top bit and leaves 0x1021.
            uint16_t c = (uint16_t)(i << 8);
            for (int b = 0; b < 8; b++)
                c = (uint16_t)((c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1);
            entry[i] = c;
        }
    }
};
static constexpr Crc1021Lookup Crc1021Table;

// Bit i moves to bit 7 - i, so 0x06 becomes 0x60.
static uint8_t reverse8(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; i++)
        if (b & (1 << i))
            r = (uint8_t)(r | (0x80 >> i));
    return r;
}

// Each bit-reversed byte enters at the low end of the register, and the table folds back the high
// byte that is pushed out. The single byte 0x01 gives 0x0080, since entry 0 is 0. The register
// starts at 0 and is not reversed at the end, so an all-zero layer gives 0; swapping in another
// CRC-16 variant would change the results.
uint16_t crc16Reflected(const uint8_t* bytes, int length)
{
    uint16_t reg = 0;
    for (int i = 0; i < length; i++)
        reg = (uint16_t)((((reg << 8) & 0xFFFF) | reverse8(bytes[i])) ^ Crc1021Table.entry[reg >> 8]);
    return reg;
}

// Takes the first 729 values of the buffer whatever the region's size. A smaller region is
// followed by the zeros that loadMapRect left.
static void layerBytes(const uint16_t* cells, uint8_t* out)
{
    for (int i = 0; i < MAP_CHECK_BYTES / 2; i++) {
        out[2 * i] = (uint8_t)cells[i];
        out[2 * i + 1] = (uint8_t)(cells[i] >> 8);
    }
}

// The result of loadMapRect can be ignored: an unreadable cache leaves zeros, whose checksum is 0,
// so any nonzero expected checksum leads to the M request. Cells are read with the current map's
// kind, and the kind argument goes into the request.
int checkMapRegion(int kind, int mapId, int x1, int y1, int x2, int y2, int crcGround, int crcObjects,
                   int crcAttrs)
{
    static uint16_t ground[MAP_RECT_CELLS], objects[MAP_RECT_CELLS], attrs[MAP_RECT_CELLS];
    loadMapRect(CurrentMap.kind, mapId, x1, y1, x2, y2, ground, objects, attrs);
    // The mask covers the region's cells that the buffer holds; an empty or
    // inverted region masks nothing.
    int64_t cells = 0;
    if (x2 > x1 && y2 > y1)
        cells = ((int64_t)x2 - x1) * ((int64_t)y2 - y1);
    if (cells > MAP_RECT_CELLS) {
        writeSystemLog("checkMapRegion: region larger than 2601 cells, the rest not masked");
        cells = MAP_RECT_CELLS;
    }
    // Both masks remove the MAP_ATTR_RECEIVED bits that storeMapRect added, so a stored 0xC005 is
    // checksummed as 0x0005.
    uint16_t mask = CurrentMap.mode == 1 ? 0x1FF : 0xFFF;
    for (int64_t i = 0; i < cells; i++)
        attrs[i] &= mask;
    uint8_t bytes[MAP_CHECK_BYTES];
    layerBytes(ground, bytes);
    uint16_t cg = crc16Reflected(bytes, MAP_CHECK_BYTES);
    layerBytes(objects, bytes);
    uint16_t co = crc16Reflected(bytes, MAP_CHECK_BYTES);
    layerBytes(attrs, bytes);
    uint16_t ca = crc16Reflected(bytes, MAP_CHECK_BYTES);
    // The computed values are 0 to 65,535, so the expected ones must be passed unsigned; a
    // sign-extended checksum would not match.
    if (cg == crcGround && co == crcObjects && ca == crcAttrs)
        return 1;
    sendM(Connection.socket, kind, mapId, x1, y1, x2, y2);
    return 0;
}

void clearCutTable(void)
{
    memset(CutHeader, 0, sizeof CutHeader);
    memset(CutRecords, 0, sizeof CutRecords);
    // Zeroed records would read as kind 0, a still picture, so empty slots need -1.
    for (CutRecord& r : CutRecords)
        r.kind = -1;
}

static int16_t getInt16(const uint8_t* p)
{
    return (int16_t)(uint16_t)(p[0] | p[1] << 8);
}

// The missing-file boxes: the error, the offer to open the web site, then the
// client closes.
static void missingCutFile(const char* text, const char* offerCaption, int offerCaptionCp, const char* offer,
                           int offerCp)
{
    platMessageBox(text, CP_949, GBK("确认"), CP_GBK, PLAT_MB_OK | PLAT_MB_ICONERROR);
    if (platMessageBox(offer, offerCp, offerCaption, offerCaptionCp, PLAT_MB_OKCANCEL | PLAT_MB_ICONERROR) ==
        PLAT_IDOK)
        platOpenUrl(platWebSiteUrl());
    // The close is posted whichever button was pressed, and the caller carries on until the
    // message is handled.
    PlatMessage m = {};
    m.kind = PM_CLOSE;
    platPostMessage(&m);
}

void loadCutData(int cutId)
{
    clearCutTable();
    char path[MAP_PATH_SIZE];
    snprintf(path, sizeof path, "bin\\ORB2\\cutdat\\%d.cut", cutId);
    FILE* f = platOpenFile(path, "rb");
    if (!f) {
        missingCutFile(CP949("cut 맵 파일의 오픈에 실패했습니다. "), BIG5(TOVI_GAME_NAME), CP_BIG5,
                       BIG5("訪問玳嵐網站？"), CP_BIG5);
        return;
    }
    if (fread(CutHeader, 1, sizeof CutHeader, f) != sizeof CutHeader) {
        fclose(f);
        return;
    }
    // A negative count counts as none; the table holds at most 50,000 records.
    int total = 0;
    for (int i = 0; i < 3; i++) {
        // Three 16-bit counts stand at bytes 6, 8 and 10. Counts of 100, -1 and 20 give 120
        // records; three large ones could reach 98,301, hence the limit below.
        int n = getInt16(CutHeader + 6 + 2 * i);
        if (n > 0)
            total += n;
    }
    if (total > CUT_RECORD_MAX)
        total = CUT_RECORD_MAX;
    uint8_t rec[18];
    for (int i = 0; i < total; i++) {
        if (fread(rec, 1, sizeof rec, f) != sizeof rec)
            break;
        // Fields are unpacked singly because a file record is 18 packed bytes, while the struct
        // may be padded. Slots after a short read keep kind -1.
        CutRecord& r = CutRecords[i];
        r.graphicNo = getInt32(rec);
        r.kind = getInt16(rec + 4);
        r.srcX = getInt16(rec + 6);
        r.srcY = getInt16(rec + 8);
        r.srcWidth = getInt16(rec + 10);
        r.srcHeight = getInt16(rec + 12);
        r.offsetX = getInt16(rec + 14);
        r.offsetY = getInt16(rec + 16);
    }
    fclose(f);
}

// Value 1000 is the first record and 50,999 the last slot. A slot the file did not fill still
// gives a pointer, to a record of kind -1.
const CutRecord* cutRecordOfLayerValue(int value)
{
    // Values of 51,000 and more name no slot of the table.
    if (value < 1000 || value - 1000 >= CUT_RECORD_MAX)
        return nullptr;
    return &CutRecords[value - 1000];
}

void loadAutData(int cutId)
{
    char path[MAP_PATH_SIZE];
    snprintf(path, sizeof path, "bin\\ORB2\\cutdat\\%d.aut", cutId);
    FILE* f = platOpenFile(path, "rb");
    if (!f) {
        missingCutFile(CP949("aut파일 의 오픈에 실패했습니다. "), BIG5(TOVI_GAME_NAME), CP_BIG5,
                       CP949("FAQ (을)를 엽니까? "), CP_949);
        return;
    }
    // A short file fills what it holds; the rest is zero.
    size_t got = fread(CutAutoColors, 1, sizeof CutAutoColors, f);
    memset(CutAutoColors + got, 0, sizeof CutAutoColors - got);
    fclose(f);
}

void killCutMapActions(void)
{
    for (CutCellAction& c : CutCellActions) {
        if (c.hasAction == 1) {
            c.hasAction = 0;
            // The pointer is null when drawCutCell's creation failed. Clearing hasAction lets the
            // cell try again.
            if (c.action)
                KillAction(c.action);
            c.action = nullptr;
        }
    }
}

// A cutId of -1 means that the cut files carry the map's own number. Actions left in the cells
// were made from the earlier records, so they are killed here and drawCutCell creates new ones
// from the new table.
void setMapMode(int mapId, int cutId, int mode)
{
    clearEnvEmitters();
    CurrentMap.mode = mode;
    if (mode == 1) {
        int c = cutId == -1 ? mapId : cutId;
        loadCutData(c);
        loadAutData(c);
        killCutMapActions();
    }
}

// Leaves CurrentMap.group alone, although the cache path depends on it. The size set here is what
// clipToMap limits the viewport to.
void setMapHeader(int kind, int mapId, int width, int height, int ident0, int ident1, int mode, int cutId)
{
    (void)ident0;
    (void)ident1;
    CurrentMap.kind = kind;
    CurrentMap.id = mapId;
    CurrentMap.width = width;
    CurrentMap.height = height;
    setMapMode(mapId, cutId, mode);
}
