#include "datagen/dg_legacy_bank_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int BANK_ART_SLOT = 3;
const uint8_t WHITE = 231;

// A button or marker of the size, shaded by its number, the number's last
// three digits inside when they fit; centred on the point it is drawn at.
DgGraphic button(int number, int width, int height)
{
    int look = number % 6;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(look % 3, 1 + look % 3, 3 - look % 3));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 1000;
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

// A picture with a border and its number at the top-left; hollow ones leave
// their inside transparent so that what lies below shows through.
DgGraphic picture(int number, int width, int height, bool hollow)
{
    DgImage image = dgMakeImage(width, height, hollow ? 0 : dgCubeIndex(1, 0, 1));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 6, 6, 2, number, dgCubeIndex(5, 4, 3));
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

void add(DgSampleSet& set, const DgGraphic& g)
{
    if (!dgGraphicTaken(set, g.graphicNo))
        set.graphics[BANK_ART_SLOT].push_back(g);
}

} // namespace

void dgAddLegacyBankGraphics(DgSampleSet& set)
{
    // The window, then its four page pictures drawn over its middle.
    add(set, picture(23340, 560, 364, false));
    for (int n = 23341; n <= 23344; ++n)
        add(set, picture(n, 540, 200, true));
    // OK and cancel, normal and pressed.
    add(set, button(23345, 124, 22));
    add(set, button(23346, 124, 22));
    add(set, button(23272, 124, 22));
    add(set, button(23273, 124, 22));
    // Markers: cannot be stored, shown, and the pets' one.
    add(set, button(23040, 16, 16));
    add(set, button(23041, 16, 16));
    add(set, button(23348, 16, 16));
    // The pet popups and the technique mark.
    add(set, picture(23277, 272, 260, false));
    add(set, picture(23280, 272, 260, false));
    add(set, button(23281, 120, 4));
    // The count pad, its back, all, clear, OK (off, on) and cancel, digits.
    add(set, picture(23310, 200, 200, false));
    for (int n = 23311; n <= 23316; ++n)
        add(set, button(n, 52, 12));
    for (int n = 23320; n <= 23329; ++n)
        add(set, button(n, 20, 20));
    // The money pages: set, digits, back, all and clear.
    add(set, button(22712, 80, 20));
    add(set, button(22713, 80, 20));
    for (int n = 23250; n <= 23262; ++n)
        add(set, button(n, n < 23260 ? 20 : 52, n < 23260 ? 20 : 12));
}
