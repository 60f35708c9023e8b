/*
 * Turns a short string into digit sprites. Each character is mapped to a graphic number through
 * two base tables indexed by font and colour, and the sprite is queued at a pen position that
 * moves by the font's fixed advance. Graphic 0 means nothing to draw, so an unsupported character
 * leaves a gap of one advance. Drawing and width measurement share the same metrics table, and no
 * state is kept between calls.
 */
#include "ui/digit_text.h"

#include "base/draw_params.h"
#include "gfx/display_queue.h"

#include <cstring>

// The advance already contains the spacing, so a digit of the first font is 7 - 2 = 5 pixels wide.
const DigitFontMetrics DigitFonts[DIGIT_FONT_COUNT] = {
    {2, 2, 5, 7, 2},
    {5, 4, 8, 12, 2},
    {5, 5, 8, 13, 2},
    {2, 3, 5, 8, 1},
};

namespace {

// Bases of the digit graphics by font and colour.
const int DigitBases[DIGIT_FONT_COUNT][DIGIT_COLOUR_COUNT] = {
    {243300, 243310, 243320, 243330, 243340, 243350, 243360, 243370, 243380, 243390, 245500, 245500, 245500},
    {243500, 243510, 243520, 243530, 243540, 243550, 243560, 243570, 243580, 243590, 243500, 243500, 243500},
    {243700, 243710, 243720, 243730, 243740, 243750, 243760, 243770, 243780, 243790, 243700, 243700, 243700},
    {245520, 245520, 245520, 245520, 245520, 245520, 245560, 245580, 245520, 245520, 245540, 245540, 245540},
};
const int SymbolBases[DIGIT_FONT_COUNT][DIGIT_COLOUR_COUNT] = {
    {243400, 243410, 243420, 243430, 243440, 243450, 243460, 243470, 243480, 243490, 245510, 245510, 245510},
    {243600, 243610, 243620, 243630, 243640, 243650, 243660, 243670, 243680, 243690, 243600, 243600, 243600},
    {243800, 243810, 243820, 243830, 243840, 243850, 243860, 243870, 243880, 243890, 243800, 243800, 243800},
    {245530, 245530, 245530, 245530, 245530, 245530, 245570, 245580, 245530, 245530, 245550, 245550, 245550},
};

bool inRange(int font, int colour)
{
    return font >= 0 && font < DIGIT_FONT_COUNT && colour >= 0 && colour < DIGIT_COLOUR_COUNT;
}

int graphicOf(int font, int colour, char c)
{
    if (c >= '0' && c <= '9')
        return digitGraphic(font, colour, c - '0');
    const char* symbols = "+-:/";
    // strchr also matches the terminator of the symbol string, so a zero character must be kept
    // out or it would yield index 4.
    const char* s = c != 0 ? strchr(symbols, c) : nullptr;
    return s != nullptr ? digitSymbolGraphic(font, colour, (int)(s - symbols)) : 0;
}

void putDigit(int x, int y, int graphic, int layer)
{
    if (graphic == 0)
        return;
    DrawParams params = {};
    params.colour = -1;
    params.flags = DRAW_NO_FADE;
    putSprite(x, y, layer, graphic, 0, &params);
}

} // namespace

int digitGraphic(int font, int colour, int digit)
{
    if (!inRange(font, colour) || digit < 0 || digit > 9)
        return 0;
    // Font 0, colour 2, digit 7 gives 243320 + 7 = 243327.
    return DigitBases[font][colour] + digit;
}

int digitSymbolGraphic(int font, int colour, int symbol)
{
    if (!inRange(font, colour) || symbol < 0 || symbol > 3)
        return 0;
    return SymbolBases[font][colour] + symbol;
}

void drawDigitText(int x, int y, const char* text, int font, int colour, int flags, int layer)
{
    // The digit tables have four fonts of 13 colours; anything else would
    // read past them.
    if (text == nullptr || !inRange(font, colour))
        return;
    const DigitFontMetrics& m = DigitFonts[font];
    int length = (int)strlen(text);
    if (flags & DIGIT_RIGHT_ALIGNED) {
        // The pen steps back before drawing, because sprites are placed by their left side here.
        // In font 0, "12" ending at x 100 starts from 98, puts the 2 at 91 and the 1 at 84.
        int px = x - m.rightInset;
        for (int i = length - 1; i >= 0; --i) {
            px -= m.digitAdvance;
            putDigit(px, y + m.yOffset, graphicOf(font, colour, text[i]), layer);
        }
        return;
    }
    int px = x + m.leftInset;
    for (int i = 0; i < length; ++i) {
        putDigit(px, y + m.yOffset, graphicOf(font, colour, text[i]), layer);
        px += m.digitAdvance;
    }
}

int getDigitTextWidth(const char* text, int font)
{
    if (text == nullptr || text[0] == 0 || font < 0 || font >= DIGIT_FONT_COUNT)
        return 0;
    // The spacing after the last digit is not counted: "123" in font 0 is 3 * 7 - 2 = 19. The
    // insets are not included, and empty text returns earlier because this formula would give a
    // negative width.
    return (int)strlen(text) * DigitFonts[font].digitAdvance - DigitFonts[font].spacing;
}
