// The message lines of the shop and skill master windows: under the NPC's
// name line (at y 44, 12 high), one below the other.
#pragma once

// Draws a window's message lines in order at x in the window, an empty one
// skipped: they start at y 57 and follow one another by the message font's
// line height, so a long first line stays clear of the name and no line
// covers the foot of the one above. A colour code left by a text drawn
// before them (another window's, an item popup's) does not colour them:
// they start in colour 0, and a code in one line carries into the lines
// after it.
void drawNpcMessageLines(int x, const char* const* lines, int count);
