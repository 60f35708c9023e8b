// Fonts: a Traditional Chinese font file found through fontconfig and drawn
// with FreeType as one-bit glyphs, with a Hangul font file beside it for the
// Korean texts, or built-in boxes, in fixed cells.
#include "plat_font.h"
#include "font_internal.h"
#include "plat_internal.h"
#include "plat_settings.h"
#include "plat_text.h"
#include "plat_video.h"
#include "video_internal.h"

#include <cerrno>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <iconv.h>
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>
#include FT_FREETYPE_H
#include FT_BITMAP_H

namespace {

// A run of drawn pixels in one row of a glyph: columns x0 to x1 - 1.
struct GlyphSpan {
    int16_t row, x0, x1;
};

struct Glyph {
    int left, top;            // bitmap offset from the pen and above the baseline
    int width, height;
    std::vector<GlyphSpan> spans;   // row by row, left to right
    int missing;              // no glyph in the file: draw a box
    // The drawn pixels' byte offsets from the glyph's top-left pixel on a
    // 16-bit surface of this pitch (made on the first draw there), for
    // glyphs that lie wholly inside the surface.
    int offsetPitch;
    std::vector<int32_t> offsets;
};

enum {
    GLYPH_CACHE_LIMIT = 8192,
    CODE_PAGE_SLOTS = 3,
    LEAD_BYTES = 128,         // 0x80 to 0xFF
};

// Glyphs of one code page's double-byte characters: a page of 256 second
// bytes for each lead byte, made when first needed.
typedef Glyph* GlyphPage[256];

} // namespace

struct PlatFont {
    PlatFontRequest request;
    FT_Face face;             // null: boxes
    int baseline;             // pixels from the cell top
    // The glyph cache, by code-page character: single bytes (alike in
    // every code page) and double-byte characters by code page.
    Glyph* single[256];
    GlyphPage* pages[CODE_PAGE_SLOTS][LEAD_BYTES];
    // Glyphs drawn by Unicode number (the platform's own message boxes).
    std::unordered_map<uint32_t, Glyph*> byCode;
    int glyphCount;
    // The same cells from the Hangul font file (null when there is none):
    // it draws code page 949 texts when koreanFirst is set, and every
    // character the main file has no glyph for.
    PlatFont* korean;
    int koreanFirst;
};

