// Palettes: the numbered palette files below the bin folder's "pal" folder
// and the own palettes that RD records may carry, plus the standard colours
// the sample pictures are drawn with.
#pragma once

#include "datagen/dg_bytes.h"

#include <cstdint>
#include <vector>

struct DgColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

enum {
    DG_PALETTE_FILE_FIRST = 16,    // a palette file holds screen entries 16 to 239
    DG_PALETTE_FILE_COLOURS = 224,
    DG_PALETTE_FILE_SIZE = 672,
    DG_OWN_PALETTE_SIZE = 768,     // a full own palette: 256 colours
};

// A palette file: exactly 224 colours, each written blue, green, red, no
// header. Throws std::invalid_argument for any other count.
DgBytes dgEncodePaletteFile(const std::vector<DgColor>& colours);

// An own palette as an RD record carries it: blue, green, red per colour.
// A full palette has 256 colours; fewer make a short palette.
DgBytes dgEncodeOwnPalette(const std::vector<DgColor>& colours);

// The 224 colours of the standard palette file, screen entries 16 to 239: a
// 6 x 6 x 6 colour cube (entries 16 to 231, levels 0, 51, 102, 153, 204, 255)
// followed by 8 greys (entries 232 to 239, 0 to 252 in steps of 36).
// The screen forces entry 168, cube colour (4, 1, 2), to black: do not draw
// with it.
std::vector<DgColor> dgStandardColours();

// Screen entry of cube colour (r, g, b), each level 0 to 5.
uint8_t dgCubeIndex(int r, int g, int b);
// Screen entry of grey level 0 (black) to 7.
uint8_t dgGreyIndex(int level);
