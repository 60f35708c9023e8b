#include "datagen/dg_legacy_trade_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ART_SLOT = 3;
const uint8_t WHITE = 231;

// A panel of the size with its number, centred on the point drawn at.
DgGraphic panel(int number, int width, int height, uint8_t fill)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

void add(DgSampleSet& set, int number, int width, int height, uint8_t fill)
{
    if (!dgGraphicTaken(set, number))
        set.graphics[ART_SLOT].push_back(panel(number, width, height, fill));
}

} // namespace

void dgAddLegacyTradeGraphics(DgSampleSet& set)
{
    add(set, 23230, 560, 364, dgCubeIndex(0, 1, 1));
    // The page pictures lie under each half's cells and texts.
    const int pages[] = {23231, 23233, 23234, 23241, 23243, 23244};
    for (int i = 0; i < 6; ++i)
        add(set, pages[i], 264, 230, dgCubeIndex(i / 3, 1 + i % 3, 1));
    add(set, 23264, 84, 22, dgCubeIndex(1, 2, 1));
    add(set, 23265, 84, 22, dgCubeIndex(2, 3, 1));
    add(set, 23270, 124, 22, dgCubeIndex(1, 2, 2));
    add(set, 23271, 124, 22, dgCubeIndex(2, 3, 2));
    add(set, 23272, 124, 22, dgCubeIndex(2, 1, 1));
    add(set, 23273, 124, 22, dgCubeIndex(3, 1, 1));
    // The gold page's pressed digits and its back, all and clear.
    for (int d = 0; d < 10; ++d)
        add(set, 23250 + d, 20, 20, dgCubeIndex(1, 2, d % 4));
    for (int k = 0; k < 3; ++k)
        add(set, 23260 + k, 52, 12, dgCubeIndex(2, 1, k));
    // The pet detail and technique pages and the bullet (the popup and the
    // mark of an item that may not be traded come with other windows' art).
    add(set, 23277, 272, 290, dgCubeIndex(1, 1, 2));
    add(set, 23280, 272, 290, dgCubeIndex(1, 2, 2));
    add(set, 23281, 8, 8, dgCubeIndex(4, 4, 1));
}
