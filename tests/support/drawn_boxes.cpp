/*
 * Turns what the display queue holds on a layer into boxes and checks them against each other and
 * against the sample set's pictures, reporting findings as text. Queued texts split into words,
 * and digit sprites grouped into fields, become DrawnBox values: source tells which boxes belong
 * together, entry leads back to the queue. overlappingBoxes compares the boxes in pairs, while
 * picturesOverBoxes and plateUnderBox read picture pixels and use the drawing ranks to tell what
 * lies above or below a box. queuedTextInk instead renders each text on the back buffer and
 * measures the pixels it changed, so it overwrites part of that surface.
 */
#include "drawn_boxes.h"

#include "display_order.h"

#include "datagen/dg_sample_set.h"

#include "base/draw_params.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "ui/digit_text.h"

#include "plat_video.h"

#include <algorithm>
#include <functional>
#include <cstring>
#include <map>
#include <set>

namespace {

// 1 when the bytes at text[i] are a blank: a space or the full-width one.
int blankAt(const char* text, int i, int* length)
{
    unsigned char c = (unsigned char)text[i];
    // A byte from 0x80 up takes the next byte with it. A lone one at the end of the string counts
    // as a single byte, so a scan cannot step over the terminator. The length is set for
    // characters that are not blank too, since queuedTextWords advances by it.
    if (c >= 0x80 && text[i + 1] != 0) {
        *length = 2;
        return c == 0xA1 && (unsigned char)text[i + 1] == 0x40;
    }
    *length = 1;
    return c == ' ';
}

std::string boxText(const DrawnBox& b)
{
    return b.what + " (" + std::to_string(b.x0) + ", " + std::to_string(b.y0) + ") to (" + std::to_string(b.x1) +
           ", " + std::to_string(b.y1) + ")";
}

// Turns position and size into edges, the far ones exclusive: x 10 with width 12 gives x0 10 and
// x1 22. When nothing is drawn, the box is left untouched.
int drawnBox(int i, DrawnBox* box)
{
    int x, y, width, height;
    if (!spriteDrawnBox(i, &x, &y, &width, &height))
        return 0;
    box->x0 = x;
    box->y0 = y;
    box->x1 = x + width;
    box->y1 = y + height;
    return 1;
}

} // namespace

void forEachQueuedText(int layer, const std::function<void(int entry, const TextEntry& text, int source)>& fn)
{
    int source = 0;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind != DISPLAY_TEXT_RUN || layerOfEntry(i) != layer)
            continue;
        // The number runs on from one entry to the next: runs of two and three texts get 0 to 1
        // and 2 to 4. The next pointer is read after fn returns, so fn must leave the list linked.
        for (const TextEntry* t = (const TextEntry*)e.pointer; t != nullptr; t = t->next)
            fn(i, *t, source++);
    }
}

std::set<int> digitGraphicIndexes(void)
{
    std::set<int> indexes;
    for (int font = 0; font < DIGIT_FONT_COUNT; ++font)
        for (int colour = 0; colour < DIGIT_COLOUR_COUNT; ++colour)
            for (int n = 0; n < 14; ++n) {
                // Values 0 to 9 are the digits and 10 to 13 are symbols 0 to 3, so n = 12 asks for
                // symbol 2.
                int number = n < 10 ? digitGraphic(font, colour, n) : digitSymbolGraphic(font, colour, n - 10);
                int index = 0;
                getGraphicIndex(number, &index);
                // Numbers without a graphic give 0. Keeping that in the set would make queue
                // entries with graphic 0 pass for digits.
                if (index != 0)
                    indexes.insert(index);
            }
    return indexes;
}

std::set<int> screenDigitIndexes(void)
{
    std::set<int> indexes;
    for (int number = 22160; number <= 22179; ++number) {
        int index = 0;
        getGraphicIndex(number, &index);
        if (index != 0)
            indexes.insert(index);
    }
    return indexes;
}

