#include "datagen/dg_battle_box_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

const int BOX_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill, uint8_t border)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, border);
    return image;
}

} // namespace

void dgAddBattleBoxGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[BOX_ART_SLOT];
    // The backgrounds leave their panel's place open: the window draws the
    // half-transparent panel beneath them.
    DgImage pets = panel(356, 223, dgCubeIndex(1, 1, 3), WHITE);
    dgFillRect(pets, 12, 25, 308, 146, 0);
    slot.push_back(dgGraphicAt(244340, pets, 0, 0));
    slot.push_back(dgGraphicAt(244341, panel(308, 146, dgCubeIndex(4, 4, 5), WHITE), 0, 0));
    const uint8_t looks[3] = {dgCubeIndex(0, 3, 1), dgCubeIndex(0, 1, 0), dgCubeIndex(2, 5, 2)};
    for (int look = 0; look < 3; ++look) {
        DgImage button = panel(57, 17, looks[look], look == 2 ? dgCubeIndex(5, 5, 0) : WHITE);
        dgDrawNumber(button, 4, 4, 1, look, WHITE);
        slot.push_back(dgGraphicAt(244342 + look, button, 0, 0));
    }
    // The battle result: a frame with a title band, and under the rows'
    // white texts a dark plate (half transparent) over a dark ground.
    DgImage result = panel(490, 301, dgCubeIndex(0, 1, 1), WHITE);
    dgFillRect(result, 2, 2, 486, 23, dgCubeIndex(0, 0, 1));
    dgFillRect(result, 15, 27, 460, 262, dgCubeIndex(0, 0, 1));
    slot.push_back(dgGraphicAt(244350, result, 0, 0));
    slot.push_back(dgGraphicAt(244351, panel(460, 262, dgCubeIndex(0, 0, 1), dgCubeIndex(2, 2, 4)), 0, 0));
    slot.push_back(dgGraphicAt(244352, panel(16, 12, dgCubeIndex(5, 3, 0), WHITE), 0, 0));
}
