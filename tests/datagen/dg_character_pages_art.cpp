#include "datagen/dg_character_pages_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int PAGES_ART_SLOT = 3;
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

void dgAddCharacterPagesGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[PAGES_ART_SLOT];
    // The page background with a band where the tabs stand, and the plate
    // the page's texts stand on (drawn half transparent over the page):
    // both dark enough for the white, red and grey texts of the pages. The
    // title strip behind the name and level is light: those two are written
    // in a colour past the text colour table, which draws only its black
    // shadow.
    DgImage page = panel(315, 261, dgCubeIndex(0, 0, 1), WHITE);
    dgFillRect(page, 4, 226, 307, 31, dgCubeIndex(0, 0, 0));
    dgFillRect(page, 2, 2, 311, 23, dgCubeIndex(3, 4, 5));
    slot.push_back(dgGraphicAt(246030, page, 0, 0));
    slot.push_back(dgGraphicAt(244401, panel(291, 196, dgCubeIndex(0, 0, 1), dgCubeIndex(2, 2, 4)), 0, 0));
    // The portrait frame and the pictures of the detail and titles pages.
    slot.push_back(dgGraphicAt(244402, panel(48, 64, 0, WHITE), 0, 0));
    slot.push_back(dgGraphicAt(244403, panel(40, 40, dgCubeIndex(2, 1, 0), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(244404, panel(40, 40, dgCubeIndex(0, 2, 1), WHITE), 0, 0));
    // Tabs: normal, own, hovered.
    addRun(slot, 246033, 246034, 38, 25, 1);
    addRun(slot, 244405, 244407, 38, 25, 2);
    addRun(slot, 243075, 243077, 38, 25, 3);
    addRun(slot, 244408, 244410, 38, 25, 4);
    // The battle row marker and buttons (normal, hovered).
    slot.push_back(dgGraphicAt(244411, panel(16, 8, dgCubeIndex(5, 5, 0), WHITE), 0, 0));
    addRun(slot, 244413, 244414, 36, 25, 5);
    addRun(slot, 244416, 244417, 36, 25, 6);
    // The count icon.
    slot.push_back(dgGraphicAt(244421, panel(10, 10, dgCubeIndex(5, 3, 0), WHITE), 0, 0));
    // Element rows: an icon, then middle, right end, single and left end.
    for (int row = 0; row < 4; ++row) {
        int base = 244422 + 5 * row;
        slot.push_back(dgGraphicAt(base, panel(14, 12, dgCubeIndex(row + 1, 1, 0), WHITE), 0, 0));
        for (int piece = 1; piece <= 4; ++piece)
            slot.push_back(dgGraphicAt(base + piece, dgMakeImage(8, 10, dgCubeIndex(row + 1, piece, 3)), 0, 0));
    }
    // Injury icons, uninjured to heavy.
    addRun(slot, 243220, 243224, 12, 12, 7);
    // Titles page buttons in threes: set free title, take off, delete mode.
    addRun(slot, 244418, 244420, 49, 17, 8);
    addRun(slot, 243060, 243065, 49, 17, 9);
    // Title rows: the chooser's row, the page's row, the hovered or chosen
    // row (the pet lists of the windows the server opens show them too):
    // dark blues under the white names, none of them in the magenta of a
    // picture the set does not carry, edged in a darker blue: a name's
    // line starts on the row's top row.
    const uint8_t titleRows[3] = {dgCubeIndex(0, 1, 3), dgCubeIndex(0, 0, 2), dgCubeIndex(1, 2, 4)};
    for (int k = 0; k < 3; ++k)
        slot.push_back(dgGraphicAt(243100 + k, panel(216, 16, titleRows[k], dgCubeIndex(0, 0, 1)), 0, 0));
    // The chooser's cancel and OK buttons and its picture.
    addRun(slot, 243042, 243044, 49, 17, 11);
    addRun(slot, 243054, 243056, 32, 17, 12);
    slot.push_back(dgGraphicAt(244387, panel(16, 150, dgCubeIndex(0, 1, 2), WHITE), 0, 0));
}
