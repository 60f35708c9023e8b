// Texts with colour codes: "$" and a digit switches the colour for what
// follows, "$$" shows one '$'.
#pragma once

// The colour left by the last colour code drawn; it carries over into the
// following calls until a caller sets it.
extern int CarriedTextColour;

// Queues the text's pieces at (x, y) in the run and font, the first in
// colour, the rest in the colour of their code.
void drawColourText(int x, int y, int run, int font, int colour, const char* text, int hitMode, int boxColour);
