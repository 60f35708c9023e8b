/*
 * Loads the graphic-information files of the slots into one table and reads single graphics from
 * the graphic files, which stay open between calls. allocSpriteTables must run before initSprMgr,
 * which fills its table and builds the index from numbers to records. Each record remembers its
 * slot, so readGraphic and readGraphicFlags can pick the right file, seek to the record and read
 * it. readGraphic decodes into one shared buffer, so its pixels last only until the next read. The
 * small queries answer from the table alone and touch no file.
 */
#include "gfx/sprmgr.h"

#include "base/little_endian.h"
#include "base/main_window_state.h"
#include "gfx/rd_decode.h"
#include "plat_core.h"
#include "plat_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

SpriteInfo* SpriteInfoTable;
SpriteCacheEntry* SpriteCache;
int SpriteCacheTouchedFrom, SpriteCacheTouchedTo;

// The range is half open. From its empty state (MAX_GRAPHICS, 0), index 500 makes it 500 to 501,
// and index 20 then widens it to 20 to 501.
void noteSpriteCacheTouched(int index)
{
    if (index < SpriteCacheTouchedFrom)
        SpriteCacheTouchedFrom = index;
    if (index + 1 > SpriteCacheTouchedTo)
        SpriteCacheTouchedTo = index + 1;
}
int* GraphicNoIndex;
int GraphicSlotBase[BIN_SLOT_COUNT];
int AlbumRecordCount;
int AlbumPageCount;
uint8_t GraphicDecodeBuffer[GRAPHIC_BUFFER_SIZE];
DecodeBufferState DecodeBuffer = {-1, nullptr, 0, 0, 0};

namespace {

FILE* GraphicFiles[BIN_SLOT_COUNT];
uint8_t ReadBuffer[GRAPHIC_BUFFER_SIZE];

// Only these two slots stop the start when a file is missing; the others are skipped and add no
// records.
int isRequiredSlot(int slot)
{
    return slot == 0 || slot == 3;
}

// Meant for a required slot only: slot 0 gives 1 and slot 3 gives 2.
int missingResult(int slot)
{
    return slot == 0 ? 1 : 2;
}

int isValidIndex(int index)
{
    return index >= 0 && index < MAX_GRAPHICS && SpriteInfoTable;
}

// Reads one slot's graphic-information file into the table from base on;
// returns the number of complete records read.
int readInfoFile(FILE* f, int slot, int base)
{
    uint8_t r[GRAPHIC_INFO_RECORD_SIZE];
    int count = 0;
    // A cut-off record at the end of the file stops the loop and is not counted.
    while (fread(r, 1, sizeof r, f) == sizeof r) {
        // Counted before the range check, so skipped records still move the next slot's base.
        count++;
        // Added in 64 bits, so a damaged index field cannot overflow before the range check. With
        // base 1000, an index field of 5 gives place 1005.
        long long c = (long long)base + readLeS32(r);
        if (c < 0 || c >= MAX_GRAPHICS)
            continue;
        SpriteInfo* s = &SpriteInfoTable[c];
        s->index = (int)c;
        s->offset = readLeS32(r + 4);
        s->length = readLeS32(r + 8);
        s->xOffset = (short)readLeS32(r + 12);
        s->yOffset = (short)readLeS32(r + 16);
        s->width = (short)readLeS32(r + 20);
        s->height = (short)readLeS32(r + 24);
        s->tilesEast = r[28];
        s->tilesNorth = r[29];
        s->attribute = readLeS16(r + 30);
        s->graphicNo = readLeS32(r + 36);
        // The offset is meaningful only within this slot's own graphic file.
        s->slot = (short)slot;
        // Number 0 stays out because an index entry of 0 means none. When two records carry the
        // same number the one read last wins, so a later slot replaces an earlier one.
        if (s->graphicNo > 0 && s->graphicNo < MAX_GRAPHICS)
            GraphicNoIndex[s->graphicNo] = (int)c;
    }
    return count;
}

} // namespace

