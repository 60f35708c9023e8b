/*
 * Fills slot 3 of a sample set from two tables, one of window pictures and one of number ranges
 * for smaller panels. Each free number gets a generated picture whose offset is minus half its
 * size, so it is centred where it is drawn. Some numbers also occur in the guild art at another
 * size, 238513 being 28 wide here and 26 there, so the order in which the arts are added decides
 * which one stays.
 */
#include "datagen/dg_legacy_status_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ART_SLOT = 3;
const uint8_t WHITE = 231;

DgGraphic panel(int number, int width, int height)
{
    // Neighbouring numbers get different shades, and numbers five apart share one: 22511 gives
    // look 1 and the cube colour (2, 1, 3).
    int look = number % 5;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(1 + look % 3, look % 2, (look + 2) % 4));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    // Odd sizes round toward zero, so a 31 by 19 button gets the offset (-15, -9).
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

DgGraphic windowPicture(int number, int width, int height)
{
    DgImage image = dgMakeImage(width, height, dgCubeIndex(0, 1, 1));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 6, 6, 2, number % 100000, dgCubeIndex(5, 5, 3));
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

// A range includes its last number: 22511 to 22514 makes four panels of one size. The window table
// is read by first alone.
struct Piece {
    int first, last, width, height;
};

} // namespace

void dgAddLegacyStatusGraphics(DgSampleSet& set)
{
    // Appending may move the graphics, but this refers to the vector itself and so stays valid
    // through both loops.
    std::vector<DgGraphic>& slot = set.graphics[ART_SLOT];
    const Piece windows[] = {
        {238546, 238546, 272, 438}, {22515, 22515, 272, 438}, {22980, 22980, 272, 438},
        {22750, 22750, 272, 438}, {22770, 22770, 272, 448}, {22535, 22535, 248, 220},
    };
    for (const Piece& p : windows)
        if (!dgGraphicTaken(set, p.first))
            slot.push_back(windowPicture(p.first, p.width, p.height));
    const Piece pieces[] = {
        {22511, 22514, 88, 20},      // battle row buttons
        {22516, 22516, 24, 12},      // free-point marker
        {22517, 22518, 31, 19},      // stat buttons
        {22520, 22524, 16, 16},      // injury icons
        {22527, 22527, 16, 16},      // bonus icon
        {22756, 22756, 230, 20},     // skill row
        {22761, 22761, 230, 20},     // technique row
        {22762, 22765, 28, 20},      // previous and next skill
        {22766, 22767, 80, 20},      // back
        {238513, 238516, 28, 20},    // previous and next, four buttons
        {238517, 238520, 52, 14},    // back and transformation
        {23022, 23023, 28, 24},      // title pages
        {23026, 23027, 28, 24},
        {22981, 22982, 64, 24},      // set nickname
        {22983, 22986, 80, 20},      // release, delete mode
        {22551, 22558, 80, 24},      // bottom bar buttons
    };
    for (const Piece& p : pieces)
        for (int n = p.first; n <= p.last; ++n)
            if (!dgGraphicTaken(set, n))
                slot.push_back(panel(n, p.width, p.height));
}
