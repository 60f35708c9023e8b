/*
 * Draws a small diamond-shaped map of the cells around the player and copies it to the back
 * buffer. A table with one palette index per tile value is loaded from auto.dat at start-up, or
 * computed from the tile graphics and saved. readAutoMapWindow fills one of two window buffers,
 * palette indexes or direct colours depending on CurrentMap.mode, and plotAutoMap turns that
 * buffer into pixels on a work surface before the keyed copy. drawAutoMap joins the two steps. The
 * buffers keep the last window between calls, so ordinary maps are read again only on
 * AutoMapRefreshRequest.
 */
#include "field/auto_map.h"

#include "base/little_endian.h"
#include "base/options.h"
#include "field/map_files.h"
#include "field/own_walk.h"
#include "field/tile_remap.h"
#include "gfx/display_device.h"
#include "gfx/frame_reuse.h"
#include "gfx/rd_decode.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "plat_core.h"
#include "plat_device3d.h"
#include "plat_video.h"

#include <cstdio>
#include <cstring>

uint8_t AutoMapColors[AUTO_MAP_TABLE_SIZE];
int16_t AutoMapZoom = 1;
uint8_t AutoMapIndexBuffer[AUTO_MAP_BUFFER_SIDE * AUTO_MAP_BUFFER_SIDE];
uint32_t AutoMapColourBuffer[AUTO_MAP_BUFFER_SIDE * AUTO_MAP_BUFFER_SIDE];
int AutoMapRefreshRequest;
AutoMapBlink AutoMapBlinks[AUTO_MAP_PLOTTERS];

