/*
 * Draws tiles, boxes and surface copies into the back buffer, cut to the screen, and fills tile
 * surfaces from the decoded graphic. A tile draw is clipped first and then goes out as a textured
 * quad on the Direct3D path or as a surface blit otherwise. The copySprite functions take their
 * pixels from DecodeBuffer, so readGraphic must have loaded the wanted graphic just before.
 * Functions that use the back buffer get it through one helper, which also counts the request in
 * BackBufferDraws.
 */
#include "gfx/surface_blit.h"

#include "base/draw_params.h"
#include "gfx/display_device.h"
#include "gfx/frame_reuse.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_tiles.h"
#include "plat_device3d.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

// A ready pixel value, passed unchanged to the fill in clearBackBuffer.
uint32_t ClearColour;

// Writes the low bytes of pixel, with any count other than 1 to 3 storing four. With three bytes
// the lowest goes first, so 0xA2E8FF is stored as FF, E8, A2 and the next pixel stays untouched.
void storeSurfacePixel(uint8_t* p, int bytes, uint32_t pixel)
{
    switch (bytes) {
    case 1: *p = (uint8_t)pixel; break;
    case 2: *(uint16_t*)p = (uint16_t)pixel; break;
    case 3:
        p[0] = (uint8_t)pixel;
        p[1] = (uint8_t)(pixel >> 8);
        p[2] = (uint8_t)(pixel >> 16);
        break;
    default: *(uint32_t*)p = pixel; break;
    }
}

