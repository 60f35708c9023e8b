/*
 * Writes colour lists as palette bytes and computes the screen entries that pictures are drawn
 * with; the standard list and the two index functions share one layout, so a colour's place in the
 * list plus 16 is its entry, and they must change together.
 */
#include "datagen/dg_palette.h"

#include <stdexcept>

DgBytes dgEncodePaletteFile(const std::vector<DgColor>& colours)
{
    if (colours.size() != DG_PALETTE_FILE_COLOURS)
        throw std::invalid_argument("dgEncodePaletteFile: a palette file holds 224 colours");
    return dgEncodeOwnPalette(colours);
}

DgBytes dgEncodeOwnPalette(const std::vector<DgColor>& colours)
{
    DgBytes out;
    out.reserve(colours.size() * 3);
    for (const DgColor& c : colours) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
    }
    return out;
}

std::vector<DgColor> dgStandardColours()
{
    std::vector<DgColor> colours;
    // Red varies slowest and blue fastest, to match the sum in dgCubeIndex.
    for (int r = 0; r < 6; r++)
        for (int g = 0; g < 6; g++)
            for (int b = 0; b < 6; b++)
                colours.push_back({static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                                   static_cast<uint8_t>(b * 51)});
    for (int i = 0; i < 8; i++) {
        uint8_t v = static_cast<uint8_t>(i * 36);
        colours.push_back({v, v, v});
    }
    return colours;
}

uint8_t dgCubeIndex(int r, int g, int b)
{
    if (r < 0 || r > 5 || g < 0 || g > 5 || b < 0 || b > 5)
        throw std::invalid_argument("dgCubeIndex: levels are 0 to 5");
    // White, (5, 5, 5), gives 16 + 180 + 30 + 5 = 231.
    return static_cast<uint8_t>(DG_PALETTE_FILE_FIRST + r * 36 + g * 6 + b);
}

uint8_t dgGreyIndex(int level)
{
    if (level < 0 || level > 7)
        throw std::invalid_argument("dgGreyIndex: levels are 0 to 7");
    // 232 is the first entry after the 216 cube colours.
    return static_cast<uint8_t>(232 + level);
}
