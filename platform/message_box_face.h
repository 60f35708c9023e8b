// The face of the layer's own message box: where its text, icon and buttons
// lie and how they are drawn, apart from any window. The SDL backend shows
// it in a window of its own (sdl_message_box.cpp). Nothing outside platform/
// includes this.
//
// The box is a white panel with the text (wrapped to the panel's width, an
// error icon to its left for PLAT_MB_ICONERROR) above a grey strip holding
// the buttons of the style at its right: 確定 / 取消, 是 / 否, or 確定 alone.
#pragma once

#include "plat_font.h"

#include <cstdint>

enum {
    BOX_MAX_BUTTONS = 2,
    BOX_MAX_CHARS = 4096,       // characters of text kept (the rest is cut)
    BOX_MAX_LINES = 32,         // lines shown (the rest is cut)
    BOX_FONT_HEIGHT = 16,       // the cell of the box's font
    BOX_TEXT_MAX_WIDTH = 384,   // the text wraps at this width
};

struct BoxRect {
    int x, y, w, h;
};

struct BoxFace {
    int width, height;                 // the whole box
    int buttonCount;
    int buttonIds[BOX_MAX_BUTTONS];    // PLAT_IDOK ... in order, left to right
    const char* labels[BOX_MAX_BUTTONS];   // UTF-8
    BoxRect buttons[BOX_MAX_BUTTONS];
    int hasIcon;
    BoxRect icon;
    int textX, textY;                  // the first line's cell
    uint32_t text[BOX_MAX_CHARS];      // the text as Unicode characters
    int lineStart[BOX_MAX_LINES];      // index into text
    int lineLength[BOX_MAX_LINES];
    int lineCount;
};

// The box's font cell: 16 pixels high, 8 wide for half-width characters and
// 16 for the others.
PlatFontRequest boxFontSpec(void);

// The buttons of a style: their answers and labels, left to right; returns
// how many (1 or 2).
int boxButtonsOfStyle(int style, int ids[BOX_MAX_BUTTONS], const char* labels[BOX_MAX_BUTTONS]);

// Lays the box out for a UTF-8 text (malformed bytes become U+FFFD; line
// ends are "\n" or "\r\n") in cells of the metrics.
void boxFaceLayout(BoxFace* face, const char* textUtf8, int style, const PlatFontRequest* metrics);

// Draws the box into pixels (face->width by face->height of 0x00RRGGBB).
// focus is the button with the keyboard focus; pressed the button shown
// held down, or -1.
void boxFaceDraw(const BoxFace* face, PlatFont* font, uint32_t* pixels, int focus, int pressed);

// The button under (x, y) in box pixels, or -1.
int boxFaceButtonAt(const BoxFace* face, int x, int y);
