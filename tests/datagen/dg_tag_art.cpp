#include "datagen/dg_tag_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

// A green plate 32 x 16 standing above its point with the last three digits
// of its number, as the other marks over the combatants.
void dgAddTagArt(DgSampleSet& set)
{
    DgImage image = dgMakeImage(32, 16, dgCubeIndex(1, 5, 1));
    dgFrameRect(image, 0, 0, 32, 16, 1, dgCubeIndex(0, 0, 0));
    int shown = DG_TAG_CAUGHT_MARK % 1000;
    dgDrawNumber(image, (32 - dgNumberWidth(shown, 1)) / 2, (16 - dgNumberHeight(1)) / 2, 1, shown,
                 dgCubeIndex(0, 0, 0));
    dgAddPicture(set, image, -16, -16, DG_TAG_CAUGHT_MARK);
}
