// Placeholder art of the battle item window: the mark of an item that
// cannot be used or equipped in battle (22738), 40 by 40, whose offsets put
// it over the cell when drawn at (icon point + (105, 93)) as the window
// draws it. The window's other graphics are the item window's.
#pragma once

#include "datagen/dg_sample_set.h"

void dgAddBattleItemGraphics(DgSampleSet& set);
