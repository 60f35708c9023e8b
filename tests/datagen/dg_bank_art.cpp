#include "datagen/dg_bank_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int BANK_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill, uint8_t border)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, border);
    return image;
}

// A panel showing its own number in the top-left corner.
DgImage numbered(int width, int height, uint8_t fill, long number)
{
    DgImage image = panel(width, height, fill, WHITE);
    dgDrawNumber(image, 3, 3, 1, number, WHITE);
    return image;
}

void add(DgSampleSet& set, int number, DgImage image, int xOffset = 0, int yOffset = 0)
{
    if (dgGraphicTaken(set, number))
        return;
    set.graphics[BANK_ART_SLOT].push_back(dgGraphicAt(number, std::move(image), xOffset, yOffset));
}

} // namespace

void dgAddBankGraphics(DgSampleSet& set)
{
    // Window backgrounds (mode 0 blue-grey, mode 1 green-grey) with the two
    // halves' count bands along the bottom.
    const int titles[2] = {244390, 244320};
    for (int mode = 0; mode < 2; ++mode) {
        DgImage back = numbered(567, 339, dgCubeIndex(1, 1 + mode, 2 - mode), titles[mode]);
        dgFillRect(back, 14, 280, 273, 14, dgCubeIndex(0, 0, 0));
        dgFillRect(back, 286, 280, 273, 14, dgCubeIndex(0, 0, 0));
        add(set, titles[mode], back);
    }
    // Left panels by mode: items, pets, gold.
    const int left[2][3] = {{244391, 244392, 244393}, {244321, 244323, 244322}};
    for (int mode = 0; mode < 2; ++mode)
        for (int k = 0; k < 3; ++k)
            add(set, left[mode][k], numbered(273, 235, dgCubeIndex(0, 1 + k % 2, 1 + mode), left[mode][k]));
    // Right panels: items, gold, pets.
    for (int k = 0; k < 3; ++k)
        add(set, 243143 + k, numbered(273, 235, dgCubeIndex(1, 0, 1 + k), 243143 + k));
    // Tabs: pets 243021, gold 243024, items 243027; normal, shown, hover.
    for (int tab = 0; tab < 3; ++tab)
        for (int look = 0; look < 3; ++look) {
            int number = 243021 + 3 * tab + look;
            DgImage image = panel(80, 15, dgCubeIndex(tab + 1, look == 1 ? 4 : look == 2 ? 3 : 1, 1), WHITE);
            dgDrawNumber(image, (80 - dgNumberWidth(number, 1)) / 2, (15 - dgNumberHeight(1)) / 2, 1, number, WHITE);
            add(set, number, image);
        }
    // The pet row of the pet lists.
    add(set, 243141, panel(240, 69, dgCubeIndex(0, 1, 1), dgCubeIndex(2, 4, 2)));
    // The detail panel's frame (half of it dark under the black texts is
    // light instead) and its technique row, placed by its centre.
    DgImage frame = dgMakeImage(230, 305, dgCubeIndex(5, 5, 4));
    dgFrameRect(frame, 0, 0, 230, 305, 2, dgCubeIndex(1, 1, 1));
    dgFillRect(frame, 30, 60, 80, 70, dgCubeIndex(4, 4, 3));
    add(set, 244373, frame);
    add(set, 243100, panel(210, 15, dgCubeIndex(4, 4, 5), dgCubeIndex(2, 2, 2)), -105, -8);
    // Element bars: left end, middle, right end, single piece.
    for (int e = 0; e < 4; ++e)
        for (int piece = 0; piece < 4; ++piece)
            add(set, 243151 + 5 * e + piece, dgMakeImage(6, 8, dgCubeIndex(e + 1, piece + 1, 5 - piece)));
    // The marker of items that cannot be stored.
    DgImage cross = dgMakeImage(40, 40, 0);
    dgDrawLine(cross, 0, 0, 39, 39, dgCubeIndex(5, 0, 0));
    dgDrawLine(cross, 39, 0, 0, 39, dgCubeIndex(5, 0, 0));
    add(set, 23040, cross, -20, -20);
}
