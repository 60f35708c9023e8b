/*
 * Draws the feed box's placeholder pictures and appends them to one slot of the sample set. Each
 * number is looked up before its picture is drawn, so existing art wins and a skipped picture does
 * not affect the others. The window and both panels start from the same framed rectangle.
 */
#include "datagen/dg_feed_box_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int FEED_BOX_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage framed(int w, int h, uint8_t fill, uint8_t frame)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, frame);
    return image;
}

// A panel with its 5 by 4 cells of 48 pixels outlined.
DgImage cellPanel(uint8_t fill, uint8_t cells)
{
    DgImage image = framed(273, 280, fill, WHITE);
    // Cells run row by row, five to a row: cell 19 is column 4, row 3, so its corner is (212,
    // 195).
    for (int cell = 0; cell < 20; ++cell)
        dgFrameRect(image, 12 + 50 * (cell % 5), 39 + 52 * (cell / 5), 48, 48, 1, cells);
    return image;
}

} // namespace

void dgAddFeedBoxGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[FEED_BOX_ART_SLOT];
    if (!dgGraphicTaken(set, 245221)) {
        DgImage window = framed(567, 339, dgCubeIndex(1, 1, 0), WHITE);
        // The title strip the window is dragged by.
        dgFillRect(window, 9, 1, 549, 24, dgCubeIndex(2, 2, 0));
        slot.push_back(dgGraphicAt(245221, window, 0, 0));
    }
    if (!dgGraphicTaken(set, 245220))
        slot.push_back(dgGraphicAt(245220, cellPanel(dgCubeIndex(2, 1, 0), dgCubeIndex(4, 3, 1)), 0, 0));
    if (!dgGraphicTaken(set, 245222))
        slot.push_back(dgGraphicAt(245222, cellPanel(dgCubeIndex(0, 1, 2), dgCubeIndex(2, 3, 4)), 0, 0));
    if (!dgGraphicTaken(set, 23040)) {
        DgImage cross = dgMakeImage(40, 40, 0);
        for (int i = 0; i < 40; ++i) {
            dgFillRect(cross, i, i, 2, 2, dgCubeIndex(5, 0, 0));
            dgFillRect(cross, 38 - i, i, 2, 2, dgCubeIndex(5, 0, 0));
        }
        // Offsets of minus half the size centre the cross on its drawing point.
        slot.push_back(dgGraphicAt(23040, cross, -20, -20));
    }
}
