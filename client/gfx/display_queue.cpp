/*
 * Collects a frame's draw requests in a fixed array and brings them into layer order. The put
 * functions turn graphic numbers into indexes, apply offsets and append through queueEntry, which
 * writes an entry and its sort key at the same position; putActions does so for the action list.
 * closeDisplayQueue then adds the wave and weather markers and sorts the keys, while the entries
 * stay where they are, so the indexes handed out remain valid until clearDisplayQueue.
 */
#include "gfx/display_queue.h"

#include "base/action.h"
#include "base/system_log.h"
#include "gfx/display_device.h"
#include "gfx/sprmgr.h"
#include "gfx/text_queue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

DisplayQueueData DisplayQueue;
uint8_t waveQueued;
uint8_t displayQueueOverflowLogged;
int displayMarkersQueued;

namespace {

const int WAVE_FIRST_GRAPHIC = 3096;
const int WAVE_LAST_GRAPHIC = 3105;

DrawParams defaultParams(void)
{
    DrawParams p = {};
    // All bits set, so blue, green, red and alpha are each 255.
    p.colour = -1;
    return p;
}

// 1 when the queue has no room left. What does not fit is dropped, as
// always; the first time in a run that happens, one system-log line says so
// (a crowded town can fill it: a rider takes four entries).
int queueIsFull(void)
{
    if (DisplayQueue.count < DISPLAY_QUEUE_SIZE)
        return 0;
    noteDisplayQueueOverflow();
    return 1;
}

// Appends one entry; its index, or -2 when the queue is full.
int queueEntry(int x, int y, int layer, int graphic, void* pointer, int hitMode, const DrawParams* params,
               uint8_t kind)
{
    if (queueIsFull())
        return -2;
    int i = DisplayQueue.count;
    DisplayEntry& e = DisplayQueue.entries[i];
    e.x = x;
    e.y = y;
    e.graphic = graphic;
    e.pointer = pointer;
    e.hitMode = hitMode;
    e.params = params != nullptr ? *params : defaultParams();
    e.kind = kind;
    DisplayQueue.keys[i].entry = (int16_t)i;
    // Layers are kept in one byte, so only 0 to 255 survive, which sortDisplayKeys relies on for
    // its counters.
    DisplayQueue.keys[i].layer = (uint8_t)layer;
    DisplayQueue.count = (int16_t)(i + 1);
    // Queuing one of these graphics is what makes closeDisplayQueue add the wave marker.
    if (graphic >= WAVE_FIRST_GRAPHIC && graphic <= WAVE_LAST_GRAPHIC)
        waveQueued = 1;
    return i;
}

uint8_t spriteKind(const DrawParams* params)
{
    return params != nullptr && params->useSrcRect == 1 ? DISPLAY_SPRITE_RECT : DISPLAY_SPRITE;
}

int queueSprite(int x, int y, int layer, int graphic, int hitMode, const DrawParams* params)
{
    return queueEntry(x, y, layer, graphic, nullptr, hitMode, params, spriteKind(params));
}

int isRefused(int graphic)
{
    // Covers -1 and the small numbers; values below -1 are let through and queued without an
    // offset.
    return graphic >= -1 && graphic <= 999;
}

// A graphic number of 1000 or more: its index, with its offset added to the position.
int numberToIndex(int number, int* x, int* y)
{
    int index = 0;
    getGraphicIndex(number, &index);
    short ox = 0, oy = 0;
    getGraphicOffset(index, &ox, &oy);
    *x += ox;
    *y += oy;
    return index;
}

} // namespace

void noteDisplayQueueOverflow(void)
{
    if (displayQueueOverflowLogged)
        return;
    displayQueueOverflowLogged = 1;
    char line[96];
    snprintf(line, sizeof line, "display queue: full at %d entries, the rest of the frame is not drawn",
             (int)DISPLAY_QUEUE_SIZE);
    writeSystemLog(line);
}

void clearDisplayQueue(void)
{
    DisplayQueue.count = 0;
    displayMarkersQueued = 0;
}

int putSprite(int x, int y, int layer, int graphic, int hitMode, const DrawParams* params)
{
    if (queueIsFull() || isRefused(graphic))
        return -2;
    if (graphic >= 1000)
        graphic = numberToIndex(graphic, &x, &y);
    return queueSprite(x, y, layer, graphic, hitMode, params);
}