namespace {

const int WindowSides[3] = {107, 54, 27};
// Window cells read from the cache per call: blocks well within its buffers.
const int READ_BLOCK = 27;

// The colour plotters repeat the depth order of the index plotters, so plotAutoMap can switch path
// by adding PLOT_COLOUR16: PLOT_INDEX24 is 1, and 1 + 3 gives PLOT_COLOUR24. The value also picks
// the entry of AutoMapBlinks.
enum { PLOT_INDEX16, PLOT_INDEX24, PLOT_INDEX32, PLOT_COLOUR16, PLOT_COLOUR24, PLOT_COLOUR32 };

// Reader and plotter both take the row stride of the buffers from here, so after a change of
// AutoMapZoom the window must be read again before it is plotted. A zoom outside 0 to 2 counts as
// 1, giving 54 cells.
int windowSide(void)
{
    int z = AutoMapZoom >= 0 && AutoMapZoom < 3 ? AutoMapZoom : 1;
    return WindowSides[z];
}

// The three graphic-information sizes auto.dat is valid for; 0 when slot 0
// is missing.
int currentInfoSizes(const BinPath* infoPaths, int32_t sizes[3])
{
    for (int slot = 0; slot < 3; slot++) {
        long size = platFileSize(infoPaths[slot]);
        // Only slot 0 is required. A missing slot 1 or 2 is recorded as size 0, so a table saved
        // without it stays valid until that file appears.
        if (size < 0 && slot == 0)
            return 0;
        sizes[slot] = size < 0 ? 0 : (int32_t)size;
    }
    return 1;
}

// The table entry a graphic number fills, -1 for numbers without one.
int entryOfNumber(int n)
{
    // The two ranges fill separate parts of the table: 1000 to 19999 keep their number, while
    // 220000 to 265535 move down to 20000 to 65535, the last entry.
    if (n >= 1000 && n <= 19999)
        return n;
    if (n >= 220000 && n <= 265535)
        return n - 200000;
    return -1;
}

// A view of the locked work surface. The pixel pointer may be used only until plotAutoMap unlocks
// the surface.
struct PlotSurface {
    uint8_t* pixels;
    int pitch, width, height, bytes;
};

void putPixel(const PlotSurface& s, int x, int y, uint32_t pixel)
{
    // Pixels outside the surface are dropped, so a work surface smaller than the window loses its
    // edges instead of being written past its end.
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return;
    storeSurfacePixel(s.pixels + (size_t)y * s.pitch + (size_t)x * s.bytes, s.bytes, pixel);
}

// The four pixels of one cell: the centre, left, right and above.
void plotCell(const PlotSurface& s, int w, int col, int row, uint32_t pixel)
{
    // Turns the square window into a diamond: a column step goes 2 right and 1 up, a row step 2
    // right and 1 down. With w = 27, cell (0, 0) lands at (1, 28) and cell (26, 0) at (53, 2). The
    // added 1 leaves room for the left and upper neighbour pixels.
    int px = 1 + 2 * col + 2 * row, py = w + 1 - col + row;
    putPixel(s, px, py, pixel);
    putPixel(s, px - 1, py, pixel);
    putPixel(s, px + 1, py, pixel);
    putPixel(s, px, py - 1, pixel);
}

uint32_t indexPixel(int depth, int index)
{
    switch (depth) {
    case 16: return pixelTable16[index];
    case 24:
        return (uint32_t)pixelTable24[index * 3] | ((uint32_t)pixelTable24[index * 3 + 1] << 8) |
               ((uint32_t)pixelTable24[index * 3 + 2] << 16);
    default: return pixelTable32[index];
    }
}

uint32_t colourPixel(int depth, uint32_t rgb)
{
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    switch (depth) {
    case 16:
        // Without a channel table the result is 0, which plotWindow then stores as 1.
        if (Display == nullptr || Display->channelTable == nullptr)
            return 0;
        return (uint32_t)(Display->channelTable[r].red | Display->channelTable[g].green |
                          Display->channelTable[b].blue);
    default: return rgb & 0xFFFFFF;
    }
}

void plotWindow(const PlotSurface& s, const PlatPixelFormat& format, int plotter, int w, int h)
{
    int depth = format.bitsPerPixel;
    int colourPath = plotter >= PLOT_COLOUR16;
    for (int row = 0; row < h; row++)
        for (int col = 0; col < w; col++) {
            int cell = row * w + col;
            uint32_t pixel;
            if (colourPath) {
                pixel = colourPixel(depth, AutoMapColourBuffer[cell]);
            } else {
                int index = AutoMapIndexBuffer[cell];
                pixel = index == 0 ? 1 : indexPixel(depth, index);
            }
            // A plotted cell is never 0, because 0 is what plotAutoMap filled the surface with
            // before the copy by source key. Uncoloured cells therefore come out as 1, not as
            // background.
            plotCell(s, w, col, row, pixel == 0 ? 1 : pixel);
        }
    AutoMapBlink& blink = AutoMapBlinks[plotter];
    uint32_t white = depth == 16 ? (format.redMask | format.greenMask | format.blueMask) : 0xFFFFFFu;
    // readAutoMapWindow puts the player at cell w / 2, h / 2. The dot is plotted after the cells
    // so that it overwrites the one beneath it.
    plotCell(s, w, w / 2, h / 2, blink.on ? white : 1);
    uint32_t now = platTickCount();
    // The unsigned difference stays right when the tick count wraps to 0. The toggle comes after
    // the dot is drawn, so it shows from the next plot on.
    if (now - blink.lastToggle >= AUTO_MAP_BLINK_MS) {
        blink.on = !blink.on;
        blink.lastToggle = now;
    }
}

// Footprint colouring of one object: the cell itself, or the cells its
// graphic covers that lie inside the window.
void colourObject(int w, int col, int row, int object, uint8_t colour)
{
    int index = 0;
    getGraphicIndex(remapTileId(object), &index);
    int hitKind = 0;
    getGraphicHitKind(index, &hitKind);
    // A graphic with a nonzero hit kind marks just its own cell; the others spread over their
    // whole footprint.
    if (hitKind != 0) {
        AutoMapIndexBuffer[row * w + col] = colour;
        return;
    }
    int fx = 0, fy = 0;
    getGraphicTiles(index, &fx, &fy);
    for (int j = 0; j < fy; j++)
        for (int i = 0; i < fx; i++) {
            int c = col + i, r = row - j;
            // The footprint grows to higher columns and lower rows, so only these two borders can
            // be crossed. A 2 by 3 graphic at column 10, row 5 covers columns 10 and 11 and rows 3
            // to 5.
            if (r < 0 || c >= w)
                continue;
            AutoMapIndexBuffer[r * w + c] = colour;
        }
}

} // namespace