namespace {

PlatSurface* backBuffer(void)
{
    // Counted at the request, before any clipping, so a call that ends up drawing nothing raises
    // the counter too.
    ++BackBufferDraws;
    return Display != nullptr ? Display->backBuffer : nullptr;
}

// One axis of the tile clip: pos is the screen position, [lo, hi) the
// source range; a mirrored picture is cut on the opposite side.
void clipAxis(int* pos, int* lo, int* hi, int limit, int mirrored)
{
    // With pos -10 and a source of 0 to 64, a plain picture starts at source 10. A mirrored one
    // shows its right end at the left edge and so ends at 54.
    if (*pos < 0) {
        if (mirrored)
            *hi += *pos;
        else
            *lo -= *pos;
        *pos = 0;
    }
    // Measured after the first cut, so a picture that sticks out on both sides is cut on both.
    int size = *hi - *lo;
    // With a limit of 640, pos 600 and a source of 0 to 64, 40 pixels fit: a plain picture keeps 0
    // to 40, a mirrored one 24 to 64.
    if (*pos + size > limit) {
        if (mirrored)
            *lo = *pos - limit + *hi;
        else
            *hi = limit - *pos + *lo;
    }
}

// The same cuts as clipAxis, but on a source range already multiplied by the scale. Floats keep
// the fractions until the caller divides the scale out again.
void clipAxisF(float* pos, float* lo, float* hi, float limit, int mirrored)
{
    if (*pos < 0.0f) {
        if (mirrored)
            *hi += *pos;
        else
            *lo -= *pos;
        *pos = 0.0f;
    }
    float size = *hi - *lo;
    if (*pos + size > limit) {
        if (mirrored)
            *lo = *pos - limit + *hi;
        else
            *hi = limit - *pos + *lo;
    }
}

// Blend states of one tile draw: additive, replacing when opaque, else
// blended by the colour's alpha.
void setTileBlend(PlatDevice* d, uint8_t flags, int32_t colour)
{
    uint32_t src = PLAT_BLEND_SRCALPHA, dst = PLAT_BLEND_INVSRCALPHA;
    // Tested before the alpha, so an additive tile with an opaque colour still adds.
    if (flags & DRAW_ADDITIVE) {
        src = PLAT_BLEND_ONE;
        dst = PLAT_BLEND_ONE;
    } else if (((uint32_t)colour >> 24) == 0xFF) {
        src = PLAT_BLEND_ONE;
        dst = PLAT_BLEND_ZERO;
    }
    platSetRenderState(d, PLAT_RS_SRCBLEND, src);
    platSetRenderState(d, PLAT_RS_DESTBLEND, dst);
}

// A textured quad over [x0, x1) x [y0, y1) as a fan from the top-left.
int drawTileQuad(float x0, float y0, float x1, float y1, float tu0, float tv0, float tu1, float tv1,
                 PlatSurface* tile, uint8_t flags, int32_t colour)
{
    // Display is used without a check here; both callers have already got a back buffer from it.
    PlatDevice* d = Display->device;
    setTileBlend(d, flags, colour);
    platSetTexture(d, 0, tile);
    uint32_t diffuse = (uint32_t)colour;
    // The four corners share one diffuse colour, so it applies evenly over the tile.
    PlatVertex v[4] = {
        {x0, y0, 0.0f, 1.0f, diffuse, tu0, tv0},
        {x1, y0, 0.0f, 1.0f, diffuse, tu1, tv0},
        {x1, y1, 0.0f, 1.0f, diffuse, tu1, tv1},
        {x0, y1, 0.0f, 1.0f, diffuse, tu0, tv1},
    };
    return platDrawQuad(d, v);
}

int bltFlags(uint8_t flags)
{
    // The colour key is set for every blit, so pixels in the key colour leave the screen as it
    // was.
    int f = PLAT_BLT_SRCKEY;
    if (flags & DRAW_MIRROR_X)
        f |= PLAT_BLT_MIRROR_LR;
    if (flags & DRAW_MIRROR_Y)
        f |= PLAT_BLT_MIRROR_UD;
    return f;
}

// The pixel of a palette index on the screen (8 bits: the index itself).
uint32_t palettePixel(int index)
{
    // The index must be 0 to 255, which drawRectPrimitive checks before calling. The three bytes
    // of a 24-bit entry are joined lowest first, so storeSurfacePixel writes them back in the
    // table's order.
    switch (ScreenDepth) {
    case 16: return pixelTable16[index];
    case 24:
        return (uint32_t)pixelTable24[index * 3] | ((uint32_t)pixelTable24[index * 3 + 1] << 8) |
               ((uint32_t)pixelTable24[index * 3 + 2] << 16);
    case 32: return pixelTable32[index];
    default: return (uint32_t)index;
    }
}

// The frame style's fixed extra colour on the screen.
uint32_t extraColourPixel(void)
{
    // Built from its channels, because no palette entry is used for it: 0xA2E8FF at 24 and 32
    // bits, a sum of channel table bits at 16. At 8 bits, or without a channel table, the result
    // is 0.
    const int r = 162, g = 232, b = 255;
    switch (ScreenDepth) {
    case 16:
        if (Display->channelTable == nullptr)
            return 0;
        return (uint32_t)(Display->channelTable[r].red | Display->channelTable[g].green |
                          Display->channelTable[b].blue);
    case 24:
    case 32: return ((uint32_t)r << 16) | ((uint32_t)g << 8) | (uint32_t)b;
    default: return 0;
    }
}

void putPixel(uint8_t* row, int x, int bytes, uint32_t pixel)
{
    storeSurfacePixel(row + x * bytes, bytes, pixel);
}

// Both ends are included, and x1 below x0 writes nothing.
void putRun(uint8_t* row, int x0, int x1, int bytes, uint32_t pixel)
{
    for (int x = x0; x <= x1; ++x)
        putPixel(row, x, bytes, pixel);
}

} // namespace

