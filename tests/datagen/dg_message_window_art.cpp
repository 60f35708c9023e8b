#include "datagen/dg_message_window_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

const int MESSAGE_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A button face of 66 by 17 with its number, placed by its corner.
DgImage face(uint8_t fill, long label)
{
    DgImage image = dgMakeImage(66, 17, fill);
    dgFrameRect(image, 0, 0, 66, 17, 1, WHITE);
    dgDrawNumber(image, (66 - dgNumberWidth(label, 1)) / 2, (17 - dgNumberHeight(1)) / 2, 1, label, WHITE);
    return image;
}

} // namespace

void dgAddMessageWindowGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[MESSAGE_ART_SLOT];
    // Back and next in three states (normal, held, hovered). OK and the yes
    // and no faces come with the login boxes, cancel and the held yes and no
    // with the shop's pictures.
    const struct {
        int number;
        uint8_t fill;
    } faces[] = {
        {245329, dgCubeIndex(0, 2, 2)}, {245330, dgCubeIndex(0, 1, 1)}, {245331, dgCubeIndex(0, 4, 4)},
        {245332, dgCubeIndex(2, 2, 0)}, {245333, dgCubeIndex(1, 1, 0)}, {245334, dgCubeIndex(4, 4, 0)},
    };
    for (const auto& f : faces)
        slot.push_back(dgGraphicAt(f.number, face(f.fill, f.number % 1000), 0, 0));
    // The strip under an input line: 300 by 16, drawn in pieces; black, so
    // that both the white input lines and the catalog's red keyword read
    // on it.
    DgImage strip = dgMakeImage(300, 16, dgCubeIndex(0, 0, 0));
    dgFillRect(strip, 0, 15, 300, 1, WHITE);
    slot.push_back(dgGraphicAt(243225, strip, 0, 0));
    // The injury icons come with the older windows' pictures.
}
