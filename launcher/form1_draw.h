// Drawing Form1's face: the back colour, the background picture, the
// captions on the picture's buttons, and the option buttons and check boxes
// with their captions and the keyboard focus mark.
#pragma once

#include <cstdint>

// Draws the whole face into frame (FORM1_WIDTH * FORM1_HEIGHT pixels of
// 0x00RRGGBB). Only the picture's transparent parts are left in the key blue.
void drawForm1(uint32_t* frame);
// Releases what drawing keeps (the picture, the font).
void releaseForm1Drawing(void);