// Draws the source part left to right, top to bottom of the tile with its corner at (x, y),
// unscaled. The result is 0 when nothing is visible or there is no surface to draw with.
int drawSurfaceTile(int x, int y, int left, int top, int right, int bottom, PlatSurface* tile, uint8_t flags,
                    int32_t colour)
{
    PlatSurface* bb = backBuffer();
    if (bb == nullptr || tile == nullptr)
        return 0;
    // Pictures wholly off the screen leave here, since the clipping below is meant for ones that
    // are at least partly visible.
    if (x >= SCREEN_WIDTH || x - left + right <= 0 || y >= SCREEN_HEIGHT || y - top + bottom <= 0)
        return 0;
    clipAxis(&x, &left, &right, SCREEN_WIDTH, flags & DRAW_MIRROR_X);
    clipAxis(&y, &top, &bottom, SCREEN_HEIGHT, flags & DRAW_MIRROR_Y);
    int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0)
        return 0;

    if (isDirect3DPath()) {
        float tw = (float)Display->tileTextureWidth, th = (float)Display->tileTextureHeight;
        float tu0, tu1, tv0, tv1;
        // The texture runs backwards for a mirrored tile. For columns 0 to 64 it goes from 63.05
        // down to -1, so stepping from the left edge the first pixel falls in column 63 and the
        // last just inside column 0. A plain tile goes from 0.05 up to 64, where the 0.05 keeps
        // the start off the border between two columns.
        if (flags & DRAW_MIRROR_X) {
            tu0 = ((float)right - 1.0f + 0.05f) / tw;
            tu1 = ((float)left - 1.0f) / tw;
        } else {
            tu0 = ((float)left + 0.05f) / tw;
            tu1 = (float)right / tw;
        }
        if (flags & DRAW_MIRROR_Y) {
            tv0 = ((float)bottom - 1.0f + 0.05f) / th;
            tv1 = ((float)top - 1.0f) / th;
        } else {
            tv0 = ((float)top + 0.05f) / th;
            tv1 = (float)bottom / th;
        }
        return drawTileQuad((float)x, (float)y, (float)(x + w), (float)(y + h), tu0, tv0, tu1, tv1, tile, flags,
                            colour);
    }

    // The blits cannot add colours, so additive tiles are left out on this path. The colour
    // argument has no effect here either.
    if (flags & DRAW_ADDITIVE)
        return 0;
    PlatRect src = {left, top, right, bottom};
    // Mirroring needs the blit that takes a destination rectangle and flags; plain tiles use the
    // simpler fast one.
    if (flags & (DRAW_MIRROR_X | DRAW_MIRROR_Y)) {
        PlatRect dst = {x, y, x + w, y + h};
        return platBlt(bb, &dst, tile, &src, bltFlags(flags));
    }
    return platBltFast(bb, x, y, tile, &src, PLAT_BLT_SRCKEY);
}

