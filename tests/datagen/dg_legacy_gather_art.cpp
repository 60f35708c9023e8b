#include "datagen/dg_legacy_gather_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ART_SLOT = 3;
const uint8_t WHITE = 231;

// A panel of the size with its number, its top-left at (dx, dy) from the
// point it is drawn at.
DgGraphic panel(int number, int width, int height, int dx, int dy, uint8_t fill)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return dgGraphicAt(number, image, dx, dy);
}

void add(DgSampleSet& set, const DgGraphic& g)
{
    if (!dgGraphicTaken(set, g.graphicNo))
        set.graphics[ART_SLOT].push_back(g);
}

} // namespace

void dgAddLegacyGatherGraphics(DgSampleSet& set)
{
    // Window pictures, centred on their frames.
    const int windows[][3] = {{23353, 272, 440}, {23357, 272, 252}, {23356, 272, 440}, {23310, 200, 200}};
    for (const auto& w : windows)
        add(set, panel(w[0], w[1], w[2], -w[1] / 2, -w[2] / 2, dgCubeIndex(0, 1, 1)));
    // Repeat toggle and run button, centred on their sprite point.
    const int toggles[] = {23390, 23391, 23395, 23396};
    for (int i = 0; i < 4; ++i)
        add(set, panel(toggles[i], 80, 20, -40, -10, dgCubeIndex(1 + i % 2, i / 2 * 2, 1)));
    // The split count entry: each picture lies over its button's place, the
    // frame's centre (100, 100) being the point drawn at.
    const int split[][5] = {{23311, 138, 111, 52, 12}, {23312, 138, 127, 52, 12}, {23313, 138, 143, 52, 12},
                            {23314, 24, 167, 72, 18},  {23315, 24, 167, 72, 18},  {23316, 107, 167, 72, 18}};
    for (const auto& s : split)
        add(set, panel(s[0], s[3], s[4], s[1] - 100, s[2] - 100, dgCubeIndex(2, 1, s[0] % 3)));
    for (int d = 0; d < 10; ++d) {
        int x = 16 + 24 * (d % 5), y = d < 5 ? 135 : 111;
        add(set, panel(23320 + d, 20, 20, x - 100, y - 100, dgCubeIndex(1, 2, d % 4)));
    }
}
