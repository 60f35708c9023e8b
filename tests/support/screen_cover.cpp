#include "screen_cover.h"

#include "contrast_ratio.h"
#include "display_order.h"
#include "drawn_boxes.h"

#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/surface_blit.h"
#include "gfx/text_width.h"
#include "plat_video.h"
#include "ui/digit_text.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

namespace {

// The scroll bars' thumb: drawn on its track, which answers for it.
const int SCROLL_THUMB_PICTURE = 243096;

// A queued sprite as the renderer draws it (display_order.h).
using Sprite = DrawnSprite;

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> indexes;   // top row first
};

class Frame {
public:
    Frame()
    {
        ranks = drawRanks();
        sprites = drawnSprites(ranks);
        // Top first.
        std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.rank > b.rank; });
    }
    int rankOf(int entry) const { return entry >= 0 && entry < (int)ranks.size() ? ranks[(size_t)entry] : -1; }
    // The palette index sprite s shows at screen point (x, y), 0 none.
    int pixelOf(const Sprite& s, int x, int y)
    {
        if (x < s.x || y < s.y || x >= s.x + s.width || y >= s.y + s.height)
            return 0;
        const Pixels& p = pixelsOf(s.graphic);
        // Mirrored as the renderer draws it.
        int gx = s.mirrorX ? s.sx + s.width - 1 - (x - s.x) : s.sx + (x - s.x);
        int gy = s.mirrorY ? s.sy + s.height - 1 - (y - s.y) : s.sy + (y - s.y);
        if (gx < 0 || gy < 0 || gx >= p.width || gy >= p.height)
            return 0;
        return p.indexes[(size_t)gy * p.width + gx];
    }
    // How many screen points both sprites draw a pixel on.
    int pixelsBothDraw(const Sprite& a, const Sprite& b)
    {
        int both = 0;
        for (int y = std::max(a.y, b.y); y < std::min(a.y + a.height, b.y + b.height); ++y)
            for (int x = std::max(a.x, b.x); x < std::min(a.x + a.width, b.x + b.width); ++x)
                both += pixelOf(a, x, y) != 0 && pixelOf(b, x, y) != 0;
        return both;
    }
    // The colour shown at (x, y) by the sprites drawn before `rank`: the
    // top one's, blended with those under it where it is see-through.
    bool colourUnder(int rank, int x, int y, Rgb* out)
    {
        return colourFrom(0, rank, x, y, out);
    }
    // The graphic number of the top sprite drawn before `rank` that shows a
    // pixel at (x, y), 0 none.
    int graphicUnder(int rank, int x, int y)
    {
        const Sprite* s = spriteUnder(rank, x, y);
        return s != nullptr ? getGraphicNo(s->graphic) : 0;
    }
    // The top sprite drawn before `rank` that shows a pixel at (x, y).
    const Sprite* spriteUnder(int rank, int x, int y) { return topSpriteUnder(rank, x, y, {}); }
    // The top sprite drawn before `rank` that shows a pixel at (x, y), none
    // of `skipped` (graphic indexes); null when nothing does.
    const Sprite* topSpriteUnder(int rank, int x, int y, const std::set<int>& skipped)
    {
        for (const Sprite& s : sprites)
            if (s.rank < rank && !skipped.count(s.graphic) && pixelOf(s, x, y) != 0)
                return &s;
        return nullptr;
    }
    // Whether the picture of sprite s printed a label (its number, a
    // button's digits) at screen point (x, y): the point lies in one of the
    // boxes the sample set printed, mirrored as the renderer draws it.
    bool labelAt(const Sprite& s, int x, int y)
    {
        if (x < s.x || y < s.y || x >= s.x + s.width || y >= s.y + s.height)
            return false;
        int gx = s.mirrorX ? s.sx + s.width - 1 - (x - s.x) : s.sx + (x - s.x);
        int gy = s.mirrorY ? s.sy + s.height - 1 - (y - s.y) : s.sy + (y - s.y);
        for (const DgPrinted& b : printedLabelsOf(s.graphic))
            if (gx >= b.x && gy >= b.y && gx < b.x + b.width && gy < b.y + b.height)
                return true;
        return false;
    }
    // The graphic number whose printed label shows at (x, y) under what is
    // drawn at `rank`: the top picture drawn before it there, and those seen
    // through it while it is drawn see-through; 0 none. Pictures of
    // `skipped` (graphic indexes) are passed over.
    int labelUnder(int rank, int x, int y, const std::set<int>& skipped)
    {
        for (const Sprite& s : sprites) {
            if (s.rank >= rank || skipped.count(s.graphic) || pixelOf(s, x, y) == 0)
                continue;
            if (labelAt(s, x, y))
                return getGraphicNo(s.graphic);
            const int32_t tint = DisplayQueue.entries[s.entry].params.colour;
            if (tint == -1 || ((uint32_t)tint >> 24) == 0xFF)
                return 0;
        }
        return 0;
    }
    // Whether sprite s is a piece of a frame box: a source rectangle of a
    // frame set (nine graphics from a base) whose four corners are queued.
    bool isFramePiece(const Sprite& s) const
    {
        return frameBaseOf(s) != 0;
    }
    // The bounds of the frame box sprite s is a piece of (the pieces of its
    // frame set queued in this frame).
    void frameBoxBounds(const Sprite& s, int* x0, int* y0, int* x1, int* y1) const
    {
        const int base = frameBaseOf(s);
        *x0 = *y0 = 1 << 30;
        *x1 = *y1 = -(1 << 30);
        for (const Sprite& o : sprites) {
            int n = getGraphicNo(o.graphic);
            if (DisplayQueue.entries[o.entry].kind != DISPLAY_SPRITE_RECT || n < base || n > base + 8)
                continue;
            *x0 = std::min(*x0, o.x);
            *y0 = std::min(*y0, o.y);
            *x1 = std::max(*x1, o.x + o.width);
            *y1 = std::max(*y1, o.y + o.height);
        }
    }
    // The first graphic number of the frame set sprite s is a piece of, 0
    // when it is none.
    int frameBaseOf(const Sprite& s) const
    {
        if (DisplayQueue.entries[s.entry].kind != DISPLAY_SPRITE_RECT)
            return 0;
        const int number = getGraphicNo(s.graphic);
        for (int base = number - 8; base <= number; ++base) {
            int corners = 0;
            for (int corner : {0, 2, 6, 8})
                for (const Sprite& o : sprites)
                    if (DisplayQueue.entries[o.entry].kind == DISPLAY_SPRITE_RECT &&
                        getGraphicNo(o.graphic) == base + corner) {
                        corners++;
                        break;
                    }
            if (corners == 4)
                return base;
        }
        return 0;
    }
    // Whether s is a piece of a frame box that stands in front of what
    // window `owner` queued on `layer` and s is drawn over: the box is a
    // panel or window over what lies behind it when that lies on a lower
    // layer or another window queued it. What the box's own window queued on
    // the box's layer is the box's own, drawn in it (a text placed off it,
    // or queued after its frame, is not behind it but under it).
    bool boxInFront(const Sprite& s, int layer, int owner) const
    {
        return isFramePiece(s) && (layerOfEntry(s.entry) > layer || windowOfEntry(s.entry) != owner);
    }
    // Whether every pixel sprite d shows lies under a piece of a frame box
    // in front of it: d stands behind a box or panel.
    bool behindFrameBox(const Sprite& d)
    {
        const int layer = layerOfEntry(d.entry), owner = windowOfEntry(d.entry);
        for (int y = d.y; y < d.y + d.height; ++y)
            for (int x = d.x; x < d.x + d.width; ++x) {
                if (pixelOf(d, x, y) == 0)
                    continue;
                bool covered = false;
                for (const Sprite& s : sprites)
                    if (s.rank > d.rank && boxInFront(s, layer, owner) && pixelOf(s, x, y) != 0) {
                        covered = true;
                        break;
                    }
                if (!covered)
                    return false;
            }
        return true;
    }
    // Whether every pixel of every word of the text `word` belongs to lies
    // under an opaque pixel of a sprite drawn over it, its own box's pieces
    // left out (it must lie over them).
    template <class Words>
    bool textHidden(const Words& words, const typename Words::value_type& word)
    {
        const int rank = rankOf(word.entry), layer = layerOfEntry(word.entry);
        for (const auto& other : words) {
            if (other.entry != word.entry || other.box.source != word.box.source)
                continue;
            for (int y = other.box.y0; y < other.box.y1; ++y)
                for (int x = other.box.x0; x < other.box.x1; ++x) {
                    if (!other.inkAt(x, y))
                        continue;
                    bool covered = false;
                    for (const Sprite& s : sprites)
                        if (s.rank > rank && pixelOf(s, x, y) != 0 &&
                            (!isFramePiece(s) || boxInFront(s, layer, word.owner))) {
                            covered = true;
                            break;
                        }
                    if (!covered)
                        return false;
                }
        }
        return true;
    }
    std::vector<Sprite> sprites;

