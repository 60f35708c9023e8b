#include "datagen/dg_legacy_guild_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int GUILD_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A button or mark, shaded by its number, the number's last three digits
// inside when they fit; centred on the point it is drawn at.
DgGraphic piece(int number, int width, int height)
{
    int look = number % 7;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(look % 3, 2 + look % 2, 1 + look % 4));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

DgGraphic windowPicture(int number, int width, int height)
{
    DgImage image = dgMakeImage(width, height, dgCubeIndex(1, 1, 0));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 6, 6, 2, number % 1000000, dgCubeIndex(5, 5, 4));
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

struct Piece {
    int first, last, width, height;
};

} // namespace

void dgAddLegacyGuildGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[GUILD_ART_SLOT];
    const Piece windows[] = {
        {238522, 238522, 272, 451}, {23170, 23170, 192, 254}, {23190, 23190, 272, 428},
        {23184, 23184, 192, 174},   {23195, 23195, 272, 438}, {23189, 23189, 272, 238},
        {23200, 23200, 272, 438},   {23205, 23205, 272, 252}, {238556, 238556, 272, 411},
        {238535, 238535, 300, 438},
    };
    for (const Piece& p : windows)
        if (!dgGraphicTaken(set, p.first))
            slot.push_back(windowPicture(p.first, p.width, p.height));
    const Piece pieces[] = {
        {238523, 238530, 53, 15},   // a member's row buttons
        {238513, 238516, 26, 20},   // the book's pages
        {238531, 238534, 60, 20},   // sort and details
        {23110, 23110, 24, 16},     // offline
        {23120, 23135, 24, 16},     // servers 1 to 16
        {22712, 22715, 80, 20},     // OK and back
        {22710, 22711, 80, 20},     // back
        {22832, 22835, 28, 20},     // previous and next
        {23101, 23102, 56, 20},     // write
        {23185, 23188, 140, 24},    // ordinary and pet mail
        {23196, 23197, 80, 20},     // send
        {23022, 23023, 28, 24},     // title pages
        {23026, 23027, 28, 24},
        {22981, 22982, 64, 24},     // set
        {22983, 22984, 80, 20},     // remove a title
        {238536, 238539, 17, 17},   // the details' pages
        {238540, 238540, 12, 12},   // a right granted
    };
    for (const Piece& p : pieces)
        for (int n = p.first; n <= p.last; ++n)
            if (!dgGraphicTaken(set, n))
                slot.push_back(piece(n, p.width, p.height));
}