// Works in screen units: the source range is multiplied by the scale, clipped there, and divided
// back to find the source pixels. The negated comparisons below also turn away a factor that is
// not a number.
int drawSurfaceTileScaled(int x, int y, int left, int top, int right, int bottom, float scaleX, float scaleY,
                          PlatSurface* tile, uint8_t flags, int32_t colour)
{
    PlatSurface* bb = backBuffer();
    if (bb == nullptr || tile == nullptr)
        return 0;
    // A factor that is not above 0 gives no picture (and nothing to divide by).
    if (!(scaleX > 0.0f) || !(scaleY > 0.0f))
        return 0;
    // At scale 2 a source of 0 to 64 becomes 0 to 128. With x at -10 the clip moves its start to
    // 10, which divides back to source column 5.
    float sl = (float)left * scaleX, sr = (float)right * scaleX;
    float st = (float)top * scaleY, sb = (float)bottom * scaleY;
    float fx = (float)x, fy = (float)y;
    if (x >= SCREEN_WIDTH || sr - sl + fx <= 0.0f || y >= SCREEN_HEIGHT || sb - st + fy <= 0.0f)
        return 0;
    clipAxisF(&fx, &sl, &sr, (float)SCREEN_WIDTH, flags & DRAW_MIRROR_X);
    clipAxisF(&fy, &st, &sb, (float)SCREEN_HEIGHT, flags & DRAW_MIRROR_Y);

    // Worked out before the extra pixel is added below, so that only the destination grows and no
    // source column outside the tile is taken in. The casts drop fractions, so 10 at scale 1.5
    // gives column 6.
    PlatRect src = {(int)(sl / scaleX), (int)(st / scaleY), (int)(sr / scaleX), (int)(sb / scaleY)};
    // One more pixel where the picture ends inside the screen closes the
    // gaps between neighbouring scaled tiles.
    if (fx + sr - sl < (float)SCREEN_WIDTH)
        sr += 1.0f;
    if (fy + sb - st < (float)SCREEN_HEIGHT)
        sb += 1.0f;
    PlatRect dst = {(int)fx, (int)fy, (int)(fx + sr - sl), (int)(fy + sb - st)};
    // Checked after rounding, because a strongly shrunk or nearly hidden tile can end up with no
    // whole pixel on one side.
    if (src.right <= src.left || src.bottom <= src.top || dst.right <= dst.left || dst.bottom <= dst.top)
        return 0;

    if (isDirect3DPath()) {
        float tw = (float)Display->tileTextureWidth, th = (float)Display->tileTextureHeight;
        float tu0, tu1, tv0, tv1;
        // The coordinates come from the rounded source rectangle, so both paths show the same
        // source part. Mirroring swaps the two ends.
        if (flags & DRAW_MIRROR_X) {
            tu0 = ((float)src.right + 0.05f) / tw;
            tu1 = (float)src.left / tw;
        } else {
            tu0 = ((float)src.left + 0.05f) / tw;
            tu1 = (float)src.right / tw;
        }
        if (flags & DRAW_MIRROR_Y) {
            tv0 = ((float)src.bottom + 0.05f) / th;
            tv1 = (float)src.top / th;
        } else {
            tv0 = ((float)src.top + 0.05f) / th;
            tv1 = (float)src.bottom / th;
        }
        return drawTileQuad((float)dst.left, (float)dst.top, (float)dst.right, (float)dst.bottom, tu0, tv0, tu1,
                            tv1, tile, flags, colour);
    }
    if (flags & DRAW_ADDITIVE)
        return 0;
    return platBlt(bb, &dst, tile, &src, bltFlags(flags));
}

// Fills the tile from its top line down while walking backwards through the decoded rows, which
// are stored bottom row first. For a picture 100 high, the top tile of 64 lines starts at
// sourceRow 99 and ends at 36. The table must have entries of the tile's pixel size, and must not
// be null even at 8 bits, where it is not read.
void copySpriteConverted(PlatSurface* tile, int sourceX, int sourceRow, int width, int height, const void* table)
{
    const DecodeBufferState& buf = DecodeBuffer;
    if (tile == nullptr || table == nullptr || buf.pixels == nullptr || width <= 0 || height <= 0)
        return;
    // The block must lie inside the decoded picture: sourceRow down to
    // sourceRow - height + 1, columns sourceX to sourceX + width - 1.
    if (sourceX < 0 || sourceX + width > buf.width || sourceRow >= buf.height || sourceRow - height + 1 < 0)
        return;
    PlatSurfaceLock lock;
    if (platLockSurface(tile, &lock) != PLAT_OK)
        return;
    // Cutting to the locked surface only makes the block smaller, so the bounds check above still
    // holds.
    if (width > lock.width)
        width = lock.width;
    if (height > lock.height)
        height = lock.height;
    // The pixel size comes from the surface itself and chooses how the table is read.
    int bytes = lock.format.bitsPerPixel / 8;
    const uint8_t* src = buf.pixels + (size_t)sourceRow * buf.width + sourceX;
    uint8_t* dst = (uint8_t*)lock.pixels;
    for (int line = 0; line < height; ++line) {
        // One byte per pixel keeps the palette indexes as they are; the other sizes look each
        // index up in the table.
        switch (bytes) {
        case 1: memcpy(dst, src, (size_t)width); break;
        case 2: {
            const uint16_t* t = (const uint16_t*)table;
            uint16_t* d = (uint16_t*)dst;
            for (int i = 0; i < width; ++i)
                d[i] = t[src[i]];
            break;
        }
        // Entries are three packed bytes, so index 10 takes bytes 30 to 32.
        case 3: {
            const uint8_t* t = (const uint8_t*)table;
            for (int i = 0; i < width; ++i) {
                const uint8_t* e = t + src[i] * 3;
                dst[i * 3] = e[0];
                dst[i * 3 + 1] = e[1];
                dst[i * 3 + 2] = e[2];
            }
            break;
        }
        default: {
            const uint32_t* t = (const uint32_t*)table;
            uint32_t* d = (uint32_t*)dst;
            for (int i = 0; i < width; ++i)
                d[i] = t[src[i]];
            break;
        }
        }
        // The surface moves down by its pitch, which may be wider than the line, while the source
        // moves back by one picture row.
        dst += lock.pitch;
        src -= buf.width;
    }
    platUnlockSurface(tile);
}