private:
    bool colourFrom(size_t from, int rank, int x, int y, Rgb* out)
    {
        for (size_t k = from; k < sprites.size(); ++k) {
            const Sprite& s = sprites[k];
            if (s.rank >= rank)
                continue;
            int index = pixelOf(s, x, y);
            if (index == 0)
                continue;
            const PaletteEntry& c = currentPalette[index];
            Rgb own = {(double)c.red, (double)c.green, (double)c.blue};
            int32_t tint = DisplayQueue.entries[s.entry].params.colour;
            if (tint == -1) {
                *out = own;
                return true;
            }
            double a = ((uint32_t)tint >> 24) / 255.0;
            own = {own.r * ((tint >> 16) & 0xFF) / 255.0, own.g * ((tint >> 8) & 0xFF) / 255.0,
                   own.b * (tint & 0xFF) / 255.0};
            Rgb below = {0, 0, 0};
            colourFrom(k + 1, rank, x, y, &below);
            *out = {a * own.r + (1 - a) * below.r, a * own.g + (1 - a) * below.g, a * own.b + (1 - a) * below.b};
            return true;
        }
        return false;
    }
    const Pixels& pixelsOf(int index)
    {
        auto found = cache.find(index);
        if (found != cache.end())
            return found->second;
        Pixels& p = cache[index];
        uint8_t* data = nullptr;
        int w = 0, h = 0, palette = 0;
        if (readGraphic(index, &data, &w, &h, &palette) && data != nullptr && w > 0 && h > 0) {
            p.width = w;
            p.height = h;
            p.indexes.resize((size_t)w * h);
            for (int row = 0; row < h; ++row)
                memcpy(&p.indexes[(size_t)row * w], data + (size_t)(h - 1 - row) * w, (size_t)w);
        }
        return p;
    }
    std::vector<int> ranks;
    std::map<int, Pixels> cache;
};

