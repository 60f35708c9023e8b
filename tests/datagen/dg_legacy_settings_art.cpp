/*
 * Draws framed, numbered panels in code and appends them to slot 3 of a sample set. Window
 * pictures are centred on the sprite point, while tab markers and pad buttons take their place in
 * the frame minus the frame's centre, so drawing them at that centre puts them where they belong.
 * Numbers already taken are passed over, so for one that another art also makes, as the guild art
 * does 22712, the art added first stays.
 */
#include "datagen/dg_legacy_settings_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int ART_SLOT = 3;
const uint8_t WHITE = 231;

// A panel with its number, drawn with its top-left corner at (dx, dy) from
// the sprite point.
DgGraphic panelAt(int number, int width, int height, int dx, int dy)
{
    int look = number % 5;
    DgImage image = dgMakeImage(width, height, dgCubeIndex(look % 3, 1 + look % 2, (look + 3) % 4));
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    long label = number % 100;
    // The label needs a margin of two on every side; a panel too small for it keeps only its frame
    // and shade.
    if (dgNumberWidth(label, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, label, WHITE);
    return dgGraphicAt(number, image, dx, dy);
}

DgGraphic windowPicture(int number, int width, int height)
{
    DgImage image = dgMakeImage(width, height, dgCubeIndex(1, 0, 1));
    dgFrameRect(image, 0, 0, width, height, 2, WHITE);
    dgDrawNumber(image, 6, 6, 2, number % 100000, dgCubeIndex(5, 5, 3));
    return dgGraphicAt(number, image, -width / 2, -height / 2);
}

void add(DgSampleSet& set, const DgGraphic& g)
{
    if (!dgGraphicTaken(set, g.graphicNo))
        set.graphics[ART_SLOT].push_back(g);
}

} // namespace

void dgAddLegacySettingsGraphics(DgSampleSet& set)
{
    const int pages[] = {22500, 22504, 22549, 22960, 22961, 22962, 22963, 22964, 22965};
    for (int n : pages)
        if (!dgGraphicTaken(set, n))
            add(set, windowPicture(n, 192, 304));
    for (int n = 22950; n <= 22952; ++n)
        if (!dgGraphicTaken(set, n))
            add(set, windowPicture(n, 272, 438));
    if (!dgGraphicTaken(set, 22930))
        add(set, windowPicture(22930, 200, 200));
    // Tab markers, drawn at the word page's centre (136, 219).
    const int tabX[3] = {24, 110, 196};
    // Tab 0 gets the offset 24 - 136 = -112 across and 43 - 219 = -176 down.
    for (int t = 0; t < 3; ++t)
        if (!dgGraphicTaken(set, 22953 + t))
            add(set, panelAt(22953 + t, 52, 18, tabX[t] - 136, 43 - 219));
    // The word page's end button, on its own sprite point.
    for (int n = 22712; n <= 22713; ++n)
        if (!dgGraphicTaken(set, n))
            add(set, panelAt(n, 80, 20, -40, -10));
    // The pad's buttons, drawn at the pad's centre (100, 100).
    struct Piece {
        int number, x, y, w, h;
    };
    const Piece pad[] = {
        {22931, 138, 111, 52, 12}, {22932, 138, 127, 52, 12}, {22933, 138, 143, 52, 12},
        {22934, 24, 167, 72, 18},  {22935, 24, 167, 72, 18},  {22936, 107, 167, 72, 18},
    };
    for (const Piece& p : pad)
        if (!dgGraphicTaken(set, p.number))
            add(set, panelAt(p.number, p.w, p.h, p.x - 100, p.y - 100));
    // Digits 0 to 4 form the lower row and 5 to 9 the upper, 24 apart: digit 7 stands in column 2
    // at (64, 111), offset (-36, 11).
    for (int d = 0; d < 10; ++d)
        if (!dgGraphicTaken(set, 22940 + d))
            add(set, panelAt(22940 + d, 20, 20, 16 + 24 * (d % 5) - 100, (d < 5 ? 135 : 111) - 100));
}
