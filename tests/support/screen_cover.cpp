#include "screen_cover.h"

#include "display_order.h"
#include "drawn_boxes.h"

#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace {

struct Rgb {
    double r, g, b;
};

double linear(double channel)
{
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double contrast(Rgb a, Rgb b)
{
    double la = 0.2126 * linear(a.r) + 0.7152 * linear(a.g) + 0.0722 * linear(a.b);
    double lb = 0.2126 * linear(b.r) + 0.7152 * linear(b.g) + 0.0722 * linear(b.b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

// A colour byte past the colour table draws only the black shadow.
Rgb textColour(int colour)
{
    int index = colour & 0x7F;
    uint32_t v = index < TEXT_COLOUR_COUNT ? TextColours[index] : 0x000000;
    return {(double)((v >> 16) & 0xFF), (double)((v >> 8) & 0xFF), (double)(v & 0xFF)};
}

// A queued sprite as the renderer draws it: its screen box, the corner of
// the graphic's part drawn there, and its place in the drawing order (a
// higher rank is drawn later, over the lower ones).
struct Sprite {
    int entry, rank, graphic;
    int x, y, width, height;
    int sx, sy;
};

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> indexes;   // top row first
};

class Frame {
public:
    Frame()
    {
        // Lower layer first; within a layer the higher entry index first.
        std::vector<DisplaySortKey> keys(DisplayQueue.keys, DisplayQueue.keys + DisplayQueue.count);
        std::stable_sort(keys.begin(), keys.end(), [](const DisplaySortKey& a, const DisplaySortKey& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.entry > b.entry;
        });
        ranks.assign((size_t)DisplayQueue.count, -1);
        for (size_t k = 0; k < keys.size(); ++k)
            if (keys[k].entry >= 0 && keys[k].entry < DisplayQueue.count)
                ranks[(size_t)keys[k].entry] = (int)k;
        for (int i = 0; i < DisplayQueue.count; ++i) {
            const DisplayEntry& e = DisplayQueue.entries[i];
            if (e.kind != DISPLAY_SPRITE && e.kind != DISPLAY_SPRITE_RECT)
                continue;
            short gw = 0, gh = 0;
            getGraphicSize(e.graphic, &gw, &gh);
            Sprite s = {i, ranks[(size_t)i], e.graphic, 0, 0, 0, 0, 0, 0};
            if (spriteDrawnPart(e, gw, gh, &s.x, &s.y, &s.sx, &s.sy, &s.width, &s.height))
                sprites.push_back(s);
        }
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
        int gx = s.sx + x - s.x, gy = s.sy + y - s.y;
        if (gx < 0 || gy < 0 || gx >= p.width || gy >= p.height)
            return 0;
        return p.indexes[(size_t)gy * p.width + gx];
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
        for (const Sprite& s : sprites)
            if (s.rank < rank && pixelOf(s, x, y) != 0)
                return getGraphicNo(s.graphic);
        return 0;
    }
    // Whether every pixel of every word of the text `word` belongs to lies
    // under an opaque pixel of a sprite drawn over it.
    template <class Words>
    bool textHidden(const Words& words, const typename Words::value_type& word)
    {
        const int rank = rankOf(word.entry);
        for (const auto& other : words) {
            if (other.entry != word.entry || other.box.source != word.box.source)
                continue;
            for (int y = other.box.y0; y < other.box.y1; ++y)
                for (int x = other.box.x0; x < other.box.x1; ++x) {
                    bool covered = false;
                    for (const Sprite& s : sprites)
                        if (s.rank > rank && pixelOf(s, x, y) != 0) {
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
    DrawnBox box;
    int entry;   // the run's display entry
    int colour;
};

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
        int source = -1;
        for (int i = 0; i < DisplayQueue.count; ++i) {
            const DisplayEntry& e = DisplayQueue.entries[i];
            if (e.kind != DISPLAY_TEXT_RUN || layerOfEntry(i) != layer)
                continue;
            for (const TextEntry* t = (const TextEntry*)e.pointer; t != nullptr; t = t->next) {
                ++source;
                while (next < boxes.size() && boxes[next].source == source)
                    words.push_back({boxes[next++], i, t->colour});
            }
        }
    }
    return words;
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
    for (const Word& word : words) {
        const DrawnBox& b = word.box;
        const int rank = frame.rankOf(word.entry);
        // A picture drawn over the word; a text hidden whole (every word of
        // it) under a box or window drawn over it is not lying under a
        // picture but behind what stands in front.
        if (frame.textHidden(words, word))
            continue;
        for (const Sprite& s : frame.sprites) {
            // The pieces of a frame box (source rectangles of a frame set)
            // are a box or panel over the screen: what they cover lies
            // behind them.
            if (DisplayQueue.entries[s.entry].kind == DISPLAY_SPRITE_RECT)
                continue;
            if (s.rank <= rank || !meets(s.x, s.y, s.width, s.height, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0))
                continue;
            int covered = 0;
            for (int y = std::max(b.y0, s.y); y < std::min(b.y1, s.y + s.height); ++y)
                for (int x = std::max(b.x0, s.x); x < std::min(b.x1, s.x + s.width); ++x)
                    covered += frame.pixelOf(s, x, y) != 0;
            if (covered > 0)
                faults += "text " + b.what + " at " + place(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0) + " lies under graphic " +
                          std::to_string(graphicNumberOf(s)) + " drawn at " + place(s.x, s.y, s.width, s.height) +
                          " (" + std::to_string(covered) + " pixels)\n";
        }
        // What shows under it.
        const Rgb ink = textColour(word.colour);
        int bare = 0, faint = 0, firstX = 0, firstY = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                Rgb under;
                bool shown = frame.colourUnder(rank, x, y, &under);
                bool fault = !shown || contrast(ink, under) < COVER_MIN_CONTRAST;
                if (fault && bare + faint == 0) {
                    firstX = x;
                    firstY = y;
                }
                bare += !shown;
                faint += shown && fault;
            }
        if (bare + faint > 0)
            faults += "text " + b.what + " at " + place(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0) + " runs off its plate: " +
                      std::to_string(bare) + " pixels on nothing, " + std::to_string(faint) +
                      " on colours too near its own, the first at (" + std::to_string(firstX) + ", " +
                      std::to_string(firstY) + ") on graphic " + std::to_string(frame.graphicUnder(rank, firstX, firstY)) +
                      "\n";
    }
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
            double share = (double)w * ht / ((double)s.width * s.height);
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
