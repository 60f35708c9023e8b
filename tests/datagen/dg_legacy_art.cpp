#include "datagen/dg_legacy_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int LEGACY_ART_SLOT = 3;
const uint8_t WHITE = 231;
const uint8_t BLACK = 16;

// A panel of the size, a shade by its number, its number drawn inside when
// it fits; centred on the point it is drawn at.
DgGraphic numbered(int number, int width, int height)
{
    int look = number % 7;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(look % 3, (look + 1) % 4, 1 + look % 4));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

// A window picture: a dark panel with a border, the window's number at its
// top-left.
DgGraphic windowPicture(int number, int width, int height)
{
    DgImage image = dgMakeImage(width, height, dgCubeIndex(0, 0, 1));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 6, 6, 2, number, dgCubeIndex(3, 3, 5));
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

void run(std::vector<DgGraphic>& slot, int first, int last, int width, int height)
{
    for (int n = first; n <= last; ++n)
        slot.push_back(numbered(n, width, height));
}

} // namespace

void dgAddLegacyGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[LEGACY_ART_SLOT];
    // The close box, normal and pressed.
    run(slot, 22509, 22510, 20, 20);
    // Injury icons, drawn two rows below their point: the heal list puts
    // the first one 16 rows below its header's line, which runs 18 rows.
    for (int n = 22520; n <= 22524; ++n) {
        slot.push_back(numbered(n, 16, 16));
        slot.back().yOffset = 2;
    }
    // Window pictures.
    slot.push_back(windowPicture(22890, 272, 438));
    slot.push_back(windowPicture(22880, 272, 438));
    slot.push_back(windowPicture(22840, 272, 408));
    slot.push_back(windowPicture(22800, 272, 438));
    slot.push_back(windowPicture(22810, 272, 438));
    slot.push_back(windowPicture(22824, 272, 438));
    slot.push_back(windowPicture(22809, 272, 200));
    slot.push_back(windowPicture(22640, 192, 360));
    slot.push_back(windowPicture(22540, 272, 436));
    slot.push_back(windowPicture(22910, 96, 456));
    // The item popup's picture and the gold button.
    slot.push_back(windowPicture(22541, 272, 184));
    run(slot, 22545, 22546, 64, 20);
    // Album: list button, steps, the new mark, pips and badges.
    run(slot, 22891, 22892, 80, 20);
    run(slot, 22893, 22900, 20, 20);
    run(slot, 22881, 22884, 28, 20);
    slot.push_back(numbered(22885, 10, 10));
    DgImage pipA = dgMakeImage(7, 7, dgCubeIndex(5, 4, 0));
    DgImage pipB = dgMakeImage(7, 7, dgCubeIndex(5, 2, 0));
    dgFrameRect(pipA, 0, 0, 7, 7, 1, BLACK);
    dgFrameRect(pipB, 0, 0, 7, 7, 1, BLACK);
    slot.push_back(dgGraphicAt(22901, pipA, -3, -3));
    slot.push_back(dgGraphicAt(22902, pipB, -3, -3));
    run(slot, 22903, 22906, 40, 16);
    // Pets: state buttons, kind icons, tabs' buttons, plus buttons, the
    // points mark, technique slots, the list, step and rename buttons.
    run(slot, 22841, 22846, 64, 32);
    run(slot, 22865, 22874, 24, 16);
    run(slot, 22807, 22808, 80, 20);
    slot.push_back(numbered(22811, 40, 12));
    run(slot, 22812, 22813, 32, 20);
    slot.push_back(numbered(22825, 230, 20));
    run(slot, 22830, 22831, 80, 20);
    run(slot, 22832, 22835, 28, 20);
    // The state panel's toggles, OK and cancel.
    run(slot, 22911, 22916, 76, 18);
    run(slot, 22920, 22923, 76, 18);
    // Rename's OK and cancel.
    run(slot, 22710, 22713, 80, 20);
}
