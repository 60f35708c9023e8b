// The message box's face: text wrapped to the box, icon and buttons laid out
// and drawn in the box's own pixels with the layer's font.
#include "message_box_face.h"

#include "font_internal.h"
#include "plat_core.h"
#include "video_internal.h"

#include <cstring>

namespace {

// Turns a message and a style into a finished dialog picture. boxFaceLayout decodes and filters
// the text, wraps it into lines, and derives the box size, text position and button rectangles
// from them, all stored in the BoxFace. boxFaceDraw paints from that record into the caller's
// pixels, and boxFaceButtonAt tests points against the same rectangles, so layout has to run
// before either. The constants here are in pixels and shared by layout and drawing.
enum {
    MARGIN = 16,            // around the text panel's contents
    ICON_SIZE = 32,
    ICON_GAP = 12,          // between the icon and the text
    LINE_STEP = 20,         // from one line of text to the next
    STRIP_HEIGHT = 46,      // the button strip
    BUTTON_W = 84,
    BUTTON_H = 26,
    BUTTON_GAP = 8,
    STRIP_MARGIN = 12,      // right of the last button
    MIN_WIDTH = 240,
};

// Colours are 0xRRGGBB with a zero top byte; fill stores them in the pixels unchanged.
const uint32_t PANEL = 0xFFFFFF;
const uint32_t STRIP = 0xF0F0F0;
const uint32_t STRIP_LINE = 0xDFDFDF;
const uint32_t TEXT = 0x000000;
const uint32_t BUTTON_FACE = 0xE1E1E1;
const uint32_t BUTTON_EDGE = 0xADADAD;
const uint32_t FOCUS_EDGE = 0x0078D7;
const uint32_t PRESSED_FACE = 0xCCE4F7;
const uint32_t PRESSED_EDGE = 0x005499;
const uint32_t ICON_RED = 0xE81123;
const uint32_t ICON_MARK = 0xFFFFFF;

// Decodes UTF-8 into out; a malformed sequence gives U+FFFD for its first
// byte. Returns the count kept.
int decodeUtf8(const char* text, uint32_t* out, int max)
{
    const unsigned char* s = (const unsigned char*)(text ? text : "");
    int n = 0;
    while (*s != 0 && n < max) {
        uint32_t c = *s;
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        uint32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        int ok = extra >= 0;
        // The terminating zero is not a continuation byte, so a sequence cut off by the end of the
        // string fails here before anything beyond it is read. E4 B8 AD gives 4, then 0x138, then
        // 0x4E2D.
        for (int k = 1; ok && k <= extra; ++k) {
            if ((s[k] & 0xC0) != 0x80)
                ok = 0;
            else
                code = (code << 6) | (s[k] & 0x3F);
        }
        // Smallest code point each length may carry. C0 80 decodes to 0, below 0x80, so it is
        // refused and yields two U+FFFD, one per byte. The ok test comes first because extra may
        // be -1.
        static const uint32_t least[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (code < least[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            ok = 0;
        out[n++] = ok ? code : 0xFFFD;
        s += ok ? extra + 1 : 1;
    }
    return n;
}

// Uses the same limit as advanceOf, so a character that allows breaks around it is also one
// measured at double width.
int isWide(uint32_t c)
{
    return c >= 0x80;
}

// Full-width punctuation that never starts a line.
int closesLine(uint32_t c)
{
    static const uint32_t marks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF01, 0xFF1F,
                                     0xFF09, 0x300D, 0x300F, 0x3009, 0x300B, 0x2026, 0xFF5E};
    for (uint32_t m : marks)
        if (c == m)
            return 1;
    return 0;
}

int advanceOf(const PlatFontRequest* metrics, uint32_t c)
{
    return c < 0x80 ? metrics->singleWidth : metrics->doubleWidth;
}

// Width of text[start, start + length) without its trailing spaces.
int lineWidth(const BoxFace* face, const PlatFontRequest* metrics, int start, int length)
{
    // wrapText lets spaces run past the edge of a line; dropping them here keeps them from
    // widening the box.
    while (length > 0 && face->text[start + length - 1] == ' ')
        length--;
    int w = 0;
    for (int i = 0; i < length; ++i)
        w += advanceOf(metrics, face->text[start + i]);
    return w;
}

void addLine(BoxFace* face, int start, int end)
{
    // Lines beyond the array's capacity are dropped silently, so very long text loses its end. The
    // end index is exclusive.
    if (face->lineCount >= BOX_MAX_LINES)
        return;
    face->lineStart[face->lineCount] = start;
    face->lineLength[face->lineCount] = end - start;
    face->lineCount++;
}

// Breaks the text into lines no wider than the text width: at line ends, at
// spaces, and around full-width characters; a word longer than a line is cut.
void wrapText(BoxFace* face, int count, const PlatFontRequest* metrics)
{
    // opportunity is the index where the next line could begin, or -1 when the current line has no
    // break point yet.
    int start = 0, width = 0, opportunity = -1;
    for (int i = 0; i < count; ++i) {
        uint32_t c = face->text[i];
        if (c == '\n') {
            addLine(face, start, i);
            start = i + 1;
            width = 0;
            opportunity = -1;
            continue;
        }
        // A closing mark gives no break before itself, so when it overflows, the break falls at an
        // earlier opportunity and the character before the mark moves down with it.
        if (isWide(c) && !closesLine(c) && i > start)
            opportunity = i;
        int w = advanceOf(metrics, c);
        // Spaces never force a break, and i > start guarantees every line at least one character,
        // so the loop advances even if a single character is too wide.
        if (c != ' ' && width + w > BOX_TEXT_MAX_WIDTH && i > start) {
            int end = opportunity > start ? opportunity : i;
            addLine(face, start, end);
            start = end;
            while (start < i && face->text[start] == ' ')
                start++;
            // Characters between the break and i now belong to the new line, so their width is
            // counted again before c is added.
            width = 0;
            for (int k = start; k < i; ++k)
                width += advanceOf(metrics, face->text[k]);
            opportunity = -1;
        }
        width += w;
        if (c == ' ' || (isWide(c) && i + 1 < count && !closesLine(face->text[i + 1])))
            opportunity = i + 1;
    }
    // Text ending in a line break gets no extra empty line, while empty text still gets one line,
    // which the height calculation in boxFaceLayout relies on.
    if (start < count || face->lineCount == 0)
        addLine(face, start, count);
}

// No clipping: the rectangle must lie inside the buffer. stride counts pixels, not bytes.
void fill(uint32_t* pixels, int stride, int x, int y, int w, int h, uint32_t colour)
{
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            pixels[(size_t)row * stride + col] = colour;
}

// The edges are drawn inwards, so a thicker frame covers more of the face and never leaves r.
void frame(uint32_t* pixels, int stride, const BoxRect& r, int thickness, uint32_t colour)
{
    fill(pixels, stride, r.x, r.y, r.w, thickness, colour);
    fill(pixels, stride, r.x, r.y + r.h - thickness, r.w, thickness, colour);
    fill(pixels, stride, r.x, r.y, thickness, r.h, colour);
    fill(pixels, stride, r.x + r.w - thickness, r.y, thickness, r.h, colour);
}

// A red disc with a white cross.
void drawErrorIcon(uint32_t* pixels, int stride, const BoxRect& r)
{
    // Coordinates doubled so that the centre lies between pixels.
    int c = r.w - 1;
    // For a 32-pixel icon c is 31, so columns 15 and 16 give dx -1 and 1. The radius and centre
    // come from the width alone, so r must be square. Corners outside the disc keep the panel
    // colour.
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            int dx = 2 * x - c, dy = 2 * y - c;
            if (dx * dx + dy * dy > r.w * r.w)
                continue;
            int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
            // Taking absolute values folds both diagonals into one test. ax and ay are both odd
            // for the 32-pixel icon, so their difference is even and the limit of 3 admits one
            // pixel either side of the diagonal.
            int onCross = ax <= 2 * 8 && ay <= 2 * 8 && (ax - ay <= 3 && ay - ax <= 3);
            pixels[(size_t)(r.y + y) * stride + r.x + x] = onCross ? ICON_MARK : ICON_RED;
        }
    }
}

// A PlatSurface over the box's pixels, for the font's drawing.
PlatSurface surfaceOver(uint32_t* pixels, int width, int height)
{
    // The surface only borrows the pixels, and its pitch is in bytes, unlike the stride used by
    // fill.
    PlatSurface s = {};
    s.width = width;
    s.height = height;
    s.pitch = width * 4;
    s.bytesPerPixel = 4;
    platDefaultPixelFormat(32, &s.format);
    s.pixels = (uint8_t*)pixels;
    return s;
}

// The pen moves by fontAdvance while layout measures with the metrics, so the font must match them
// for text to fit and centre as planned.
void drawRun(PlatSurface* s, PlatFont* font, int x, int y, const uint32_t* text, int length, uint32_t colour)
{
    for (int i = 0; i < length; ++i) {
        fontDrawCodePoint(s, font, x, y, text[i], colour);
        x += fontAdvance(font, text[i]);
    }
}

} // namespace

