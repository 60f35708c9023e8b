// Widths of double-byte texts in pixels, from the fixed cell widths of the
// font slots: a byte below 0x80 takes the slot's single-byte width, a byte of
// 0x80 or more and the byte after it the double-byte width.
#pragma once

// The width of text (up to its NUL) in a font slot; 0 for a null text or a
// slot outside 0 to 12.
int getTextWidth(const char* text, int font);
int getTextWidthFont0(const char* text);
// The width of the first n bytes (fewer when the text ends before).
int getTextPrefixWidth(const char* text, int font, int n);