struct Word {
    DrawnBox box;                 // the bounds of the word's ink
    DrawnBox line;                // its cells, the font's line high, and the shadow's row and column
    int entry;                    // the run's display entry
    int owner;                    // the window that queued the text (display_order.h), 0 none
    int colour, run;
    std::vector<uint8_t> ink;     // over the box: 1 where the text's colour is drawn
    bool inkAt(int x, int y) const
    {
        return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1 &&
               ink[(size_t)(y - box.y0) * (box.x1 - box.x0) + (x - box.x0)] != 0;
    }
};

// The pixels of the back buffer inside [x0, x1) by [y0, y1), clipped.
std::vector<uint32_t> backBufferPixels(int x0, int y0, int x1, int y1)
{
    std::vector<uint32_t> out((size_t)(x1 - x0) * (y1 - y0), 0);
    PlatSurface* surface = platDisplayBackBuffer();
    PlatSurfaceLock lock;
    if (surface == nullptr || platLockSurface(surface, &lock) != 0)
        return out;
    int bytes = lock.format.bitsPerPixel / 8;
    for (int y = std::max(y0, 0); y < std::min(y1, lock.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, lock.width); ++x) {
            const uint8_t* p = (const uint8_t*)lock.pixels + (size_t)y * lock.pitch + (size_t)x * bytes;
            uint32_t v = 0;
            for (int b = 0; b < bytes; ++b)
                v |= (uint32_t)p[b] << (8 * b);
            out[(size_t)(y - y0) * (x1 - x0) + (x - x0)] = v;
        }
    platUnlockSurface(surface);
    return out;
}

// The ink of one text drawn alone, as the renderer draws it: the pixels in
// the text's own colour (the black shadow left out), or the shadow where
// the colour draws only that (a colour past the table off run 0). Drawn
// twice over two grounds, a pixel that either drawing changed is ink.
std::vector<uint8_t> textInk(const TextEntry& t, int x0, int y0, int x1, int y1)
{
    TextEntry alone = t;
    alone.next = nullptr;
    int index = t.colour & 0x7F;
    if (index < TEXT_COLOUR_COUNT || t.run == 0)
        alone.colour |= TEXT_NO_SHADOW;
    const uint32_t saved = ClearColour;
    std::vector<uint32_t> drawn[2];
    const uint32_t grounds[2] = {0x0841, 0x1082};
    for (int k = 0; k < 2; ++k) {
        ClearColour = grounds[k];
        clearBackBuffer();
        renderTextRun(&alone);
        drawn[k] = backBufferPixels(x0, y0, x1, y1);
    }
    ClearColour = saved;
    clearBackBuffer();
    std::vector<uint8_t> ink(drawn[0].size(), 0);
    for (size_t i = 0; i < ink.size(); ++i)
        ink[i] = drawn[0][i] != grounds[0] || drawn[1][i] != grounds[1];
    return ink;
}

