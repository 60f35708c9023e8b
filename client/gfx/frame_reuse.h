// Frames that repeat the last one drawn: standing in the field, most frames
// queue exactly what the frame before queued. Such a frame is not drawn
// again: the back buffer still holds that very picture, and presenting it
// shows the same pixels.
#pragma once

#include <cstdint>

// Counts every use of the back buffer for drawing (the blits, the texts,
// the map overlays, the transitions), so that a picture changed outside the
// main frame's drawing is seen.
extern uint32_t BackBufferDraws;
// Set when a frame's drawing left work for a later frame (a conversion over
// the frame's budget, a graphic not read): that picture is not reused.
extern int FrameWorkDeferred;

// 1 when the weather marker of the queue will plot particles (set by
// installClientHooks); a queue with the marker is not reused while it will.
extern int (*WeatherPlotPendingHook)(void);

// 1 when the frame about to be drawn (its queues, palette and draw mode)
// is the one drawn last, in full, with nothing drawn into the back buffer
// since. Notes what it looked at either way, for frameDrawn.
int frameRepeatsLastDrawn(int drawMode);
// After a frame was drawn: it becomes the one to compare with.
void frameDrawn(void);
// Forgets the last frame (a display change, a reset).
void forgetDrawnFrame(void);
