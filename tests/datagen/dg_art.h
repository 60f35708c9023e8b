// Drawing on DgImage pictures for placeholder art: rectangles, lines and
// big block digits. Everything is clipped to the picture.
#pragma once

#include "datagen/dg_rd_record.h"

#include <cstdint>

void dgFillRect(DgImage& image, int x, int y, int w, int h, uint8_t index);
// A rectangle's outline, thickness pixels wide, inside the rectangle.
void dgFrameRect(DgImage& image, int x, int y, int w, int h, int thickness, uint8_t index);
// A one-pixel line from (x0, y0) to (x1, y1), both ends included.
void dgDrawLine(DgImage& image, int x0, int y0, int x1, int y1, uint8_t index);

// A non-negative number in 5 x 7 block digits, each cell scale pixels
// square, one empty column between digits; (x, y) is the top-left. The
// number's box (clipped to the picture) joins the picture's printed labels.
void dgDrawNumber(DgImage& image, int x, int y, int scale, long number, uint8_t index);
// The 5 x 7 rows of digit d (0-9), one byte a row, bit 4 the leftmost column.
const uint8_t* dgDigitRows(int d);
// Width and height the number takes at that scale.
int dgNumberWidth(long number, int scale);
int dgNumberHeight(int scale);
