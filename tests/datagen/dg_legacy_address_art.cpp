#include "datagen/dg_legacy_address_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ART_SLOT = 3;
const uint8_t WHITE = 231;

// A panel of the size with the last digits of its number, centred on the
// point drawn at.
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

void dgAddLegacyAddressGraphics(DgSampleSet& set)
{
    // Window pictures.
    add(set, 238521, 272, 451, dgCubeIndex(0, 1, 2));
    add(set, 23170, 192, 254, dgCubeIndex(0, 1, 1));
    add(set, 23184, 192, 174, dgCubeIndex(1, 1, 2));
    add(set, 23195, 272, 438, dgCubeIndex(0, 2, 1));
    add(set, 23190, 272, 428, dgCubeIndex(1, 0, 2));
    add(set, 23189, 272, 238, dgCubeIndex(1, 2, 1));
    add(set, 23200, 272, 438, dgCubeIndex(2, 1, 1));
    add(set, 23205, 272, 252, dgCubeIndex(1, 1, 0));
    add(set, 23358, 272, 252, dgCubeIndex(0, 1, 0));
    add(set, 23380, 616, 308, dgCubeIndex(0, 0, 2));
    add(set, 23385, 168, 152, dgCubeIndex(2, 0, 1));
    // Row buttons (mail, history, delete) and sort, normal and pressed.
    for (int i = 0; i < 8; ++i)
        add(set, 23101 + i, i < 6 ? 56 : 80, 20, dgCubeIndex(1 + i % 2, 2, i / 2));
    // Previous and next, OK, back and the history's back.
    for (int i = 0; i < 4; ++i)
        add(set, 22832 + i, 28, 20, dgCubeIndex(2, 1 + i % 2, 3));
    for (int i = 0; i < 6; ++i)
        add(set, 22710 + i, 80, 20, dgCubeIndex(1 + i % 2, 3, 1 + i / 2));
    // Normal and pet mail, send.
    for (int i = 0; i < 4; ++i)
        add(set, 23185 + i, 140, 24, dgCubeIndex(3, 1 + i % 2, i / 2));
    add(set, 23196, 80, 20, dgCubeIndex(3, 2, 3));
    add(set, 23197, 80, 20, dgCubeIndex(4, 3, 3));
    // The result windows' OK button and marks.
    add(set, 23000, 100, 24, dgCubeIndex(2, 3, 2));
    add(set, 23002, 100, 24, dgCubeIndex(3, 4, 2));
    add(set, 23381, 16, 16, dgCubeIndex(4, 4, 1));
    add(set, 23382, 20, 12, dgCubeIndex(5, 4, 0));
    for (int level = 0; level < 6; ++level)
        add(set, 22520 + level, 14, 14, dgCubeIndex(5 - level, level, 0));
    // Server icons: offline, then servers 1 to 16.
    add(set, 23110, 24, 16, dgCubeIndex(1, 1, 1));
    for (int s = 0; s < 16; ++s)
        add(set, 23120 + s, 24, 16, dgCubeIndex(0, 2 + s % 4, 1 + s / 4));
}