namespace {

int gSource;                  // 0 until selected
FT_Library gLibrary;
int gLiveFonts;

const char* DEFAULT_FAMILY = "AR PL UMing TW";
const char* KOREAN_FAMILY = "NanumGothic";

// 1 when the face has a glyph for each of the four characters.
int drawsAllOf(FT_Face face, const FT_ULong (&probes)[4])
{
    for (FT_ULong c : probes)
        if (FT_Get_Char_Index(face, c) == 0)
            return 0;
    return 1;
}

// 1 when the face can draw a few common Traditional Chinese characters.
int drawsTraditionalChinese(FT_Face face)
{
    static const FT_ULong probes[] = {0x9AD4, 0x78BA, 0x8A8D, 0x661F};   // 體 確 認 星
    return drawsAllOf(face, probes);
}

int ensureLibrary()
{
    if (gLibrary == nullptr && FT_Init_FreeType(&gLibrary) != 0) {
        gLibrary = nullptr;
        return 0;
    }
    return 1;
}

void releaseLibraryWhenUnused()
{
    if (gLiveFonts == 0 && gLibrary != nullptr) {
        FT_Done_FreeType(gLibrary);
        gLibrary = nullptr;
    }
}

// 1 when the face can draw a few common Hangul syllables.
int drawsHangul(FT_Face face)
{
    static const FT_ULong probes[] = {0xD55C, 0xAE00, 0xC785, 0xB2C8};   // 한 글 입 니
    return drawsAllOf(face, probes);
}

// Checks that a file opens and draws what draws() asks for.
int usableFile(const char* path, int index, int (*draws)(FT_Face))
{
    if (!ensureLibrary())
        return 0;
    FT_Face face;
    if (FT_New_Face(gLibrary, path, index, &face) != 0)
        return 0;
    int ok = draws(face);
    FT_Done_Face(face);
    return ok;
}

// A font file: its path and the face's index in it ("" when none).
struct FontFile {
    std::string path;
    int index;
};

// The Hangul file beside the main one, and whether Korean texts draw from it
// first.
struct KoreanFile {
    FontFile file;        // "" when none is found or the main file draws Hangul itself
    int first;            // 1: no font was named, Korean texts draw from it whole
};

// The files the texts draw from (selected by platSelectFontSource).
FontFile gFile;
KoreanFile gKorean;

// The file fontconfig matches in config for a family and a language, when it
// draws what draws() asks for. Returns 1 and fills out.
int matchFontFile(FcConfig* config, const char* family, const char* language, int (*draws)(FT_Face), FontFile* out)
{
    int found = 0;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return 0;
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
    FcPatternAddString(pattern, FC_LANG, (const FcChar8*)language);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
            if (usableFile((const char*)file, faceIndex, draws)) {
                out->path = (const char*)file;
                out->index = faceIndex;
                found = 1;
            }
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// Finds the font file (through fontconfig's set-up in config, loaded when
// needed and kept for the caller). Returns 1 and fills out.
int findFontFile(FcConfig** config, FontFile* out)
{
    const char* wanted = platSetting("TOVI_FONT", nullptr);
    if (wanted != nullptr && strchr(wanted, '/') != nullptr) {
        if (!usableFile(wanted, 0, drawsTraditionalChinese))
            return 0;
        out->path = wanted;
        out->index = 0;
        return 1;
    }
    if (*config == nullptr)
        *config = FcInitLoadConfigAndFonts();
    return *config != nullptr &&
           matchFontFile(*config, wanted != nullptr ? wanted : DEFAULT_FAMILY, "zh-tw", drawsTraditionalChinese, out);
}

// Finds the Hangul font beside the main file: none when there is none, or
// when the main file draws Hangul itself. Korean texts draw from it first
// only when no font was named (a named font draws everything it can).
KoreanFile findKoreanFile(FcConfig** config, const FontFile& main)
{
    KoreanFile korean = {FontFile{std::string(), 0}, platSetting("TOVI_FONT", nullptr) == nullptr};
    if (*config == nullptr)
        *config = FcInitLoadConfigAndFonts();
    FontFile found = {std::string(), 0};
    if (*config == nullptr || !matchFontFile(*config, KOREAN_FAMILY, "ko", drawsHangul, &found))
        return korean;
    if (found.path == main.path && found.index == main.index)
        return korean;
    korean.file = found;
    return korean;
}

// One look for the font files: the main one and the Hangul one beside it,
// with fontconfig's set-up loaded at most once. Returns 1 when the main file
// is found.
int findFontFiles(FontFile* main, KoreanFile* korean)
{
    FcConfig* config = nullptr;
    int found = findFontFile(&config, main);
    if (found)
        *korean = findKoreanFile(&config, *main);
    if (config != nullptr)
        FcConfigDestroy(config);
    return found;
}

const char* iconvNameOf(int codePage)
{
    switch (codePage) {
    case CP_BIG5: return "CP950";
    case CP_GBK: return "GBK";
    case CP_949: return "CP949";
    default: return nullptr;
    }
}

// One converter per code page, kept open (main thread only). A Big5 pair is
// read as everywhere in the client (platBig5Character): its extension
// characters (circled digits and the like) that the Windows table leaves
// out or holds at private codes no font draws come from the Hong Kong table.
uint32_t toUnicode(int codePage, const unsigned char* bytes, int len)
{
    if (codePage == CP_BIG5 && len == 2)
        return platBig5Character(bytes[0], bytes[1]);
    static iconv_t converters[3] = {(iconv_t)-1, (iconv_t)-1, (iconv_t)-1};
    int slot = codePage == CP_BIG5 ? 0 : codePage == CP_GBK ? 1 : 2;
    if (converters[slot] == (iconv_t)-1) {
        converters[slot] = iconv_open("UTF-32LE", iconvNameOf(codePage));
        if (converters[slot] == (iconv_t)-1)
            return 0;
    }
    iconv(converters[slot], nullptr, nullptr, nullptr, nullptr);
    char in[2] = {(char)bytes[0], len > 1 ? (char)bytes[1] : '\0'};
    char* src = in;
    size_t srcLeft = (size_t)len;
    unsigned char out[8];
    char* dst = (char*)out;
    size_t dstLeft = sizeof out;
    if (iconv(converters[slot], &src, &srcLeft, &dst, &dstLeft) == (size_t)-1 || dstLeft != 4)
        return 0;
    return (uint32_t)out[0] | ((uint32_t)out[1] << 8) | ((uint32_t)out[2] << 16) | ((uint32_t)out[3] << 24);
}

int codePageSlot(int codePage)
{
    return codePage == CP_BIG5 ? 0 : codePage == CP_GBK ? 1 : codePage == CP_949 ? 2 : -1;
}

void forgetGlyphs(PlatFont* font)
{
    for (Glyph*& g : font->single) {
        delete g;
        g = nullptr;
    }
    for (auto& slot : font->pages)
        for (GlyphPage*& page : slot) {
            if (page == nullptr)
                continue;
            for (Glyph* g : *page)
                delete g;
            delete[] page;
            page = nullptr;
        }
    for (auto& entry : font->byCode)
        delete entry.second;
    font->byCode.clear();
    font->glyphCount = 0;
}

// The cache's place for a character.
Glyph** glyphSlot(PlatFont* font, int codePage, const unsigned char* bytes, int len)
{
    if (len == 1)
        return &font->single[bytes[0]];
    GlyphPage*& page = font->pages[codePageSlot(codePage)][bytes[0] - 0x80];
    if (page == nullptr)
        page = new GlyphPage[1]();
    return &(*page)[bytes[1]];
}

// Renders a Unicode character with FreeType into spans of drawn pixels.
void renderGlyph(PlatFont* font, uint32_t code, Glyph* g)
{
    g->missing = 1;
    FT_UInt index = code != 0 ? FT_Get_Char_Index(font->face, code) : 0;
    if (index == 0 ||
        FT_Load_Glyph(font->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        return;
    FT_GlyphSlot slot = font->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int bold = font->request.weight >= 600;
    g->missing = 0;
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = (int)bm.width + (bold && bm.width > 0 ? 1 : 0);
    g->height = (int)bm.rows;
    std::vector<uint8_t> on((size_t)g->width + 1);
    for (int y = 0; y < (int)bm.rows; ++y) {
        const unsigned char* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
        std::fill(on.begin(), on.end(), 0);
        for (int x = 0; x < (int)bm.width; ++x) {
            int bit = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            if (bit) {
                on[(size_t)x] = 1;
                // Bold: every stroke one pixel wider to the right.
                if (bold)
                    on[(size_t)x + 1] = 1;
            }
        }
        for (int x = 0; x < g->width;) {
            if (!on[(size_t)x]) {
                ++x;
                continue;
            }
            int start = x;
            while (x < g->width && on[(size_t)x])
                ++x;
            g->spans.push_back(GlyphSpan{(int16_t)y, (int16_t)start, (int16_t)x});
        }
    }
}

// The glyph of a character from the font file, rendered on first use.
Glyph* glyphOf(PlatFont* font, int codePage, const unsigned char* bytes, int len)
{
    Glyph** slot = glyphSlot(font, codePage, bytes, len);
    if (*slot != nullptr)
        return *slot;
    if (font->glyphCount >= GLYPH_CACHE_LIMIT) {
        forgetGlyphs(font);
        slot = glyphSlot(font, codePage, bytes, len);
    }
    Glyph* g = new Glyph();
    renderGlyph(font, fontCharacterCode(codePage, bytes, len), g);
    *slot = g;
    font->glyphCount++;
    return g;
}

// The glyph of a Unicode character, rendered on first use.
Glyph* glyphOfCode(PlatFont* font, uint32_t code)
{
    auto it = font->byCode.find(code);
    if (it != font->byCode.end())
        return it->second;
    if (font->glyphCount >= GLYPH_CACHE_LIMIT)
        forgetGlyphs(font);
    Glyph* g = new Glyph();
    renderGlyph(font, code, g);
    font->byCode.emplace(code, g);
    font->glyphCount++;
    return g;
}

inline void plot(PlatSurface* s, int x, int y, uint32_t pixel)
{
    if (x < 0 || y < 0 || x >= s->width || y >= s->height)
        return;
    videoPutPixel(videoRow(s, y) + (size_t)x * s->bytesPerPixel, s->bytesPerPixel, pixel);
}

void drawBox(PlatSurface* s, int x, int y, int advance, int lineHeight, uint32_t pixel)
{
    int right = x + advance - 2, top = y + 1, bottom = y + lineHeight - 2;
    if (right < x || bottom < top)
        return;
    for (int i = x; i <= right; ++i) {
        plot(s, i, top, pixel);
        plot(s, i, bottom, pixel);
    }
    for (int j = top; j <= bottom; ++j) {
        plot(s, x, j, pixel);
        plot(s, right, j, pixel);
    }
}

// Writes a glyph's spans with its top-left at (gx, gy), clipped to the
// surface once for the whole glyph.
void drawGlyph(PlatSurface* s, Glyph* g, long long gx, long long gy, uint32_t pixel)
{
    long long rowFirst = gy < 0 ? -gy : 0, rowEnd = (long long)s->height - gy;
    long long colFirst = gx < 0 ? -gx : 0, colEnd = (long long)s->width - gx;
    if (rowEnd > g->height)
        rowEnd = g->height;
    if (colEnd > g->width)
        colEnd = g->width;
    if (rowFirst >= rowEnd || colFirst >= colEnd)
        return;
    int bpp = s->bytesPerPixel;
    if (bpp == 2 && rowFirst == 0 && colFirst == 0 && rowEnd == g->height && colEnd == g->width) {
        // The whole glyph: one store per pixel from the offsets.
        if (g->offsetPitch != s->pitch) {
            g->offsets.clear();
            for (const GlyphSpan& span : g->spans)
                for (int x = span.x0; x < span.x1; ++x)
                    g->offsets.push_back(span.row * s->pitch + x * 2);
            g->offsetPitch = s->pitch;
        }
        uint8_t* origin = videoRow(s, (int)gy) + (size_t)gx * 2;
        for (int32_t offset : g->offsets)
            *(uint16_t*)(origin + offset) = (uint16_t)pixel;
        return;
    }
    for (const GlyphSpan& span : g->spans) {
        if (span.row < rowFirst)
            continue;
        if (span.row >= rowEnd)
            break;
        long long a = span.x0 > colFirst ? span.x0 : colFirst;
        long long b = span.x1 < colEnd ? span.x1 : colEnd;
        if (a >= b)
            continue;
        uint8_t* row = videoRow(s, (int)(gy + span.row)) + (size_t)(gx + a) * (size_t)bpp;
        int n = (int)(b - a);
        if (bpp == 2) {
            uint16_t* p = (uint16_t*)row;
            for (int i = 0; i < n; ++i)
                p[i] = (uint16_t)pixel;
        } else {
            for (int i = 0; i < n; ++i)
                videoPutPixel(row + (size_t)i * bpp, bpp, pixel);
        }
    }
}

// Draws the text's cells from the pen at (x, y) in one pixel value.
void drawTextCells(PlatSurface* surface, PlatFont* font, int x, int y, const unsigned char* bytes, int len,
                   int codePage, uint32_t pixel)
{
    // The file a character is looked up in first, and the one that fills in
    // the glyphs the first has not.
    PlatFont* first = font;
    PlatFont* second = font->korean;
    if (codePage == CP_949 && font->koreanFirst && font->korean != nullptr) {
        first = font->korean;
        second = font;
    }
    long long pen = x;
    for (int i = 0; i < len;) {
        int n = bytes[i] >= 0x80 ? 2 : 1;
        int advance = n == 2 ? font->request.doubleWidth : font->request.singleWidth;
        if (n == 2 && i + 1 >= len)
            break;   // a lead byte without its second byte: an empty cell
        if (pen >= surface->width)
            break;
        int visible = n == 2 || (bytes[i] > 0x20 && bytes[i] != 0x7F);
        if (visible && pen + advance + 16 > 0) {
            PlatFont* from = first;
            Glyph* g = first->face ? glyphOf(first, codePage, bytes + i, n) : nullptr;
            if ((g == nullptr || g->missing) && second != nullptr && second->face) {
                from = second;
                g = glyphOf(second, codePage, bytes + i, n);
            }
            if (g == nullptr || g->missing)
                drawBox(surface, (int)pen, y, advance, font->request.lineHeight, pixel);
            else
                drawGlyph(surface, g, pen + g->left, (long long)y + from->baseline - g->top, pixel);
        }
        pen += advance;
        i += n;
    }
}

} // namespace

uint32_t fontCharacterCode(int codePage, const unsigned char* bytes, int len)
{
    return len == 1 && bytes[0] < 0x80 ? bytes[0] : toUnicode(codePage, bytes, len);
}

void platResetFontSource(void)
{
    gSource = 0;
    gFile = FontFile{std::string(), 0};
    gKorean = KoreanFile{FontFile{std::string(), 0}, 0};
}

int platSelectFontSource(int source)
{
    FontFile file = {std::string(), 0};
    KoreanFile korean = {FontFile{std::string(), 0}, 0};
    if (source != PLAT_FONT_SOURCE_BOXES && findFontFiles(&file, &korean)) {
        gSource = PLAT_FONT_SOURCE_FILE;
    } else if (source == PLAT_FONT_SOURCE_FILE) {
        releaseLibraryWhenUnused();
        return 0;
    } else {
        gSource = PLAT_FONT_SOURCE_BOXES;
    }
    gFile = file;
    gKorean = korean;
    releaseLibraryWhenUnused();
    return gSource;
}

int platFontSource(void)
{
    return gSource;
}

const char* platFontFilePath(void)
{
    return gFile.path.c_str();
}

const char* platKoreanFontFilePath(void)
{
    return gKorean.file.path.c_str();
}

namespace {

// The widest advance in pixels, at the face's current size, of a few
// full-width characters it has (Hangul syllables, Chinese characters); 0
// when it has none of them.
int widestFullWidthAdvance(FT_Face face)
{
    static const FT_ULong probes[] = {0xD55C, 0xAE00, 0xC785, 0xB2C8, 0x9AD4, 0x78BA, 0x8A8D, 0x661F};
    int widest = 0;
    for (FT_ULong c : probes) {
        FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0)
            continue;
        widest = std::max(widest, (int)((face->glyph->advance.x + 32) >> 6));
    }
    return widest;
}

int specValid(const PlatFontRequest* request)
{
    return request != nullptr && request->height >= 1 && request->height <= 256 && request->width >= 0 &&
           request->width <= 256 && request->singleWidth >= 0 && request->singleWidth <= 256 &&
           request->doubleWidth >= 0 && request->doubleWidth <= 256 && request->lineHeight >= 1 &&
           request->lineHeight <= 256;
}

// A font of the request: from the file when path is given, else boxes.
PlatFont* makeFont(const PlatFontRequest* request, const char* path, int index)
{
    PlatFont* font = new PlatFont();
    font->request = *request;
    font->face = nullptr;
    font->korean = nullptr;
    font->koreanFirst = 0;
    font->baseline = request->lineHeight;
    if (path != nullptr) {
        if (!ensureLibrary() || FT_New_Face(gLibrary, path, index, &font->face) != 0) {
            delete font;
            releaseLibraryWhenUnused();
            return nullptr;
        }
        // The height is the whole cell (ascent and descent); the glyphs are
        // made for the em size that fills it.
        FT_Face face = font->face;
        int extent = face->ascender - face->descender;
        int ppem = extent > 0 ? (request->height * face->units_per_EM + extent / 2) / extent : request->height;
        if (ppem < 1)
            ppem = 1;
        int ppemX = request->width > 0 ? request->width * 2 * ppem / request->height : 0;
        FT_Set_Pixel_Sizes(face, (FT_UInt)ppemX, (FT_UInt)ppem);
        // A double-byte character takes the client's double-byte cell: a
        // face whose full-width characters advance further at this size
        // (a wide Hangul face) is made smaller until they fit it.
        int advance = widestFullWidthAdvance(face);
        if (request->doubleWidth > 0 && advance > request->doubleWidth) {
            ppem = std::max(1, ppem * request->doubleWidth / advance);
            ppemX = ppemX * request->doubleWidth / advance;
            FT_Set_Pixel_Sizes(face, (FT_UInt)ppemX, (FT_UInt)ppem);
        }
        font->baseline = (int)((face->size->metrics.ascender + 32) >> 6);
        if (font->baseline > request->lineHeight || font->baseline < 1)
            font->baseline = request->lineHeight * 4 / 5;
    }
    ++gLiveFonts;
    return font;
}

// The main file's font with the Hangul file's cells beside it, when one is
// found.
PlatFont* makeFontWithKorean(const PlatFontRequest* request, const FontFile& file, const KoreanFile& korean)
{
    PlatFont* font = makeFont(request, file.path.c_str(), file.index);
    if (font != nullptr && !korean.file.path.empty()) {
        font->korean = makeFont(request, korean.file.path.c_str(), korean.file.index);
        font->koreanFirst = korean.first;
    }
    return font;
}

} // namespace

PlatFont* platCreateFont(const PlatFontRequest* request)
{
    if (!specValid(request))
        return nullptr;
    if (gSource == 0)
        platSelectFontSource(PLAT_FONT_SOURCE_AUTO);
    if (gSource == PLAT_FONT_SOURCE_FILE)
        return makeFontWithKorean(request, gFile, gKorean);
    return makeFont(request, nullptr, 0);
}

PlatFont* fontCreateFromFile(const PlatFontRequest* request)
{
    if (!specValid(request))
        return nullptr;
    if (gSource == PLAT_FONT_SOURCE_FILE)
        return makeFontWithKorean(request, gFile, gKorean);
    // The texts draw boxes (no file, or a test chose them): look once more
    // for this font alone, without changing what the texts use.
    FontFile file = {std::string(), 0};
    KoreanFile korean = {FontFile{std::string(), 0}, 0};
    PlatFont* font = findFontFiles(&file, &korean) ? makeFontWithKorean(request, file, korean) : nullptr;
    releaseLibraryWhenUnused();
    return font;
}

PlatFont* fontCreateKoreanAlone(const PlatFontRequest* request)
{
    if (!specValid(request) || gSource != PLAT_FONT_SOURCE_FILE || gKorean.file.path.empty())
        return nullptr;
    return makeFont(request, gKorean.file.path.c_str(), gKorean.file.index);
}

int fontAdvance(const PlatFont* font, uint32_t code)
{
    if (font == nullptr)
        return 0;
    return code < 0x80 ? font->request.singleWidth : font->request.doubleWidth;
}

void fontDrawCodePoint(PlatSurface* surface, PlatFont* font, int x, int y, uint32_t code, uint32_t rgb)
{
    if (surface == nullptr || font == nullptr || surface->locked || code <= 0x20 || code == 0x7F)
        return;
    videoSurfaceWritten(surface);
    uint32_t pixel = platMapRGB(&surface->format, (int)(rgb >> 16) & 0xFF, (int)(rgb >> 8) & 0xFF, (int)rgb & 0xFF);
    int advance = fontAdvance(font, code);
    PlatFont* from = font;
    Glyph* g = font->face ? glyphOfCode(font, code) : nullptr;
    // A character the main file lacks (Hangul) comes from the Hangul file.
    if ((g == nullptr || g->missing) && font->korean != nullptr && font->korean->face) {
        from = font->korean;
        g = glyphOfCode(from, code);
    }
    if (g == nullptr || g->missing) {
        drawBox(surface, x, y, advance, font->request.lineHeight, pixel);
        return;
    }
    drawGlyph(surface, g, (long long)x + g->left, (long long)y + from->baseline - g->top, pixel);
}

void platDeleteFont(PlatFont* font)
{
    if (font == nullptr)
        return;
    platDeleteFont(font->korean);
    if (font->face != nullptr)
        FT_Done_Face(font->face);
    forgetGlyphs(font);
    delete font;
    --gLiveFonts;
    releaseLibraryWhenUnused();
}

int platFontUsesFile(const PlatFont* font)
{
    return font != nullptr && font->face != nullptr;
}

int platTextWidth(const PlatFont* font, const char* text, int len)
{
    if (font == nullptr || text == nullptr)
        return 0;
    if (len < 0)
        len = (int)strlen(text);
    int width = 0;
    for (int i = 0; i < len;) {
        if ((unsigned char)text[i] >= 0x80 && i + 1 < len) {
            width += font->request.doubleWidth;
            i += 2;
        } else {
            width += font->request.singleWidth;
            i += 1;
        }
    }
    return width;
}

// The checks and the colour of platDrawText and platDrawTextShadowed.
static int startText(PlatSurface* surface, PlatFont* font, const char* text, int* len, int codePage)
{
    if (surface == nullptr || font == nullptr || text == nullptr || codePageSlot(codePage) < 0)
        return PLAT_ERR_INVALID_PARAMS;
    if (surface->locked)
        return PLAT_ERR_BUSY;
    if (*len < 0)
        *len = (int)strlen(text);
    videoSurfaceWritten(surface);
    return PLAT_OK;
}

static uint32_t textPixel(const PlatSurface* surface, uint32_t rgb)
{
    return platMapRGB(&surface->format, (int)(rgb >> 16) & 0xFF, (int)(rgb >> 8) & 0xFF, (int)rgb & 0xFF);
}

int platDrawText(PlatSurface* surface, PlatFont* font, int x, int y, const char* text, int len,
                 int codePage, uint32_t rgb)
{
    int rc = startText(surface, font, text, &len, codePage);
    if (rc != PLAT_OK)
        return rc;
    drawTextCells(surface, font, x, y, (const unsigned char*)text, len, codePage, textPixel(surface, rgb));
    return PLAT_OK;
}

int platDrawTextShadowed(PlatSurface* surface, PlatFont* font, int x, int y, const char* text, int len,
                         int codePage, uint32_t rgb, uint32_t shadowRgb)
{
    int rc = startText(surface, font, text, &len, codePage);
    if (rc != PLAT_OK)
        return rc;
    // The whole shadow first, then the text over it, from the same glyphs.
    const unsigned char* bytes = (const unsigned char*)text;
    drawTextCells(surface, font, x + 1, y + 1, bytes, len, codePage, textPixel(surface, shadowRgb));
    drawTextCells(surface, font, x, y, bytes, len, codePage, textPixel(surface, rgb));
    return PLAT_OK;
}
