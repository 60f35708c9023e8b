// Placeholder art of the windows: the frame sets of 64 by 48 pieces (22620,
// 22630), the battle boxes' set (245310), the speech balloons' set (245380,
// 74 by 54, dark with a pale border, also the battle command bar's name
// frame), the four digit fonts with their
// symbols in every colour (each glyph in its colour's ink, edged in black so
// that it reads on any plate), the number pad keys, the close button and the
// scroll bar pieces. Each has the size the windows place it by; digits
// stand below and right of their point (font 0's picture is two pixels
// larger each way, for its edge; font 3's stand on the line of the text
// beside them), keys are centred on their point.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddWindowGraphics(DgSampleSet& set);
