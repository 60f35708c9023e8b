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
    // Cancel, back and next in three states (normal, held, hovered); the
    // held yes and no. OK and the other yes and no faces come with the
    // login boxes.
    const struct {
        int number;
        uint8_t fill;
    } faces[] = {
        {245320, dgCubeIndex(2, 0, 0)}, {245321, dgCubeIndex(1, 0, 0)}, {245322, dgCubeIndex(4, 0, 0)},
        {245324, dgCubeIndex(0, 1, 2)}, {245327, dgCubeIndex(2, 1, 0)},
        {245329, dgCubeIndex(0, 2, 2)}, {245330, dgCubeIndex(0, 1, 1)}, {245331, dgCubeIndex(0, 4, 4)},
        {245332, dgCubeIndex(2, 2, 0)}, {245333, dgCubeIndex(1, 1, 0)}, {245334, dgCubeIndex(4, 4, 0)},
    };
    for (const auto& f : faces)
        slot.push_back(dgGraphicAt(f.number, face(f.fill, f.number % 1000), 0, 0));
    // The strip under an input line: 300 by 16, drawn in pieces.
    DgImage strip = dgMakeImage(300, 16, dgCubeIndex(1, 1, 1));
    dgFillRect(strip, 0, 15, 300, 1, WHITE);
    slot.push_back(dgGraphicAt(243225, strip, 0, 0));
    // Injury icons by level 0 to 4, centred on their point: green to red.
    for (int level = 0; level < 5; ++level) {
        DgImage icon = dgMakeImage(12, 12, dgCubeIndex(level + 1 > 5 ? 5 : level + 1, 5 - level, 0));
        dgFrameRect(icon, 0, 0, 12, 12, 1, WHITE);
        slot.push_back(dgGraphicAt(22520 + level, icon, -6, -6));
    }
}
