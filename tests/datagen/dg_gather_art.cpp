#include "datagen/dg_gather_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

const int GATHER_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage framed(int w, int h, uint8_t fill, uint8_t frame)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, frame);
    return image;
}

// Three button states in numbers first, first + 1 (held), first + 2 (hover).
void addButton(std::vector<DgGraphic>& slot, int first, int red, int green, int blue)
{
    for (int state = 0; state < 3; ++state)
        slot.push_back(dgGraphicAt(first + state, framed(49, 17, dgCubeIndex(red, green + state % 2, blue + state / 2), WHITE), 0, 0));
}

} // namespace

void dgAddGatherGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[GATHER_ART_SLOT];
    DgImage gathering = framed(198, 232, dgCubeIndex(1, 2, 1), WHITE);
    dgFrameRect(gathering, 143, 29, 48, 48, 1, dgCubeIndex(3, 4, 3));
    slot.push_back(dgGraphicAt(244270, gathering, 0, 0));
    // The target skill result's plate: light under its black result lines,
    // and out to the raise tab at its right (201 to 219), which the first
    // line's padded text reaches.
    slot.push_back(dgGraphicAt(244287, framed(220, 232, dgCubeIndex(4, 3, 4), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(244272, framed(120, 12, dgCubeIndex(4, 4, 1), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(244276, framed(122, 14, dgCubeIndex(1, 4, 4), WHITE), 0, 0));
    // The result lines' label: as tall as their font (12) with its shadow's
    // row, and a row more, since a line stands a row below it.
    slot.push_back(dgGraphicAt(244286, framed(150, 14, dgCubeIndex(4, 2, 4), WHITE), 0, 0));
    DgImage frame = dgMakeImage(48, 48, 0);
    dgFrameRect(frame, 0, 0, 48, 48, 2, dgCubeIndex(5, 5, 0));
    slot.push_back(dgGraphicAt(243139, frame, -24, -24));
    addButton(slot, 243045, 4, 1, 0);   // (4, 1, 2) would be entry 168, kept black
    addButton(slot, 243051, 1, 4, 1);
    addButton(slot, 244273, 1, 1, 4);
}