void copySpriteRaw(PlatSurface* tile, int sourceX, int sourceRow, int width, int height)
{
    // The table is chosen by the screen depth but read by the tile's pixel size, so the tile must
    // have the screen's format.
    const void* table = nullptr;
    switch (ScreenDepth) {
    case 16: table = pixelTable16; break;
    case 24: table = pixelTable24; break;
    case 32: table = pixelTable32; break;
    default: table = pixelTable32; break;   // 8 bits copies the indexes; the table is not read
    }
    copySpriteConverted(tile, sourceX, sourceRow, width, height, table);
}

// A null table means the graphic has no conversion of its own and is shown through the current
// screen palette tables.
void copySpriteToSurface(PlatSurface* tile, int sourceX, int sourceRow, int width, int height, const void* table)
{
    if (table != nullptr)
        copySpriteConverted(tile, sourceX, sourceRow, width, height, table);
    else
        copySpriteRaw(tile, sourceX, sourceRow, width, height);
}

void clearBackBuffer(void)
{
    // Taken through the helper, so clearing counts as a draw as well.
    PlatSurface* bb = backBuffer();
    if (bb != nullptr)
        platFillRect(bb, nullptr, ClearColour);
}

// Fills with 0 whatever ClearColour is, and leaves the draw counter alone.
void clearSurface(PlatSurface* surface)
{
    if (surface != nullptr)
        platFillRect(surface, nullptr, 0);
}

