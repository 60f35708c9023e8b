// The hint line of the bottom bar. Any control handler writes its text into
// HintText (input/mouse.h) while the mouse rests on its control, and the
// bottom bar shows it at its next update instead of its buttons. A hint
// that ends in "[han]" is drawn in colour 1, one that ends in "[kok]" in
// colour 5, without the marker. The second line (HintText2, the hover
// test's extra line) shows beside it in its own colour.
#pragma once

#include "input/mouse.h"
#include "plat_text.h"

enum {
    HINT_COLOUR_HAN = 1,
    HINT_COLOUR_KOK = 5,
    HINT_MARKER_BYTES = 5,
};

// Writes a hint for this frame: the text (cut on a character boundary) and
// the code page of its bytes. The colour is left as it is.
void setHintText(const char* text, int codePage = CP_BIG5);
// The marker rule: the colour the text's marker selects (HINT_COLOUR_HAN,
// HINT_COLOUR_KOK, or -1 when it has none; "[han]" wins); a marker that
// ends the text is cut off, one elsewhere only selects the colour.
int takeHintMarker(char* text);
