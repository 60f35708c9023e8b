/*
 * Builds one hatched and framed picture and appends it to the set's slot.
 */
#include "datagen/dg_battle_item_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

const int BATTLE_ITEM_ART_SLOT = 3;

} // namespace

void dgAddBattleItemGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[BATTLE_ITEM_ART_SLOT];
    // A dark hatch over the cell, below the icon.
    DgImage mark = dgMakeImage(40, 40, 0);
    for (int k = 0; k < 40; k += 4)
        dgDrawLine(mark, k, 0, 0, k, dgCubeIndex(1, 1, 1));
    dgFrameRect(mark, 0, 0, 40, 40, 1, dgCubeIndex(1, 1, 1));
    // Drawn at icon point + (105, 93), this leaves (-20, -20), which centres the 40-pixel square
    // there.
    slot.push_back(dgGraphicAt(22738, mark, -105 - 20, -93 - 20));
}
