// Placeholder art of the shop window: the cancel button (245320-245322; the
// answer buttons of its confirmation are the boxes' Yes and No), the
// corner decoration 244380 (its select-all button shares the number pad's
// 243203-243205 of the window art), the list
// panels and row plates of the buy and trade-in layouts (244381, 244382,
// 244388, 244389). Each shows its number.
#pragma once

#include "datagen/dg_sample_set.h"

#include <cstdint>

// The shop and the skill master draw the picture of their rearmost control
// at the window's corner; it is the plate of the whole window: dark under
// the white messages, lists and counts of the right half, light in a band
// behind the NPC's name (its colour draws only a black shadow), and its
// number tag in the corner, 40 by 11 in tagFill. The band is as tall as the
// name's font: it holds the name's 12-row line from 44 and the shadow a row
// below it, and ends at 57, where the message lines start (a long first
// line reaches under its left end).
enum {
    DG_SERVER_WINDOW_WIDTH = 549,
    DG_SERVER_WINDOW_HEIGHT = 366,
    DG_SERVER_NAME_BAND_X = 406,
    DG_SERVER_NAME_BAND_Y = 41,
    DG_SERVER_NAME_BAND_W = 137,
    DG_SERVER_NAME_BAND_H = 16,
};
DgImage dgServerWindowPlate(int number, uint8_t tagFill);

// Adds them to slot 3 of the set.
void dgAddShopGraphics(DgSampleSet& set);