// Every word of every queued text run, with its run's entry and colour.
std::vector<Word> queuedWords(void)
{
    std::vector<Word> words;
    std::vector<int> layers;
    for (int i = 0; i < DisplayQueue.count; ++i)
        if (DisplayQueue.entries[i].kind == DISPLAY_TEXT_RUN)
            layers.push_back(layerOfEntry(i));
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    for (int layer : layers) {
        // The words come run by run, text by text, in queue order: walk the
        // runs alongside to know each word's run and colour.
        std::vector<DrawnBox> boxes = queuedTextWords(layer);
        size_t next = 0;
        forEachQueuedText(layer, [&](int entry, const TextEntry& t, int source) {
            if (next >= boxes.size() || boxes[next].source != source)
                return;
            // The text's ink, a few pixels round its cells.
            const int font = t.font < FONT_SLOT_COUNT ? t.font : 0;
            const int ax0 = t.x - 4, ay0 = t.y - 6;
            const int ax1 = t.x + getTextWidth(t.text, font) + 6,
                      ay1 = t.y + FontSlots[font].lineHeight + 8;
            std::vector<uint8_t> ink = textInk(t, ax0, ay0, ax1, ay1);
            while (next < boxes.size() && boxes[next].source == source) {
                // A word's ink: the columns of its cells (and the pixels
                // on either side its glyphs may reach), every row.
                DrawnBox cells = boxes[next++];
                DrawnBox line = cells;
                line.x1 += 1;
                line.y1 += 1;
                Word w = {cells, line, entry, windowOfText(&t), t.colour, t.run, {}};
                int bx0 = 1 << 30, by0 = 1 << 30, bx1 = -(1 << 30), by1 = -(1 << 30);
                for (int y = ay0; y < ay1; ++y)
                    for (int x = std::max(ax0, cells.x0 - 1); x < std::min(ax1, cells.x1 + 1); ++x)
                        if (ink[(size_t)(y - ay0) * (ax1 - ax0) + (x - ax0)]) {
                            bx0 = std::min(bx0, x);
                            by0 = std::min(by0, y);
                            bx1 = std::max(bx1, x + 1);
                            by1 = std::max(by1, y + 1);
                        }
                if (bx0 >= bx1)
                    continue;   // nothing drawn
                w.box.x0 = bx0;
                w.box.y0 = by0;
                w.box.x1 = bx1;
                w.box.y1 = by1;
                w.ink.resize((size_t)(bx1 - bx0) * (by1 - by0));
                for (int y = by0; y < by1; ++y)
                    for (int x = bx0; x < bx1; ++x)
                        w.ink[(size_t)(y - by0) * (bx1 - bx0) + (x - bx0)] =
                            ink[(size_t)(y - ay0) * (ax1 - ax0) + (x - ax0)];
                words.push_back(std::move(w));
            }
        });
    }
    return words;
}

// Whether box a holds box b whole.
bool holds(const DrawnBox& a, const DrawnBox& b)
{
    return b.x0 >= a.x0 && b.y0 >= a.y0 && b.x1 <= a.x1 && b.y1 <= a.y1;
}

