// Placeholder art of the bottom bar and the chat bar: the bar and button
// backgrounds, the seven buttons in their three looks, the input-method
// indicator's marks, and the chat bar's line and log backgrounds, option
// buttons and scroll track. Each piece is a panel with its number on it
// (the chat line's in its left margin, where no typed text goes), large
// enough for the widest source rectangle the bars cut from it.
#pragma once

#include "datagen/dg_sample_set.h"

// Adds them to slot 3 of the set.
void dgAddChatBarGraphics(DgSampleSet& set);
