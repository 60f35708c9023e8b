// Text on Form1's face: Big5 captions drawn with the platform's fonts
// straight into the form's frame.
#pragma once

#include <cstdint>

enum {
    FORM_TEXT_HEIGHT = 12,   // captions of the controls and the spots
    FORM_START_HEIGHT = 16,  // the start spot's caption
    FORM_TITLE_HEIGHT = 24,  // the game's name on the picture
};

// A stored caption as it shows: "&&" becomes "&", a single '&' (which marks
// an access key) is left out. Double-byte characters are copied whole, so a
// trail byte equal to '&' stays. Cuts at a character boundary to fit.
void captionToShow(const char* stored, char* out, int outSize);

// Width in pixels of a Big5 text in the font of that height.
int formTextWidth(const char* big5, int height);
// Draws a Big5 text with its top left at (x, y) in the colour 0xRRGGBB,
// clipped to the frame and to the right and bottom limits given.
void drawFormText(uint32_t* frame, int x, int y, const char* big5, int height, uint32_t colour, int clipRight,
                  int clipBottom);
void releaseFormText(void);
