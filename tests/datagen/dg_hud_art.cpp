#include "datagen/dg_hud_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int HUD_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill, uint8_t border)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, border);
    return image;
}

// A button in its three looks from base: normal, pressed (or on), hovered;
// the look's colour rises with its place.
void addThree(std::vector<DgGraphic>& slot, int base, int width, int height, int hue, int dx = 0, int dy = 0)
{
    for (int look = 0; look < 3; ++look) {
        DgImage image = panel(width, height, dgCubeIndex(hue % 6, look * 2, (hue / 6) % 6), WHITE);
        dgFillRect(image, 2, 2, 2 + look * 2, 2, WHITE);
        slot.push_back(dgGraphicAt(base + look, image, dx, dy));
    }
}

} // namespace

void dgAddHudGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[HUD_ART_SLOT];
    // Status panels: small, large and collapsed backgrounds.
    slot.push_back(dgGraphicAt(244010, panel(197, 32, dgCubeIndex(0, 1, 1), WHITE), 0, 0));
    // The large one leaves a clear window at (3, 4) for the day strip
    // drawn under it. Its force line's digits (a 9-row digit from y 34)
    // reach y 42, below the window's 40 rows: a tab as wide as the icon row
    // area under the panel (0, 40, 120 wide) carries the plate on to y 44,
    // above the notice icons' pictures.
    const uint8_t plate = dgCubeIndex(0, 1, 1);
    DgImage large = dgMakeImage(197, 45, 0);
    dgFillRect(large, 0, 0, 197, 40, plate);
    dgFrameRect(large, 0, 0, 197, 40, 1, WHITE);
    dgFillRect(large, 0, 39, 120, 6, plate);
    dgFrameRect(large, 0, 39, 120, 6, 1, WHITE);
    dgFillRect(large, 1, 39, 118, 1, plate);
    dgFillRect(large, 3, 4, 100, 9, 0);
    slot.push_back(dgGraphicAt(244011, large, 0, 0));
    slot.push_back(dgGraphicAt(244012, panel(19, 34, dgCubeIndex(0, 1, 1), WHITE), 0, 0));
    // The day strip: one even colour, so that a picture does not depend on
    // the hour it was taken at (the road tests' clocks follow the server's
    // pace); wide enough for a window of 100 at 23:59.
    DgImage strip = dgMakeImage(360, 9, dgCubeIndex(3, 4, 5));
    slot.push_back(dgGraphicAt(244013, strip, 0, 0));
    // Social toggles: on, normal, hovered for each of the six.
    for (int k = 0; k < 6; ++k)
        addThree(slot, 244014 + 3 * k, 14, 14, 7 + k);
    // Notice icons: the injury levels (lit, normal, hovered) 244032..244046,
    // mail 244047..244049, stat points 244051..244053. Each is 32 x 16 in
    // the lower rows of its 36 x 20 control, below the large panel's tab;
    // the mail (51) and points (83) controls share four columns, so the mail
    // picture keeps to the left of its control and the points picture to the
    // right of its own, each clear of the other's.
    for (int level = 0; level < 5; ++level)
        addThree(slot, 244032 + 3 * level, 32, 16, 13 + level, 2, 4);
    addThree(slot, 244047, 32, 16, 20, 0, 4);
    addThree(slot, 244051, 32, 16, 21, 4, 4);
    // Action bar: background, fold tab and eight buttons.
    slot.push_back(dgGraphicAt(243980, panel(191, 28, dgCubeIndex(1, 0, 1), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(243981, panel(14, 33, dgCubeIndex(1, 0, 1), WHITE), 0, 0));
    for (int k = 0; k < 8; ++k)
        addThree(slot, 243982 + 3 * k, 20, 20, 22 + k);
    // Map bar: frame and plate.
    slot.push_back(dgGraphicAt(244090, panel(216, 21, dgCubeIndex(1, 1, 0), WHITE), 0, 0));
    slot.push_back(dgGraphicAt(244091, panel(176, 140, dgCubeIndex(2, 2, 2), WHITE), 0, 0));
    // Gesture menu: background and eighteen buttons.
    slot.push_back(dgGraphicAt(244100, panel(61, 260, dgCubeIndex(0, 0, 1), WHITE), 0, 0));
    for (int k = 0; k < 18; ++k)
        addThree(slot, 244101 + 3 * k, 23, 23, 30 + k);
}
