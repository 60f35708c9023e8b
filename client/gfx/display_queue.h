// The display queue: everything drawn in a frame is queued by layer, sorted
// and rendered once.
#pragma once

#include "gfx/draw_params.h"

enum { DISPLAY_QUEUE_SIZE = 4096 };
// 1 limits the re-conversions of graphics with an own palette per frame.
extern int conversionBudgetOn;
// Entries queued this frame.
extern int DisplayQueueCount;

// Empties the queue at the start of a frame.
void clearDisplayQueue(void);
// Queues a sprite by graphic number; the entry index, or -2 when refused.
int putSprite(int x, int y, int layer, int graphic, int hitMode, const DrawParams* params);
// Queues the head of a text run's list at layer; the renderer draws the
// list there (renderTextRun).
struct TextEntry;
void putTextRun(TextEntry* head, int layer);
// Queues every live Action.
void putActions(void);
// Appends the markers and sorts.
void closeDisplayQueue(void);
// Draws the sorted queue onto the back buffer.
void renderDisplayQueue(void);
void resetGraphicSurfaces(void);
void saveWaveCameraPos(void);
