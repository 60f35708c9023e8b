/*
 * Draws two pictures in memory and appends them to the set without checking whether their numbers
 * are taken.
 */
#include "datagen/dg_item_popup_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ITEM_POPUP_ART_SLOT = 3;
const uint8_t WHITE = 231;

} // namespace

void dgAddItemPopupGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[ITEM_POPUP_ART_SLOT];
    DgImage frame = dgMakeImage(250, 145, dgCubeIndex(0, 0, 2));
    dgFrameRect(frame, 0, 0, 250, 145, 2, WHITE);
    // The rule starts 6 pixels in and runs 238, which leaves 250 - 6 - 238 = 6 at the right too.
    dgFillRect(frame, 6, 20, 238, 1, WHITE);
    slot.push_back(dgGraphicAt(244317, frame, 0, 0));
    DgImage marker = dgMakeImage(24, 24, dgCubeIndex(4, 2, 0));
    dgFrameRect(marker, 0, 0, 24, 24, 1, WHITE);
    slot.push_back(dgGraphicAt(243141, marker, 0, 0));
}
