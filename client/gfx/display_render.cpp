// The renderer: the sorted display queue drawn onto the back buffer, sprites
// through their pool tiles.
#include "gfx/display_queue.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/main_window_state.h"
#include "gfx/color_conv.h"
#include "gfx/display_device.h"
#include "gfx/frame_reuse.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "gfx/text_queue.h"

#include <cmath>

void (*DrawAutoMapHook)(int x, int y);
void (*DrawWaveEffectHook)(void);
void (*FlushWeatherHook)(void);

namespace {

void noteDrawResult(int result)
{
    // Only a lost surface is latched and other results are dropped; while DisplayLost is set,
    // frameDrawn does not keep the picture for reuse.
    if (result == PLAT_ERR_SURFACE_LOST)
        DisplayLost = 1;
}

} // namespace

int spriteDrawnPart(const DisplayEntry& e, int gw, int gh, int* x, int* y, int* sx, int* sy, int* sw, int* sh)
{
    *x = e.x;
    *y = e.y;
    if (e.kind == DISPLAY_SPRITE) {
        *sx = 0;
        *sy = 0;
        *sw = gw;
        *sh = gh;
    } else {
        *sx = e.params.srcX;
        *sy = e.params.srcY;
        *sw = e.params.srcWidth;
        *sh = e.params.srcHeight;
    }
    // The strict comparisons let through a rectangle that merely touches an edge, and the final
    // size test drops it: with srcX equal to gw, the right clip leaves a width of 0.
    if (*sx + *sw < 0 || *sy + *sh < 0 || *sx > gw || *sy > gh)
        return 0;
    // The screen point moves by what is cut off, so the rest stays in place: srcX -10 and width 30
    // at x 100 become srcX 0 and width 20 at x 110.
    if (*sx < 0) {
        *x -= *sx;
        *sw += *sx;
        *sx = 0;
    }
    if (*sy < 0) {
        *y -= *sy;
        *sh += *sy;
        *sy = 0;
    }
    if (*sx + *sw > gw)
        *sw = gw - *sx;
    if (*sy + *sh > gh)
        *sh = gh - *sy;
    return *sw > 0 && *sh > 0;
}

