/*
 * Spreads graphics over a shared pool of fixed-size tiles and converts their pixels when they are
 * needed. loadGraphicSurface decodes a graphic and has allocGraphicTiles link tiles into its list;
 * uploadGraphicTile then fills one tile, and does nothing while the tile's palette stamp still
 * matches. Ownership is kept on both sides, in the tile's owner and in the SpriteCache entry's
 * list, so both must change together. The single decode buffer is shared by all graphics and is
 * read again when it holds another one.
 */
#include "gfx/surface_tiles.h"

#include "base/frame_pacing.h"
#include "gfx/color_conv.h"
#include "gfx/display_device.h"
#include "gfx/frame_reuse.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"

#include <cstdio>

SurfaceTile SurfaceTiles[SURFACE_TILE_COUNT];
int SurfaceTilePoolSize;
int SurfaceTileCursor;
int conversionBudgetOn;
int ConversionCount;

namespace {

int isGraphicIndex(int index)
{
    return index >= 0 && index < MAX_GRAPHICS;
}

// Every tile of the graphic becomes free; it is uploaded again when next drawn.
void freeGraphicTiles(int index)
{
    // lastUsed is left alone, so a freed tile that was drawn recently still has to pass the age
    // test in allocGraphicTiles before it is reused.
    if (SpriteCache == nullptr || !isGraphicIndex(index))
        return;
    for (SurfaceTile* t = SpriteCache[index].tiles; t != nullptr;) {
        // The link is saved first because the tile's own next is cleared below.
        SurfaceTile* next = t->next;
        t->owner = -1;
        t->next = nullptr;
        t = next;
    }
    SpriteCache[index].tiles = nullptr;
}

// The buffer still holds the graphic when nobody read another one since.
int decodeBufferHolds(int index)
{
    return DecodeBuffer.graphic == index;
}

} // namespace

void resetSurfaceTiles(void)
{
    for (SurfaceTile& t : SurfaceTiles) {
        t.owner = -1;
        t.lastUsed = TILE_NEVER_DRAWN;
        t.x = 0;
        t.y = 0;
        t.next = nullptr;
        t.paletteNo = -1;
        t.paletteVersion = -1;
        t.ownPaletteSlot = 0;
    }
    SurfaceTileCursor = 0;
}

void resetGraphicSurfaces(void)
{
    // With graphic -1 the buffer matches no valid index, so the next upload reads its graphic
    // again.
    DecodeBuffer = DecodeBufferState{-1, nullptr, 0, 0, 0};
    // Only the entries ever given tiles or a table are walked.
    if (SpriteCache == nullptr)
        return;
    // This clears the graphics' side only; the owners stored in the tiles are cleared by
    // resetSurfaceTiles.
    for (int i = SpriteCacheTouchedFrom; i < SpriteCacheTouchedTo; ++i) {
        SpriteCache[i].tiles = nullptr;
        SpriteCache[i].convTable = nullptr;
    }
}

void releaseTileSurfaces(void)
{
    for (SurfaceTile& t : SurfaceTiles) {
        platReleaseSurface(t.surface);
        t.surface = nullptr;
    }
    // A pool size of 0 makes allocGraphicTiles return early, before it would use the size as a
    // divisor.
    SurfaceTilePoolSize = 0;
    resetSurfaceTiles();
    // No graphic keeps tiles that are gone.
    if (SpriteCache != nullptr)
        for (int i = SpriteCacheTouchedFrom; i < SpriteCacheTouchedTo; ++i)
            SpriteCache[i].tiles = nullptr;
}

void allocGraphicTiles(int index)
{
    if (SpriteCache == nullptr || !isGraphicIndex(index))
        return;
    freeGraphicTiles(index);
    int width = SpriteCache[index].width, height = SpriteCache[index].height;
    if (width <= 0 || height <= 0 || SurfaceTilePoolSize <= 0)
        return;
    // Both divisions round up: a 100 x 50 graphic needs 2 x 2 = 4 tiles, placed at (0,0), (64,0),
    // (0,48) and (64,48).
    int needed = ((width + TileWidth - 1) / TileWidth) * ((height + TileHeight - 1) / TileHeight);
    if (SurfaceTileCursor < 0 || SurfaceTileCursor >= SurfaceTilePoolSize)
        SurfaceTileCursor = 0;

    // Tiles drawn in the last two frames are kept (unsigned: while the
    // counter is below 2 every tile qualifies).
    uint32_t oldest = (uint32_t)FrameCounter - 2u;
    int start = SurfaceTileCursor;
    int taken = 0;
    int x = 0, y = 0;
    SurfaceTile* last = nullptr;
    while (taken < needed) {
        SurfaceTile* t = &SurfaceTiles[SurfaceTileCursor];
        SurfaceTileCursor = (SurfaceTileCursor + 1) % SurfaceTilePoolSize;
        // A tile never drawn is always free: at frame 2 the age test alone
        // (0 < 0) kept every fresh tile and left the graphic undrawn.
        if (t->surface != nullptr && (t->lastUsed == TILE_NEVER_DRAWN || t->lastUsed < oldest)) {
            // Taking one tile frees the whole list of its former owner, so no graphic is left with
            // a gap; loadGraphicSurface finds that list empty and assigns tiles anew.
            if (t->owner >= 0)
                freeGraphicTiles(t->owner);
            // The reset loops walk only the touched range, so an entry must be noted when it gets
            // tiles.
            noteSpriteCacheTouched(index);
            if (last == nullptr)
                SpriteCache[index].tiles = t;
            else
                last->next = t;
            last = t;
            t->next = nullptr;
            t->owner = index;
            // The stamp -1 marks the tile as not yet converted, which also exempts it from the
            // conversion budget in uploadGraphicTile.
            t->paletteNo = -1;
            t->paletteVersion = -1;
            t->ownPaletteSlot = 0;
            t->x = (int16_t)x;
            t->y = (int16_t)y;
            if (x < width - TileWidth) {
                x += TileWidth;
            } else {
                x = 0;
                y += TileHeight;
            }
            taken++;
        }
        // The search ends after one lap, since it would loop forever if too few tiles were old
        // enough; tiles already taken stay linked.
        if (taken < needed && SurfaceTileCursor == start) {
            fprintf(stderr, "표면 부족합니다. %d\n", SurfaceTileCursor);
            break;
        }
    }
}