bool meets(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh)
{
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

std::string place(int x, int y, int w, int h)
{
    std::ostringstream out;
    out << "(" << x << ", " << y << ") " << w << " by " << h;
    return out.str();
}

// An area that holds another hit area whole is the ground other controls
// stand on (a list's wheel area, a panel, a pad), not a button of its own.
bool holdsAnother(const CoverHit& h, const std::vector<CoverHit>& hits)
{
    for (const CoverHit& o : hits)
        if (&o != &h && o.x >= h.x && o.y >= h.y && o.x + o.width <= h.x + h.width && o.y + o.height <= h.y + h.height &&
            !(o.x == h.x && o.y == h.y && o.width == h.width && o.height == h.height))
            return true;
    return false;
}

int graphicNumberOf(const Sprite& s)
{
    return getGraphicNo(s.graphic);
}

// A number set into a text's line (a digit field on the text's layer whose
// middle lies within the text's cells, on rows of its line) stands on that
// line: its digits take no row above or below the rows the text's glyphs
// take, or it reads as a sub- or superscript of the text.
std::string digitsOffTheirLines(const std::vector<Word>& words)
{
    struct Line {
        int layer;
        DrawnBox cells;   // the text's cells, the font's line high
        int inkTop, inkBottom;
        std::string what;
    };
    std::map<std::pair<int, int>, Line> lines;
    for (const Word& w : words) {
        auto found = lines.find({w.entry, w.box.source});
        if (found == lines.end()) {
            lines[{w.entry, w.box.source}] = {layerOfEntry(w.entry), w.line, w.box.y0, w.box.y1, w.box.what};
            continue;
        }
        Line& l = found->second;
        l.cells.x0 = std::min(l.cells.x0, w.line.x0);
        l.cells.x1 = std::max(l.cells.x1, w.line.x1);
        l.inkTop = std::min(l.inkTop, w.box.y0);
        l.inkBottom = std::max(l.inkBottom, w.box.y1);
        l.what += " " + w.box.what;
    }
    std::set<int> layers;
    for (const auto& [key, l] : lines)
        layers.insert(l.layer);
    std::string faults;
    for (int layer : layers) {
        // The digit fields of the layer, each the bounds of its digits.
        std::map<int, DrawnBox> fields;
        for (const DrawnBox& d : queuedDigitBoxes(layer)) {
            auto found = fields.find(d.source);
            if (found == fields.end()) {
                fields[d.source] = d;
                continue;
            }
            DrawnBox& f = found->second;
            f.x0 = std::min(f.x0, d.x0);
            f.y0 = std::min(f.y0, d.y0);
            f.x1 = std::max(f.x1, d.x1);
            f.y1 = std::max(f.y1, d.y1);
        }
        for (const auto& [source, f] : fields)
            for (const auto& [key, l] : lines) {
                const int mx = (f.x0 + f.x1) / 2;
                if (l.layer != layer || mx < l.cells.x0 || mx >= l.cells.x1 || f.y1 <= l.cells.y0 ||
                    f.y0 >= l.cells.y1 || (f.y0 >= l.inkTop && f.y1 <= l.inkBottom))
                    continue;
                faults += f.what + " at " + place(f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0) + " stands off the line of text " +
                          l.what + ": its rows " + std::to_string(f.y0) + " to " + std::to_string(f.y1 - 1) +
                          ", the text's " + std::to_string(l.inkTop) + " to " + std::to_string(l.inkBottom - 1) + "\n";
            }
    }
    return faults;
}

} // namespace

std::vector<CoverHit> openWindowHitAreas(int (*pictureOf)(int id, const ControlInstance& c))
{
    std::vector<CoverHit> hits;
    for (int id = 1; id < WINDOW_ID_COUNT; ++id) {
        WindowInstance* w = findOpenWindow(id);
        if (w == nullptr)
            continue;
        for (int i = 0; i < w->controlCount; ++i) {
            const ControlInstance& c = w->controls[i];
            if (c.active != 1 || c.width <= 0 || c.height <= 0 || c.handler == nullptr ||
                c.handler == ignoreControlEvent || c.handler == raiseOnClick)
                continue;
            CoverHit hit = {w->x + c.x, w->y + c.y, c.width, c.height, {}, ""};
            hit.what = "window " + std::to_string(id) + " control " + std::to_string(i);
            int picture = 0;
            if (pictureOf != nullptr)
                picture = pictureOf(id, c);
            else if (c.kind == CONTROL_IMAGE && c.data != nullptr)
                picture = ((const ImageControlData*)c.data)->graphic;
            if (picture >= 1000)
                hit.pictures.push_back(picture);
            hits.push_back(hit);
        }
    }
    return hits;
}

std::vector<CoverHit> queuedNumberPadHitAreas(void)
{
    // Key 0 is drawn at (cx + 10, cy + 68) of the pad's corner (cx, cy).
    std::vector<CoverHit> hits;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        int number = getGraphicNo(e.graphic);
        if ((e.kind != DISPLAY_SPRITE && e.kind != DISPLAY_SPRITE_RECT) || number < 243170 || number > 243172)
            continue;
        short ox = 0, oy = 0;
        getGraphicOffset(e.graphic, &ox, &oy);
        const int cx = e.x - ox - 10, cy = e.y - oy - 68;
        // Inclusive ends, as the pad tests them.
        auto add = [&](const std::string& what, int x1, int y1, int x2, int y2, int graphic) {
            hits.push_back({cx + x1, cy + y1, x2 - x1 + 1, y2 - y1 + 1, {graphic, graphic + 1, graphic + 2}, what});
        };
        for (int k = 1; k <= 9; ++k) {
            int c = (k - 1) % 3, r = (k - 1) / 3;
            add("pad key " + std::to_string(k), 24 * c, 38 - 20 * r, 24 * c + 20, 56 - 20 * r, 243170 + 3 * k);
        }
        add("pad key 0", 0, 58, 20, 76, 243170);
        add("pad OK", 48, 58, 68, 76, 243209);
        for (int k = 0; k < 3; ++k)
            add("pad key " + std::to_string(10 + k), 75, 18 + 20 * k, 99, 36 + 20 * k, 243200 + 3 * k);
    }
    return hits;
}

