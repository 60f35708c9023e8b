#include "datagen/dg_pet_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int PET_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill, uint8_t border)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, border);
    return image;
}

// Graphics first .. last of one size, each a shade of its own.
void addRun(std::vector<DgGraphic>& slot, int first, int last, int width, int height, int hue)
{
    for (int number = first; number <= last; ++number) {
        int look = number - first;
        slot.push_back(dgGraphicAt(number, panel(width, height, dgCubeIndex(hue % 6, look % 6, (hue + look) % 6), WHITE),
                                   0, 0));
    }
}

} // namespace

void dgAddPetGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[PET_ART_SLOT];
    // The list: background, panel (half transparent), a row and the row
    // being dragged, dark under the list's white and grey texts.
    slot.push_back(dgGraphicAt(244450, panel(323, 281, dgCubeIndex(0, 1, 0), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(244451, panel(295, 245, dgCubeIndex(0, 1, 0), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(243140, panel(296, 47, dgCubeIndex(0, 1, 1), dgCubeIndex(2, 4, 2)), 0, 0));
    slot.push_back(dgGraphicAt(244452, panel(296, 47, dgCubeIndex(1, 1, 0), dgCubeIndex(5, 4, 0)), 0, 0));
    // Walk, standby, battle and ground buttons: on, off, over.
    addRun(slot, 243078, 243080, 23, 18, 1);
    addRun(slot, 243081, 243083, 23, 18, 2);
    addRun(slot, 243084, 243086, 23, 18, 3);
    addRun(slot, 243087, 243089, 23, 18, 4);
    // Element bars, five per element: left end, middle, right end, single
    // piece and the element's mark.
    for (int e = 0; e < 4; ++e) {
        int g = 243151 + 5 * e;
        for (int piece = 0; piece < 4; ++piece)
            slot.push_back(dgGraphicAt(g + piece, dgMakeImage(6, 8, dgCubeIndex(e + 1, piece + 1, 5 - piece)), 0, 0));
        if (g + 4 <= 243169)
            slot.push_back(dgGraphicAt(g + 4, panel(8, 8, dgCubeIndex(e + 1, 0, 0), WHITE), 0, 0));
    }
    // The pages: background with a band for the tabs, panel (half
    // transparent), labels; dark under the pages' white and red texts.
    DgImage page = panel(250, 306, dgCubeIndex(0, 0, 1), WHITE);
    dgFillRect(page, 4, 270, 242, 32, dgCubeIndex(0, 0, 0));
    slot.push_back(dgGraphicAt(244460, page, 0, 0));
    slot.push_back(dgGraphicAt(244461, panel(222, 245, dgCubeIndex(0, 0, 1), dgCubeIndex(2, 2, 4)), 0, 0));
    addRun(slot, 244462, 244464, 40, 12, 5);
    // Skill and ability tabs: normal, own, over; the ground button.
    addRun(slot, 244465, 244467, 35, 25, 6);
    addRun(slot, 244468, 244470, 35, 25, 7);
    addRun(slot, 244471, 244473, 49, 15, 8);
    // A technique row: normal, held and hovered (the skill master's slot
    // rows show all three).
    slot.push_back(dgGraphicAt(243127, panel(206, 15, dgCubeIndex(0, 0, 1), dgCubeIndex(2, 2, 2)), 0, 0));
    slot.push_back(dgGraphicAt(243128, panel(206, 15, dgCubeIndex(0, 0, 0), dgCubeIndex(2, 2, 2)), 0, 0));
    slot.push_back(dgGraphicAt(243129, panel(206, 15, dgCubeIndex(1, 1, 3), dgCubeIndex(4, 4, 4)), 0, 0));
}
