// Text drawn with digit sprites: four digit fonts of 13 colours each, with
// the symbols '+', '-', ':' and '/'.
#pragma once

enum {
    DIGIT_FONT_COUNT = 4,
    DIGIT_COLOUR_COUNT = 13,
    DIGIT_RIGHT_ALIGNED = 0x01,
};

struct DigitFontMetrics {
    int leftInset, rightInset, yOffset;
    int digitAdvance;   // spacing plus the digit's width
    int spacing;
};
extern const DigitFontMetrics DigitFonts[DIGIT_FONT_COUNT];

// The graphic of digit d (0-9) or of symbol s (0-3: + - : /) in a font and
// colour; 0 when font or colour is out of range.
int digitGraphic(int font, int colour, int digit);
int digitSymbolGraphic(int font, int colour, int symbol);

// Queues the text's digits and symbols as sprites at the layer; any other
// character draws nothing but takes its place. Flags bit 0: the text ends
// at x instead of starting there. A font or colour out of range draws nothing.
void drawDigitText(int x, int y, const char* text, int font, int colour, int flags, int layer);
int getDigitTextWidth(const char* text, int font);