// The reference stays valid after the call, because both the label map and the empty list are
// static.
const std::vector<DgPrinted>& printedLabelsOf(int graphicIndex)
{
    struct Labelled {
        int width, height;
        std::vector<DgPrinted> printed;
    };
    // The sample set's labels by graphic number, kept once a process: the
    // set itself is made once and dropped.
    static const std::map<int, Labelled> labels = [] {
        std::map<int, Labelled> out;
        DgSampleSet set = dgMakeSampleSet(4);
        for (const std::vector<DgGraphic>& slot : set.graphics)
            for (const DgGraphic& g : slot) {
                const DgGraphic* shown = g.graphicNo != 0 ? dgShownGraphic(set, g.graphicNo) : nullptr;
                // A number may occur more than once in the slots. Comparing addresses keeps just
                // the picture that dgShownGraphic picks for it.
                if (shown == &g && !g.image.printed.empty())
                    out[g.graphicNo] = {g.image.width, g.image.height, g.image.printed};
            }
        return out;
    }();
    static const std::vector<DgPrinted> none;
    // The map is keyed by graphic number while the argument is an index, hence the conversion.
    auto found = labels.find(getGraphicNo(graphicIndex));
    if (found == labels.end())
        return none;
    short width = 0, height = 0;
    getGraphicSize(graphicIndex, &width, &height);
    return found->second.width == width && found->second.height == height ? found->second.printed : none;
}

std::vector<DrawnBox> queuedTextWords(int layer)
{
    std::vector<DrawnBox> boxes;
    forEachQueuedText(layer, [&](int entry, const TextEntry& t, int source) {
        int font = t.font < FONT_SLOT_COUNT ? t.font : 0;
        int n = (int)strlen(t.text);
        // Offsets are in bytes. In "HP 120" the first word is [0, 2), the blank at 2 is skipped
        // and the second word is [3, 6).
        for (int at = 0; at < n;) {
            int length = 1;
            if (blankAt(t.text, at, &length)) {
                at += length;
                continue;
            }
            // The character at this offset is known not to be blank, so end moves at least one
            // byte on and the outer loop always advances.
            int end = at;
            while (end < n && !blankAt(t.text, end, &length))
                end += length;
            // Both edges are measured from the start of the text, so the blanks before a word
            // count towards its position.
            int x0 = t.x + getTextPrefixWidth(t.text, font, at);
            int x1 = t.x + getTextPrefixWidth(t.text, font, end);
            boxes.push_back({x0, t.y, x1, t.y + FontSlots[font].lineHeight, source,
                             "\"" + std::string(t.text + at, (size_t)(end - at)) + "\"", entry});
            at = end;
        }
    });
    return boxes;
}

std::vector<DrawnBox> queuedDigitBoxes(int layer)
{
    std::set<int> digits = digitGraphicIndexes();
    std::vector<DrawnBox> boxes;
    // Sources of their own, far from the texts' numbers.
    int source = 100000;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        DrawnBox box;
        if ((e.kind != DISPLAY_SPRITE && e.kind != DISPLAY_SPRITE_RECT) || !digits.count(e.graphic) ||
            layerOfEntry(i) != layer || !drawnBox(i, &box))
            continue;
        // A digit field's digits come one after another, a digit's advance
        // apart on one line (leftwards when it is right-aligned).
        bool sameField = false;
        if (!boxes.empty()) {
            const DrawnBox& last = boxes.back();
            // The gap is taken on whichever side the new digit lies. After a digit from 100 to
            // 108, one from 109 to 117 and one from 91 to 99 both have gap 1 and join the field;
            // one starting at 130 has gap 22 and begins another. A gap of -1 lets neighbours
            // overlap by one pixel.
            int gap = box.x0 > last.x0 ? box.x0 - last.x1 : last.x0 - box.x1;
            sameField = last.y0 == box.y0 && gap >= -1 && gap <= 2;
        }
        // The source is raised before use, so the first field gets 100001 and is named "digit
        // field 1".
        if (!sameField)
            ++source;
        box.source = source;
        box.what = "digit field " + std::to_string(source - 100000);
        box.entry = i;
        boxes.push_back(box);
    }
    return boxes;
}

std::string overlappingBoxes(const std::vector<DrawnBox>& boxes)
{
    std::string found;
    // The inner loop starts after i, so a pair is reported once and no box is compared with
    // itself.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const DrawnBox &a = boxes[i], &b = boxes[j];
            if (a.source == b.source)
                continue;
            // The comparisons are strict because far edges are exclusive: a box ending at 50 and
            // one starting at 50 only touch.
            if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
                found += boxText(a) + " overlaps " + boxText(b) + "\n";
        }
    return found;
}

std::string overlappingTextsAt(int layer)
{
    std::vector<DrawnBox> boxes = queuedTextWords(layer);
    std::vector<DrawnBox> digits = queuedDigitBoxes(layer);
    // The lists can be joined without mixing sources, as texts count from 0 and digit fields from
    // 100001.
    boxes.insert(boxes.end(), digits.begin(), digits.end());
    return overlappingBoxes(boxes);
}

