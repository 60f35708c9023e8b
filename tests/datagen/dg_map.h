// Maps for tests and the sample set: a map from a small text description
// written as a map cache file (whole or with only some rectangles received),
// the region checksums the server sends for any region, and the .cut and
// .aut files of map mode 1.
#pragma once

#include "datagen/dg_bytes.h"

#include <string>

struct DgMap {
    int kind = 0;
    int id = 0;
    int width = 0, height = 0;
    int ident0 = 0, ident1 = 0;
    std::vector<uint16_t> ground, objects, attrs;   // x + width * y
};

struct DgRect {
    int x1, y1, x2, y2;   // x2 and y2 exclusive
};

// A map from a description, one directive a line, '#' comments:
//   size W H          (first)
//   id KIND MAPID
//   ident A B
//   legend LAYER C VALUE   (LAYER ground, objects or attrs; C one character)
//   LAYER             followed by H rows of W legend characters
// Characters without a legend give 0. Throws std::runtime_error on a fault.
DgMap dgParseMap(const std::string& text);

// The cache file: the header and all three layers, or only the cells inside
// the given rectangles (the rest zero, as never received). Received cells
// carry bits 0xC000 in their attribute, as the client stores them.
DgBytes dgMapCacheFile(const DgMap& map);
DgBytes dgMapCacheFile(const DgMap& map, const std::vector<DgRect>& received);

struct DgRegionCrc {
    uint16_t ground, objects, attrs;
};
// The three checksums of a region, over its first 729 cells in row order at
// row stride x2 - x1 (cells outside the map or past the region count 0),
// attributes masked with 0x1FF for a cut map (mode 1), else 0xFFF. A plain
// bitwise CRC: each byte's bits, lowest first, shifted into a 16-bit
// register from below, polynomial 0x1021 on each bit leaving the top.
DgRegionCrc dgRegionCrc(const DgMap& map, const DgRect& region, int mode);
uint16_t dgBitwiseCrc(const DgBytes& bytes);

struct DgCutRecord {
    int32_t graphicNo;
    int16_t kind, srcX, srcY, srcWidth, srcHeight, offsetX, offsetY;
};
// A .cut file: 6 bytes not read, three counts (all records in the first
// unless counts are given), the 18-byte records.
DgBytes dgCutFile(const std::vector<DgCutRecord>& records);
DgBytes dgCutFile(const std::vector<DgCutRecord>& records, int16_t c0, int16_t c1, int16_t c2);
// A .aut file of 399 x 399 cells, three colour bytes each, every cell the colour.
DgBytes dgAutFile(uint8_t r, uint8_t g, uint8_t b);
