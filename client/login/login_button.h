// The sprite buttons of the title, server and character screens, and the
// untinted sprite call those screens draw their pictures with.
#pragma once

struct LoginButton {
    int x, y, width, height;   // top-left and size, also the hit rectangle
    int normalGraphic, hoverGraphic, pressedGraphic;
};

// 0 for a null button or when the mouse lies outside the button; else
// BUTTON_OVER with this frame's mouse events (ui/sprite_button.h bits).
int getLoginButtonFlags(const LoginButton* button);
// The hover graphic when mode is 2, or mode 0 with the mouse inside; else
// the normal graphic. boxMode non-zero (mode 0, mouse inside): a box around
// the button in boxColour, filled when boxMode is 2.
void drawLoginButton(const LoginButton* button, int layer, int boxMode, int boxColour, int mode);
// One sprite with its top-left corner at (x, y) (its own offset not added),
// untouched by the palette fade and tint; colour ARGB, -1 none.
int putUntintedSprite(int x, int y, int layer, int graphic, int hitMode, int colour);
// One sprite at (x, y) plus its own offset, untouched by the palette fade:
// the yes/no box's buttons, placed at a point on their hit areas.
int putUntintedPlacedSprite(int x, int y, int layer, int graphic, int hitMode);
