// The six answer buttons of the older message windows: OK, cancel, yes, no,
// back and next, each answering one bit of the server's button set. The
// opener of a window places them; the window draws those the set holds and
// reads which one the player pressed.
#pragma once

#include "ui_legacy/legacy_frame.h"

enum { LEGACY_MESSAGE_BUTTONS = 6, LEGACY_MESSAGE_BUTTON_LAYER = 218, LEGACY_MESSAGE_BUTTON_COLOUR = 4 };

// Button i answers bit 1 << i; positions and hit boxes are on the screen.
extern LegacyLabelButton LegacyMessageButtons[LEGACY_MESSAGE_BUTTONS];
// The code page of each button's label.
extern const int LegacyMessageButtonCodePages[LEGACY_MESSAGE_BUTTONS];

// Places button i with its sprite at (x, y) and its hit box from there; its
// size and label are its own. A button outside 0..5 is ignored.
void placeLegacyMessageButton(int i, int x, int y);
// Draws the buttons whose bit is in the server's button set, each with a
// hover box while the mouse is over it.
void drawLegacyMessageButtons(void);
// 1 << i of the first button, in bit order, whose bit is in the button set
// and on which the left button went down this frame; else 0.
int getLegacyMessageButtonBits(void);
