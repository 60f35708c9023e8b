// The auto-map: the received cells around the player as small coloured
// diamonds with a blinking player dot. Ordinary maps colour a cell by its
// tiles from a colour table computed once from the tile graphics and kept in
// "auto.dat"; cut maps take the colours of their .aut data.
#pragma once

#include "gfx/graphic_data.h"
#include "gfx/palette.h"

#include <cstdint>

struct PlatSurface;

enum {
    AUTO_MAP_TABLE_SIZE = 65536,
    AUTO_MAP_FILE_VERSION = 2,
    AUTO_MAP_HEADER_SIZE = 14,
    AUTO_MAP_BUFFER_SIDE = 108,
    AUTO_MAP_BLINK_MS = 1000,
};

// One palette index per map tile value (0 none): value v below 20,000 is
// graphic v, from 20,000 on graphic v + 200,000.
extern uint8_t AutoMapColors[AUTO_MAP_TABLE_SIZE];
// Index into the window sizes {107, 54, 27}.
extern int16_t AutoMapZoom;
// The window read last: palette indexes (ordinary maps) and 0x00RRGGBB
// colours (cut maps), row-major, stride the window width.
extern uint8_t AutoMapIndexBuffer[AUTO_MAP_BUFFER_SIDE * AUTO_MAP_BUFFER_SIDE];
extern uint32_t AutoMapColourBuffer[AUTO_MAP_BUFFER_SIDE * AUTO_MAP_BUFFER_SIDE];
// Set when the auto-map is to be read again from the cache (the renderer
// sets it after every viewport reload).
extern int AutoMapRefreshRequest;

// The blink of the player dot, one per plotter.
struct AutoMapBlink {
    int on;
    uint32_t lastToggle;
};
enum { AUTO_MAP_PLOTTERS = 6 };
extern AutoMapBlink AutoMapBlinks[AUTO_MAP_PLOTTERS];

// Start-up: the colour table from auto.dat, or built and saved.
void initAutoMapColor(const BinPath* infoPaths);
// 1 when the file at path is valid for the graphic-information files of
// slots 0-2 and its table was read; 0 otherwise (the table unchanged).
int readAutoMapColors(const char* path, const BinPath* infoPaths);
// 1 written, 0 not.
int writeAutoMapColors(const char* path, const BinPath* infoPaths);
// Computes the table from the tile graphics and palette 0.
void buildAutoMapColors(void);
// The palette index nearest the average colour of a graphic's pixels.
int tileColour(int index, const PaletteEntry* palette);
// Index 0 or 16-239: the nearest of them, the first on a tie.
int nearestPaletteIndex(const uint8_t* colour, const PaletteEntry* palette, int count);
// Reads the window around cell (px, py) of the current map; 0 when the
// cache file is missing.
int readAutoMapWindow(int mapId, int px, int py);
// The display queue's auto-map entry at (x, y).
void drawAutoMap(int x, int y);
// Plots the window read last onto a surface (of the display's format) and
// copies it to the target at (x + 17, y + 117 - w): the colour path for cut
// maps, else the palette path.
void plotAutoMap(PlatSurface* work, PlatSurface* target, int x, int y, int colourPath);
