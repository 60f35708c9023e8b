// The message lines of the shop and skill master windows: under the NPC's
// name line (at y 44, 12 high), one below the other.
#pragma once

// Draws a window's message line (0 the first) at x in the window, unless
// the text is empty: the lines start at y 57 and follow one another by the
// message font's line height, so a long first line stays clear of the name
// and no line covers the foot of the one above.
void drawNpcMessageLine(int x, int line, const char* text);
