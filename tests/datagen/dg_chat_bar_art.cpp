#include "datagen/dg_chat_bar_art.h"

#include "datagen/dg_art.h"
#include "datagen/dg_palette.h"
#include "datagen/dg_slot_files.h"

namespace {

const int CHAT_BAR_ART_SLOT = 3;
const uint8_t WHITE = 231;
// The chat bar's border along its top row, where the chat log's newest line
// casts its shadow: a mid blue the log's white and yellow lines stand out
// from.
const uint8_t CHAT_BORDER = dgCubeIndex(1, 2, 4);

// A panel with a border and its number in the top left corner (when it fits).
DgImage labelled(int number, int width, int height, uint8_t fill)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, WHITE);
    if (dgNumberWidth(number, 1) + 4 <= width && dgNumberHeight(1) + 4 <= height)
        dgDrawNumber(image, 2, 2, 1, number, WHITE);
    return image;
}

void add(std::vector<DgGraphic>& slot, int number, int width, int height, uint8_t fill)
{
    slot.push_back(dgGraphicAt(number, labelled(number, width, height, fill), 0, 0));
}

// The last three digits of a picture's number one above the other from
// (x, y): a label for a narrow margin.
void drawStackedLabel(DgImage& image, int x, int y, int number)
{
    int last = number % 1000;
    for (int k = 0; k < 3; ++k) {
        int digit = last / (k == 0 ? 100 : k == 1 ? 10 : 1) % 10;
        dgDrawNumber(image, x, y + k * (dgNumberHeight(1) + 1), 1, digit, WHITE);
    }
}

// A panel with a border whose number stands at (x, y), or stacked there
// (a margin between the controls drawn over it, where no text goes).
DgImage labelledAt(int number, int width, int height, uint8_t fill, int x, int y, bool stacked,
                   uint8_t border = WHITE)
{
    DgImage image = dgMakeImage(width, height, fill);
    dgFrameRect(image, 0, 0, width, height, 1, border);
    if (stacked)
        drawStackedLabel(image, x, y, number);
    else
        dgDrawNumber(image, x, y, 1, number, WHITE);
    return image;
}

// The chat line's background: the typed text runs along it from 8 and 5
// (one 14-row line, its shadow a row more) as far as the bar shows it, so
// its number's last three digits stand one above the other in the margin
// left of the text, where no text goes; its border is CHAT_BORDER.
DgImage chatLineBack(int number, int width, int height, uint8_t fill)
{
    return labelledAt(number, width, height, fill, 2, 1, true, CHAT_BORDER);
}

} // namespace

void dgAddChatBarGraphics(DgSampleSet& set)
{
    std::vector<DgGraphic>& slot = set.graphics[CHAT_BAR_ART_SLOT];
    // Bottom bar: the bar, the buttons' background, then per button the
    // open, normal and hovered looks.
    // The bar's number stands right of the buttons' background, above the
    // input-method indicator (558, 10); the background's stands in the gap
    // between the first two buttons (70 to 86), clear of every button.
    slot.push_back(dgGraphicAt(244061, labelledAt(244061, 640, 30, dgCubeIndex(1, 1, 1), 532, 2, false), 0, 0));
    slot.push_back(dgGraphicAt(244060, labelledAt(244060, 530, 26, dgCubeIndex(1, 1, 2), 76, 1, true), 0, 0));
    for (int k = 0; k < 7; ++k)
        for (int look = 0; look < 3; ++look)
            add(slot, 244062 + 3 * k + look, 60, 20,
                look == 0 ? dgCubeIndex(4, 3, 0) : look == 1 ? dgCubeIndex(0, 2, 3) : dgCubeIndex(1, 4, 5));
    // Input-method marks, closed look included.
    for (int number = 245353; number <= 245367; ++number)
        add(slot, number, 40, 16, dgCubeIndex(2, number % 3, 4));
    // Chat bar: option panel, line background (as wide as 37 columns),
    // track, arrow buttons, log background and its top edge, the overlay.
    // The option panel's number stands in its left margin, left of the
    // first option button (7, 3); its border is the line background's, under
    // the chat log's newest line, which runs on over the panel.
    slot.push_back(dgGraphicAt(
        245160, labelledAt(245160, 111, 25, dgCubeIndex(1, 2, 2), 1, 1, true, CHAT_BORDER), 0, 0));
    add(slot, 245161, 18, 16, dgCubeIndex(1, 4, 5));
    add(slot, 245162, 18, 16, dgCubeIndex(0, 2, 3));
    add(slot, 245164, 14, 16, dgCubeIndex(0, 3, 1));
    add(slot, 245165, 14, 300, dgCubeIndex(0, 1, 1));
    // The down arrow button's 16 rows from -11 of the bar reach the option
    // buttons' top at 3: its picture is 14 rows, ending above them.
    add(slot, 245166, 14, 14, dgCubeIndex(0, 3, 1));
    slot.push_back(dgGraphicAt(245167, chatLineBack(245167, 456, 25, dgCubeIndex(0, 0, 1)), 0, 0));
    add(slot, 245169, 555, 12, dgCubeIndex(2, 2, 2));
    add(slot, 245171, 567, 300, dgCubeIndex(1, 1, 1));
    // Speaking range 1-5: hovered 245169 + 3r, normal 245170 + 3r.
    for (int r = 1; r <= 5; ++r) {
        add(slot, 245169 + 3 * r, 18, 16, dgCubeIndex(1, 4, 5));
        add(slot, 245170 + 3 * r, 18, 16, dgCubeIndex(r, 1, 1));
    }
    add(slot, 245187, 18, 16, dgCubeIndex(1, 4, 5));
    add(slot, 245188, 18, 16, dgCubeIndex(0, 2, 3));
    for (int colour = 0; colour < 10; ++colour)
        add(slot, 245192 + colour, 18, 16, dgCubeIndex(colour % 6, (colour * 2) % 6, 5 - colour % 6));
    for (int number : {245204, 245205, 245207, 245208, 245210, 245211})
        add(slot, number, 18, 16, dgCubeIndex(3, number % 2 ? 4 : 2, 1));
    add(slot, 245212, 476, 25, dgCubeIndex(5, 5, 5));
}
