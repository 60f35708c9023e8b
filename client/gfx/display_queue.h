// The display queue: everything drawn in a frame (sprites, boxes, the heads
// of text runs, the auto-map, every live Action) is queued with a layer,
// closed with its markers, sorted and rendered once onto the back buffer.
// Lower layers are drawn first; within a layer the entry queued first is
// drawn last, on top.
#pragma once

#include "base/draw_params.h"
#include "gfx/surface_tiles.h"

#include <cstdint>

enum { DISPLAY_QUEUE_SIZE = 4096 };

// Kinds of entries.
enum {
    DISPLAY_SPRITE = 0,        // whole graphic
    DISPLAY_SPRITE_RECT = 1,   // source rectangle of the DrawParams
    DISPLAY_BOX = 2,
    DISPLAY_TEXT_RUN = 4,
    DISPLAY_AUTO_MAP = 5,
    DISPLAY_WAVE = 8,          // wave effect marker
    DISPLAY_WEATHER = 9,       // weather marker
    DISPLAY_HOVER_ONLY = 255,  // present for the mouse hover only
};

// Graphic field of a box: the colour ORed with its style bits.
enum : uint32_t {
    BOX_FRAME_BITS = 0xA0000000u,
    BOX_FILLED_BITS = 0x90000000u,
    BOX_LINE_BITS = 0xC0000000u,
};

struct DisplayEntry {
    int x, y;            // screen position; a box holds x1 << 16 | x2 and y1 << 16 | y2
    int graphic;         // graphic index, a stored value below -1, -1, or a box's colour and style
    void* pointer;       // the Action queued, the head TextEntry of a run, or null
    int hitMode;         // 0 none, 1 pickable, 2 with hover box, 3+ highlight group
    DrawParams params;
    uint8_t kind;        // DISPLAY_*
};

struct DisplaySortKey {
    int16_t entry;
    uint8_t layer;
};

struct DisplayQueueData {
    DisplayEntry entries[DISPLAY_QUEUE_SIZE];
    DisplaySortKey keys[DISPLAY_QUEUE_SIZE];
    int16_t count;
};
extern DisplayQueueData DisplayQueue;
// Set when an entry of graphic index 3096 to 3105 is queued; cleared by every render.
extern uint8_t waveQueued;

// 1 once the queue has overflowed in this run (and the system log said so).
extern uint8_t displayQueueOverflowLogged;
// 1 once this frame's markers are in the queue.
extern int displayMarkersQueued;
// Writes the system-log line of a full queue, the first time in a run only.
void noteDisplayQueueOverflow(void);

// Empties the queue at the start of a frame.
void clearDisplayQueue(void);

// Queuing; each returns the new entry's index, or -2 when the queue is full
// or the graphic is refused (-1 to 999).
// A graphic number of 1000 or more becomes its index, its offset added; a
// value below -1 is stored as it is.
int putSprite(int x, int y, int layer, int graphic, int hitMode, const DrawParams* params);
// As putSprite, but values up to 999 are stored as graphic indexes.
int putSpriteOrIndex(int x, int y, int layer, int graphic, int hitMode, const DrawParams* params);
// A graphic index (its offset added from 1000 on).
int putSpriteIndex(int x, int y, int layer, int index, int hitMode, const DrawParams* params);
// An animation's current frame (graphic index) at a point plus its frame
// offset, which already holds the graphic's own offset: nothing is added
// again, so a window's figure stands where its control's point puts it.
int putFrameAt(int x, int y, int frameOffX, int frameOffY, int layer, int index, int hitMode,
               const DrawParams* params);
// A number (numberFlag not 0) or an index; x and y stay as given and the
// graphic's offset is taken from the source rectangle's position instead.
int putSpriteAt(int x, int y, int layer, int graphic, int hitMode, int numberFlag, const DrawParams* params);
// A frame (style 0), filled box (1) or line (2) of a palette colour.
void putBox(int x1, int y1, int x2, int y2, int layer, int colour, int style);
struct TextEntry;
void putTextRun(TextEntry* head, int layer);
int putAutoMap(int x, int y, int layer);
// Queues every Action of the run list.
void putActions(void);

// Appends the frame's markers (once) and sorts.
void closeDisplayQueue(void);
// Sort order: lower layer first; within a layer the higher entry index first.
int compareDisplayKeys(const DisplaySortKey& a, const DisplaySortKey& b);
// Sorts count keys into that order.
void sortDisplayKeys(DisplaySortKey* keys, int count);
// Draws the sorted queue onto the back buffer.
void renderDisplayQueue(void);
// The part of a queued sprite the renderer draws, for a graphic gw by gh:
// its source rectangle (the whole graphic, or the entry's rectangle clipped
// to the graphic) and the screen point of its corner, moved by what the
// clip cut off before the graphic's corner. Returns 0 when nothing of it is
// drawn.
int spriteDrawnPart(const DisplayEntry& e, int gw, int gh, int* x, int* y, int* sx, int* sy, int* sw, int* sh);

// Drawers of the marker entries whose pictures belong to the field: the
// auto-map at its position, the wave distortion of the finished picture and
// the weather particles. The field sets them at start (installClientHooks);
// a marker without its drawer draws nothing.
extern void (*DrawAutoMapHook)(int x, int y);
extern void (*DrawWaveEffectHook)(void);
extern void (*FlushWeatherHook)(void);
