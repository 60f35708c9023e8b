// Captions on Form1. Big5 text is measured and drawn through the platform's
// fonts.
#include "form1_text.h"

#include "form1.h"

#include "plat_font.h"
#include "plat_text.h"
#include "plat_video.h"

#include <cstring>

// Turns stored captions into display text, then measures and draws them with a small font cache.
// Measuring and drawing both take their font from fontOfHeight, so a width used for centring
// matches what is drawn. Drawing renders into one shared Scratch surface and copies only glyph
// pixels into the caller's frame, which keeps the background. Fonts and Scratch are made on first
// use and kept until releaseFormText.
void captionToShow(const char* stored, char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return;
    int used = 0;
    for (int i = 0; stored != nullptr && stored[i] != '\0';) {
        unsigned char c = (unsigned char)stored[i];
        // A byte from 0x80 up takes the next byte with it. One standing last before the terminator
        // counts as a single byte, so the scan cannot step over the end.
        int len = c >= 0x80 && stored[i + 1] != '\0' ? 2 : 1;
        if (c == '&') {
            if (stored[i + 1] != '&') {
                ++i;  // an access-key mark shows nothing
                continue;
            }
            len = 2;  // "&&": one '&' shows
            if (used + 1 >= outSize)
                break;
            out[used++] = '&';
            i += len;
            continue;
        }
        // Keeps one byte for the terminator: with outSize 4 and used 2, a single byte still fits
        // but a pair does not.
        if (used + len >= outSize)
            break;
        memcpy(out + used, stored + i, (size_t)len);
        used += len;
        i += len;
    }
    out[used] = '\0';
}

namespace {

// One font per size, made on first use.
struct FormFont {
    int height;
    PlatFont* font;
};
FormFont Fonts[3] = {{FORM_TEXT_HEIGHT, nullptr}, {FORM_START_HEIGHT, nullptr}, {FORM_TITLE_HEIGHT, nullptr}};
// The text is drawn here first, on a marker colour, then its glyph pixels
// are copied into the frame.
PlatSurface* Scratch;

PlatFont* fontOfHeight(int height)
{
    for (FormFont& f : Fonts) {
        if (f.height != height)
            continue;
        // A failed creation leaves the entry null, so the next call tries again.
        if (f.font == nullptr) {
            // Square cells for full-width characters, half as wide for
            // half-width ones; the larger sizes in bold.
            PlatFontRequest request;
            request.height = height;
            request.width = 0;
            request.weight = height > FORM_TEXT_HEIGHT ? 700 : 400;
            request.singleWidth = height / 2;
            request.doubleWidth = height;
            request.lineHeight = height;
            f.font = platCreateFont(&request);
        }
        return f.font;
    }
    // A height outside the table has no font: its width is then 0 and nothing is drawn.
    return nullptr;
}

} // namespace

int formTextWidth(const char* big5, int height)
{
    PlatFont* font = fontOfHeight(height);
    return font != nullptr && big5 != nullptr ? platTextWidth(font, big5, -1) : 0;
}

void drawFormText(uint32_t* frame, int x, int y, const char* big5, int height, uint32_t colour, int clipRight,
                  int clipBottom)
{
    PlatFont* font = fontOfHeight(height);
    if (font == nullptr || big5 == nullptr || big5[0] == '\0')
        return;
    if (Scratch == nullptr) {
        PlatPixelFormat format;
        platDefaultPixelFormat(32, &format);
        Scratch = platCreateSurface(FORM1_WIDTH, FORM_TITLE_HEIGHT, &format, PLAT_MEM_SYSTEM, 0);
        if (Scratch == nullptr)
            return;
    }
    int w = platTextWidth(font, big5, -1);
    // Together with the limit on h, this keeps the fill and the copy loop inside Scratch.
    if (w > FORM1_WIDTH)
        w = FORM1_WIDTH;
    int h = height < FORM_TITLE_HEIGHT ? height : FORM_TITLE_HEIGHT;
    if (w <= 0)
        return;
    colour &= 0xFFFFFF;
    // The complement differs from the text colour in every bit, so solid glyph pixels never match
    // the marker; white text gets a black one.
    const uint32_t marker = colour ^ 0xFFFFFF;
    PlatRect area = {0, 0, w, h};
    platFillRect(Scratch, &area, marker);
    platDrawText(Scratch, font, 0, 0, big5, -1, CP_BIG5, colour);

    if (clipRight > FORM1_WIDTH)
        clipRight = FORM1_WIDTH;
    if (clipBottom > FORM1_HEIGHT)
        clipBottom = FORM1_HEIGHT;
    PlatSurfaceLock lock;
    if (platLockSurface(Scratch, &lock) != PLAT_OK)
        return;
    for (int row = 0; row < h; ++row) {
        int fy = y + row;
        if (fy < 0 || fy >= clipBottom)
            continue;
        // The pitch counts bytes, so the row is found through a char pointer before the cast.
        const uint32_t* src = (const uint32_t*)((const char*)lock.pixels + (size_t)row * lock.pitch);
        for (int col = 0; col < w; ++col) {
            int fx = x + col;
            if (fx >= 0 && fx < clipRight && src[col] != marker)
                frame[fy * FORM1_WIDTH + fx] = src[col] & 0xFFFFFF;
        }
    }
    platUnlockSurface(Scratch);
}

void releaseFormText(void)
{
    for (FormFont& f : Fonts) {
        platDeleteFont(f.font);
        // Cleared so that later drawing makes a new font instead of using the deleted one.
        f.font = nullptr;
    }
    platReleaseSurface(Scratch);
    Scratch = nullptr;
}
