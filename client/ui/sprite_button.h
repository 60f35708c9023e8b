// The button records of the login screens and their mouse tests and drawing:
// sprite buttons (a graphic with a hover graphic over a hit rectangle) and
// text buttons (a text over a hit rectangle).
#pragma once

struct SpriteButton {
    int x, y;                       // sprite position
    int hitX, hitY, hitWidth, hitHeight;
    int normalGraphic, hoverGraphic;
};

struct TextButton {
    int x, y;                       // text position
    int hitX, hitY, hitWidth, hitHeight;
    const char* text;
};

// Button flag bits (their own layout, unlike the window controls' bits).
enum {
    BUTTON_LEFT_PRESS = 0x01,
    BUTTON_LEFT_HELD = 0x02,
    BUTTON_RIGHT_PRESS = 0x04,
    BUTTON_RIGHT_HELD = 0x08,
    BUTTON_LEFT_REPEAT = 0x10,
    BUTTON_RIGHT_REPEAT = 0x20,
    BUTTON_OVER = 0x40,
    BUTTON_LEFT_DOUBLE = 0x80,
    BUTTON_RIGHT_DOUBLE = 0x100,
};

// 0 when the mouse lies outside [x, x + width) by [y, y + height); else
// BUTTON_OVER with the mouse events of this frame.
int getButtonFlagsInRect(int x, int y, int width, int height);

int getSpriteButtonFlags(const SpriteButton* button);
int getRectButtonFlags(const SpriteButton* button);
int getRectButtonFlags(const TextButton* button);
// mode 1 the normal graphic, 2 the hover graphic, otherwise by the mouse;
// hoverBox non-zero (mode 0, mouse over): an outline (style 1 when 2) in boxColour.
void drawSpriteButton(const SpriteButton* button, int layer, int hoverBox, int boxColour, int mode);
void drawTextButton(const TextButton* button, int run, int colour, int hoverBox, int boxColour, int boxLayer);
