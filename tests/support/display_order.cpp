/*
 * Reads the filled display queue back and answers which entry holds a text or a graphic, on which
 * layer, in which order things are drawn and which window queued them. The lookups give queue
 * indexes, which layerOfEntry and spriteDrawnBox take, and textOverSprite combines them into one
 * message. Ownership takes two steps: runNotedWindowFrame puts wrappers in place of the windows'
 * procedures, runs one frame and keeps the stretches in Noted; windowOfEntry and windowOfText then
 * answer from Noted while the queue still begins with that frame's entries.
 */
#include "display_order.h"

#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "ui/window_manager.h"

#include <algorithm>
#include <cstring>
#include <map>

int textRunEntryOf(const char* text)
{
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind != DISPLAY_TEXT_RUN)
            continue;
        for (const TextEntry* t = (const TextEntry*)e.pointer; t != nullptr; t = t->next)
            if (strcmp(t->text, text) == 0)
                return i;
    }
    return -1;
}

int spriteEntryOf(int graphicNumber)
{
    int index = 0;
    getGraphicIndex(graphicNumber, &index);
    // Index 0 means the number has no graphic; searching on would match entries whose graphic
    // field is 0.
    if (index == 0)
        return -1;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if ((e.kind == DISPLAY_SPRITE || e.kind == DISPLAY_SPRITE_RECT) && e.graphic == index)
            return i;
    }
    return -1;
}

int layerOfEntry(int i)
{
    // The keys are searched by their entry field, since keys[i] need not belong to entry i.
    for (int k = 0; k < DisplayQueue.count; ++k)
        if (DisplayQueue.keys[k].entry == i)
            return DisplayQueue.keys[k].layer;
    return -1;
}

int spriteDrawnBox(int i, int* x, int* y, int* width, int* height)
{
    if (i < 0 || i >= DisplayQueue.count)
        return 0;
    const DisplayEntry& e = DisplayQueue.entries[i];
    if (e.kind != DISPLAY_SPRITE && e.kind != DISPLAY_SPRITE_RECT)
        return 0;
    short graphicWidth = 0, graphicHeight = 0;
    getGraphicSize(e.graphic, &graphicWidth, &graphicHeight);
    // spriteDrawnPart also reports where in the graphic the part starts; the box on the screen
    // does not need it.
    int sx, sy;
    return spriteDrawnPart(e, graphicWidth, graphicHeight, x, y, &sx, &sy, width, height);
}

std::string textOverSprite(const char* text, int graphicNumber)
{
    std::string what = std::string("\"") + text + "\" over " + std::to_string(graphicNumber) + ": ";
    int run = textRunEntryOf(text), icon = spriteEntryOf(graphicNumber);
    if (run < 0 || icon < 0)
        return what + (run < 0 ? "the text is not queued" : "the sprite is not queued");
    if (layerOfEntry(run) != layerOfEntry(icon))
        return what + "on another layer";
    // On one layer the lower index is drawn later: text 3 covers sprite 7, text 9 lies under it.
    if (run > icon)
        return what + "queued after the sprite, drawn under it";
    // The walk needs no null test, because textRunEntryOf has just found this text in the same
    // list.
    const TextEntry* t = (const TextEntry*)DisplayQueue.entries[run].pointer;
    while (strcmp(t->text, text) != 0)
        t = t->next;
    // A font number past the last slot falls back to slot 0, which keeps the FontSlots index in
    // range.
    int font = t->font < FONT_SLOT_COUNT ? t->font : 0;
    int mx = t->x + getTextWidth(t->text, font) / 2, my = t->y + FontSlots[font].lineHeight / 2;
    int x, y, sw, sh;
    if (!spriteDrawnBox(icon, &x, &y, &sw, &sh))
        return what + "nothing of the sprite is drawn";
    // The far edges are outside: a sprite at x 100, 24 wide, holds middles from 100 to 123.
    if (mx < x || mx >= x + sw || my < y || my >= y + sh)
        return what + "the text's middle (" + std::to_string(mx) + ", " + std::to_string(my) +
               ") lies outside the sprite's (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
               std::to_string(sw) + " by " + std::to_string(sh);
    return "";
}

std::vector<int> drawRanks(void)
{
    // The sort works on a copy, so the queue's own keys keep their order.
    std::vector<DisplaySortKey> keys(DisplayQueue.keys, DisplayQueue.keys + DisplayQueue.count);
    std::stable_sort(keys.begin(), keys.end(), [](const DisplaySortKey& a, const DisplaySortKey& b) {
        // With entries 0 and 1 on layer 1 and entry 2 on layer 0, the order is 2, 1, 0, so the
        // ranks by entry are {2, 1, 0}.
        return a.layer != b.layer ? a.layer < b.layer : a.entry > b.entry;
    });
    std::vector<int> ranks((size_t)DisplayQueue.count, -1);
    for (size_t k = 0; k < keys.size(); ++k)
        if (keys[k].entry >= 0 && keys[k].entry < DisplayQueue.count)
            ranks[(size_t)keys[k].entry] = (int)k;
    return ranks;
}

std::vector<DrawnSprite> drawnSprites(const std::vector<int>& ranks)
{
    std::vector<DrawnSprite> sprites;
    for (int i = 0; i < DisplayQueue.count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind != DISPLAY_SPRITE && e.kind != DISPLAY_SPRITE_RECT)
            continue;
        short gw = 0, gh = 0;
        getGraphicSize(e.graphic, &gw, &gh);
        DrawnSprite s = {};
        // Entries that draw nothing are left out, so a sprite's place in the result is not its
        // queue index; s.entry keeps that.
        if (!spriteDrawnPart(e, gw, gh, &s.x, &s.y, &s.sx, &s.sy, &s.width, &s.height))
            continue;
        s.entry = i;
        s.rank = i < (int)ranks.size() ? ranks[(size_t)i] : -1;
        s.graphic = e.graphic;
        s.mirrorX = (e.params.flags & DRAW_MIRROR_X) != 0;
        s.mirrorY = (e.params.flags & DRAW_MIRROR_Y) != 0;
        sprites.push_back(s);
    }
    return sprites;
}