std::vector<DrawnBox> queuedTextInk(int layer)
{
    std::vector<DrawnBox> boxes;
    PlatSurface* back = platDisplayBackBuffer();
    if (back == nullptr)
        return boxes;
    PlatPixelFormat format;
    platSurfaceFormat(back, &format);
    const int bytes = format.bitsPerPixel / 8;
    const int width = platSurfaceWidth(back), height = platSurfaceHeight(back);
    // A ground no text colour or shadow maps to.
    const uint32_t ground = platMapRGB(&format, 40, 200, 120);
    forEachQueuedText(layer, [&](int entry, const TextEntry& t, int source) {
        int font = t.font < FONT_SLOT_COUNT ? t.font : 0;
        // Far enough round the text's cells for any glyph that leaves them.
        PlatRect area = {t.x - 16, t.y - 16, t.x + getTextWidth(t.text, font) + 16,
                         t.y + FontSlots[font].lineHeight + 16};
        // Clipping to the surface keeps the pixel loop below inside the locked memory.
        area.left = area.left < 0 ? 0 : area.left;
        area.top = area.top < 0 ? 0 : area.top;
        area.right = area.right > width ? width : area.right;
        area.bottom = area.bottom > height ? height : area.bottom;
        // A text wholly off the screen gets no box, though its source number is used up.
        if (area.left >= area.right || area.top >= area.bottom)
            return;
        // Each text gets fresh ground; otherwise ink left by an earlier text within the margin
        // would be measured as its own.
        platFillRect(back, &area, ground);
        TextEntry alone = t;
        // The copy is cut from its list so that the texts linked after it are not drawn along, and
        // the queued entry itself stays as it was.
        alone.next = nullptr;
        renderTextRun(&alone);
        // The lock is held only while reading pixels and is released before the next text is
        // filled and rendered.
        PlatSurfaceLock lock;
        if (platLockSurface(back, &lock) != PLAT_OK)
            return;
        // The box starts inside out, its left edge at the area's right and so on, so the first
        // inked pixel sets all four edges: a lone pixel at x 100 gives x0 100 and x1 101. A text
        // without ink stays inside out and is dropped below.
        DrawnBox box = {area.right, area.bottom, area.left, area.top, source, "\"" + std::string(t.text) + "\"", entry};
        for (int y = area.top; y < area.bottom; ++y) {
            const uint8_t* row = (const uint8_t*)lock.pixels + (size_t)y * lock.pitch;
            for (int x = area.left; x < area.right; ++x) {
                // Cleared first, since a format under 32 bits fills only some of its bytes and the
                // rest would spoil the comparison with the ground.
                uint32_t pixel = 0;
                memcpy(&pixel, row + (size_t)x * bytes, (size_t)bytes);
                if (pixel == ground)
                    continue;
                box.x0 = x < box.x0 ? x : box.x0;
                box.y0 = y < box.y0 ? y : box.y0;
                box.x1 = x + 1 > box.x1 ? x + 1 : box.x1;
                box.y1 = y + 1 > box.y1 ? y + 1 : box.y1;
            }
        }
        platUnlockSurface(back);
        if (box.x0 < box.x1)
            boxes.push_back(box);
    });
    return boxes;
}

namespace {

// The sprites of the queue as the renderer draws them, with every entry's
// place in the drawing order, and the sample set's picture of each.
struct QueuedPicture {
    int entry, graphicNo;
    int x, y, sx, sy, width, height;
    bool mirrorX, mirrorY;
    const DgImage* image;   // null: the set does not carry it
};

struct QueuedPictures {
    std::vector<int> ranks;   // by entry: the place in the drawing order
    std::vector<QueuedPicture> sprites;
};

QueuedPictures queuedPictures(const DgSampleSet& set)
{
    QueuedPictures q;
    q.ranks = drawRanks();
    for (const DrawnSprite& d : drawnSprites(q.ranks)) {
        short gw = 0, gh = 0;
        getGraphicSize(d.graphic, &gw, &gh);
        QueuedPicture p = {d.entry, getGraphicNo(d.graphic), d.x, d.y, d.sx, d.sy, d.width, d.height,
                           d.mirrorX, d.mirrorY, nullptr};
        const DgGraphic* g = dgShownGraphic(set, p.graphicNo);
        // The sample picture is used only if its size matches the client's graphic; otherwise its
        // pixels could not be indexed by the drawn part.
        p.image = g != nullptr && g->image.width == gw && g->image.height == gh ? &g->image : nullptr;
        q.sprites.push_back(p);
    }
    return q;
}

// 1 when entry a is drawn after (over) entry b.
bool drawnOver(const QueuedPictures& q, int a, int b)
{
    // There is no range check here: callers test the box's entry first, and the sprites' entries
    // come from the queue.
    return q.ranks[(size_t)a] > q.ranks[(size_t)b];
}

// The palette entry the picture draws at the screen pixel, 0 when it draws
// nothing there (outside, or transparent).
int pictureAt(const QueuedPicture& p, int x, int y)
{
    if (x < p.x || y < p.y || x >= p.x + p.width || y >= p.y + p.height)
        return 0;
    // With no pixels to look at, -1 differs from the transparent 0, so the whole drawn part counts
    // as opaque.
    if (p.image == nullptr)
        return -1;
    // Mirroring flips within the drawn part, not the whole picture. With p.x 100, sx 4 and width
    // 10, screen x 100 reads column 13 when mirrored and column 4 when not.
    int column = p.mirrorX ? p.sx + p.width - 1 - (x - p.x) : p.sx + (x - p.x);
    int row = p.mirrorY ? p.sy + p.height - 1 - (y - p.y) : p.sy + (y - p.y);
    return p.image->pixels[(size_t)row * p.image->width + column];
}

} // namespace

