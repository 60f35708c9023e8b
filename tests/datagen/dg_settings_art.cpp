#include "datagen/dg_settings_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int SETTINGS_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    return image;
}

// count looks of one button from base, each showing its graphic's last
// three digits; the look's colour rises with its place.
void addLooks(std::vector<DgGraphic>& slot, int base, int count, int width, int height, int hue)
{
    for (int look = 0; look < count; ++look) {
        DgImage image = panel(width, height, dgCubeIndex(hue % 6, look % 6, (hue / 6) % 6));
        dgDrawNumber(image, 3, (height - dgNumberHeight(1)) / 2, 1, (base + look) % 1000, WHITE);
        slot.push_back(dgGraphicAt(base + look, image, 0, 0));
    }
}

} // namespace

void dgAddSettingsGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[SETTINGS_ART_SLOT];
    slot.push_back(dgGraphicAt(243900, panel(207, 222, dgCubeIndex(1, 1, 2)), 0, 0));
    slot.push_back(dgGraphicAt(243901, panel(181, 185, dgCubeIndex(2, 2, 3)), 0, 0));
    // The menu buttons of the four panels (normal, on, hovered) and of the
    // hot-key list.
    const int menuWidths[4] = {94, 86, 70, 82};
    for (int p = 0; p < 4; ++p)
        addLooks(slot, 243902 + 3 * p, 3, menuWidths[p], 22, 1 + p);
    addLooks(slot, 243914, 3, 130, 22, 5);
    // Panel 0: background, the two logout buttons.
    slot.push_back(dgGraphicAt(243920, panel(150, 79, dgCubeIndex(0, 1, 2)), 0, 0));
    addLooks(slot, 243921, 3, 100, 22, 7);
    addLooks(slot, 243924, 3, 100, 22, 8);
    // Panel 1: background, item moves and cursor kind (on looks first),
    // the hot-key layouts.
    slot.push_back(dgGraphicAt(243930, panel(150, 128, dgCubeIndex(0, 2, 1)), 0, 0));
    addLooks(slot, 243931, 6, 110, 28, 9);
    addLooks(slot, 243937, 6, 110, 28, 10);
    addLooks(slot, 245347, 6, 110, 28, 11);
    // Panel 2: background and the two forms of the stereo switch.
    slot.push_back(dgGraphicAt(243950, panel(150, 203, dgCubeIndex(1, 0, 2)), 0, 0));
    addLooks(slot, 243951, 6, 100, 24, 13);
    addLooks(slot, 245368, 6, 100, 24, 14);
    // Panel 3: background and the scan-line switch.
    slot.push_back(dgGraphicAt(243960, panel(150, 90, dgCubeIndex(2, 1, 0)), 0, 0));
    addLooks(slot, 243961, 6, 40, 20, 15);
}