PlatFontRequest boxFontSpec(void)
{
    PlatFontRequest metrics = {};
    metrics.height = BOX_FONT_HEIGHT;
    metrics.width = 0;
    metrics.weight = 400;
    metrics.singleWidth = BOX_FONT_HEIGHT / 2;
    metrics.doubleWidth = BOX_FONT_HEIGHT;
    metrics.lineHeight = BOX_FONT_HEIGHT;
    return metrics;
}

int boxButtonsOfStyle(int style, int ids[BOX_MAX_BUTTONS], const char* labels[BOX_MAX_BUTTONS])
{
    // The low four bits choose the button set, and any unlisted value gets the single OK button.
    // Labels are string literals, so the face can keep the pointers and nobody frees them.
    switch (style & 0xF) {
    case PLAT_MB_OKCANCEL:
        ids[0] = PLAT_IDOK;
        labels[0] = "確定";
        ids[1] = PLAT_IDCANCEL;
        labels[1] = "取消";
        return 2;
    case PLAT_MB_YESNO:
        ids[0] = PLAT_IDYES;
        labels[0] = "是";
        ids[1] = PLAT_IDNO;
        labels[1] = "否";
        return 2;
    default:
        ids[0] = PLAT_IDOK;
        labels[0] = "確定";
        ids[1] = 0;
        labels[1] = nullptr;
        return 1;
    }
}

