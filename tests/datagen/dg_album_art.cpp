#include "datagen/dg_album_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ALBUM_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    return image;
}

// A star: a diamond, cut to its left half for the half star.
DgImage star(bool half)
{
    DgImage image = dgMakeImage(15, 15, 0);
    uint8_t gold = dgCubeIndex(5, 4, 0);
    for (int y = 0; y < 15; ++y) {
        int reach = 7 - (y < 7 ? 7 - y : y - 7);
        int right = half ? 7 : 7 + reach;
        for (int x = 7 - reach; x <= right; ++x)
            dgFillRect(image, x, y, 1, 1, gold);
    }
    return image;
}

// A small arrow button: a box with a tick pointing left or right, doubled
// for the 10-step buttons. The one-step buttons leave two columns clear on
// the side of the page counter, which ends where the forward button starts.
DgImage arrow(int width, int height, bool left, bool doubled, uint8_t fill)
{
    DgImage image = panel(width, height, fill);
    if (!doubled) {
        DgImage box = panel(width - 2, height, fill);
        image = dgMakeImage(width, height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width - 2; ++x)
                image.pixels[(size_t)y * width + x + (left ? 0 : 2)] = box.pixels[(size_t)y * (width - 2) + x];
    }
    int mid = height / 2;
    for (int tick = 0; tick < (doubled ? 2 : 1); ++tick) {
        int tip = left ? 2 + 4 * tick : width - 3 - 4 * tick;
        int back = left ? tip + 3 : tip - 3;
        dgDrawLine(image, back, mid - 3, tip, mid, WHITE);
        dgDrawLine(image, tip, mid, back, mid + 3, WHITE);
    }
    return image;
}

} // namespace

void dgAddAlbumGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[ALBUM_ART_SLOT];
    // The list: background, plate, row (plain and hovered, both dark under
    // the white names), new mark.
    slot.push_back(dgGraphicAt(244480, panel(225, 220, dgCubeIndex(1, 1, 2)), 0, 0));
    slot.push_back(dgGraphicAt(244481, panel(186, 162, dgCubeIndex(2, 2, 3)), 0, 0));
    slot.push_back(dgGraphicAt(244482, panel(186, 16, dgCubeIndex(1, 2, 2)), 0, 0));
    slot.push_back(dgGraphicAt(244484, panel(186, 16, dgCubeIndex(1, 2, 3)), 0, 0));
    DgImage mark = dgMakeImage(24, 10, dgCubeIndex(5, 0, 0));
    dgDrawLine(mark, 2, 5, 21, 5, WHITE);
    slot.push_back(dgGraphicAt(244485, mark, 0, 0));
    // The page: background, plate, stars, badges.
    slot.push_back(dgGraphicAt(244490, panel(256, 289, dgCubeIndex(1, 1, 2)), 0, 0));
    slot.push_back(dgGraphicAt(244491, panel(230, 230, dgCubeIndex(2, 2, 3)), 0, 0));
    slot.push_back(dgGraphicAt(244492, star(false), 0, 0));
    slot.push_back(dgGraphicAt(244493, star(true), 0, 0));
    const uint8_t badgeColours[4] = {dgCubeIndex(0, 4, 0), dgCubeIndex(2, 2, 2), dgCubeIndex(0, 2, 5),
                                     dgCubeIndex(5, 2, 0)};
    for (int b = 0; b < 4; ++b) {
        DgImage badge = panel(28, 28, badgeColours[b]);
        dgDrawNumber(badge, 11, 10, 1, b, WHITE);
        slot.push_back(dgGraphicAt(244494 + b, badge, 0, 0));
    }
    // The page buttons: back 10 and forward 10, back 1 and forward 1, each
    // plain, held and hovered.
    const uint8_t states[3] = {dgCubeIndex(1, 1, 3), dgCubeIndex(4, 1, 1), dgCubeIndex(2, 3, 4)};
    for (int s = 0; s < 3; ++s) {
        slot.push_back(dgGraphicAt(243036 + s, arrow(13, 11, true, true, states[s]), 0, 0));
        slot.push_back(dgGraphicAt(243039 + s, arrow(13, 11, false, true, states[s]), 0, 0));
        slot.push_back(dgGraphicAt(245341 + s, arrow(10, 10, true, false, states[s]), 0, 0));
        slot.push_back(dgGraphicAt(245338 + s, arrow(10, 10, false, false, states[s]), 0, 0));
    }
}
