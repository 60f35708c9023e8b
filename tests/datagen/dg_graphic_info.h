// Graphic-information records: the 40-byte, little-endian records of a
// graphic-information file, one per graphic, with no file header.
#pragma once

#include "datagen/dg_bytes.h"

#include <cstdint>

enum { DG_GRAPHIC_INFO_SIZE = 40 };

struct DgGraphicInfo {
    int32_t index = 0;        // the record's index within its file
    uint32_t offset = 0;      // where its RD record starts in the slot's graphic file
    uint32_t length = 0;      // the RD record's length in bytes
    int32_t xOffset = 0;      // image top-left relative to the placement point
    int32_t yOffset = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t tilesEast = 0;    // map footprint
    uint8_t tilesNorth = 0;
    uint16_t attribute = 0;   // hit kind = attribute % 100, draw class = attribute / 100
    uint32_t reserved = 0;
    int32_t graphicNo = 0;    // 0: none
};

// Appends one record: index, offset, length, x offset, y offset, width and
// height as 4-byte fields at 0 to 24, the two footprint bytes at 28 and 29,
// the attribute at 30 (2 bytes), the reserved field at 32 and the graphic
// number at 36.
void dgAppendGraphicInfo(DgBytes& out, const DgGraphicInfo& info);