namespace {

void renderSprite(DisplayEntry& e)
{
    int index = e.graphic;
    if (index < 0 || index >= MAX_GRAPHICS || SpriteCache == nullptr)
        return;
    // Must precede the tile uploads, which read these parameters: it may rebuild the slot's tables
    // or set the slot to 0 in the queued entry itself.
    checkOwnPalette(&e.params);
    if (!loadGraphicSurface(index)) {
        FrameWorkDeferred = 1;
        return;
    }
    SpriteCacheEntry& g = SpriteCache[index];
    int gw = g.width, gh = g.height;
    int x, y, sx, sy, sw, sh;
    if (!spriteDrawnPart(e, gw, gh, &x, &y, &sx, &sy, &sw, &sh))
        return;

    const Action* act = (const Action*)e.pointer;
    int scaled = act != nullptr && (act->scaleX != 1.0f || act->scaleY != 1.0f);
    uint8_t flags = e.params.flags;
    for (SurfaceTile* t = g.tiles; t != nullptr; t = t->next) {
        // Stamped before the clip test, so tiles outside the drawn rectangle count as used too,
        // just as markTilesUsed counts them for a repeated frame.
        t->lastUsed = (uint32_t)FrameCounter;
        if (t->x + TileWidth < sx || t->x > sx + sw || t->y + TileHeight < sy || t->y > sy + sh)
            continue;
        // A tile that is not ready is skipped while the others are still drawn; the flag keeps the
        // incomplete picture from being reused.
        if (!uploadGraphicTile(&e.params, index, t)) {
            FrameWorkDeferred = 1;
            continue;
        }
        // These four edges are in the tile's own coordinates, cut to the part of the source
        // rectangle that the tile covers.
        int left = sx - t->x > 0 ? sx - t->x : 0;
        int right = t->x + TileWidth > sx + sw ? sx + sw - t->x : TileWidth;
        int top = sy - t->y > 0 ? sy - t->y : 0;
        int bottom = t->y + TileHeight > sy + sh ? sy + sh - t->y : TileHeight;
        // Mirroring lays the tiles out from the far side. For a whole graphic 100 wide and tiles
        // 64 wide, the tile at 64 has right 36 and lands at 0, and the first tile lands at 36.
        int dx = (flags & DRAW_MIRROR_X) ? gw - t->x - right + sx : t->x - sx + left;
        int dy = (flags & DRAW_MIRROR_Y) ? gh - t->y - bottom + sy : t->y - sy + top;
        int result;
        if (scaled)
            result = drawSurfaceTileScaled(x + (int)std::trunc((float)dx * act->scaleX),
                                           y + (int)std::trunc((float)dy * act->scaleY), left, top, right, bottom,
                                           act->scaleX, act->scaleY, t->surface, flags, e.params.colour);
        else
            result = drawSurfaceTile(x + dx, y + dy, left, top, right, bottom, t->surface, flags, e.params.colour);
        noteDrawResult(result);
    }
    if (g.convTable != nullptr)
        g.convTable->age = 0;
}

void renderBox(const DisplayEntry& e)
{
    // Each int packs two signed halves: 0x000A0064 gives 10 and 100. The int16_t cast keeps a
    // negative low half negative.
    PlatRect r = {e.x >> 16, e.y >> 16, (int16_t)(e.x & 0xFFFF), (int16_t)(e.y & 0xFFFF)};
    uint32_t bits = (uint32_t)e.graphic;
    int style;
    // All three styles share the top bit, so each test looks at the bit that its style alone sets.
    if (bits & 0x20000000u)
        style = RECT_STYLE_FRAME;
    else if (bits & 0x10000000u)
        style = RECT_STYLE_FILLED;
    else if (bits & 0x40000000u)
        style = RECT_STYLE_LINE;
    else
        return;
    drawRectPrimitive(&r, (int)(bits & 0xFFFFu), style);
}

} // namespace

void renderDisplayQueue(void)
{
    ConversionCount = 0;
    if (Display == nullptr || Display->backBuffer == nullptr || platIsSurfaceLost(Display->backBuffer))
        return;
    // Read once, so that every scene begun here is also ended by the same answer.
    int d3d = isDirect3DPath();
    if (d3d)
        platBeginScene(Display->device);
    for (int k = 0; k < DisplayQueue.count; ++k) {
        int i = DisplayQueue.keys[k].entry;
        if (i < 0 || i >= DisplayQueue.count)
            continue;
        DisplayEntry& e = DisplayQueue.entries[i];
        switch (e.kind) {
        case DISPLAY_SPRITE:
        case DISPLAY_SPRITE_RECT: renderSprite(e); break;
        case DISPLAY_BOX: renderBox(e); break;
        case DISPLAY_TEXT_RUN:
            // Texts are drawn straight into the back buffer, outside the scene.
            if (d3d)
                platEndScene(Display->device);
            renderTextRun((const TextEntry*)e.pointer);
            if (d3d)
                platBeginScene(Display->device);
            break;
        case DISPLAY_AUTO_MAP:
            if (DrawAutoMapHook)
                DrawAutoMapHook(e.x, e.y);
            break;
        case DISPLAY_WAVE:
            if (DrawWaveEffectHook)
                DrawWaveEffectHook();
            break;
        case DISPLAY_WEATHER:
            if (FlushWeatherHook)
                FlushWeatherHook();
            break;
        // DISPLAY_HOVER_ONLY entries end up here and draw nothing.
        default: break;
        }
    }
    if (d3d)
        platEndScene(Display->device);
    ageConvTables();
    waveQueued = 0;
}
