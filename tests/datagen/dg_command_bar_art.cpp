/*
 * Builds three independent groups of pictures, backgrounds, buttons and countdown digits, and
 * appends them to one slot under numbers computed from the loop indices. It does not look for
 * numbers already held, so call it once per set.
 */
#include "datagen/dg_command_bar_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

const int COMMAND_ART_SLOT = 3;
const uint8_t WHITE = 231;

} // namespace

void dgAddCommandBarGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[COMMAND_ART_SLOT];
    for (int mode = 0; mode < 4; ++mode) {
        DgImage bar = dgMakeImage(299, 69, dgCubeIndex(1, 1, 1 + mode));
        dgFrameRect(bar, 0, 0, 299, 69, 2, WHITE);
        dgDrawNumber(bar, 270, 4, 2, mode, WHITE);
        slot.push_back(dgGraphicAt(244160 + mode, bar, 0, 0));
    }
    // Eight kinds of button, three pictures each: normal, chosen (filled
    // brighter with a thick border), hovered (a light border).
    for (int kind = 0; kind < 8; ++kind) {
        for (int state = 0; state < 3; ++state) {
            // Normal fills differ for all eight kinds, kind 5 giving (1, 2, 2). Chosen fills
            // repeat every three kinds, so there the drawn number tells them apart.
            uint8_t fill = state == 1 ? dgCubeIndex(5, 4, kind % 3) : dgCubeIndex(kind % 4, 1 + kind / 4, 2);
            DgImage button = dgMakeImage(64, 20, fill);
            dgFrameRect(button, 0, 0, 64, 20, state == 1 ? 3 : 1, state == 2 ? dgCubeIndex(5, 5, 0) : WHITE);
            dgDrawNumber(button, 4, 3, 2, kind, WHITE);
            slot.push_back(dgGraphicAt(244164 + 3 * kind + state, button, 0, 0));
        }
    }
    for (int digit = 0; digit < 20; ++digit) {
        DgImage image = dgMakeImage(28, 36, 0);
        // Digit 13 is a 3 in the second colour, stored as 22173.
        dgDrawNumber(image, 2, 4, 4, digit % 10, digit < 10 ? WHITE : dgCubeIndex(5, 1, 0));
        slot.push_back(dgGraphicAt(22160 + digit, image, 0, 0));
    }
}