std::string screenCoverFaults(const std::vector<CoverHit>& hits, const std::vector<CoverAllowance>& allowed)
{
    Frame frame;
    std::string faults;
    std::vector<Word> words = queuedWords();
    // The pictures each text stands on (the top one under each pixel of its
    // words' lines; the pieces of one frame box count as one), by its run's
    // entry and its place in the run.
    struct Plate {
        DrawnBox box;       // the picture's drawn box (a frame box's whole bounds)
        std::string what;
    };
    std::map<std::pair<int, int>, std::map<std::string, Plate>> plates;
    std::map<std::pair<int, int>, std::string> textNames;
    for (const Word& word : words) {
        const DrawnBox& b = word.box;
        const int rank = frame.rankOf(word.entry);
        // A picture drawn over the word; a text hidden whole (every word of
        // it) under a box or window drawn over it is not lying under a
        // picture but behind what stands in front.
        if (frame.textHidden(words, word))
            continue;
        for (const Sprite& s : frame.sprites) {
            // The pieces of a frame box are a box or panel over the screen:
            // a text of a lower layer or of another window lies behind it
            // where it reaches under it; the box's own text (its window's, on
            // its layer) must lie over it, inside it or not.
            if (frame.boxInFront(s, layerOfEntry(word.entry), word.owner))
                continue;
            if (s.rank <= rank || !meets(s.x, s.y, s.width, s.height, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0))
                continue;
            int covered = 0;
            for (int y = std::max(b.y0, s.y); y < std::min(b.y1, s.y + s.height); ++y)
                for (int x = std::max(b.x0, s.x); x < std::min(b.x1, s.x + s.width); ++x)
                    covered += word.inkAt(x, y) && frame.pixelOf(s, x, y) != 0;
            if (covered > 0)
                faults += "text " + b.what + " at " + place(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0) + " lies under graphic " +
                          std::to_string(graphicNumberOf(s)) + " drawn at " + place(s.x, s.y, s.width, s.height) +
                          " (" + std::to_string(covered) + " pixels)\n";
        }
        // A picture's own printed label under it (its number, a button's
        // digits): the text and the label would read as one.
        {
            int across = 0, labelled = 0;
            for (int y = b.y0; y < b.y1; ++y)
                for (int x = b.x0; x < b.x1; ++x)
                    if (word.inkAt(x, y))
                        if (int n = frame.labelUnder(rank, x, y, {})) {
                            labelled = n;
                            across++;
                        }
            if (across > 0)
                faults += "text " + b.what + " at " + place(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0) +
                          " lies across the printed label of graphic " + std::to_string(labelled) + " (" +
                          std::to_string(across) + " pixels)\n";
        }
        // What shows under it: a glyph may reach any row of its line, and
        // its shadow one more, so its plate or strip lies under all of them
        // that are on the screen (a shadow row past its bottom edge shows
        // nowhere).
        const Rgb ink = textColour(word.colour, word.run);
        const DrawnBox& l = word.line;
        int bare = 0, faint = 0, firstX = 0, firstY = 0;
        for (int y = std::max(l.y0, 0); y < std::min(l.y1, (int)PLAT_SCREEN_HEIGHT); ++y)
            for (int x = std::max(l.x0, 0); x < std::min(l.x1, (int)PLAT_SCREEN_WIDTH); ++x) {
                Rgb under;
                bool shown = frame.colourUnder(rank, x, y, &under);
                if (const Sprite* p = frame.spriteUnder(rank, x, y)) {
                    const int base = frame.frameBaseOf(*p);
                    const std::string key = base != 0 ? "frame " + std::to_string(base) : "entry " + std::to_string(p->entry);
                    Plate& seen = plates[{word.entry, b.source}][key];
                    if (seen.what.empty()) {
                        seen.box = {p->x, p->y, p->x + p->width, p->y + p->height, 0, "", p->entry};
                        if (base != 0)
                            frame.frameBoxBounds(*p, &seen.box.x0, &seen.box.y0, &seen.box.x1, &seen.box.y1);
                        seen.what = "graphic " + std::to_string(base != 0 ? base : graphicNumberOf(*p)) +
                                    " drawn at " + place(p->x, p->y, p->width, p->height);
                    }
                }
                bool fault = !shown || contrastRatio(ink, under) < COVER_MIN_CONTRAST;
                if (fault && bare + faint == 0) {
                    firstX = x;
                    firstY = y;
                }
                bare += !shown;
                faint += shown && fault;
            }
        if (bare + faint > 0)
            faults += "text " + b.what + " at " + place(l.x0, l.y0, l.x1 - l.x0, l.y1 - l.y0) + " runs off its plate: " +
                      std::to_string(bare) + " pixels on nothing, " + std::to_string(faint) +
                      " on colours too near its own, the first at (" + std::to_string(firstX) + ", " +
                      std::to_string(firstY) + ") on graphic " + std::to_string(frame.graphicUnder(rank, firstX, firstY)) +
                      "\n";
        std::string& name = textNames[{word.entry, b.source}];
        name += (name.empty() ? "" : " ") + b.what;
    }
    // A text stands on one picture (a plate, a strip, a row, a frame box):
    // one that runs across the edge between two, or from one onto another,
    // is off its plate though both are dark enough under it.
    for (auto& [text, under] : plates) {
        // A picture drawn wholly inside another one under the text stands
        // on it (an item's picture on its panel, a count on its corner).
        for (auto it = under.begin(); it != under.end();) {
            bool inside = false;
            for (const auto& [key, other] : under)
                inside = inside || (key != it->first && holds(other.box, it->second.box));
            it = inside ? under.erase(it) : std::next(it);
        }
        if (under.size() <= 1)
            continue;
        faults += "text " + textNames[text] + " stands on " + std::to_string(under.size()) + " pictures:";
        for (const auto& [key, what] : under)
            faults += " " + what.what + ";";
        faults += "\n";
    }
    // The digit fields' digits (sprites of the digit fonts) and the digits a
    // screen writes without them (the battle's countdown) under pictures
    // drawn over them, or across a picture's printed label.
    const std::set<int> digits = digitGraphicIndexes();
    std::set<int> allDigits = screenDigitIndexes();
    allDigits.insert(digits.begin(), digits.end());
    std::set<int> buttonPictures;
    for (const CoverHit& h : hits)
        buttonPictures.insert(h.pictures.begin(), h.pictures.end());
    for (const Sprite& d : frame.sprites) {
        if (!allDigits.count(d.graphic) || frame.behindFrameBox(d))
            continue;
        int across = 0, labelled = 0;
        for (int y = d.y; y < d.y + d.height; ++y)
            for (int x = d.x; x < d.x + d.width; ++x)
                if (frame.pixelOf(d, x, y) != 0)
                    if (int n = frame.labelUnder(d.rank, x, y, allDigits)) {
                        labelled = n;
                        across++;
                    }
        if (across > 0)
            faults += "digit " + std::to_string(graphicNumberOf(d)) + " at " + place(d.x, d.y, d.width, d.height) +
                      " lies across the printed label of graphic " + std::to_string(labelled) + " (" +
                      std::to_string(across) + " pixels)\n";
        // A digit reaches under a box in front of it as a text does.
        const int layer = layerOfEntry(d.entry), owner = windowOfEntry(d.entry);
        for (const Sprite& s : frame.sprites) {
            if (s.rank <= d.rank || allDigits.count(s.graphic) || frame.boxInFront(s, layer, owner) ||
                !meets(s.x, s.y, s.width, s.height, d.x, d.y, d.width, d.height))
                continue;
            const int covered = frame.pixelsBothDraw(d, s);
            if (covered > 0)
                faults += "digit " + std::to_string(graphicNumberOf(d)) + " at " + place(d.x, d.y, d.width, d.height) +
                          " lies under graphic " + std::to_string(graphicNumberOf(s)) + " drawn at " +
                          place(s.x, s.y, s.width, s.height) + " (" + std::to_string(covered) + " pixels)\n";
        }
        // The screen's own digits stand on the screen, not on a window's plate.
        if (!digits.count(d.graphic))
            continue;
        // And on its plate: every pixel it shows lies on a picture of its own
        // layer drawn before it (its window's plate, strip or icon), not on
        // what lies behind the window, nor on a button's picture other than
        // the one under its middle.
        const Sprite* plate = frame.topSpriteUnder(d.rank, d.x + d.width / 2, d.y + d.height / 2, digits);
        int off = 0, firstX = 0, firstY = 0, firstOn = 0;
        for (int y = d.y; y < d.y + d.height; ++y)
            for (int x = d.x; x < d.x + d.width; ++x) {
                if (frame.pixelOf(d, x, y) == 0)
                    continue;
                const Sprite* under = frame.topSpriteUnder(d.rank, x, y, digits);
                bool onPlate = under != nullptr && layerOfEntry(under->entry) == layer &&
                               (under == plate || !buttonPictures.count(graphicNumberOf(*under)));
                if (!onPlate && off++ == 0) {
                    firstX = x;
                    firstY = y;
                    firstOn = under != nullptr ? graphicNumberOf(*under) : 0;
                }
            }
        if (off > 0)
            faults += "digit " + std::to_string(graphicNumberOf(d)) + " at " + place(d.x, d.y, d.width, d.height) +
                      " runs off its plate: " + std::to_string(off) + " pixels, the first at (" +
                      std::to_string(firstX) + ", " + std::to_string(firstY) + ") on graphic " +
                      std::to_string(firstOn) + "\n";
    }
    faults += digitsOffTheirLines(words);
    // The buttons' pictures against the hit areas.
    for (const Sprite& s : frame.sprites) {
        const int number = graphicNumberOf(s);
        const int mx = s.x + s.width / 2, my = s.y + s.height / 2;
        const CoverHit* own = nullptr;
        for (const CoverHit& h : hits)
            if (std::find(h.pictures.begin(), h.pictures.end(), number) != h.pictures.end() && mx >= h.x &&
                mx < h.x + h.width && my >= h.y && my < h.y + h.height)
                own = &h;
        if (own == nullptr)
            continue;
        for (const CoverHit& h : hits) {
            if (&h == own || meets(h.x, h.y, h.width, h.height, own->x, own->y, own->width, own->height) ||
                holdsAnother(h, hits))
                continue;
            int w = std::min(s.x + s.width, h.x + h.width) - std::max(s.x, h.x);
            int ht = std::min(s.y + s.height, h.y + h.height) - std::max(s.y, h.y);
            if (w <= 0 || ht <= 0)
                continue;
            // What the picture draws there: a frame open inside reaches no
            // further than its frame does.
            int drawn = 0;
            for (int y = std::max(s.y, h.y); y < std::min(s.y + s.height, h.y + h.height); ++y)
                for (int x = std::max(s.x, h.x); x < std::min(s.x + s.width, h.x + h.width); ++x)
                    drawn += frame.pixelOf(s, x, y) != 0;
            if (drawn == 0)
                continue;
            double share = (double)drawn / ((double)s.width * s.height);
            bool allowedHere = false;
            for (const CoverAllowance& a : allowed)
                allowedHere = allowedHere || (a.picture == number && a.into == h.what && share <= a.share + 1e-9);
            if (!allowedHere) {
                std::ostringstream out;
                out << "graphic " << number << " of " << own->what << " drawn at " << place(s.x, s.y, s.width, s.height)
                    << " reaches into " << h.what << " at " << place(h.x, h.y, h.width, h.height) << " (" << w << " by "
                    << ht << ", a share of " << share << ")\n";
                faults += out.str();
            }
        }
    }
    return faults;
}

