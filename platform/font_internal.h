// Fonts inside the platform layer: the font file whatever source the texts
// use, and characters drawn by their Unicode number. Nothing outside
// platform/ includes this.
#pragma once

#include "plat_font.h"

#include <cstdint>

// A font drawn from the font file (plat_font.h: TOVI_FONT, else the default
// family) even while the texts draw boxes; null when no usable file is found.
// Delete it with platDeleteFont.
PlatFont* fontCreateFromFile(const PlatFontRequest* request);

// The Hangul file's font alone, in the request's cells (null with the boxes
// or when no Hangul file is in use beside the file): what the fonts of the
// texts draw their Hangul from. Delete it with platDeleteFont.
PlatFont* fontCreateKoreanAlone(const PlatFontRequest* request);

// The Unicode character the fonts draw for one character of a text in a
// code page (len 1 or 2 bytes); 0 when the code page has none.
uint32_t fontCharacterCode(int codePage, const unsigned char* bytes, int len);

// The cell width of a Unicode character: the single-byte width below 0x80,
// the double-byte width above.
int fontAdvance(const PlatFont* font, uint32_t code);

// Draws one Unicode character with its cell at (x, y), as platDrawText draws
// a character (a box when the file has no glyph for it); nothing for a space
// or a control character.
void fontDrawCodePoint(PlatSurface* surface, PlatFont* font, int x, int y, uint32_t code, uint32_t rgb);
