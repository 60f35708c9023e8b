#include "datagen/dg_hotkey_list_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int HOTKEY_LIST_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    return image;
}

} // namespace

void dgAddHotkeyListGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[HOTKEY_LIST_ART_SLOT];
    // The background: the title band along the top, the frame of the lines
    // (25, 56, 216 by 160) and the scroll bar's groove.
    DgImage window = panel(286, 233, dgCubeIndex(1, 1, 2));
    dgFillRect(window, 1, 1, 284, 30, dgCubeIndex(0, 1, 2));
    dgFrameRect(window, 24, 55, 218, 162, 1, dgCubeIndex(3, 3, 4));
    dgFillRect(window, 253, 58, 12, 157, dgCubeIndex(0, 0, 1));
    slot.push_back(dgGraphicAt(243970, window, 0, 0));
    // Tabs of pages 0-3: normal, pressed, hovered.
    const int firsts[4] = {243971, 243974, 243977, 245344};
    const uint8_t looks[3] = {dgCubeIndex(1, 2, 3), dgCubeIndex(4, 3, 1), dgCubeIndex(2, 4, 4)};
    for (int page = 0; page < 4; ++page)
        for (int look = 0; look < 3; ++look) {
            DgImage tab = panel(49, 17, looks[look]);
            dgDrawNumber(tab, 21, 5, 1, page, WHITE);
            slot.push_back(dgGraphicAt(firsts[page] + look, tab, 0, 0));
        }
}
