#include "datagen/dg_window_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"

#include <set>

namespace {

const int WINDOW_ART_SLOT = 3;
const uint8_t WHITE = 231;

DgImage panel(int width, int height, uint8_t fill, uint8_t border)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, border);
    return image;
}

// Nine pieces from base: corners, edges and centre, each with its part of
// a border.
void addFrameSet(std::vector<DgGraphic>& slot, int base, int width, int height, uint8_t fill, uint8_t border)
{
    for (int piece = 0; piece < 9; ++piece) {
        int column = piece % 3, row = piece / 3;
        DgImage image = dgMakeImage(width, height, fill);
        if (column == 0)
            dgFillRect(image, 0, 0, 2, height, border);
        if (column == 2)
            dgFillRect(image, width - 2, 0, 2, height, border);
        if (row == 0)
            dgFillRect(image, 0, 0, width, 2, border);
        if (row == 2)
            dgFillRect(image, 0, height - 2, width, 2, border);
        slot.push_back(dgGraphicAt(base + piece, image, 0, 0));
    }
}

// Digit font f: width, height of a digit.
const int DigitSize[4][2] = {{5, 7}, {10, 12}, {11, 13}, {7, 9}};

// The digit and symbol bases of every font, as the windows' tables list them.
void addDigitFonts(std::vector<DgGraphic>& slot)
{
    struct Bases {
        int font;
        int base;
        bool symbols;
    };
    std::vector<Bases> bases;
    for (int colour = 0; colour < 10; ++colour) {
        bases.push_back({0, 243300 + 10 * colour, false});
        bases.push_back({0, 243400 + 10 * colour, true});
        bases.push_back({1, 243500 + 10 * colour, false});
        bases.push_back({1, 243600 + 10 * colour, true});
        bases.push_back({2, 243700 + 10 * colour, false});
        bases.push_back({2, 243800 + 10 * colour, true});
    }
    for (Bases b : std::vector<Bases>{{0, 245500, false}, {0, 245510, true}, {3, 245520, false}, {3, 245530, true},
                                      {3, 245540, false}, {3, 245550, true}, {3, 245560, false}, {3, 245570, true},
                                      {3, 245580, false}})
        bases.push_back(b);
    std::set<int> added;
    for (const Bases& b : bases) {
        int w = DigitSize[b.font][0], h = DigitSize[b.font][1];
        int count = b.symbols ? 4 : 10;
        for (int i = 0; i < count; ++i) {
            int number = b.base + i;
            if (!added.insert(number).second)
                continue;
            // A bar of the colour row with as many dots as the digit.
            DgImage image = dgMakeImage(w, h, dgCubeIndex((b.base / 10) % 6, (b.base / 60) % 6, b.symbols ? 5 : 1));
            for (int dot = 0; dot < i && dot < h - 1; ++dot)
                dgFillRect(image, dot % w, 1 + dot % (h - 1), 1, 1, WHITE);
            slot.push_back(dgGraphicAt(number, image, 0, 0));
        }
    }
}

} // namespace

void dgAddWindowGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[WINDOW_ART_SLOT];
    addFrameSet(slot, 22620, 64, 48, dgCubeIndex(0, 1, 2), WHITE);
    addFrameSet(slot, 22630, 64, 48, dgCubeIndex(1, 0, 2), WHITE);
    addFrameSet(slot, 245310, 74, 54, dgCubeIndex(2, 0, 0), WHITE);
    addFrameSet(slot, 245380, 74, 54, dgCubeIndex(5, 5, 4), dgCubeIndex(1, 1, 1));
    addDigitFonts(slot);
    // Number pad keys, 20 by 18 by their corner (the pad centres them on its
    // keys by their size; the shop's select-all button shows the maximum key
    // at the corner of its hit box): normal, pressed, hovered for 0-9
    // (243170 + 3k), divide, maximum, clear (243200 + 3i) and OK (243209).
    for (int number = 243170; number <= 243211; ++number) {
        int state = (number - 243170) % 3;
        uint8_t fill = state == 0 ? dgCubeIndex(1, 1, 2) : state == 1 ? dgCubeIndex(0, 0, 1) : dgCubeIndex(2, 3, 5);
        DgImage key = panel(20, 18, fill, WHITE);
        dgDrawNumber(key, 2, 6, 1, (number - 243170) / 3, WHITE);
        slot.push_back(dgGraphicAt(number, key, 0, 0));
    }
    // The close button: normal, hovered, pressed.
    for (int number = 243000; number <= 243002; ++number)
        slot.push_back(dgGraphicAt(number, panel(16, 16, dgCubeIndex(3 + number % 3, 0, 0), WHITE), 0, 0));
    // Scroll bar pieces: the up arrow (normal, held, hovered), the down arrow
    // and the thumb, each 12 by 16 (the hovered up arrow stands where the
    // arrow does).
    for (int number = 243090; number <= 243096; ++number)
        slot.push_back(dgGraphicAt(number, panel(12, 16, dgCubeIndex(1, 2, 1 + number % 3), WHITE), 0, 0));
}