void boxFaceLayout(BoxFace* face, const char* textUtf8, int style, const PlatFontRequest* metrics)
{
    // Clearing also sets lineCount to 0, which addLine counts up from.
    memset(face, 0, sizeof *face);
    int count = decodeUtf8(textUtf8, face->text, BOX_MAX_CHARS);
    // Tabs show as spaces; other control characters and "\r" not at all.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        uint32_t c = face->text[i];
        if (c == '\t')
            c = ' ';
        // Line feeds survive for wrapText, so "\r\n" becomes one break. Compacting in place works
        // because kept never passes i.
        if ((c < 0x20 && c != '\n') || c == 0x7F)
            continue;
        face->text[kept++] = c;
    }
    wrapText(face, kept, metrics);

    int textWidth = 0;
    for (int i = 0; i < face->lineCount; ++i) {
        int w = lineWidth(face, metrics, face->lineStart[i], face->lineLength[i]);
        if (w > textWidth)
            textWidth = w;
    }
    // The last line needs only its own height, not a full step: three lines of height 16 take 60 -
    // 4 = 56.
    int textHeight = face->lineCount * LINE_STEP - (LINE_STEP - metrics->lineHeight);

    face->hasIcon = (style & PLAT_MB_ICONERROR) != 0;
    int textLeft = MARGIN + (face->hasIcon ? ICON_SIZE + ICON_GAP : 0);
    int contentHeight = textHeight;
    if (face->hasIcon && ICON_SIZE > contentHeight)
        contentHeight = ICON_SIZE;

    face->buttonCount = boxButtonsOfStyle(style, face->buttonIds, face->labels);
    // Two buttons need 168 + 8 + 24 = 200 pixels, so with short text MIN_WIDTH decides the width.
    int buttonsWidth = face->buttonCount * BUTTON_W + (face->buttonCount - 1) * BUTTON_GAP + 2 * STRIP_MARGIN;
    int width = textLeft + textWidth + MARGIN;
    if (width < buttonsWidth)
        width = buttonsWidth;
    if (width < MIN_WIDTH)
        width = MIN_WIDTH;
    int panelHeight = MARGIN + contentHeight + MARGIN;
    face->width = width;
    face->height = panelHeight + STRIP_HEIGHT;

    // Filled in even without an icon; boxFaceDraw looks at hasIcon before using it.
    face->icon = {MARGIN, MARGIN + (contentHeight - ICON_SIZE) / 2, ICON_SIZE, ICON_SIZE};
    face->textX = textLeft;
    face->textY = MARGIN + (contentHeight - textHeight) / 2;
    // Buttons are aligned to the right: in a 240-pixel box two of them start at 52 and 144, and
    // the second ends at 228, 12 short of the edge.
    int x = width - STRIP_MARGIN - (face->buttonCount * BUTTON_W + (face->buttonCount - 1) * BUTTON_GAP);
    for (int i = 0; i < face->buttonCount; ++i) {
        face->buttons[i] = {x, panelHeight + (STRIP_HEIGHT - BUTTON_H) / 2, BUTTON_W, BUTTON_H};
        x += BUTTON_W + BUTTON_GAP;
    }
}