int putSpriteOrIndex(int x, int y, int layer, int graphic, int hitMode, const DrawParams* params)
{
    if (queueIsFull())
        return -2;
    // Unlike putSprite this refuses no value: anything below 1000 is queued as an index, with no
    // offset added.
    if (graphic >= 1000)
        graphic = numberToIndex(graphic, &x, &y);
    return queueSprite(x, y, layer, graphic, hitMode, params);
}

int putSpriteIndex(int x, int y, int layer, int index, int hitMode, const DrawParams* params)
{
    if (queueIsFull() || isRefused(index))
        return -2;
    if (index >= 1000) {
        short ox = 0, oy = 0;
        getGraphicOffset(index, &ox, &oy);
        x += ox;
        y += oy;
    }
    return queueSprite(x, y, layer, index, hitMode, params);
}

int putFrameAt(int x, int y, int frameOffX, int frameOffY, int layer, int index, int hitMode,
               const DrawParams* params)
{
    if (queueIsFull() || isRefused(index))
        return -2;
    // The caller's frame offset takes the place of the graphic's own, which is not looked up here.
    return queueSprite(x + frameOffX, y + frameOffY, layer, index, hitMode, params);
}

int putSpriteAt(int x, int y, int layer, int graphic, int hitMode, int numberFlag, const DrawParams* params)
{
    if (queueIsFull() || isRefused(graphic))
        return -2;
    int index = graphic;
    if (numberFlag != 0 && graphic >= 0)
        getGraphicIndex(graphic, &index);
    // Works on a copy because the source origin changes below. The graphic's offset is taken out
    // of the source and not added to the position: with an offset of -32, srcX 0 becomes 32 while
    // x stays the caller's.
    DrawParams p = params != nullptr ? *params : defaultParams();
    short ox = 0, oy = 0;
    getGraphicOffset(index, &ox, &oy);
    p.srcX = (int16_t)(p.srcX - ox);
    p.srcY = (int16_t)(p.srcY - oy);
    return queueSprite(x, y, layer, index, hitMode, &p);
}

void putBox(int x1, int y1, int x2, int y2, int layer, int colour, int style)
{
    uint32_t bits;
    if (style == 0)
        bits = BOX_FRAME_BITS;
    else if (style == 1)
        bits = BOX_FILLED_BITS;
    else if (style == 2)
        bits = BOX_LINE_BITS;
    else
        return;
    // Two 16-bit coordinates share each field, the first corner in the upper half: x1 = 10 and x2
    // = 200 give 655560. Masking the second keeps a negative value from overwriting the first.
    int x = (int)(((uint32_t)x1 << 16) | ((uint32_t)x2 & 0xFFFFu));
    int y = (int)(((uint32_t)y1 << 16) | ((uint32_t)y2 & 0xFFFFu));
    queueEntry(x, y, layer, (int)((uint32_t)colour | bits), nullptr, 0, nullptr, DISPLAY_BOX);
}

void putTextRun(TextEntry* head, int layer)
{
    queueEntry(0, 0, layer, -1, head, 0, nullptr, DISPLAY_TEXT_RUN);
}

int putAutoMap(int x, int y, int layer)
{
    return queueEntry(x, y, layer, -1, nullptr, 0, nullptr, DISPLAY_AUTO_MAP);
}

void putActions(void)
{
    if (ActionListHead == nullptr)
        return;
    // The head and tail only mark the ends of the list and are not drawn.
    for (Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next) {
        if (((a->flags & ACT_FLAG_ODD_FRAMES) && FrameParity == 0) ||
            ((a->flags & ACT_FLAG_EVEN_FRAMES) && FrameParity == 1)) {
            a->displayIndex = -2;
            continue;
        }
        // Text is queued ahead of the graphic checks, so an action that is hidden, dead or without
        // a graphic still shows it.
        if (a->text[0] != '\0')
            putTextFont(a->textX, a->textY, a->textRun, a->textFont, a->textColour, a->text, a->textHitMode);
        if (queueIsFull())
            break;
        if (a->graphic == -1 || a->dead || (a->flags & ACT_FLAG_HIDDEN))
            continue;

        // Truncation is toward zero: an offset of -5 at scale 0.5 is -2.5 and moves the graphic by
        // -2.
        int x = (int)std::trunc((float)a->frameOffX * a->scaleX) + a->x;
        int y = (int)std::trunc((float)a->frameOffY * a->scaleY) + a->y;
        DrawParams p = a->drawParams;
        // Colour bytes in memory: blue, green, red, alpha; mask bits: red,
        // green, blue, alpha.
        uint32_t colour = (uint32_t)p.colour;
        static const int byteOfBit[4] = {2, 1, 0, 3};
        // Bit 0 of the mask stands for red, which is byte 2, so an override of 0x40 turns
        // 0xFFFFFFFF into 0xFF40FFFF. Channels whose bit is clear keep the colour from drawParams.
        for (int bit = 0; bit < 4; ++bit) {
            if (a->colourMask & (1 << bit)) {
                int b = byteOfBit[bit];
                colour = (colour & ~(0xFFu << (8 * b))) | ((uint32_t)a->colourOverride[b] << (8 * b));
            }
        }
        // Applied after the overrides, so half alpha wins over an overridden alpha.
        if (a->flags & ACT_FLAG_HALF_ALPHA)
            colour = (colour & 0x00FFFFFFu) | 0x80000000u;
        p.colour = (int32_t)colour;
        // Bits in flagMask come from flagBits and the others from drawParams.
        p.flags = (uint8_t)((p.flags & ~a->flagMask) | (a->flagBits & a->flagMask));
        int hitMode = (a->flags & ACT_FLAG_PICK_BOX) ? 2 : (a->flags & ACT_FLAG_PICK) ? 1 : 0;
        uint8_t kind = (a->flags & ACT_FLAG_MARKER) ? (uint8_t)DISPLAY_HOVER_ONLY : spriteKind(&p);
        a->displayIndex = queueEntry(x, y, a->drawPriority, a->graphic, a, hitMode, &p, kind);
    }
}

