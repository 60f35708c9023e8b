/*
 * Makes window pictures and smaller panels, centres each on its point with an offset of minus half
 * its size, and passes them all through add. That lets this art share numbers such as 23353 and
 * 22739 with other sets.
 */
#include "datagen/dg_legacy_craft_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int CRAFT_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A panel centred on its point, shaded by its number, with the number's
// last three digits inside when they fit.
DgGraphic panel(int number, int width, int height)
{
    // Neighbouring numbers get different shades: 23360 has look 0 and colour (1, 0, 2), 23361 look
    // 1 and (2, 1, 3).
    int look = number % 5;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(1 + look % 3, look % 2, 2 + look % 3));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

// The number is drawn whole with no check that it fits, so the size must leave room for it; the
// smallest used is 272 by 104.
DgGraphic windowPicture(int number, int width, int height)
{
    DgImage image = dgMakeImage(width, height, dgCubeIndex(0, 1, 1));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 6, 6, 2, number, dgCubeIndex(5, 5, 3));
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

// A taken number is skipped silently, so whichever art is added first keeps it.
void add(DgSampleSet& set, const DgGraphic& g)
{
    if (!dgGraphicTaken(set, g.graphicNo))
        set.graphics[CRAFT_ART_SLOT].push_back(g);
}

} // namespace

void dgAddLegacyCraftGraphics(DgSampleSet& set)
{
    const int pictures[][3] = {{23350, 344, 380}, {23351, 344, 380}, {23352, 272, 380},
                               {23353, 272, 440}, {23354, 272, 440}, {23355, 272, 104}};
    for (const auto& p : pictures)
        add(set, windowPicture(p[0], p[1], p[2]));
    for (int n = 23360; n <= 23374; ++n)
        add(set, panel(n, 80, 20));
    for (int n : {23390, 23391})
        add(set, panel(n, 80, 20));
    for (int n : {23022, 23023, 23026, 23027})
        add(set, panel(n, 28, 24));
    add(set, panel(22739, 12, 12));
}