// pixels must hold width x height values with no padding between rows. focus and pressed are
// button indexes; a value matching no button highlights none.
void boxFaceDraw(const BoxFace* face, PlatFont* font, uint32_t* pixels, int focus, int pressed)
{
    int w = face->width;
    int panelHeight = face->height - STRIP_HEIGHT;
    fill(pixels, w, 0, 0, w, panelHeight, PANEL);
    fill(pixels, w, 0, panelHeight, w, STRIP_HEIGHT, STRIP);
    // Overwrites the strip's top row, so it has to follow the strip's fill.
    fill(pixels, w, 0, panelHeight, w, 1, STRIP_LINE);
    if (face->hasIcon)
        drawErrorIcon(pixels, w, face->icon);

    PlatSurface surface = surfaceOver(pixels, w, face->height);
    const PlatFontRequest metrics = boxFontSpec();
    for (int i = 0; i < face->lineCount; ++i)
        drawRun(&surface, font, face->textX, face->textY + i * LINE_STEP, face->text + face->lineStart[i],
                face->lineLength[i], TEXT);

    for (int i = 0; i < face->buttonCount; ++i) {
        const BoxRect& r = face->buttons[i];
        int down = i == pressed;
        fill(pixels, w, r.x, r.y, r.w, r.h, down ? PRESSED_FACE : BUTTON_FACE);
        // Pressed takes precedence over focus when both name the same button.
        if (down)
            frame(pixels, w, r, 1, PRESSED_EDGE);
        else if (i == focus)
            frame(pixels, w, r, 2, FOCUS_EDGE);
        else
            frame(pixels, w, r, 1, BUTTON_EDGE);
        // Labels are decoded at each draw, and only their first eight code points would be shown.
        uint32_t label[8];
        int n = decodeUtf8(face->labels[i], label, 8);
        int labelWidth = 0;
        for (int k = 0; k < n; ++k)
            labelWidth += advanceOf(&metrics, label[k]);
        drawRun(&surface, font, r.x + (r.w - labelWidth) / 2, r.y + (r.h - metrics.lineHeight) / 2, label, n, TEXT);
    }
}

// Returns an index into buttonIds, not the id itself. Right and bottom edges are exclusive, and
// the gap between buttons gives -1.
int boxFaceButtonAt(const BoxFace* face, int x, int y)
{
    for (int i = 0; i < face->buttonCount; ++i) {
        const BoxRect& r = face->buttons[i];
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h)
            return i;
    }
    return -1;
}
