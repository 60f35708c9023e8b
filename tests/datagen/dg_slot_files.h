// The graphic file and graphic-information file of one version slot.
#pragma once

#include "datagen/dg_bytes.h"
#include "datagen/dg_rd_record.h"

#include <cstdint>
#include <vector>

// One graphic of a slot: its number, picture and placement, and how its RD
// record is coded.
struct DgGraphic {
    int32_t graphicNo = 0;      // 0: a record without a number
    DgImage image;
    int32_t xOffset = 0;        // picture top-left relative to the placement point
    int32_t yOffset = 0;
    uint8_t tilesEast = 0;
    uint8_t tilesNorth = 0;
    uint16_t attribute = 0;
    bool runLength = true;      // run-length coded, else raw
    DgBytes ownPalette;         // blue, green, red bytes; empty: none
};

// A run-length coded graphic with its number and offsets.
DgGraphic dgGraphicAt(int number, DgImage image, int xOffset, int yOffset);

struct DgSlotFiles {
    DgBytes graphic;  // the RD records one after the other
    DgBytes info;     // one 40-byte record per graphic
};

// Both files of a slot: graphic i becomes information record i (index i)
// pointing at its RD record, which starts right after the previous one in
// the graphic file; the record's width and height are the picture's.
DgSlotFiles dgBuildSlotFiles(const std::vector<DgGraphic>& graphics);
