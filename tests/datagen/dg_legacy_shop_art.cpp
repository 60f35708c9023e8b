#include "datagen/dg_legacy_shop_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int SHOP_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A button of the size, its shade by its number, the number's last three
// digits inside when they fit; centred on the point it is drawn at.
DgGraphic button(int number, int width, int height)
{
    int look = number % 5;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(1 + look % 3, look % 2, 2 + look % 3));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

DgGraphic picture(int number, int width, int height)
{
    DgImage image = dgMakeImage(width, height, dgCubeIndex(0, 1, 1));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 6, 6, 2, number, dgCubeIndex(4, 4, 5));
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

void add(DgSampleSet& set, const DgGraphic& g)
{
    if (!dgGraphicTaken(set, g.graphicNo))
        set.graphics[SHOP_ART_SLOT].push_back(g);
}

} // namespace

void dgAddLegacyShopGraphics(DgSampleSet& set)
{
    // Window pictures: the menu, the lists and the board.
    add(set, picture(23050, 292, 260));
    add(set, picture(23055, 576, 432));
    add(set, picture(23224, 600, 438));
    // Slot plus and minus, page buttons: normal 23020..23023, pressed 23024..23027.
    for (int n = 23020; n <= 23027; ++n)
        add(set, button(n, 28, 24));
    // OK (normal, pressed, disabled) of the four lists and cancel.
    for (int n = 23070; n <= 23077; ++n)
        add(set, button(n, 80, 32));
    for (int n = 23080; n <= 23085; ++n)
        add(set, button(n, 80, 32));
    // The board's write, close, delete and page buttons.
    for (int n = 23214; n <= 23219; ++n)
        add(set, button(n, 56, 20));
    for (int n = 23225; n <= 23228; ++n)
        add(set, button(n, 56, 20));
}
