#include "datagen/dg_trade_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int TRADE_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage numbered(int width, int height, uint8_t fill, long number, bool centred)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    int x = centred ? (width - dgNumberWidth(number, 1)) / 2 : 3;
    int y = centred ? (height - dgNumberHeight(1)) / 2 : 3;
    dgDrawNumber(image, x, y, 1, number, WHITE);
    return image;
}

void add(DgSampleSet& set, int number, DgImage image)
{
    if (dgGraphicTaken(set, number))
        return;
    set.graphics[TRADE_ART_SLOT].push_back(dgGraphicAt(number, std::move(image), 0, 0));
}

} // namespace

void dgAddTradeGraphics(DgSampleSet& set)
{
    // The window, with the names' band along the bottom: light under the
    // black names (font 1, 14 rows from y 310).
    DgImage back = numbered(567, 339, dgCubeIndex(1, 1, 2), 244360, false);
    dgFillRect(back, 15, 306, 540, 20, dgCubeIndex(4, 4, 5));
    add(set, 244360, back);
    // Panels by tab (items, pets, gold): own offer warm, partner cool.
    const int own[3] = {244367, 244371, 244369}, partner[3] = {244368, 244372, 244370};
    for (int tab = 0; tab < 3; ++tab) {
        add(set, own[tab], numbered(273, 280, dgCubeIndex(2, 1, tab), own[tab], false));
        add(set, partner[tab], numbered(273, 280, dgCubeIndex(tab, 1, 2), partner[tab], false));
    }
    // Buttons: show green, confirm blue, retract red; shade by look.
    const int buttons[3] = {244361, 244364, 243042};
    const int hues[3][3] = {{0, 3, 1}, {1, 1, 3}, {3, 1, 0}};
    for (int b = 0; b < 3; ++b)
        for (int look = 0; look < 3; ++look) {
            int lift = look == 2 ? 2 : look == 1 ? -1 : 0;
            auto shade = [lift](int v) { return v + lift < 0 ? 0 : v + lift > 5 ? 5 : v + lift; };
            int number = buttons[b] + look;
            add(set, number,
                numbered(49, 17, dgCubeIndex(shade(hues[b][0]), shade(hues[b][1]), shade(hues[b][2])), number, true));
        }
}