int readAutoMapColors(const char* path, const BinPath* infoPaths)
{
    int32_t sizes[3];
    if (!currentInfoSizes(infoPaths, sizes))
        return 0;
    FILE* f = platOpenFile(path, "rb");
    if (f == nullptr)
        return 0;
    uint8_t header[AUTO_MAP_HEADER_SIZE];
    static uint8_t table[AUTO_MAP_TABLE_SIZE];
    // The header is a 2-byte version and three 4-byte sizes, 14 bytes in all. The table goes to a
    // scratch array first, so a stale or short file leaves AutoMapColors as it was.
    int ok = fread(header, 1, sizeof header, f) == sizeof header && readLeS16(header) == AUTO_MAP_FILE_VERSION &&
             readLeS32(header + 2) == sizes[0] && readLeS32(header + 6) == sizes[1] &&
             readLeS32(header + 10) == sizes[2] && fread(table, 1, sizeof table, f) == sizeof table;
    fclose(f);
    if (ok)
        memcpy(AutoMapColors, table, sizeof table);
    return ok;
}

int writeAutoMapColors(const char* path, const BinPath* infoPaths)
{
    int32_t sizes[3];
    if (!currentInfoSizes(infoPaths, sizes))
        return 0;
    static uint8_t file[AUTO_MAP_HEADER_SIZE + AUTO_MAP_TABLE_SIZE];
    file[0] = AUTO_MAP_FILE_VERSION & 0xFF;
    file[1] = 0;
    // The sizes are stored lowest byte first, as readLeS32 expects them: 0x00012345 becomes 45 23
    // 01 00.
    for (int i = 0; i < 3; i++)
        for (int b = 0; b < 4; b++)
            file[2 + 4 * i + b] = (uint8_t)((uint32_t)sizes[i] >> (8 * b));
    memcpy(file + AUTO_MAP_HEADER_SIZE, AutoMapColors, AUTO_MAP_TABLE_SIZE);
    return platReplaceFile(path, file, (long)sizeof file);
}