std::string picturesOverBoxes(const DgSampleSet& set, const std::vector<DrawnBox>& boxes)
{
    QueuedPictures q = queuedPictures(set);
    std::string found;
    for (const DrawnBox& b : boxes) {
        if (b.entry < 0 || b.entry >= DisplayQueue.count)
            continue;
        for (const QueuedPicture& p : q.sprites) {
            if (p.entry == b.entry || !drawnOver(q, p.entry, b.entry))
                continue;
            bool covers = false;
            int cx = 0, cy = 0;
            // The scan goes row by row and stops at the first covered pixel, so a picture gives at
            // most one line per box, naming that pixel.
            for (int y = b.y0; y < b.y1 && !covers; ++y)
                for (int x = b.x0; x < b.x1 && !covers; ++x)
                    if (pictureAt(p, x, y) != 0) {
                        covers = true;
                        cx = x;
                        cy = y;
                    }
            if (covers)
                found += "graphic " + std::to_string(p.graphicNo) + " (" + std::to_string(p.x) + ", " +
                         std::to_string(p.y) + ") " + std::to_string(p.width) + " by " + std::to_string(p.height) +
                         " covers " + boxText(b) + " at (" + std::to_string(cx) + ", " + std::to_string(cy) + ")\n";
        }
    }
    return found;
}

std::string picturesOverTextsAt(const DgSampleSet& set, int layer)
{
    std::vector<DrawnBox> boxes = queuedTextWords(layer);
    std::vector<DrawnBox> digits = queuedDigitBoxes(layer);
    boxes.insert(boxes.end(), digits.begin(), digits.end());
    return picturesOverBoxes(set, boxes);
}

std::string plateUnderBox(const DgSampleSet& set, const DrawnBox& box)
{
    if (box.entry < 0 || box.entry >= DisplayQueue.count)
        return box.what + ": not queued";
    QueuedPictures q = queuedPictures(set);
    // The pictures under the box, the one drawn last first.
    std::vector<const QueuedPicture*> under;
    for (const QueuedPicture& p : q.sprites)
        if (p.entry != box.entry && drawnOver(q, box.entry, p.entry))
            under.push_back(&p);
    std::sort(under.begin(), under.end(),
              [&q](const QueuedPicture* a, const QueuedPicture* b) { return drawnOver(q, a->entry, b->entry); });
    std::map<int, std::string> shown;   // colour: where it shows first
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            int colour = 0;
            const QueuedPicture* top = nullptr;
            // The first picture that is not transparent here is the visible one, thanks to the
            // sort. If there is none, colour ends at 0 and top stays null, which is noted as
            // "nothing".
            for (const QueuedPicture* p : under)
                if ((colour = pictureAt(*p, x, y)) != 0) {
                    top = p;
                    break;
                }
            // Only the first place of each colour is kept. The key is the colour alone, so the
            // same value from two pictures counts as one.
            if (!shown.count(colour))
                shown[colour] = "colour " + std::to_string(colour) + " of " +
                                (top != nullptr ? "graphic " + std::to_string(top->graphicNo) : "nothing") +
                                " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    // A box without pixels also ends here, as no colour was noted for it.
    if (shown.size() <= 1)
        return "";
    std::string found = boxText(box) + " stands on";
    for (const auto& [colour, where] : shown)
        found += " " + where + ";";
    return found;
}
