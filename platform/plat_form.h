// A program's one form window: no frame, a fixed size, centred on the screen
// when it opens, optionally shaped by a key colour, showing frames that the
// program composes itself. Its mouse and key input arrives as PlatMessage
// records (plat_core.h) with positions in the form's own pixels.
//
// SDL backend: a real window. With shaping asked for, the pixels of a frame
// that equal the key colour are see-through on the desktop where the desktop
// supports shaped windows; elsewhere the window stays a plain rectangle.
// Headless backend: no window. The form's messages are the headless queue's
// (platHeadlessQueueMessage, TOVI_HEADLESS_SCRIPT); frames are kept for
// tests; the desktop is PLAT_FORM_HEADLESS_DESKTOP_W by _H pixels.
//
// Pixels are 0x00RRGGBB, row by row, width * height of them.
#pragma once

#include <cstdint>

#include "plat_core.h"

enum {
    PLAT_FORM_MAX_SIZE = 4096,
    PLAT_FORM_HEADLESS_DESKTOP_W = 1024,
    PLAT_FORM_HEADLESS_DESKTOP_H = 768,
};

// Opens the form window (one per process). The title names the window for
// the desktop's task list. Returns 1, or 0 when no window could be made.
int platFormCreate(const char* title, int titleCodePage, int width, int height, int shaped,
                   uint32_t keyColour);
int platFormExists(void);
// 1 when the window really takes the outline of its frames' non-key pixels.
int platFormIsShaped(void);
// The window's icon, size by size pixels of 0xAARRGGBB.
void platFormSetIcon(const uint32_t* argb, int size);
// Shows a frame of the form's size (the shape follows the frame's key
// pixels). The first frame also places the window in the centre and shows it.
void platFormPresent(const uint32_t* pixels);
// Copies what the window shows into out, width * height pixels: SDL, the
// window's own surface as the last present left it (in the window's pixel
// format, read back); headless, the last frame. Returns 1, or 0 when there
// is no frame or it could not be read.
int platFormReadBack(uint32_t* out);
int platFormPresentCount(void);

// Removes the form's next message: mouse moves, button presses and releases
// (left, right), key presses and releases (virtual keys), and
// PM_SYSCOMMAND_CLOSE for a close request. Returns 1 when one was removed.
int platFormPeekMessage(PlatMessage* out);

// Starts moving the window with the pointer, as when a title bar is dragged,
// from the left-button press that is being handled. Until the left button is
// released the pointer's moves move the window and are not given to the
// form; the release ends the move and is not given either. Headless: a move
// to (x, y) puts the window at its start position plus (x, y) minus the
// press position.
void platFormBeginDrag(void);
int platFormDragging(void);
void platFormGetPosition(int* x, int* y);

void platFormHide(void);
int platFormVisible(void);
void platFormDestroy(void);
