/*
 * Lays a slot's graphics out as two byte buffers, the coded pictures and the table that finds
 * them. Callers collect graphics with dgGraphicAt, and dgBuildSlotFiles encodes them in list
 * order.
 */
#include "datagen/dg_slot_files.h"

#include "datagen/dg_graphic_info.h"

#include <stdexcept>

DgGraphic dgGraphicAt(int number, DgImage image, int xOffset, int yOffset)
{
    DgGraphic g;
    g.graphicNo = number;
    g.image = std::move(image);
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    g.runLength = true;
    return g;
}

DgSlotFiles dgBuildSlotFiles(const std::vector<DgGraphic>& graphics)
{
    DgSlotFiles files;
    for (size_t i = 0; i < graphics.size(); i++) {
        const DgGraphic& g = graphics[i];
        DgBytes record = dgEncodeRdRecord(g.image, g.runLength, g.ownPalette);
        // Offset and length are stored in 32 bits, so the sum is checked before either is
        // narrowed; an oversized file throws.
        if (files.graphic.size() + record.size() > UINT32_MAX)
            throw std::length_error("dgBuildSlotFiles: graphic file over 4 GB");
        DgGraphicInfo info;
        info.index = static_cast<int32_t>(i);
        // Taken before the record is appended, while the file's size is still the record's start.
        info.offset = static_cast<uint32_t>(files.graphic.size());
        info.length = static_cast<uint32_t>(record.size());
        info.xOffset = g.xOffset;
        info.yOffset = g.yOffset;
        info.width = g.image.width;
        info.height = g.image.height;
        info.tilesEast = g.tilesEast;
        info.tilesNorth = g.tilesNorth;
        info.attribute = g.attribute;
        info.graphicNo = g.graphicNo;
        dgAppendGraphicInfo(files.info, info);
        files.graphic.insert(files.graphic.end(), record.begin(), record.end());
    }
    return files;
}
