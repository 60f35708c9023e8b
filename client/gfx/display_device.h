// The display device: its start and release, the work surfaces, presenting
// frames and the drawing mode.
#pragma once

#include <cstdint>

// 0 or 1, flipped by every presentFrame.
extern int FrameParity;
// The drawing mode in use, 1 to 4.
extern int8_t ActualDrawMode;

// 0 ready, 1 fatal (after its box), 2 window mode impossible at the desktop depth.
int initDirectDraw(void);
void releaseDirectDraw(void);
// 1, or 0 after its box.
int createWorkSurfaces(void);
// Shows the back buffer and flips FrameParity.
void presentFrame(void);
int getDrawMode(void);
// 1 while a 3D device is held.
int isDirect3D(void);
// 1 when a surface reports itself lost (nothing is restored).
int restoreSurfaces(void);
// 1 while the display exists (between its start and release).
int isDisplayCreated(void);
