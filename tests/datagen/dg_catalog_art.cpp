/*
 * Fills the set with flat bordered rectangles standing in for the catalog windows' pictures. Each
 * call of add gives a number, a size and a colour, and says whether the number is drawn on the
 * picture. Numbers already taken are skipped, so art that should win must be added to the set
 * before this runs.
 */
#include "datagen/dg_catalog_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int CATALOG_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill, long number)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    // A negative number means no label. One too wide or too high for the panel is left out too,
    // leaving the plain rectangle.
    if (number >= 0 && dgNumberWidth(number, 1) + 4 <= width && dgNumberHeight(1) + 2 <= height)
        dgDrawNumber(image, width - dgNumberWidth(number, 1) - 2, (height - dgNumberHeight(1)) / 2, 1, number, WHITE);
    return image;
}

void add(DgSampleSet& set, int number, int width, int height, uint8_t fill, bool numbered)
{
    if (dgGraphicTaken(set, number))
        return;
    set.graphics[CATALOG_ART_SLOT].push_back(dgGraphicAt(number, panel(width, height, fill, numbered ? number : -1), 0, 0));
}

} // namespace

void dgAddCatalogGraphics(DgSampleSet& set)
{
    add(set, 244483, 186, 16, dgCubeIndex(3, 2, 1), false);
    // Headings: description, sale, buy.
    add(set, 246661, 60, 16, dgCubeIndex(1, 3, 2), true);
    add(set, 246662, 60, 16, dgCubeIndex(3, 1, 1), true);
    add(set, 246663, 60, 16, dgCubeIndex(1, 1, 3), true);
    add(set, 246042, 90, 12, dgCubeIndex(1, 2, 3), false);
    add(set, 246045, 80, 16, dgCubeIndex(3, 1, 1), true);
    add(set, 246046, 80, 16, dgCubeIndex(1, 3, 2), true);
    add(set, 246047, 50, 18, dgCubeIndex(2, 3, 4), true);
    add(set, 246048, 50, 18, dgCubeIndex(1, 2, 3), true);
    add(set, 246058, 280, 16, dgCubeIndex(3, 2, 1), false);
    add(set, 246059, 280, 16, dgCubeIndex(1, 2, 3), false);
    add(set, 246060, 280, 16, dgCubeIndex(1, 1, 2), false);
    // The shade repeats after six pictures, so 246106 looks the same as 246100.
    for (int i = 0; i < 12; ++i)
        add(set, 246100 + i, 20, 20, dgCubeIndex(4, i % 6, 1), false);
    for (int i = 0; i < 6; ++i)
        add(set, 246200 + i, 20, 20, dgCubeIndex(1, i % 6, 4), false);
}
