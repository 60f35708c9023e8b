// The boxes of what this frame's display queue draws on one layer, for
// cases about texts drawn over texts: every word of the queued texts (its
// font's cell widths, the font's line high) and of the digit fields, and
// the pairs of them that overlap.
#pragma once

#include "datagen/dg_rd_record.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

struct DgSampleSet;
struct TextEntry;

struct DrawnBox {
    int x0, y0, x1, y1;   // [x0, x1) by [y0, y1) on the screen
    int source;           // boxes of one source (one text, one digit field) may touch
    std::string what;
    int entry = -1;       // the display queue entry that draws it (a text run, a digit), -1 none
};

// Every text of the runs drawn at `layer`, in queue order: the run's display
// entry, the text, and its number among them (0 the first), the `source` of
// its boxes.
void forEachQueuedText(int layer, const std::function<void(int entry, const TextEntry& text, int source)>& fn);
// The graphic indexes of the digit fonts' digits and symbols.
std::set<int> digitGraphicIndexes(void);
// The graphic indexes of the digit pictures a screen writes a number with
// outside the digit fonts: the battle's countdown (22160 to 22179).
std::set<int> screenDigitIndexes(void);
// Where the sample set printed labels (a number, a button's digits) on the
// picture the client shows at a graphic index, in the picture's own pixels;
// none when it printed none there, or when the client shows a picture of
// another size (not the sample set's).
const std::vector<DgPrinted>& printedLabelsOf(int graphicIndex);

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

// What each text drawn at `layer` puts on the screen: one box per text round
// the pixels its glyphs and shadow draw (they may reach past the font's
// line), found by drawing the text alone on the display's back buffer, which
// is left scribbled on (render the frame again before reading it).
std::vector<DrawnBox> queuedTextInk(int layer);

// Pictures drawn over texts and numbers: for each box that a queue entry
// draws, every sprite the renderer draws after it (a higher layer, or on its
// layer queued before it) with a pixel of its sample picture inside the box
// that is not transparent, one line each; "" when none. A sprite whose
// picture the set does not carry counts as its whole drawn box.
std::string picturesOverBoxes(const DgSampleSet& set, const std::vector<DrawnBox>& boxes);
// Every word and digit field at `layer` checked so.
std::string picturesOverTextsAt(const DgSampleSet& set, int layer);

// What a text stands on: the colour that each pixel of the box shows from the
// pictures drawn before the box's entry (the last one drawn there that is
// not transparent). "" when that is one colour all over the box (no label,
// frame or edge of a picture under the text), else what differs.
std::string plateUnderBox(const DgSampleSet& set, const DrawnBox& box);
