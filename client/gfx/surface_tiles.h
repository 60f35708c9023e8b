// The tile pool: 4096 surfaces of 64 x 48 pixels into which graphics are
// decoded and converted on demand, reused in a circle, and the per-graphic
// record of which tiles hold a graphic.
#pragma once

#include "base/draw_params.h"
#include "plat_video.h"

#include <cstdint>

enum { SURFACE_TILE_COUNT = 4096 };
// lastUsed of a tile that was never drawn since the pool was reset.
constexpr uint32_t TILE_NEVER_DRAWN = 0xFFFFFFFFu;

struct SurfaceTile {
    PlatSurface* surface;
    int owner;                 // graphic index, -1 free
    uint32_t lastUsed;         // FrameCounter of its last draw, or TILE_NEVER_DRAWN
    int16_t x, y;              // place of the tile inside the graphic
    SurfaceTile* next;         // next tile of the same graphic
    int16_t paletteNo;         // palette state of its last conversion
    int16_t paletteVersion;
    int16_t ownPaletteSlot;
};

extern SurfaceTile SurfaceTiles[SURFACE_TILE_COUNT];
// Tiles made (4096 once the work surfaces exist).
extern int SurfaceTilePoolSize;
// Where the next search for free tiles starts.
extern int SurfaceTileCursor;

// 1 limits the re-conversions of graphics with an own palette to
// CONVERSION_BUDGET per rendered frame.
extern int conversionBudgetOn;
extern int ConversionCount;
enum { CONVERSION_BUDGET = 10 };

// 1 when the graphic has tiles (read, decoded and assigned if needed), 0
// when it cannot be read.
int loadGraphicSurface(int index);
// Gives the graphic ceil(w / 64) x ceil(h / 48) tiles from the pool.
void allocGraphicTiles(int index);
// Converts the graphic's part into the tile unless it already holds it in
// the wanted palette state; 0 when the graphic cannot be read.
int uploadGraphicTile(const DrawParams* params, int index, SurfaceTile* tile);
// Every tile free; every graphic without tiles and conversion table.
void resetSurfaceTiles(void);
void resetGraphicSurfaces(void);
// Releases the pool's surfaces (display release).
void releaseTileSurfaces(void);
