// The sprite manager: the merged table of graphic records of the seven
// version slots, the index from graphic numbers to graphic indexes, reading
// and decoding single graphics, and the small queries about a graphic.
//
// A graphic number is what callers and the server use; a graphic index is
// the record's place in the merged table: its slot's base (the records read
// from the slots before it) plus the index field of its record.
#pragma once

#include "gfx/graphic_data.h"

#include <cstdint>

enum {
    MAX_GRAPHICS = 800000,
    MAX_ANIMATIONS = 20500,
    GRAPHIC_INFO_RECORD_SIZE = 40,
    GRAPHIC_BUFFER_SIZE = 1000000,   // the shared read and decode buffers
};

// One graphic-information record in memory.
struct SpriteInfo {
    int index;            // its own graphic index
    int offset;           // of its RD record in the slot's graphic file
    int length;           // of the RD record
    short xOffset, yOffset;
    short width, height;
    short slot;           // 0-6: the graphic file that holds the record
    uint8_t tilesEast, tilesNorth;
    short attribute;      // hit kind = % 100, draw class = / 100
    int graphicNo;
};

// The renderer's record of one graphic (filled by the renderer; the table is
// made here). The tile and conversion-table types belong to the renderer and
// the palettes.
struct SurfaceTile;
struct ColorConvTable;
struct SpriteCacheEntry {
    SurfaceTile* tiles;          // first tile, null while nothing is uploaded
    short width, height;
    ColorConvTable* convTable;   // null none
    uint8_t ownPalette;          // its RD record carries a palette
};

// MAX_GRAPHICS entries each, zero-filled by allocSpriteTables; null before.
extern SpriteInfo* SpriteInfoTable;
extern SpriteCacheEntry* SpriteCache;
// The graphic indexes that may hold tiles or a conversion table: from
// SpriteCacheTouchedFrom up to (not including) SpriteCacheTouchedTo, empty
// when allocSpriteTables has just zeroed the table. Resetting the table
// walks only this range, not all MAX_GRAPHICS entries.
extern int SpriteCacheTouchedFrom, SpriteCacheTouchedTo;
// Widens the range to take in index; the renderer calls it when it gives a
// graphic tiles or a conversion table.
void noteSpriteCacheTouched(int index);
// Graphic number to graphic index (0: none); made by initSprMgr.
extern int* GraphicNoIndex;
// Each slot's base, set by initSprMgr: the records read from the slots
// before it; the animation data add it to their slot's graphic indexes.
extern int GraphicSlotBase[BIN_SLOT_COUNT];
// Counts of the monster album, set with the tables.
extern int AlbumRecordCount;
extern int AlbumPageCount;

// The shared decode buffer.
extern uint8_t GraphicDecodeBuffer[GRAPHIC_BUFFER_SIZE];

// What the decode buffer holds: the graphic (-1 none), its pixels, size and
// own palette length. Every readGraphic records the graphic it read here, or
// none when the read failed; the renderer reads it to skip a second read,
// and forgets it (graphic -1) when its surfaces are reset.
struct DecodeBufferState {
    int graphic;
    const uint8_t* pixels;
    int width, height;
    int paletteLength;
};
extern DecodeBufferState DecodeBuffer;

// 1, or 0 (nothing allocated) when memory runs out.
int allocSpriteTables(void);
// 0 on success; 1 or 2 when the slot-0 or slot-3 graphic or
// graphic-information file cannot be opened; 3 too many records (after its
// box); -1 the index cannot be allocated (or the tables are missing).
int initSprMgr(const BinPath* graphicPaths, const BinPath* infoPaths);
void closeGraphicFiles(void);

// Reads and decodes one graphic into GraphicDecodeBuffer and records it in
// DecodeBuffer: 1 with the pixels (bottom row first), size and own palette
// length (0 without; the palette follows the pixels), or 0.
int readGraphic(int index, uint8_t** pixels, int* width, int* height, int* paletteLength);

// The flags byte of the graphic's RD record (RD_RUN_LENGTH, RD_OWN_PALETTE),
// or -1 when the record cannot be read.
int readGraphicFlags(int index);

// Queries by graphic index: 1, or 0 with the outputs 0 for an index outside
// 0 to MAX_GRAPHICS - 1.
int getGraphicOffset(int index, short* x, short* y);
int getGraphicSize(int index, short* width, short* height);
int getGraphicTiles(int index, int* east, int* north);
int getGraphicHitKind(int index, int* kind);
int getGraphicDrawClass(int index, int* drawClass);
// The graphic index of a graphic number (0 when it has no record or lies
// outside 0 to MAX_GRAPHICS - 1); returns 1.
int getGraphicIndex(int number, int* index);
// The graphic number of an index, -1 outside 0 to MAX_GRAPHICS - 1.
int getGraphicNo(int index);
// The corner at which the picture of a graphic number stands centred on
// (cx, cy), its offset left aside; (cx, cy) itself when it has no record.
void graphicCornerCentredOn(int number, int cx, int cy, int* x, int* y);
