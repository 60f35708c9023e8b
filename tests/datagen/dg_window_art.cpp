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
// Font 3's numbers are set into the texts' lines (the shop's confirmation
// writes its sums into the blanks of its header, the bank and the trade
// their counts on the count band) at the texts' own y: the windows draw
// them 5 rows lower (the font's y offset), so its pictures stand that much
// above their point and their digits on the line. (The mini mail shows its
// cost's digits as pictures at their point: its plate rises with them.)
const int FONT3_Y_OFFSET = 5;

// 5 x 7 symbols '+', '-', ':', '/', one row per byte, bit 4 the leftmost
// column (the digits are dgDrawNumber's).
const uint8_t SYMBOLS[4][7] = {
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}, {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10},
};

// The ink of a digit row by its base: colour rows 0 to 9 of fonts 0 to 2
// take the text colour of the same number (white, cyan, magenta, blue,
// yellow, green, red, grey, pale blue, pale green; the blue lightened so
// that it reads on the dark edge); the shared rows of colours 10 to 12 are
// gold (the carried gold, life and mana); font 3 is white, with a red and a
// grey row.
uint8_t digitInk(int base)
{
    static const uint8_t TextInks[10][3] = {{5, 5, 5}, {0, 5, 5}, {5, 0, 5}, {2, 2, 5}, {5, 5, 0},
                                            {0, 5, 0}, {5, 0, 0}, {3, 3, 3}, {3, 4, 5}, {4, 5, 4}};
    if (base == 245500 || base == 245510 || base == 245540 || base == 245550)
        return dgCubeIndex(5, 4, 1);
    if (base == 245560 || base == 245570)
        return dgCubeIndex(5, 0, 0);
    if (base == 245580)
        return dgCubeIndex(3, 3, 3);
    if (base >= 245520)
        return WHITE;
    const uint8_t* c = TextInks[(base / 10) % 10];
    return dgCubeIndex(c[0], c[1], c[2]);
}

// A glyph of 5 x 7 bits stretched over the picture less a one-pixel rim,
// in the ink, then edged all round in black, so that it reads on any plate.
DgImage digitPicture(int w, int h, const uint8_t rows[7], uint8_t ink)
{
    DgImage image = dgMakeImage(w, h, 0);
    int gw = w - 2, gh = h - 2;
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x)
            if (rows[y * 7 / gh] & (0x10 >> (x * 5 / gw)))
                image.pixels[(size_t)(y + 1) * w + x + 1] = ink;
    const uint8_t edge = dgCubeIndex(0, 0, 0);
    DgImage edged = image;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (image.pixels[(size_t)y * w + x] != 0)
                continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && image.pixels[(size_t)ny * w + nx] == ink)
                        edged.pixels[(size_t)y * w + x] = edge;
                }
        }
    return edged;
}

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
        // Font 0's digits are 5 by 7 with two pixels between them: its
        // picture takes two more pixels each way for the edge, the glyph one
        // pixel right of and below the point.
        int w = DigitSize[b.font][0], h = DigitSize[b.font][1];
        int rim = b.font == 0 ? 1 : 0;
        int count = b.symbols ? 4 : 10;
        for (int i = 0; i < count; ++i) {
            int number = b.base + i;
            if (!added.insert(number).second)
                continue;
            DgImage image = digitPicture(w + 2 * rim, h + 2 * rim, b.symbols ? SYMBOLS[i] : dgDigitRows(i),
                                         digitInk(b.base));
            slot.push_back(dgGraphicAt(number, image, 0, b.font == 3 ? -FONT3_Y_OFFSET : 0));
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
    // The speech balloons' and the battle command bar's name frame: their
    // texts are white (or the chat's colour) over a half-transparent box.
    addFrameSet(slot, 245380, 74, 54, dgCubeIndex(0, 0, 1), dgCubeIndex(4, 4, 3));
    addDigitFonts(slot);
    // Number pad keys, 20 by 18: normal, pressed, hovered for 0-9
    // (243170 + 3k), divide, maximum, clear (243200 + 3i) and OK (243209).
    // The pad places each at the middle of its key, so they are centred on
    // their point. The maximum key is also the shop's select-all button,
    // placed at the corner of its 25 by 19 hit box, where the pad's point
    // lies 12 right and 10 down in a key of the same size: 15 by 9 from
    // its point, it lies whole on the shop's button and all but its last
    // two columns on the pad's key (above the clear key).
    for (int number = 243170; number <= 243211; ++number) {
        int state = (number - 243170) % 3;
        uint8_t fill = state == 0 ? dgCubeIndex(1, 1, 2) : state == 1 ? dgCubeIndex(0, 0, 1) : dgCubeIndex(2, 3, 5);
        bool selectAll = number >= 243203 && number <= 243205;
        DgImage key = panel(selectAll ? 15 : 20, selectAll ? 9 : 18, fill, WHITE);
        dgDrawNumber(key, 2, selectAll ? 1 : 6, 1, (number - 243170) / 3, WHITE);
        slot.push_back(dgGraphicAt(number, key, selectAll ? 0 : -10, selectAll ? 0 : -9));
    }
    // The close button: normal, hovered, pressed. Every window puts it at
    // the corner of an 11 by 11 or 12 by 12 hit box: 11 by 11, it lies
    // whole on either.
    for (int number = 243000; number <= 243002; ++number)
        slot.push_back(dgGraphicAt(number, panel(11, 11, dgCubeIndex(3 + number % 3, 0, 0), WHITE), 0, 0));
    // Scroll bar pieces: the up arrow (normal, held, hovered) and the down
    // arrow, 11 by 8, and the thumb, 11 by 14, as wide as the track. The
    // windows put an arrow's 11 by 11 button 10 rows above the track (the
    // shop and the skill master at 75 over 85, the bank at 55 over 65), and
    // the skill master's first card writes its value's last digits into the
    // arrow's column from row 83: 8 rows tall, the arrow keeps off the thumb
    // at the track's top and off those digits.
    for (int number = 243090; number <= 243096; ++number) {
        int thumb = number == 243096;
        slot.push_back(dgGraphicAt(number, panel(11, thumb ? 14 : 8, dgCubeIndex(1, 2, 1 + number % 3), WHITE), 0, 0));
    }
}
