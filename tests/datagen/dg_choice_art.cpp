/*
 * Draws fifteen framed buttons, five hues in three looks, and appends each one whose number is
 * still free. Because taken numbers are skipped, art that should win a shared number has to be in
 * the set before this runs.
 */
#include "datagen/dg_choice_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int CHOICE_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage button(uint8_t fill, long number)
{
    DgImage image = dgMakeImage(66, 17, fill);
    dgFrameRect(image, 0, 0, 66, 17, 1, WHITE);
    dgDrawNumber(image, (66 - dgNumberWidth(number, 1)) / 2, (17 - dgNumberHeight(1)) / 2, 1, number, WHITE);
    return image;
}

} // namespace

void dgAddChoiceGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[CHOICE_ART_SLOT];
    // Hue by button: close, yes, no, next, back; shade by look.
    const int hues[5][3] = {{3, 1, 1}, {0, 2, 3}, {3, 1, 0}, {1, 3, 1}, {1, 1, 3}};
    for (int b = 0; b < 5; ++b)
        for (int look = 0; look < 3; ++look) {
            // Looks are consecutive within a button: b = 2 and look = 1 give 245320 + 6 + 1 =
            // 245327.
            int number = 245320 + 3 * b + look;
            if (dgGraphicTaken(set, number))
                continue;
            int lift = look == 2 ? 2 : look == 1 ? -1 : 0;
            // Keeps a shifted channel within the cube's 0 to 5: a 0 with lift -1 stays 0.
            auto shade = [lift](int v) { return v + lift < 0 ? 0 : v + lift > 5 ? 5 : v + lift; };
            slot.push_back(dgGraphicAt(number, button(dgCubeIndex(shade(hues[b][0]), shade(hues[b][1]), shade(hues[b][2])), number), 0, 0));
        }
}