int allocSpriteTables(void)
{
    AlbumRecordCount = 320;
    AlbumPageCount = 21;
    // Both new tables are made before the old ones are freed, so a failure leaves the old tables
    // in use. After success, pointers into the old tables are dead.
    SpriteCacheEntry* cache = (SpriteCacheEntry*)calloc(MAX_GRAPHICS, sizeof(SpriteCacheEntry));
    SpriteInfo* info = (SpriteInfo*)calloc(MAX_GRAPHICS, sizeof(SpriteInfo));
    if (!cache || !info) {
        free(cache);
        free(info);
        return 0;
    }
    free(SpriteCache);
    free(SpriteInfoTable);
    SpriteCache = cache;
    // From above to is the empty range that noteSpriteCacheTouched can widen with plain
    // comparisons.
    SpriteCacheTouchedFrom = MAX_GRAPHICS;
    SpriteCacheTouchedTo = 0;
    SpriteInfoTable = info;
    return 1;
}

void closeGraphicFiles(void)
{
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        if (GraphicFiles[slot])
            fclose(GraphicFiles[slot]);
        // Cleared so that a second call does not close the same file twice and readGraphic sees
        // the slot as absent.
        GraphicFiles[slot] = nullptr;
    }
    DecodeBuffer = DecodeBufferState{-1, nullptr, 0, 0, 0};
}

int initSprMgr(const BinPath* graphicPaths, const BinPath* infoPaths)
{
    // Lets the function run again: files left open by an earlier call are closed first.
    closeGraphicFiles();
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        GraphicFiles[slot] = platOpenFile(graphicPaths[slot], "rb");
        if (!GraphicFiles[slot] && isRequiredSlot(slot)) {
            closeGraphicFiles();
            return missingResult(slot);
        }
    }

    // The file sizes are summed before any record is read, so too large a set is refused while the
    // table is still untouched.
    long long total = 0;
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        long size = platFileSize(infoPaths[slot]);
        if (size < 0) {
            if (isRequiredSlot(slot)) {
                closeGraphicFiles();
                return missingResult(slot);
            }
            continue;
        }
        total += size;
    }
    // For example, 4000000 bytes in all make 100000 records and a need of 100010.
    long long needed = total / GRAPHIC_INFO_RECORD_SIZE + 10;
    if (needed >= MAX_GRAPHICS) {
        char text[96];
        snprintf(text, sizeof text, "MAX_GRAPHICS=%d, Need=%lld", MAX_GRAPHICS, needed);
        showMainWindowBox(text, CP_BIG5, BIG5("sprmgr MAX_GRAPHICS 不夠。"), CP_BIG5, PLAT_MB_OK);
        closeGraphicFiles();
        return 3;
    }

    if (!SpriteInfoTable)
        return -1;
    free(GraphicNoIndex);
    // Zero-filled, so a number without a record maps to 0. It must exist before readInfoFile runs,
    // which writes to it.
    GraphicNoIndex = (int*)calloc(1, MAX_GRAPHICS * sizeof(int) + 40);
    if (!GraphicNoIndex)
        return -1;

    int base = 0;
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
        // Set even for a slot without a file, which then shares its base with the next. If slot 0
        // has 1000 records and slot 1 is missing, slots 1 and 2 both start at 1000.
        GraphicSlotBase[slot] = base;
        FILE* f = platOpenFile(infoPaths[slot], "rb");
        if (!f) {
            if (isRequiredSlot(slot)) {
                closeGraphicFiles();
                return missingResult(slot);
            }
            continue;
        }
        base += readInfoFile(f, slot, base);
        fclose(f);
    }
    return 0;
}

