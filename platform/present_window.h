// Inside the platform layer: showing the presented picture in the SDL
// window. Without a window (headless backend) these do nothing.
#pragma once

struct PlatSurface;

// Prepares the window side of a display being opened: PLAT_OK, or
// PLAT_ERR_NO_DISPLAY when the SDL backend runs without a window.
int presentWindowOpen(void);
void presentWindowClose(void);
// The SDL backend calls this before it destroys the renderer (window closed
// or re-created), so the streaming texture is not used or freed afterwards.
void presentWindowRendererGone(void);
// Converts the picture into the window's streaming texture, scales it to the
// window with black bars and shows it, waiting for the vertical blank or not.
void presentWindowShow(const PlatSurface* picture, int waitForVerticalBlank);
