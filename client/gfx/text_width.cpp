/*
 * Adds up fixed cell widths character by character; the other two functions pass their defaults to
 * getTextPrefixWidth.
 */
#include "gfx/text_width.h"

#include "gfx/fonts.h"

int getTextPrefixWidth(const char* text, int font, int n)
{
    if (text == nullptr || font < 0 || font >= FONT_SLOT_COUNT)
        return 0;
    const FontSlot& slot = FontSlots[font];
    int width = 0;
    // The limit is tested at character starts, so a double-byte character beginning before n
    // counts in full.
    for (int i = 0; i < n && text[i] != '\0';) {
        if ((unsigned char)text[i] >= 0x80) {
            width += slot.doubleWidth;
            i += 2;
        } else {
            width += slot.singleWidth;
            i += 1;
        }
    }
    return width;
}

int getTextWidth(const char* text, int font)
{
    return getTextPrefixWidth(text, font, 0x7FFFFFFF);
}

int getTextWidthFont0(const char* text)
{
    return getTextWidth(text, 0);
}
