#include "name_band.h"

#include "drawn_boxes.h"

#include "datagen/dg_shop_art.h"
#include "ui/window_manager.h"

#include <vector>

std::string nameBandFaults(const WindowInstance* window, int layer, const char* name)
{
    const DrawnBox band = {window->x + DG_SERVER_NAME_BAND_X, window->y + DG_SERVER_NAME_BAND_Y,
                           window->x + DG_SERVER_NAME_BAND_X + DG_SERVER_NAME_BAND_W,
                           window->y + DG_SERVER_NAME_BAND_Y + DG_SERVER_NAME_BAND_H, -1, "the name's band"};
    const std::string quoted = std::string("\"") + name + "\"";
    std::string found;
    std::vector<DrawnBox> ink = queuedTextInk(layer), others = queuedDigitBoxes(layer);
    int nameSource = -1;
    for (const DrawnBox& b : ink) {
        if (b.what != quoted) {
            others.push_back(b);
            continue;
        }
        nameSource = b.source;
        if (b.x0 < band.x0 || b.y0 < band.y0 || b.x1 > band.x1 || b.y1 > band.y1)
            found += "the name draws (" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") to (" +
                     std::to_string(b.x1) + ", " + std::to_string(b.y1) + "), off the band (" +
                     std::to_string(band.x0) + ", " + std::to_string(band.y0) + ") to (" + std::to_string(band.x1) +
                     ", " + std::to_string(band.y1) + ")\n";
    }
    if (nameSource < 0)
        return found + "the name " + quoted + " is not drawn\n";
    for (const DrawnBox& word : queuedTextWords(layer))
        if (word.source != nameSource)
            others.push_back(word);
    for (const DrawnBox& b : others)
        if (b.x0 < band.x1 && band.x0 < b.x1 && b.y0 < band.y1 && band.y0 < b.y1)
            found += b.what + " (" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") to (" +
                     std::to_string(b.x1) + ", " + std::to_string(b.y1) + ") reaches the band\n";
    return found;
}