std::string buttonPicturesOverEachOther(const std::vector<CoverHit>& hits)
{
    Frame frame;
    int thumb = 0;
    getGraphicIndex(SCROLL_THUMB_PICTURE, &thumb);
    // Each button's pictures: those of its hit area whose middle it holds,
    // and a scroll thumb on the smallest hit area holding its middle (its
    // track).
    std::vector<std::pair<const Sprite*, const CoverHit*>> buttons;
    for (const Sprite& s : frame.sprites) {
        const int number = graphicNumberOf(s);
        const int mx = s.x + s.width / 2, my = s.y + s.height / 2;
        const CoverHit* own = nullptr;
        for (const CoverHit& h : hits) {
            if (mx < h.x || mx >= h.x + h.width || my < h.y || my >= h.y + h.height)
                continue;
            if (std::find(h.pictures.begin(), h.pictures.end(), number) != h.pictures.end() ||
                (s.graphic == thumb && (own == nullptr || h.width * h.height < own->width * own->height)))
                own = &h;
        }
        if (own != nullptr && !holdsAnother(*own, hits))
            buttons.push_back({&s, own});
    }
    std::string faults;
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Sprite &a = *buttons[i].first, &b = *buttons[j].first;
            const CoverHit &ha = *buttons[i].second, &hb = *buttons[j].second;
            // Two controls over one area (a track and the picture it is
            // drawn with) are one button.
            if ((ha.x == hb.x && ha.y == hb.y && ha.width == hb.width && ha.height == hb.height) ||
                !meets(a.x, a.y, a.width, a.height, b.x, b.y, b.width, b.height))
                continue;
            const int both = frame.pixelsBothDraw(a, b);
            if (both > 0)
                faults += "graphic " + std::to_string(graphicNumberOf(a)) + " of " + ha.what + " drawn at " +
                          place(a.x, a.y, a.width, a.height) + " and graphic " + std::to_string(graphicNumberOf(b)) +
                          " of " + hb.what + " drawn at " + place(b.x, b.y, b.width, b.height) +
                          " lie over each other (" + std::to_string(both) + " pixels)\n";
        }
    return faults;
}
