// Colour conversion tables for graphics that carry their own palette: a
// cache of 104 tables, each the graphic's 256 colours converted to screen
// pixels (through the tint unless untinted), and the untinted table of the
// start palette for graphics drawn without the fade.
#pragma once

#include <cstdint>

enum { CONV_TABLE_COUNT = 104 };

struct ColorConvTable {
    int owner;            // graphic index it was built for, -1 free
    int paletteNo;        // paletteNo and paletteVersion when built tinted,
    int paletteVersion;   // 0 and 0 untinted
    int age;              // rendered frames since last use
    uint8_t pixels[256 * 4];   // at the screen depth, laid out as the pixel tables
};

// The cache and the start palette's table (palette number -1 until built).
extern ColorConvTable* ConvTables;
extern ColorConvTable baseConvTable;

// Creates the cache (every table free, the start palette's table unbuilt).
void allocConvTables(void);
void freeConvTables(void);
// The table to draw graphic index with. Without an own palette: the start
// palette's table (built on first use). With one (blue, green, red bytes,
// paletteLength of them; colours past its end count as black): a cache table
// claimed for the graphic and filled, tinted or not. Null when the cache is
// missing.
ColorConvTable* getConvTable(int index, const uint8_t* ownPalette, int paletteLength, int tinted);
// Once at the end of each rendered frame: frees the tables not used during
// the last frame (their graphics lose them) and ages the others.
void ageConvTables(void);
