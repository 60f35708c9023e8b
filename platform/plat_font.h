// Fonts: text in code-page bytes drawn onto surfaces in fixed character
// cells.
//
// Layout never depends on the font file: a byte below 0x80 is one character
// of the font's single-byte width, a byte of 0x80 or more and the byte after
// it one character of the double-byte width (a lead byte at the very end
// counts as single-byte and draws nothing). Each character is converted from
// its code page to Unicode and drawn in its cell, on the cell's baseline,
// with one-bit (unsmoothed) glyphs; a weight of 600 or more thickens the
// strokes by one pixel to the right.
//
// Glyphs come from a font file or from built-in boxes:
// - the file is found through fontconfig: the family named by the environment
//   variable TOVI_FONT (or a file path when it contains '/'), else
//   "AR PL UMing TW" (Traditional Chinese, with embedded bitmaps at small
//   sizes); a match that cannot draw Traditional Chinese is not used;
// - beside it, a Hangul file (fontconfig's match for "NanumGothic" in Korean
//   that draws Hangul): without TOVI_FONT it draws the code page 949 texts
//   whole; with TOVI_FONT the named font draws everything it has glyphs for.
//   Either way it draws the characters the other file has no glyph for;
// - the boxes draw every visible character as the outline of its cell less a
//   one-pixel margin on the right and above and below (the cell's columns 0
//   to advance - 2, rows 1 to line height - 2), and nothing for a space or a
//   control byte. They stand in when no file is found and for characters the
//   file has no glyph for, and tests choose them for pictures that must not
//   depend on what is installed.
#pragma once

#include "plat_video.h"

#include <cstdint>

enum {
    PLAT_FONT_SOURCE_AUTO = 0,    // the file when one is found, else the boxes
    PLAT_FONT_SOURCE_FILE = 1,    // the file only (fails when none is found)
    PLAT_FONT_SOURCE_BOXES = 2,   // the built-in boxes
};

// Chooses where fonts made from now on take their glyphs; fonts made earlier
// keep theirs. Returns the source in use afterwards (FILE or BOXES), or 0
// when FILE was asked for and no usable file was found (nothing changes).
// Until called, the first font made selects AUTO.
int platSelectFontSource(int source);
int platFontSource(void);
// The file in use ("" with the boxes).
const char* platFontFilePath(void);
// The Hangul file in use beside it ("" with the boxes, when none is found,
// or when the file in use draws Hangul itself).
const char* platKoreanFontFilePath(void);

struct PlatFontRequest {
    int height;        // cell height in pixels (the size the glyphs are made for)
    int width;         // glyph width for half-width characters, 0 for the font's own
    int weight;        // 400 normal, 700 bold
    int singleWidth;   // advance of a single-byte character
    int doubleWidth;   // advance of a double-byte character
    int lineHeight;    // the cell height used for the baseline and the boxes
};

typedef struct PlatFont PlatFont;

// Null when a size is not 1..256 or the file cannot be read.
PlatFont* platCreateFont(const PlatFontRequest* shape);
void platDeleteFont(PlatFont* font);   // null is ignored
// 1 when this font draws from the file, 0 when it draws boxes.
int platFontUsesFile(const PlatFont* font);

// Width in pixels of len bytes (-1: up to the NUL) by the cell rule above.
int platTextWidth(const PlatFont* font, const char* text, int len);

// Draws len bytes (-1: up to the NUL) of text in the code page (CP_BIG5,
// CP_GBK or CP_949, plat_text.h) with the cell of its first
// character at (x, y), in the colour 0xRRGGBB mapped to the surface's format,
// clipped to the surface. Only glyph pixels are written. Returns PLAT_OK,
// PLAT_ERR_BUSY on a locked surface or PLAT_ERR_INVALID_PARAMS.
int platDrawText(PlatSurface* surface, PlatFont* font, int x, int y, const char* text, int len,
                 int codePage, uint32_t rgb);
// The same text with a shadow: drawn first whole in shadowRgb one pixel to
// the right and down, then in rgb at (x, y), as two platDrawText calls
// would draw them.
int platDrawTextShadowed(PlatSurface* surface, PlatFont* font, int x, int y, const char* text, int len,
                         int codePage, uint32_t rgb, uint32_t shadowRgb);
