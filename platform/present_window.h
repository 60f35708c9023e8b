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
// Rows firstRow to lastRow changed since the last call; only they are
// converted and uploaded, unless the window needs the whole picture. A
// picture that did not change (firstRow above lastRow) is shown again only
// when the window needs it: after presentWindowInvalidate, a new renderer or
// output size, or while a window read-back is wanted and none was taken.
void presentWindowShow(const PlatSurface* picture, int waitForVerticalBlank, int firstRow, int lastRow);
// The times the window was drawn and shown (for tests).
int presentWindowShowCount(void);
// The window's picture must be drawn again at the next present (the window
// was exposed, resized or cleared, the renderer lost its textures, or the
// display palette changed).
void presentWindowInvalidate(void);
