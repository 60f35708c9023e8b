#include "datagen/dg_demo_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_title_art.h"

namespace {

const int DEMO_ART_SLOT = 3;
const uint8_t WHITE = 231;

uint8_t cube(int r, int g, int b)
{
    return dgCubeIndex(r, g, b);
}

// The cell marker: a yellow diamond outline the size of a ground cell
// (64 by 48), centred on the cell's point, open inside.
DgImage cellMarker()
{
    DgImage image = dgMakeImage(64, 48, 0);
    uint8_t ink = cube(5, 5, 0);
    for (int t = 0; t < 2; ++t) {
        dgDrawLine(image, 0 + t, 23, 31, 0 + t, ink);
        dgDrawLine(image, 32, 0 + t, 63 - t, 23, ink);
        dgDrawLine(image, 63 - t, 24, 32, 47 - t, ink);
        dgDrawLine(image, 31, 47 - t, 0 + t, 24, ink);
    }
    return image;
}

// A dagger lying from the lower left to the upper right: grip, guard and
// blade, in an item icon's 40 by 40.
DgImage daggerIcon()
{
    DgImage image = dgMakeImage(40, 40, 0);
    for (int t = -1; t <= 1; ++t)
        dgDrawLine(image, 16 + t, 23, 34 + t, 5, cube(4, 4, 5));
    dgDrawLine(image, 16, 23, 34, 5, WHITE);
    dgDrawLine(image, 11, 20, 19, 28, cube(5, 4, 0));
    dgDrawLine(image, 12, 20, 20, 28, cube(5, 4, 0));
    for (int t = 0; t <= 1; ++t)
        dgDrawLine(image, 6 + t, 33, 14 + t, 25, cube(3, 1, 0));
    return image;
}

// A face: a head of one of six skin tones on a dark ground, two eyes whose
// size follows `eyes`, a mouth whose width follows `mouth`, and the number
// in a corner (the numbers tell the variants apart).
DgImage face(int number, int tone, int eyes, int mouth)
{
    const int size = DG_PORTRAIT_SIZE;
    DgImage image = dgMakeImage(size, size, cube(0, 0, 1));
    dgFrameRect(image, 0, 0, size, size, 1, WHITE);
    static const uint8_t skins[4] = {cube(5, 4, 3), cube(4, 3, 2), cube(5, 4, 2), cube(3, 2, 1)};
    uint8_t skin = skins[tone % 4];
    for (int y = 10; y < 56; ++y) {
        int dy = y - 33;
        int half = 0;
        while ((half + 1) * (half + 1) * 529 + dy * dy * 400 <= 400 * 529)
            half++;
        dgFillRect(image, 32 - half, y, 2 * half, 1, skin);
    }
    int eye = 2 + eyes % 5 / 2;
    dgFillRect(image, 22, 28, eye, eye, cube(0, 0, 0));
    dgFillRect(image, 40, 28, eye, eye, cube(0, 0, 0));
    int lips = 8 + 2 * (mouth % 5);
    dgFillRect(image, 32 - lips / 2, 44, lips, 2, cube(4, 0, 0));
    dgDrawNumber(image, 2, size - 9, 1, number % 100, WHITE);
    return image;
}

} // namespace

void dgAddDemoPictures(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[DEMO_ART_SLOT];
    slot.push_back(dgGraphicAt(245401, cellMarker(), -32, -24));
    slot.push_back(dgGraphicAt(7000, daggerIcon(), -20, -20));
    // Creation builds a face as base + (colour x 5 + eyes) x 5 + mouth;
    // the bases themselves are the numbered portraits of the title set.
    for (int i = 0; i < DG_CREATE_FACES; ++i) {
        for (int base : {240000, 241400}) {
            for (int k = 1; k < 100; ++k) {
                int number = base + 100 * i + k;
                slot.push_back(dgGraphicAt(number, face(number, k / 25, k / 5 % 5, k % 5), -DG_PORTRAIT_SIZE / 2,
                                           -DG_PORTRAIT_SIZE / 2));
            }
        }
    }
}
