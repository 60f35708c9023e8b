/*
 * Draws rectangles, lines and block digits into indexed pictures. Every shape ends in plot, which
 * drops pixels outside the picture, so callers may pass coordinates that run over an edge. Numbers
 * additionally record the box they cover in the picture's printed list.
 */
#include "datagen/dg_art.h"

#include <algorithm>
#include <cstdlib>
#include <string>

static void plot(DgImage& image, int x, int y, uint8_t index)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return;
    image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] = index;
}

void dgFillRect(DgImage& image, int x, int y, int w, int h, uint8_t index)
{
    for (int yy = y; yy < y + h; yy++)
        for (int xx = x; xx < x + w; xx++)
            plot(image, xx, yy, index);
}

void dgFrameRect(DgImage& image, int x, int y, int w, int h, int thickness, uint8_t index)
{
    dgFillRect(image, x, y, w, thickness, index);
    dgFillRect(image, x, y + h - thickness, w, thickness, index);
    dgFillRect(image, x, y, thickness, h, index);
    dgFillRect(image, x + w - thickness, y, thickness, h, index);
}

void dgDrawLine(DgImage& image, int x0, int y0, int x1, int y1, uint8_t index)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    // dy is kept negative so that err can hold the sum of both axes' errors.
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(image, x0, y0, index);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests use this one value, so a single pass can step in x and y together. From (0,
        // 0) to (2, 1) err starts at 1, and the pixels are (0, 0), (1, 1), (2, 1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// 5 x 7 digits, one row per byte, bit 4 the leftmost column.
static const uint8_t DIGITS[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

const uint8_t* dgDigitRows(int d)
{
    // A digit outside 0-9 gets the rows of 0, so the index stays within the table.
    return DIGITS[d < 0 || d > 9 ? 0 : d];
}

int dgNumberWidth(long number, int scale)
{
    size_t digits = std::to_string(number < 0 ? 0 : number).size();
    // Each digit takes six cells, less the gap after the last: three digits at scale 2 give 36 - 2
    // = 34 pixels.
    return static_cast<int>(digits) * 6 * scale - scale;
}

int dgNumberHeight(int scale)
{
    return 7 * scale;
}

void dgDrawNumber(DgImage& image, int x, int y, int scale, long number, uint8_t index)
{
    std::string text = std::to_string(number < 0 ? 0 : number);
    // The box is worked out before the loop below advances x. A number wholly outside the picture
    // leaves no box.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + dgNumberWidth(number, scale), image.width);
    int y1 = std::min(y + dgNumberHeight(scale), image.height);
    if (x0 < x1 && y0 < y1)
        image.printed.push_back({x0, y0, x1 - x0, y1 - y0});
    for (char ch : text) {
        // Negative numbers became 0 above, so text holds digits only and no minus sign reaches
        // this index.
        const uint8_t* glyph = DIGITS[ch - '0'];
        for (int row = 0; row < 7; row++)
            for (int col = 0; col < 5; col++)
                if (glyph[row] & (0x10 >> col))
                    dgFillRect(image, x + col * scale, y + row * scale, scale, scale, index);
        x += 6 * scale;
    }
}
