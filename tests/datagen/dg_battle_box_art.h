// Placeholder art of the battle pet window and the result window: the pet
// window's background (244340, 356 by 223) and panel (244341), its return
// button in three looks (244342 normal, 244343 held, 244344 hovered, 57 by
// 17), the result window's background (244350, 490 by 301) and panel
// (244351) and the level-up mark (244352).
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddBattleBoxGraphics(DgSampleSet& set);
