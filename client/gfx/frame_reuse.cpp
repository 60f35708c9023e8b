// The last drawn frame's inputs, kept byte for byte, and the comparison of
// the next frame's with them.
#include "gfx/frame_reuse.h"

#include "base/action.h"
#include "base/frame_pacing.h"
#include "base/main_window_state.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "gfx/surface_tiles.h"
#include "gfx/text_queue.h"

#include <cstring>

uint32_t BackBufferDraws;
int (*WeatherPlotPendingHook)(void);
int FrameWorkDeferred;

namespace {

// What drawing an entry reads besides the entry: its action's scale and
// the own palette its slot holds (a slot emptied draws without it).
struct EntryExtras {
    float scaleX, scaleY;
    const void* ownPalette;
};

// Everything the drawing of the queue reads besides the graphics
// themselves (which do not change under their numbers).
struct FrameInputs {
    int drawMode;
    uint32_t clearColour;
    const void* backBuffer;
    int paletteNo, paletteVersion, paletteDepth;
    uint16_t pixels16[256];
    uint8_t pixels24[256 * 3];
    uint32_t pixels32[256];
    FontSlot fonts[FONT_SLOT_COUNT];
    int16_t count;
    int textCount;
    DisplaySortKey keys[DISPLAY_QUEUE_SIZE];
    DisplayEntry entries[DISPLAY_QUEUE_SIZE];
    EntryExtras extras[DISPLAY_QUEUE_SIZE];
    TextEntry texts[TEXT_QUEUE_SIZE];
};

FrameInputs inputs[2];
int current;            // inputs[current]: the frame being looked at
int lastValid;          // inputs[1 - current] holds a frame drawn in full
uint32_t drawsAfterLast;

// Fills f with the frame about to be drawn; 0 when it holds something whose
// picture comes from outside the queues (the auto map, the wave effect, the
// weather particles when they will be plotted).
int capture(FrameInputs* f, int drawMode)
{
    f->drawMode = drawMode;
    f->clearColour = ClearColour;
    f->backBuffer = Display != nullptr ? Display->backBuffer : nullptr;
    f->paletteNo = paletteNo;
    f->paletteVersion = paletteVersion;
    f->paletteDepth = PaletteDepth;
    memcpy(f->pixels16, pixelTable16, sizeof f->pixels16);
    memcpy(f->pixels24, pixelTable24, sizeof f->pixels24);
    memcpy(f->pixels32, pixelTable32, sizeof f->pixels32);
    memcpy(f->fonts, FontSlots, sizeof f->fonts);
    int count = DisplayQueue.count;
    if (count < 0 || count > DISPLAY_QUEUE_SIZE || TextQueueCount < 0 || TextQueueCount > TEXT_QUEUE_SIZE)
        return 0;
    f->count = (int16_t)count;
    f->textCount = TextQueueCount;
    memcpy(f->keys, DisplayQueue.keys, sizeof(DisplaySortKey) * (size_t)count);
    memcpy(f->entries, DisplayQueue.entries, sizeof(DisplayEntry) * (size_t)count);
    for (int i = 0; i < count; ++i) {
        const DisplayEntry& e = DisplayQueue.entries[i];
        if (e.kind == DISPLAY_AUTO_MAP || e.kind == DISPLAY_WAVE)
            return 0;
        if (e.kind == DISPLAY_WEATHER && (WeatherPlotPendingHook == nullptr || WeatherPlotPendingHook()))
            return 0;
        const Action* act = (e.kind == DISPLAY_SPRITE || e.kind == DISPLAY_SPRITE_RECT) ? (const Action*)e.pointer
                                                                                         : nullptr;
        EntryExtras& x = f->extras[i];
        memset(&x, 0, sizeof x);
        x.scaleX = act != nullptr ? act->scaleX : 1.0f;
        x.scaleY = act != nullptr ? act->scaleY : 1.0f;
        int slot = e.params.ownPaletteSlot;
        x.ownPalette = slot > 0 && slot < OWN_PALETTE_SLOTS ? OwnPaletteSlots[slot] : nullptr;
    }
    memcpy(f->texts, TextQueue, sizeof(TextEntry) * (size_t)TextQueueCount);
    return 1;
}

int same(const FrameInputs& a, const FrameInputs& b)
{
    if (a.drawMode != b.drawMode || a.clearColour != b.clearColour || a.backBuffer != b.backBuffer || a.paletteNo != b.paletteNo ||
        a.paletteVersion != b.paletteVersion || a.paletteDepth != b.paletteDepth || a.count != b.count ||
        a.textCount != b.textCount)
        return 0;
    size_t n = (size_t)a.count;
    return memcmp(a.pixels16, b.pixels16, sizeof a.pixels16) == 0 &&
           memcmp(a.pixels24, b.pixels24, sizeof a.pixels24) == 0 &&
           memcmp(a.pixels32, b.pixels32, sizeof a.pixels32) == 0 &&
           memcmp(a.fonts, b.fonts, sizeof a.fonts) == 0 &&
           memcmp(a.keys, b.keys, sizeof(DisplaySortKey) * n) == 0 &&
           memcmp(a.entries, b.entries, sizeof(DisplayEntry) * n) == 0 &&
           memcmp(a.extras, b.extras, sizeof a.extras[0] * n) == 0 &&
           memcmp(a.texts, b.texts, sizeof(TextEntry) * (size_t)a.textCount) == 0;
}

int captured;   // inputs[current] holds the frame being drawn

// The queued graphics' tiles count as used in this frame, as drawing them
// would have counted them, so that the pool keeps them.
void markTilesUsed(const FrameInputs& f)
{
    if (SpriteCache == nullptr)
        return;
    for (int i = 0; i < f.count; ++i) {
        const DisplayEntry& e = f.entries[i];
        if ((e.kind != DISPLAY_SPRITE && e.kind != DISPLAY_SPRITE_RECT) || e.graphic < 0 || e.graphic >= MAX_GRAPHICS)
            continue;
        for (SurfaceTile* t = SpriteCache[e.graphic].tiles; t != nullptr; t = t->next)
            t->lastUsed = (uint32_t)FrameCounter;
    }
}

} // namespace

int frameRepeatsLastDrawn(int drawMode)
{
    FrameInputs& now = inputs[current];
    captured = capture(&now, drawMode);
    // Only a frame that starts from a cleared back buffer draws the same
    // picture from the same queues; one that keeps the previous picture
    // draws over it.
    if (!captured || drawMode != FRAME_DRAW_CLEAR || Display == nullptr || DisplayLost)
        return 0;
    if (!lastValid || BackBufferDraws != drawsAfterLast || !same(now, inputs[1 - current]))
        return 0;
    markTilesUsed(now);
    return 1;
}

void frameDrawn(void)
{
    if (captured && !FrameWorkDeferred && !DisplayLost) {
        current = 1 - current;
        lastValid = 1;
    } else {
        lastValid = 0;
    }
    captured = 0;
    FrameWorkDeferred = 0;
    drawsAfterLast = BackBufferDraws;
}

void forgetDrawnFrame(void)
{
    lastValid = 0;
    captured = 0;
    FrameWorkDeferred = 0;
}