int nearestPaletteIndex(const uint8_t* colour, const PaletteEntry* palette, int count)
{
    auto distance = [&](int i) {
        int dr = colour[0] - palette[i].red, dg = colour[1] - palette[i].green, db = colour[2] - palette[i].blue;
        return dr * dr + dg * dg + db * db;
    };
    // The search starts from entry 0, so palette must hold at least one entry. Distances are
    // squared sums over the channels: differences of 3, 4 and 0 give 25.
    int best = 0, bestDistance = distance(0);
    for (int i = 16; i < 240 && i < count; i++) {
        int d = distance(i);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int tileColour(int index, const PaletteEntry* palette)
{
    uint8_t* pixels = nullptr;
    int w = 0, h = 0, paletteLength = 0;
    if (!readGraphic(index, &pixels, &w, &h, &paletteLength) || w <= 0 || h <= 0)
        return 0;
    long long sum[3] = {0, 0, 0}, count = 0;
    long long n = (long long)w * h;
    for (long long i = 0; i < n && i < GRAPHIC_BUFFER_SIZE; i++) {
        // Pixels of value 0 are left out of the average; a graphic made of nothing else returns 0,
        // the table's value for no colour.
        int p = pixels[i];
        if (p == 0)
            continue;
        sum[0] += palette[p].red;
        sum[1] += palette[p].green;
        sum[2] += palette[p].blue;
        count++;
    }
    if (count == 0)
        return 0;
    uint8_t average[3] = {(uint8_t)(sum[0] / count), (uint8_t)(sum[1] / count), (uint8_t)(sum[2] / count)};
    return nearestPaletteIndex(average, palette, 256);
}

void buildAutoMapColors(void)
{
    static PaletteEntry palette[256];
    if (!loadPaletteFile(0, palette))
        return;
    // A palette that cannot be loaded leaves the old table in place; from here on, entries that no
    // graphic fills are 0.
    memset(AutoMapColors, 0, sizeof AutoMapColors);
    if (SpriteInfoTable == nullptr)
        return;
    for (int index = 0; index < MAX_GRAPHICS; index++) {
        const SpriteInfo& s = SpriteInfoTable[index];
        if (s.length <= 0)
            continue;
        int n = s.graphicNo;
        // Graphic number 0 maps to entry 0, which the test below keeps at 0. When several indexes
        // carry the same number, the last one visited decides the entry.
        int entry = n == 0 ? 0 : entryOfNumber(n);
        if (entry < 0)
            continue;
        int flags = readGraphicFlags(index);
        if (flags >= 0 && flags <= 2 && n != 0)
            AutoMapColors[entry] = (uint8_t)tileColour(index, palette);
        else
            AutoMapColors[entry] = 0;
    }
}

void initAutoMapColor(const BinPath* infoPaths)
{
    char path[FOLDER_NAME_SIZE + 16];
    snprintf(path, sizeof path, "%s\\%s", DataFolder, "auto.dat");
    if (readAutoMapColors(path, infoPaths))
        return;
    // The result of saving is not checked: if it fails, the table in memory still serves and the
    // next start builds it again.
    buildAutoMapColors();
    writeAutoMapColors(path, infoPaths);
}

int readAutoMapWindow(int mapId, int px, int py)
{
    int w = windowSide(), h = w;
    memset(AutoMapIndexBuffer, 0, sizeof AutoMapIndexBuffer);
    memset(AutoMapColourBuffer, 0, sizeof AutoMapColourBuffer);
    int left = px - w / 2, top = py - h / 2;
    static uint16_t ground[AUTO_MAP_BUFFER_SIDE * AUTO_MAP_BUFFER_SIDE];
    static uint16_t objects[AUTO_MAP_BUFFER_SIDE * AUTO_MAP_BUFFER_SIDE];
    static uint16_t attrs[AUTO_MAP_BUFFER_SIDE * AUTO_MAP_BUFFER_SIDE];
    static uint16_t bg[MAP_RECT_CELLS], bo[MAP_RECT_CELLS], ba[MAP_RECT_CELLS];
    // The cache reader's buffers hold 51 by 51 cells: the window is read in blocks.
    for (int by = 0; by < h; by += READ_BLOCK)
        for (int bx = 0; bx < w; bx += READ_BLOCK) {
            // The last block of a row or column is cut to what remains: a side of 107 is read as
            // 27, 27, 27 and 26.
            int bw = w - bx < READ_BLOCK ? w - bx : READ_BLOCK;
            int bh = h - by < READ_BLOCK ? h - by : READ_BLOCK;
            // The right and bottom edges passed are exclusive. On failure both window buffers are
            // still all zero, so a later plot shows an uncoloured window and not the previous one.
            if (loadMapRect(CurrentMap.kind, mapId, left + bx, top + by, left + bx + bw, top + by + bh, bg, bo, ba) !=
                0)
                return 0;
            for (int r = 0; r < bh; r++)
                for (int c = 0; c < bw; c++) {
                    int cell = (by + r) * w + bx + c;
                    ground[cell] = bg[r * bw + c];
                    objects[cell] = bo[r * bw + c];
                    attrs[cell] = ba[r * bw + c];
                }
        }
    if (CurrentMap.mode == 1) {
        for (int row = 0; row < h; row++)
            for (int col = 0; col < w; col++) {
                int cell = row * w + col;
                if (!(attrs[cell] & 0x4000))
                    continue;
                // Three bytes per cell, red first, rows CurrentMap.width cells long: with a width
                // of 100, cell (5, 2) starts at 3 * (5 + 200) = 615.
                long long at = 3LL * ((long long)(left + col) + (long long)CurrentMap.width * (top + row));
                // The colours cover 399 by 399 cells: a cell of a larger map
                // whose bytes lie outside them stays uncoloured.
                if (at < 0 || at + 2 >= CUT_AUT_BYTES)
                    continue;
                AutoMapColourBuffer[cell] =
                    (uint32_t)CutAutoColors[at] << 16 | (uint32_t)CutAutoColors[at + 1] << 8 | CutAutoColors[at + 2];
            }
        return 1;
    }
    // The ground is finished for the whole window before the objects start. In a single pass, the
    // ground of the next column would overwrite a footprint that already reaches into it.
    for (int cell = 0; cell < w * h; cell++)
        if (attrs[cell] & 0x4000)
            AutoMapIndexBuffer[cell] = AutoMapColors[ground[cell]];
    for (int row = 0; row < h; row++)
        for (int col = 0; col < w; col++) {
            int cell = row * w + col;
            if (!(attrs[cell] & 0x4000))
                continue;
            uint8_t c = AutoMapColors[objects[cell]];
            // An object without a colour leaves the ground colour showing.
            if (c != 0)
                colourObject(w, col, row, objects[cell], c);
        }
    return 1;
}

void plotAutoMap(PlatSurface* work, PlatSurface* target, int x, int y, int colourPath)
{
    if (work == nullptr)
        return;
    int w = windowSide(), h = w;
    PlatPixelFormat format;
    platSurfaceFormat(work, &format);
    int plotter;
    switch (format.bitsPerPixel) {
    case 16: plotter = PLOT_INDEX16; break;
    case 24: plotter = PLOT_INDEX24; break;
    case 32: plotter = PLOT_INDEX32; break;
    default: return;
    }
    if (colourPath)
        plotter += PLOT_COLOUR16;
    // Large enough for the diamond and its neighbour pixels: with w = 107 it is 430 by 216, while
    // the plotted pixels end at x = 426 and y = 214.
    PlatRect area = {0, 0, 2 * (w + h) + 2, w + h + 2};
    platFillRect(work, &area, 0);
    PlatSurfaceLock lock;
    if (platLockSurface(work, &lock) != PLAT_OK)
        return;
    PlotSurface s = {(uint8_t*)lock.pixels, lock.pitch, lock.width, lock.height, format.bitsPerPixel / 8};
    plotWindow(s, format, plotter, w, h);
    platUnlockSurface(work);
    if (target == nullptr)
        return;
    // Clipped to the screen, the source cut by the same amounts.
    int dx = x + 17, dy = y + 117 - w;
    PlatRect src = area;
    // A negative position moves the source edge instead: dx = -20 skips the first 20 source
    // columns and copies to 0. The later right and bottom cuts rely on dx and dy being at least 0.
    if (dx < 0) {
        src.left -= dx;
        dx = 0;
    }
    if (dy < 0) {
        src.top -= dy;
        dy = 0;
    }
    if (dx + (src.right - src.left) > SCREEN_WIDTH)
        src.right = src.left + SCREEN_WIDTH - dx;
    if (dy + (src.bottom - src.top) > SCREEN_HEIGHT)
        src.bottom = src.top + SCREEN_HEIGHT - dy;
    if (src.right <= src.left || src.bottom <= src.top)
        return;
    platBltFast(target, dx, dy, work, &src, PLAT_BLT_SRCKEY);
}

void drawAutoMap(int x, int y)
{
    int colourPath = CurrentMap.mode == 1;
    // Cut maps are read on each call and leave AutoMapRefreshRequest alone; other maps reuse the
    // buffer until a request is set.
    if (colourPath) {
        readAutoMapWindow(CurrentMap.id, WalkState.playerX, WalkState.playerY);
    } else if (AutoMapRefreshRequest) {
        readAutoMapWindow(CurrentMap.id, WalkState.playerX, WalkState.playerY);
        AutoMapRefreshRequest = 0;
    }
    // The back buffer may not be locked or copied to during a 3D scene: the
    // scene pauses.
    int paused = isDirect3DPath() && platEndScene(Display->device) == PLAT_OK;
    ++BackBufferDraws;
    plotAutoMap(autoMapSurface, Display != nullptr ? Display->backBuffer : nullptr, x, y, colourPath);
    // Resumed only if the scene was really ended above, so begin and end calls stay paired.
    if (paused)
        platBeginScene(Display->device);
}