int readGraphic(int index, uint8_t** pixels, int* width, int* height, int* paletteLength)
{
    // Forgotten first, so every failing return below leaves the state at none instead of naming a
    // graphic whose pixels may be overwritten.
    DecodeBuffer = DecodeBufferState{-1, nullptr, 0, 0, 0};
    if (!isValidIndex(index))
        return 0;
    const SpriteInfo* s = &SpriteInfoTable[index];
    FILE* f = s->slot >= 0 && s->slot < BIN_SLOT_COUNT ? GraphicFiles[s->slot] : nullptr;
    // The length must fit ReadBuffer, because the read below takes it as given.
    if (!f || s->offset < 0 || s->length < 0 || s->length > GRAPHIC_BUFFER_SIZE)
        return 0;
    if (fseek(f, s->offset, SEEK_SET) != 0 || fread(ReadBuffer, 1, (size_t)s->length, f) != (size_t)s->length)
        return 0;
    int w = 0, h = 0, pal = 0;
    long decoded = 0;
    if (!decodeRdGraphic(ReadBuffer, s->length, GraphicDecodeBuffer, GRAPHIC_BUFFER_SIZE, &w, &h, &decoded, &pal))
        return 0;
    if (decoded > GRAPHIC_BUFFER_SIZE)
        return 0;
    // Recorded only after the decode succeeded. The outputs below are optional, and a null pointer
    // skips one.
    DecodeBuffer = DecodeBufferState{index, GraphicDecodeBuffer, w, h, pal};
    if (pixels)
        *pixels = GraphicDecodeBuffer;
    if (width)
        *width = w;
    if (height)
        *height = h;
    if (paletteLength)
        *paletteLength = pal;
    return 1;
}

// Reads just the three leading bytes and leaves DecodeBuffer as it was. Moving the file position
// does not matter to readGraphic, which seeks before it reads.
int readGraphicFlags(int index)
{
    if (!isValidIndex(index))
        return -1;
    const SpriteInfo* s = &SpriteInfoTable[index];
    FILE* f = s->slot >= 0 && s->slot < BIN_SLOT_COUNT ? GraphicFiles[s->slot] : nullptr;
    uint8_t head[3];
    // A table entry that no record filled has length 0 and ends here.
    if (!f || s->offset < 0 || s->length < (int)sizeof head)
        return -1;
    if (fseek(f, s->offset, SEEK_SET) != 0 || fread(head, 1, sizeof head, f) != sizeof head)
        return -1;
    if (head[0] != 'R' || head[1] != 'D')
        return -1;
    return head[2];
}

// Both outputs are written on either path, so neither pointer may be null; the queries below share
// this rule.
int getGraphicOffset(int index, short* x, short* y)
{
    int ok = isValidIndex(index);
    *x = ok ? SpriteInfoTable[index].xOffset : 0;
    *y = ok ? SpriteInfoTable[index].yOffset : 0;
    return ok;
}

int getGraphicSize(int index, short* width, short* height)
{
    int ok = isValidIndex(index);
    *width = ok ? SpriteInfoTable[index].width : 0;
    *height = ok ? SpriteInfoTable[index].height : 0;
    return ok;
}

void graphicCornerCentredOn(int number, int cx, int cy, int* x, int* y)
{
    int index = 0;
    short width = 0, height = 0;
    getGraphicIndex(number, &index);
    // Index 0 counts as no record. A size of 0 then leaves the corner at the centre itself; a
    // width of 5 around 100 gives 98.
    if (index <= 0 || !getGraphicSize(index, &width, &height))
        width = height = 0;
    *x = cx - width / 2;
    *y = cy - height / 2;
}

int getGraphicTiles(int index, int* east, int* north)
{
    int ok = isValidIndex(index);
    *east = ok ? SpriteInfoTable[index].tilesEast : 0;
    *north = ok ? SpriteInfoTable[index].tilesNorth : 0;
    return ok;
}

// The attribute is read as unsigned, so a stored value above 32767 does not turn negative. An
// attribute of 312 gives hit kind 12 here and draw class 3 in getGraphicDrawClass.
int getGraphicHitKind(int index, int* kind)
{
    int ok = isValidIndex(index);
    *kind = ok ? (uint16_t)SpriteInfoTable[index].attribute % 100 : 0;
    return ok;
}

int getGraphicDrawClass(int index, int* drawClass)
{
    int ok = isValidIndex(index);
    *drawClass = ok ? (uint16_t)SpriteInfoTable[index].attribute / 100 : 0;
    return ok;
}

int getGraphicIndex(int number, int* index)
{
    *index = (GraphicNoIndex && number >= 0 && number < MAX_GRAPHICS) ? GraphicNoIndex[number] : 0;
    return 1;
}

// Before the table exists a valid index gives 0, as does an entry that no record filled.
int getGraphicNo(int index)
{
    if (index < 0 || index >= MAX_GRAPHICS)
        return -1;
    return SpriteInfoTable ? SpriteInfoTable[index].graphicNo : 0;
}
