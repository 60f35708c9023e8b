/*
 * Draws each picture in memory and appends it to one slot of the set. Offsets of 0 place a picture
 * by its top-left corner, while negative half sizes centre it on its point. Nothing here asks
 * whether a number is taken, so art that does ask and shares 22739 or 23040 has to be added
 * afterwards, or the set would hold two entries for that number.
 */
#include "datagen/dg_item_window_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

namespace {

const int ITEM_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage framed(int w, int h, uint8_t fill, uint8_t frame)
{
    DgImage image = dgMakeImage(w, h, fill);
    dgFrameRect(image, 0, 0, w, h, 1, frame);
    return image;
}

} // namespace

void dgAddItemWindowGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[ITEM_ART_SLOT];
    // The window: a frame with the 5 by 4 bag cells outlined.
    DgImage window = framed(278, 259, dgCubeIndex(1, 1, 2), WHITE);
    // Cells are 48 wide at a pitch of 50, counted along the rows: cell 7 is column 2, row 1, at
    // (115, 98).
    for (int cell = 0; cell < 20; ++cell)
        dgFrameRect(window, 15 + 50 * (cell % 5), 48 + 50 * (cell / 5), 48, 48, 1, dgCubeIndex(2, 2, 3));
    slot.push_back(dgGraphicAt(244290, window, 0, 0));
    // The last colour component keeps button states 0 and 2 apart, since state % 2 gives both the
    // same middle one.
    for (int state = 0; state < 3; ++state) {
        slot.push_back(dgGraphicAt(244291 + state, framed(80, 17, dgCubeIndex(4, 3 + state % 2, state), WHITE), 0, 0));
        slot.push_back(dgGraphicAt(244294 + state, framed(19, 46, dgCubeIndex(1 + state, 3, 1), WHITE), 0, 0));
    }
    slot.push_back(dgGraphicAt(244306, framed(19, 46, dgCubeIndex(1, 1, 1), dgCubeIndex(2, 2, 2)), 0, 0));
    // The panel with its 8 equipment cells outlined around their centres.
    static const int centres[8][2] = {{115, 30}, {51, 130}, {51, 80}, {180, 80},
                                      {180, 130}, {51, 30}, {180, 30}, {180, 180}};
    DgImage panel = framed(293, 222, dgCubeIndex(1, 2, 1), WHITE);
    for (const auto& c : centres)
        dgFrameRect(panel, c[0] - 24, c[1] - 24, 48, 48, 1, dgCubeIndex(3, 4, 3));
    slot.push_back(dgGraphicAt(244307, panel, 0, 0));
    slot.push_back(dgGraphicAt(244308, framed(293, 222, dgCubeIndex(2, 1, 1), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(244309, framed(126, 136, dgCubeIndex(1, 2, 3), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(244310, framed(126, 136, dgCubeIndex(3, 3, 1), WHITE), 0, 0));
    // Fill 0 is transparent, so only the two diagonals cover what lies below.
    DgImage cross = dgMakeImage(40, 40, 0);
    dgDrawLine(cross, 0, 0, 39, 39, dgCubeIndex(5, 0, 0));
    dgDrawLine(cross, 39, 0, 0, 39, dgCubeIndex(5, 0, 0));
    slot.push_back(dgGraphicAt(23040, cross, -20, -20));
    slot.push_back(dgGraphicAt(22739, framed(8, 8, dgCubeIndex(5, 5, 0), WHITE), -4, -4));
    DgImage stamp = framed(40, 40, dgCubeIndex(5, 1, 4), WHITE);
    dgFrameRect(stamp, 8, 4, 20, 18, 2, WHITE);
    // The height is 40 - 1 - 25 = 14, so the strip fills rows 25 to 38 and spares the frame in row
    // 39.
    dgFillRect(stamp, 1, DG_ITEM_ICON_COUNT_STRIP_Y, 38, 40 - 1 - DG_ITEM_ICON_COUNT_STRIP_Y, dgCubeIndex(0, 0, 0));
    slot.push_back(dgGraphicAt(DG_ITEM_STAMP_ICON, stamp, -20, -20));
    // Icons 0 and 9 share the first two colour components, 2 and 1; the third tells them apart, 5
    // against 4.
    for (int k = 0; k < DG_ITEM_ICON_COUNT; ++k) {
        DgImage icon = framed(40, 40, dgCubeIndex(k % 3 + 2, (k / 3) % 3 + 1, 5 - k % 4), WHITE);
        dgDrawNumber(icon, 12, 8, 2, k, WHITE);
        // The windows write a stack's count in grey over the icon's lower
        // part (from 27 pixels down, 17 from the left): a dark strip there.
        dgFillRect(icon, 1, DG_ITEM_ICON_COUNT_STRIP_Y, 38, 40 - 1 - DG_ITEM_ICON_COUNT_STRIP_Y, dgCubeIndex(0, 0, 0));
        slot.push_back(dgGraphicAt(DG_ITEM_ICON_FIRST + k, icon, -20, -20));
    }
}