int loadGraphicSurface(int index)
{
    if (!isGraphicIndex(index) || SpriteCache == nullptr)
        return 0;
    if (SpriteCache[index].tiles != nullptr)
        return 1;
    if (!readGraphic(index, nullptr, nullptr, nullptr, nullptr))
        return 0;
    // The size must be stored before the allocation, which computes the tile count from the cache
    // entry.
    SpriteCache[index].width = (short)DecodeBuffer.width;
    SpriteCache[index].height = (short)DecodeBuffer.height;
    allocGraphicTiles(index);
    return 1;
}

int uploadGraphicTile(const DrawParams* params, int index, SurfaceTile* tile)
{
    if (tile == nullptr || SpriteCache == nullptr || !isGraphicIndex(index))
        return 0;
    uint8_t flags = params != nullptr ? params->flags : 0;
    int16_t slot = params != nullptr ? params->ownPaletteSlot : 0;
    // Untinted drawing uses the fixed state 0/0, so a change of the current palette does not force
    // a new conversion.
    int untinted = (flags & DRAW_NO_FADE) != 0;
    int wantNo = untinted ? 0 : paletteNo;
    int wantVersion = untinted ? 0 : paletteVersion;
    // The wanted values are narrowed like the stored ones; otherwise a version above 32767 would
    // never match and the tile would be converted on every draw.
    if (tile->paletteNo == (int16_t)wantNo && tile->paletteVersion == (int16_t)wantVersion &&
        tile->ownPaletteSlot == slot)
        return 1;

    SpriteCacheEntry* entry = &SpriteCache[index];
    // The budget covers only tiles that already show a converted picture; a fresh one has no old
    // colours to fall back on.
    if (conversionBudgetOn == 1 && entry->ownPalette && tile->paletteNo >= 0) {
        if (ConversionCount >= CONVERSION_BUDGET) {
            // The tile's stamp is not updated here, so a later draw tries the conversion again.
            FrameWorkDeferred = 1;
            return 1;   // the old colours stay for this frame
        }
        ConversionCount++;
    }
    if (!decodeBufferHolds(index) && !readGraphic(index, nullptr, nullptr, nullptr, nullptr))
        return 0;

    // Edge tiles are partly covered: in a graphic 100 wide, the tile at x = 64 gets 36 columns. It
    // is cleared first so that no pixels of an earlier owner remain in the rest.
    int partW = DecodeBuffer.width - tile->x, partH = DecodeBuffer.height - tile->y;
    if (partW > TileWidth)
        partW = TileWidth;
    if (partH > TileHeight)
        partH = TileHeight;
    if (partW < TileWidth || partH < TileHeight)
        clearSurface(tile->surface);

    const void* table = nullptr;
    int copy = 1;
    if (slot != 0) {
        const OwnPaletteSlot* own = slot > 0 && slot < OWN_PALETTE_SLOTS ? OwnPaletteSlots[slot] : nullptr;
        if (own != nullptr)
            table = untinted ? own->untinted : own->tinted;
        copy = table != nullptr;
    } else {
        ColorConvTable* conv = entry->convTable;
        if (conv != nullptr && (conv->paletteNo != wantNo || conv->paletteVersion != wantVersion)) {
            // A table made for another palette state is given up before a new one is requested.
            conv->owner = -1;
            conv = nullptr;
            entry->convTable = nullptr;
        }
        if (conv == nullptr) {
            if (DecodeBuffer.paletteLength > 0) {
                // The graphic's own palette lies in the buffer directly behind its width x height
                // pixels.
                const uint8_t* own = DecodeBuffer.pixels + (size_t)DecodeBuffer.width * DecodeBuffer.height;
                conv = getConvTable(index, own, DecodeBuffer.paletteLength, !untinted);
            } else if (untinted) {
                // A tinted graphic without a palette of its own gets no table; the null table then
                // selects the current palette's pixel table.
                conv = getConvTable(index, nullptr, 0, 0);
            }
            entry->convTable = conv;
            noteSpriteCacheTouched(index);
        }
        entry->ownPalette = DecodeBuffer.paletteLength > 0;
        if (conv != nullptr)
            table = conv->pixels;
    }
    // Buffer rows run bottom up: with a height of 100, the tile at y = 48 starts at row 100 - 48 -
    // 1 = 51.
    if (copy && partW > 0 && partH > 0)
        copySpriteToSurface(tile->surface, tile->x, DecodeBuffer.height - tile->y - 1, partW, partH, table);
    tile->paletteNo = (int16_t)wantNo;
    tile->paletteVersion = (int16_t)wantVersion;
    tile->ownPaletteSlot = slot;
    return 1;
}
