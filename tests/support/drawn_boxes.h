// The boxes of what this frame's display queue draws on one layer, for
// cases about texts drawn over texts: every word of the queued texts (its
// font's cell widths, the font's line high) and of the digit fields, and
// the pairs of them that overlap.
#pragma once

#include <string>
#include <vector>

struct DrawnBox {
    int x0, y0, x1, y1;   // [x0, x1) by [y0, y1) on the screen
    int source;           // boxes of one source (one text, one digit field) may touch
    std::string what;
};

// The words of the texts of every run drawn at `layer`: each stretch of
// characters between blanks (single-byte and full-width) is a box of its
// own, so a number placed in a text's blanks is told apart from its words.
std::vector<DrawnBox> queuedTextWords(int layer);
// The drawn parts of the sprites at `layer` whose graphic is one of the
// digit fonts' digits and symbols; the digits of one digit field (queued
// one after another on one line, at most a digit's advance apart) are
// one source.
std::vector<DrawnBox> queuedDigitBoxes(int layer);

// Every overlapping pair of boxes of different sources, one line each;
// "" when none overlap.
std::string overlappingBoxes(const std::vector<DrawnBox>& boxes);
// The words and digit fields at `layer`, checked together.
std::string overlappingTextsAt(int layer);
