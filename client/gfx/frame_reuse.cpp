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

// 0 when an entry's picture comes from outside the queues (the auto map,
// the wave effect, the weather particles when they will be plotted).
int drawnFromQueues(const DisplayEntry& e)
{
    if (e.kind == DISPLAY_AUTO_MAP || e.kind == DISPLAY_WAVE)
        return 0;
    return e.kind != DISPLAY_WEATHER || (WeatherPlotPendingHook != nullptr && !WeatherPlotPendingHook());
}

EntryExtras extrasOf(const DisplayEntry& e)
{
    const Action* act = (e.kind == DISPLAY_SPRITE || e.kind == DISPLAY_SPRITE_RECT) ? (const Action*)e.pointer : nullptr;
    EntryExtras x;
    memset(&x, 0, sizeof x);
    x.scaleX = act != nullptr ? act->scaleX : 1.0f;
    x.scaleY = act != nullptr ? act->scaleY : 1.0f;
    int slot = e.params.ownPaletteSlot;
    x.ownPalette = slot > 0 && slot < OWN_PALETTE_SLOTS ? OwnPaletteSlots[slot] : nullptr;
    return x;
}

int queueCountsValid(void)
{
    return DisplayQueue.count >= 0 && DisplayQueue.count <= DISPLAY_QUEUE_SIZE && TextQueueCount >= 0 &&
           TextQueueCount <= TEXT_QUEUE_SIZE;
}

const void* backBufferNow(void)
{
    return Display != nullptr ? Display->backBuffer : nullptr;
}

// Fills f with the frame about to be drawn; 0 when it holds something whose
// picture comes from outside the queues.
int capture(FrameInputs* f, int drawMode)
{
    f->drawMode = drawMode;
    f->clearColour = ClearColour;
    f->backBuffer = backBufferNow();
    f->paletteNo = paletteNo;
    f->paletteVersion = paletteVersion;
    f->paletteDepth = PaletteDepth;
    memcpy(f->pixels16, pixelTable16, sizeof f->pixels16);
    memcpy(f->pixels24, pixelTable24, sizeof f->pixels24);
    memcpy(f->pixels32, pixelTable32, sizeof f->pixels32);
    memcpy(f->fonts, FontSlots, sizeof f->fonts);
    if (!queueCountsValid())
        return 0;
    int count = DisplayQueue.count;
    f->count = (int16_t)count;
    f->textCount = TextQueueCount;
    memcpy(f->keys, DisplayQueue.keys, sizeof(DisplaySortKey) * (size_t)count);
    memcpy(f->entries, DisplayQueue.entries, sizeof(DisplayEntry) * (size_t)count);
    for (int i = 0; i < count; ++i) {
        if (!drawnFromQueues(DisplayQueue.entries[i]))
            return 0;
        f->extras[i] = extrasOf(DisplayQueue.entries[i]);
    }
    memcpy(f->texts, TextQueue, sizeof(TextEntry) * (size_t)TextQueueCount);
    return 1;
}

// 1 when the frame about to be drawn has exactly the inputs kept in f, read
// straight from the queues and tables: a repeated frame copies nothing.
int matchesNow(const FrameInputs& f, int drawMode)
{
    if (!queueCountsValid())
        return 0;
    int count = DisplayQueue.count;
    if (f.drawMode != drawMode || f.clearColour != ClearColour || f.backBuffer != backBufferNow() ||
        f.paletteNo != paletteNo || f.paletteVersion != paletteVersion || f.paletteDepth != PaletteDepth ||
        f.count != count || f.textCount != TextQueueCount)
        return 0;
    size_t n = (size_t)count;
    if (memcmp(f.pixels16, pixelTable16, sizeof f.pixels16) != 0 ||
        memcmp(f.pixels24, pixelTable24, sizeof f.pixels24) != 0 ||
        memcmp(f.pixels32, pixelTable32, sizeof f.pixels32) != 0 || memcmp(f.fonts, FontSlots, sizeof f.fonts) != 0 ||
        memcmp(f.keys, DisplayQueue.keys, sizeof(DisplaySortKey) * n) != 0 ||
        memcmp(f.entries, DisplayQueue.entries, sizeof(DisplayEntry) * n) != 0)
        return 0;
    for (int i = 0; i < count; ++i) {
        if (!drawnFromQueues(DisplayQueue.entries[i]))
            return 0;
        EntryExtras x = extrasOf(DisplayQueue.entries[i]);
        if (memcmp(&x, &f.extras[i], sizeof x) != 0)
            return 0;
    }
    return memcmp(f.texts, TextQueue, sizeof(TextEntry) * (size_t)TextQueueCount) == 0;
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
    // Only a frame that starts from a cleared back buffer draws the same
    // picture from the same queues; one that keeps the previous picture
    // draws over it.
    if (drawMode == FRAME_DRAW_CLEAR && Display != nullptr && !DisplayLost && lastValid &&
        BackBufferDraws == drawsAfterLast && matchesNow(inputs[1 - current], drawMode)) {
        captured = 0;
        markTilesUsed(inputs[1 - current]);
        return 1;
    }
    captured = capture(&inputs[current], drawMode);
    return 0;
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