namespace {

// A window's stretches: [first, end) of the display queue and of the text
// queue.
struct WindowStretch {
    int id;
    // An end of -1 marks a stretch whose window has not finished a draw; notedUpdate tests it, and
    // runNotedWindowFrame fills in those left over.
    int entries[2];
    int texts[2];
};

// What the last noted pass left: the stretches, and the queue's entries as
// they stood after it (a later frame's queue starts otherwise).
struct NotedPass {
    std::vector<WindowStretch> stretches;
    std::vector<DisplayEntry> queue;
};
NotedPass Noted;

// The procedures of the windows being noted, by window.
std::map<const WindowInstance*, std::pair<WindowProc, WindowProc>> NotedProcs;

// Stands in for a window's update. It opens the stretch at the present counts before calling the
// real procedure, so that what the update queues falls inside.
int notedUpdate(int arg)
{
    WindowInstance* w = CurrentWindow;
    const auto procs = NotedProcs.find(w);
    if (w == nullptr || procs == NotedProcs.end())
        return 1;
    // A window that runs its own update again (a page switch) stays in
    // its stretch.
    if (Noted.stretches.empty() || Noted.stretches.back().id != w->id || Noted.stretches.back().entries[1] >= 0)
        Noted.stretches.push_back({w->id, {DisplayQueue.count, -1}, {TextQueueCount, -1}});
    return procs->second.first(arg);
}

int notedDraw(int arg)
{
    WindowInstance* w = CurrentWindow;
    const auto procs = NotedProcs.find(w);
    if (w == nullptr || procs == NotedProcs.end())
        return 1;
    // The real draw goes first, so the counts read after it include what it queued.
    const int result = procs->second.second(arg);
    if (!Noted.stretches.empty() && Noted.stretches.back().id == w->id) {
        Noted.stretches.back().entries[1] = DisplayQueue.count;
        Noted.stretches.back().texts[1] = TextQueueCount;
    }
    return result;
}

bool samePlace(const DisplayEntry& a, const DisplayEntry& b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.graphic == b.graphic && a.pointer == b.pointer;
}

// Whether the display queue still starts as the noted pass left it.
bool notedQueueStands(void)
{
    // An empty record never stands, so nothing is attributed before a noted pass. With 40 noted
    // entries and 45 queued, the first 40 are compared.
    if (Noted.queue.empty() || DisplayQueue.count < (int)Noted.queue.size())
        return false;
    for (size_t i = 0; i < Noted.queue.size(); ++i)
        if (!samePlace(Noted.queue[i], DisplayQueue.entries[i]))
            return false;
    return true;
}

} // namespace

void runNotedWindowFrame(void)
{
    Noted = {};
    NotedProcs.clear();
    // A window that already has the wrapper is passed over; saving notedUpdate as its own original
    // would make it call itself without end.
    for (WindowInstance* w : OpenWindowList)
        if (w != nullptr && w->update != notedUpdate) {
            NotedProcs[w] = {w->update, w->draw};
            w->update = notedUpdate;
            w->draw = notedDraw;
        }
    runWindowFrame();
    // The windows still open get their own procedures back; one the pass
    // freed is gone, and one it opened was never noted.
    for (WindowInstance* w : OpenWindowList) {
        const auto procs = NotedProcs.find(w);
        // The update test leaves alone a window whose update changed during the pass, even a new
        // one at a freed window's address.
        if (w != nullptr && procs != NotedProcs.end() && w->update == notedUpdate) {
            w->update = procs->second.first;
            w->draw = procs->second.second;
        }
    }
    NotedProcs.clear();
    // A window that did not draw (it closed) ends where the next begins.
    for (size_t k = 0; k < Noted.stretches.size(); ++k) {
        // If a stretch from 10 has no end and the next starts at 18, it becomes [10, 18); the last
        // one ends at the queue's count.
        WindowStretch& s = Noted.stretches[k];
        const bool last = k + 1 == Noted.stretches.size();
        if (s.entries[1] < 0)
            s.entries[1] = last ? DisplayQueue.count : Noted.stretches[k + 1].entries[0];
        if (s.texts[1] < 0)
            s.texts[1] = last ? TextQueueCount : Noted.stretches[k + 1].texts[0];
    }
    Noted.queue.assign(DisplayQueue.entries, DisplayQueue.entries + DisplayQueue.count);
}

int windowOfEntry(int entry)
{
    if (!notedQueueStands())
        return 0;
    // Entries queued after the noted pass lie in no stretch and give 0.
    for (const WindowStretch& s : Noted.stretches)
        if (entry >= s.entries[0] && entry < s.entries[1])
            return s.id;
    return 0;
}

int windowOfText(const TextEntry* text)
{
    if (!notedQueueStands() || text < TextQueue || text >= TextQueue + TEXT_QUEUE_SIZE)
        return 0;
    // The range test above has to come first: the subtraction only has meaning for a pointer into
    // TextQueue.
    const int index = (int)(text - TextQueue);
    for (const WindowStretch& s : Noted.stretches)
        if (index >= s.texts[0] && index < s.texts[1])
            return s.id;
    return 0;
}
