/*
 * Checks that a name lies inside its band and that other text and digits stay out of it. The
 * queued text ink, text words and digit boxes are split into those belonging to the name and all
 * others. The name's boxes merge into one, tested for containment; the others are tested for
 * overlap, and each fault adds a line to the result.
 */
#include "name_band.h"

#include "drawn_boxes.h"

#include "datagen/dg_shop_art.h"
#include "ui/window_manager.h"

#include <algorithm>
#include <vector>

namespace {

std::string corners(const DrawnBox& b)
{
    return "(" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") to (" + std::to_string(b.x1) + ", " +
           std::to_string(b.y1) + ")";
}

// Widens the box in place to cover both; its source and text are kept.
void grow(DrawnBox* box, const DrawnBox& by)
{
    box->x0 = std::min(box->x0, by.x0);
    box->y0 = std::min(box->y0, by.y0);
    box->x1 = std::max(box->x1, by.x1);
    box->y1 = std::max(box->y1, by.y1);
}

} // namespace

std::string nameBandFaults(const WindowInstance* window, int layer, const char* name)
{
    // The far edges are exclusive: x1 and y1 are the start plus the size.
    const DrawnBox band = {window->x + DG_SERVER_NAME_BAND_X, window->y + DG_SERVER_NAME_BAND_Y,
                           window->x + DG_SERVER_NAME_BAND_X + DG_SERVER_NAME_BAND_W,
                           window->y + DG_SERVER_NAME_BAND_Y + DG_SERVER_NAME_BAND_H, -1, "the name's band"};
    const std::string quoted = std::string("\"") + name + "\"";
    std::vector<DrawnBox> others = queuedDigitBoxes(layer);
    // The name's whole box: what it draws, its cells and their shadow.
    DrawnBox whole = {0, 0, 0, 0, -1, quoted};
    for (const DrawnBox& b : queuedTextInk(layer)) {
        // Ink is matched by its quoted text, and the source it carries then ties the words below
        // to the same name. A source still at -1 afterwards means no ink was found.
        if (b.what != quoted) {
            others.push_back(b);
        } else if (whole.source < 0) {
            whole = b;
        }
    }
    if (whole.source < 0)
        return "the name " + quoted + " is not drawn\n";
    for (const DrawnBox& word : queuedTextWords(layer)) {
        if (word.source != whole.source) {
            others.push_back(word);
            continue;
        }
        // A word's box covers only its cells, so it is widened by the shadow's pixel before it
        // joins the name.
        DrawnBox shadowed = word;
        shadowed.x1++;
        shadowed.y1++;
        grow(&whole, shadowed);
    }
    std::string found;
    if (whole.x0 < band.x0 || whole.y0 < band.y0 || whole.x1 > band.x1 || whole.y1 > band.y1)
        found += "the name " + corners(whole) + " reaches off the band " + corners(band) + "\n";
    for (const DrawnBox& b : others)
        if (b.x0 < band.x1 && band.x0 < b.x1 && b.y0 < band.y1 && band.y0 < b.y1)
            found += b.what + " " + corners(b) + " reaches the band " + corners(band) + "\n";
    return found;
}