int compareDisplayKeys(const DisplaySortKey& a, const DisplaySortKey& b)
{
    if (a.layer != b.layer)
        return a.layer < b.layer;
    // Within a layer the entry queued later comes first.
    return a.entry > b.entry;
}

void closeDisplayQueue(void)
{
    if (!displayMarkersQueued) {
        int markers = waveQueued ? 2 : 1;
        // Room for the markers is made by dropping the last entries queued, so the wave and
        // weather are present even in a full frame.
        if (DisplayQueue.count > DISPLAY_QUEUE_SIZE - markers) {
            DisplayQueue.count = (int16_t)(DISPLAY_QUEUE_SIZE - markers);
            noteDisplayQueueOverflow();
        }
        if (waveQueued)
            queueEntry(0, 0, 2, -1, nullptr, 0, nullptr, DISPLAY_WAVE);
        queueEntry(0, 0, 20, -1, nullptr, 0, nullptr, DISPLAY_WEATHER);
        // A second close in the same frame only sorts again and adds no further markers.
        displayMarkersQueued = 1;
    }
    sortDisplayKeys(DisplayQueue.keys, DisplayQueue.count);
}

void sortDisplayKeys(DisplaySortKey* keys, int count)
{
    // Every key names its own entry (0 to count - 1, each once), so the
    // order is one of layers and entry numbers alone: a count of each layer
    // places the entries, the higher ones first, in one pass each. Keys
    // that are not such a set are sorted by comparing them.
    static uint8_t layerOf[DISPLAY_QUEUE_SIZE];
    static uint8_t seen[DISPLAY_QUEUE_SIZE];
    int start[257] = {};
    int distinct = count >= 0 && count <= DISPLAY_QUEUE_SIZE;
    if (distinct)
        memset(seen, 0, (size_t)count);
    for (int i = 0; distinct && i < count; ++i) {
        int e = keys[i].entry;
        distinct = e >= 0 && e < count && !seen[e];
        if (distinct) {
            seen[e] = 1;
            layerOf[e] = keys[i].layer;
            // Counts go one place up, so that after the running sum start[layer] is the number of
            // keys in lower layers, which is that layer's first position.
            ++start[keys[i].layer + 1];
        }
    }
    if (!distinct) {
        // The keys have only been read so far, so the comparison sort still gets them unchanged.
        std::sort(keys, keys + (count > 0 ? count : 0),
                  [](const DisplaySortKey& a, const DisplaySortKey& b) { return compareDisplayKeys(a, b) != 0; });
        return;
    }
    for (int layer = 0; layer < 256; ++layer)
        start[layer + 1] += start[layer];
    // Three entries on layers 5, 2 and 5 give start[2] = 0 and start[5] = 1. Going down from entry
    // 2, it lands at 1, entry 1 at 0 and entry 0 at 2, so the order is 1, 2, 0. The layers are
    // read from layerOf because the keys are overwritten on the way.
    for (int e = count - 1; e >= 0; --e) {
        DisplaySortKey& k = keys[start[layerOf[e]]++];
        k.entry = (int16_t)e;
        k.layer = layerOf[e];
    }
}