// The caller's rectangle is clipped in place and stays changed after the call. The shape is drawn
// around the clipped part, so a frame that reaches past the screen gets its side at the screen
// edge instead of being cut open.
void drawRectPrimitive(PlatRect* rect, int colour, int style)
{
    PlatSurface* bb = backBuffer();
    if (bb == nullptr || rect == nullptr)
        return;
    if (rect->left >= SCREEN_WIDTH || rect->right < 0 || rect->top >= SCREEN_HEIGHT || rect->bottom < 0)
        return;
    if (rect->left < 0)
        rect->left = 0;
    if (rect->right > SCREEN_WIDTH)
        rect->right = SCREEN_WIDTH;
    if (rect->top < 0)
        rect->top = 0;
    if (rect->bottom > SCREEN_HEIGHT)
        rect->bottom = SCREEN_HEIGHT;
    int w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (style == RECT_STYLE_FRAME || style == RECT_STYLE_FILLED) {
        // Three is the least size for which the offsets w - 3 and h - 3 used for the frame's inner
        // corners are not negative.
        if (w <= 2 || h <= 2)
            return;
    } else if (style == RECT_STYLE_LINE) {
        // A line is one row at the top of the rectangle, so its height is not looked at.
        if (w <= 0)
            return;
    } else {
        return;
    }
    // Guard: a box colour must be a palette index (or the frame's one extra colour); no pixel table is read past.
    int extra = style == RECT_STYLE_FRAME && colour == RECT_EXTRA_COLOUR;
    if (!extra && (colour < 0 || colour > 255))
        return;

    // Locked only after all the checks, so the one unlock at the end covers every path from here.
    PlatSurfaceLock lock;
    if (platLockSurface(bb, &lock) != PLAT_OK)
        return;
    uint32_t pixel = extra ? extraColourPixel() : palettePixel(colour);
    int bytes = lock.format.bitsPerPixel / 8;
    uint8_t* origin = (uint8_t*)lock.pixels + (size_t)rect->top * lock.pitch + (size_t)rect->left * bytes;
    auto row = [&](int r) { return origin + (size_t)r * lock.pitch; };
    if (style == RECT_STYLE_FRAME) {
        // The top and bottom edges are two rows thick and stop one pixel short of each side, which
        // leaves the four outer corners open.
        for (int r : {0, 1, h - 2, h - 1})
            putRun(row(r), 1, w - 2, bytes, pixel);
        // The sides are two columns thick and skip the first and last row for the same corners.
        for (int r = 1; r <= h - 2; ++r) {
            putPixel(row(r), 0, bytes, pixel);
            putPixel(row(r), 1, bytes, pixel);
            putPixel(row(r), w - 2, bytes, pixel);
            putPixel(row(r), w - 1, bytes, pixel);
        }
        // One more pixel inside each corner rounds the inner edge. For a width of 10 they lie in
        // columns 2 and 7.
        putPixel(row(2), 2, bytes, pixel);
        putPixel(row(2), w - 3, bytes, pixel);
        putPixel(row(h - 3), 2, bytes, pixel);
        putPixel(row(h - 3), w - 3, bytes, pixel);
    } else if (style == RECT_STYLE_FILLED) {
        // The first and last rows stop short as in the frame, so both styles have the same
        // outline: for a width of 10 they cover columns 1 to 8, the rows between them 0 to 9.
        putRun(row(0), 1, w - 2, bytes, pixel);
        for (int r = 1; r <= h - 2; ++r)
            putRun(row(r), 0, w - 1, bytes, pixel);
        putRun(row(h - 1), 1, w - 2, bytes, pixel);
    } else {
        putRun(row(0), 0, w - 1, bytes, pixel);
    }
    platUnlockSurface(bb);
}

// Copies part of a surface to (x, y) without scaling. The caller's rectangle is cut in place, so
// it must be set again before another call.
int bltFastClipped(int x, int y, PlatRect* rect, PlatSurface* source)
{
    PlatSurface* bb = backBuffer();
    if (bb == nullptr || rect == nullptr || source == nullptr)
        return 0;
    int w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (x >= SCREEN_WIDTH || x + w <= 0 || y >= SCREEN_HEIGHT || y + h <= 0)
        return 0;
    // The right side is cut while x still has its first value, because w is not measured again.
    // With a screen 640 wide, x -10 and w 645 end at 635 and need no cut; if x were set to 0
    // first, five visible columns would be lost.
    if (x + w > SCREEN_WIDTH)
        rect->right -= x + w - SCREEN_WIDTH;
    if (x < 0) {
        rect->left -= x;
        x = 0;
    }
    if (y + h > SCREEN_HEIGHT)
        rect->bottom -= y + h - SCREEN_HEIGHT;
    if (y < 0) {
        rect->top -= y;
        y = 0;
    }
    // No flags are passed, so the copy is opaque and the key colour is drawn too.
    return platBltFast(bb, x, y, source, rect, 0);
}

// Takes the whole back buffer to the corner of battleSurface. It only reads the back buffer but
// still raises the draw counter, and without either surface it does nothing.
void copyBackBufferToBattleSurface(void)
{
    PlatSurface* bb = backBuffer();
    if (bb != nullptr && battleSurface != nullptr)
        platBltFast(battleSurface, 0, 0, bb, nullptr, 0);
}
