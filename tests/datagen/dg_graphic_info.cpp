/*
 * Writes a record field by field, so the call order alone sets each offset: 28 bytes through the
 * height, then 1 + 1 + 2 + 4 + 4, making 40.
 */
#include "datagen/dg_graphic_info.h"

void dgAppendGraphicInfo(DgBytes& out, const DgGraphicInfo& info)
{
    dgPutI32(out, info.index);
    dgPutU32(out, info.offset);
    dgPutU32(out, info.length);
    dgPutI32(out, info.xOffset);
    dgPutI32(out, info.yOffset);
    dgPutI32(out, info.width);
    dgPutI32(out, info.height);
    dgPutU8(out, info.tilesEast);
    dgPutU8(out, info.tilesNorth);
    dgPutU16(out, info.attribute);
    dgPutU32(out, info.reserved);
    dgPutI32(out, info.graphicNo);
}
