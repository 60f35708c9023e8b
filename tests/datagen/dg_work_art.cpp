#include "datagen/dg_work_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

const int WORK_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage framed(int w, int h, uint8_t fill, uint8_t frame)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, frame);
    return image;
}

// Three button states in numbers first, first + 1 (held), first + 2 (hover).
void addButton(std::vector<DgGraphic>& slot, int first, int w, int h, int red, int green, int blue)
{
    for (int state = 0; state < 3; ++state)
        slot.push_back(
            dgGraphicAt(first + state, framed(w, h, dgCubeIndex(red, green + state % 2, blue + state / 2), WHITE), 0, 0));
}

} // namespace

void dgAddWorkGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[WORK_ART_SLOT];
    const int backgrounds[4][2] = {{244260, dgCubeIndex(1, 1, 2)}, {244261, dgCubeIndex(1, 2, 2)},
                                   {244262, dgCubeIndex(2, 1, 2)}, {244264, dgCubeIndex(2, 2, 1)}};
    for (const auto& b : backgrounds) {
        DgImage image = framed(241, 258, (uint8_t)b[1], WHITE);
        dgFrameRect(image, 14, 46, 207, 160, 1, dgCubeIndex(3, 3, 4));
        slot.push_back(dgGraphicAt(b[0], image, 0, 0));
    }
    slot.push_back(dgGraphicAt(244263, framed(212, 16, dgCubeIndex(3, 3, 3), WHITE), 0, 0));
    addButton(slot, 243057, 50, 15, 1, 3, 1);
    addButton(slot, 243066, 50, 15, 3, 1, 3);
    addButton(slot, 245374, 49, 17, 3, 3, 1);
    // Category icons: normal, pressed and hovered of each category. The
    // skill window puts them in the middle of its rows (at 105, 8 of a row,
    // between the name and the level), the skill master's right list at its
    // rows' corner (at 0, 0 of a row, left of the name that starts 6 columns
    // in): a small mark at its point stands inside the row in both, where a
    // row-wide bar placed for one would run half out of the other's rows,
    // over the left panel's lines and across the rows' names.
    for (int number = 243103; number <= 243138; ++number) {
        if (number >= 243127 && number <= 243129)
            continue;
        int state = (number - 243103) % 3, category = (number - 243103) / 3;
        DgImage mark = framed(5, 8, dgCubeIndex(1 + state, 1 + category % 4, 3 - state), dgCubeIndex(4, 4, 4));
        slot.push_back(dgGraphicAt(number, mark, 0, 0));
    }
    DgImage craft = framed(563, 239, dgCubeIndex(1, 2, 1), WHITE);
    dgFrameRect(craft, 300, 24, 256, 208, 1, dgCubeIndex(3, 4, 3));
    slot.push_back(dgGraphicAt(244280, craft, 0, 0));
    DgImage itemWork = framed(563, 239, dgCubeIndex(2, 2, 1), WHITE);
    dgFrameRect(itemWork, 300, 24, 256, 208, 1, dgCubeIndex(4, 4, 3));
    slot.push_back(dgGraphicAt(244281, itemWork, 0, 0));
    slot.push_back(dgGraphicAt(244282, framed(150, 12, dgCubeIndex(4, 3, 1), WHITE), 0, 0));
    DgImage slots = dgMakeImage(104, 104, 0);
    for (int k = 0; k < 4; ++k)
        dgFrameRect(slots, k % 2 * 52, k / 2 * 52, 50, 50, 1, dgCubeIndex(4, 4, 1));
    slot.push_back(dgGraphicAt(244283, slots, 0, 0));
    DgImage result = dgMakeImage(48, 48, 0);
    dgFrameRect(result, 0, 0, 48, 48, 2, dgCubeIndex(5, 3, 0));
    slot.push_back(dgGraphicAt(244284, result, 0, 0));
}
