// Fills and blits: pool tiles drawn onto the back buffer (plainly or scaled,
// mirrored, tinted and blended), decoded pixels converted into tiles,
// cleared surfaces, boxes and lines, and clipped copies onto the back buffer.
// Every operation has a 3D form (drawing modes 2 to 4 on a device that draws
// its primitives) and a blit form (mode 1).
#pragma once

#include "plat_video.h"

#include <cstdint>

// Fill value of clearBackBuffer, a pixel of the screen's format.
extern uint32_t ClearColour;

// Styles of drawRectPrimitive.
enum {
    RECT_STYLE_FRAME = 0,    // two-pixel frame with rounded corners
    RECT_STYLE_FILLED = 1,   // filled box with cut corners
    RECT_STYLE_LINE = 2,     // one row
};
// The frame style's extra colour value: red 162, green 232, blue 255.
enum { RECT_EXTRA_COLOUR = 256 };

// Draws the source rectangle (tile pixels, right and bottom exclusive) of a
// tile at (x, y) of the back buffer, clipped to the screen. flags: DRAW_*
// (draw_params.h); colour: ARGB, -1 opaque and untinted (3D path only).
// Returns the draw's result, or 0 when nothing was drawn.
int drawSurfaceTile(int x, int y, int left, int top, int right, int bottom, PlatSurface* tile, uint8_t flags,
                    int32_t colour);
// The same with the source rectangle magnified by the two factors.
int drawSurfaceTileScaled(int x, int y, int left, int top, int right, int bottom, float scaleX, float scaleY,
                          PlatSurface* tile, uint8_t flags, int32_t colour);

// Converts width x height pixels of the decode buffer into the tile's
// top-left corner: sourceRow is the buffer row of the block's top line (the
// buffer holds the bottom row first). table: 256 pixels at the screen depth
// (2, 3 or 4 bytes apart), or null for the current palette's pixel table.
void copySpriteToSurface(PlatSurface* tile, int sourceX, int sourceRow, int width, int height, const void* table);
void copySpriteRaw(PlatSurface* tile, int sourceX, int sourceRow, int width, int height);
void copySpriteConverted(PlatSurface* tile, int sourceX, int sourceRow, int width, int height, const void* table);

// Stores one pixel of 1 to 4 bytes (low byte first for 3) at p.
void storeSurfacePixel(uint8_t* p, int bytes, uint32_t pixel);

// Fills the whole back buffer with ClearColour.
void clearBackBuffer(void);
// Fills a surface with 0 (transparent).
void clearSurface(PlatSurface* surface);
// A frame, box or line of a palette colour on the back buffer; the rectangle
// is clipped in place.
void drawRectPrimitive(PlatRect* rect, int colour, int style);
// Copies the rectangle of any surface onto the back buffer at (x, y) without
// colour key, clipped to the screen; the rectangle is changed in place.
// Returns the blit's result, 0 when nothing is on the screen.
int bltFastClipped(int x, int y, PlatRect* rect, PlatSurface* source);
// The whole back buffer into the battle surface.
void copyBackBufferToBattleSurface(void);
