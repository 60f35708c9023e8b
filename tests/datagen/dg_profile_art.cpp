#include "datagen/dg_profile_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int PROFILE_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    return image;
}

} // namespace

void dgAddProfileGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[PROFILE_ART_SLOT];
    slot.push_back(dgGraphicAt(246031, panel(52, 12, dgCubeIndex(2, 0, 2)), 0, 0));
    slot.push_back(dgGraphicAt(246032, panel(38, 25, dgCubeIndex(4, 1, 3)), 0, 0));
    // The private mark: a frame over the portrait with a bar across it.
    DgImage mark = dgMakeImage(64, 72, 0);
    dgFrameRect(mark, 0, 0, 64, 72, 2, dgCubeIndex(5, 0, 0));
    dgFillRect(mark, 4, 32, 56, 8, dgCubeIndex(5, 0, 0));
    slot.push_back(dgGraphicAt(246035, mark, 0, 0));
    // The catalog buttons use the arrow buttons 243033-243035 of the title
    // art.
    // Entry icons: none chosen, and a few catalog entries.
    for (int icon : {246000, 246012, 246013, 246020})
        slot.push_back(dgGraphicAt(icon, panel(20, 20, dgCubeIndex((icon / 3) % 6, icon % 6, 3)), 0, 0));
}
