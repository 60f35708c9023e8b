// Placeholder art of the shop window: the cancel button and the pressed
// answer buttons of its confirmation (245320-245322, 245324, 245327), the
// corner decoration 244380 (its select-all button shares the number pad's
// 243203-243205 of the window art), the list
// panels and row plates of the buy and trade-in layouts (244381, 244382,
// 244388, 244389). Each shows its number.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddShopGraphics(DgSampleSet& set);
