#include "field/tile_remap.h"

namespace {

struct TileRemapInit {
    TileRemapInit() { resetTileRemap(); }
};

} // namespace

int32_t TileRemap[TILE_REMAP_SIZE];
// The table is whole from the start, before the first field reset rebuilds it.
static TileRemapInit tileRemapInit;

int remapTileId(int value)
{
    if (value >= 0 && value < TILE_REMAP_SIZE)
        return TileRemap[value];
    return value;
}

void resetTileRemap(void)
{
    for (int v = 0; v < TILE_REMAP_SIZE; v++)
        TileRemap[v] = v < 20000 ? v : v + 200000;
}
