/*
 * Tests and draws buttons described by a plain LoginButton record and wraps the sprite calls that
 * bypass the palette fade. No state is kept, so the caller picks the look anew in each call.
 */
#include "login/login_button.h"

#include "gfx/display_queue.h"
#include "ui/sprite_button.h"

int getLoginButtonFlags(const LoginButton* button)
{
    if (button == nullptr)
        return 0;
    return getButtonFlagsInRect(button->x, button->y, button->width, button->height);
}

void drawLoginButton(const LoginButton* button, int layer, int boxMode, int boxColour, int mode)
{
    if (button == nullptr)
        return;
    int inside = getLoginButtonFlags(button) != 0;
    // Mode 1 forces the normal graphic even under the mouse. pressedGraphic is not read here: to
    // show it, a caller copies it into normalGraphic and passes mode 1.
    int graphic = (mode == 2 || (mode == 0 && inside)) ? button->hoverGraphic : button->normalGraphic;
    putUntintedSprite(button->x, button->y, layer, graphic, 1, -1);
    if (boxMode != 0 && mode == 0 && inside)
        putBox(button->x - 2, button->y - 2, button->x + button->width + 2, button->y + button->height + 2, layer,
               boxColour, boxMode == 2 ? 1 : 0);
}

int putUntintedSprite(int x, int y, int layer, int graphic, int hitMode, int colour)
{
    DrawParams p = {};
    p.colour = colour;
    p.flags = DRAW_NO_FADE;
    return putSpriteAt(x, y, layer, graphic, hitMode, 1, &p);
}

int putUntintedPlacedSprite(int x, int y, int layer, int graphic, int hitMode)
{
    DrawParams p = {};
    p.colour = -1;
    p.flags = DRAW_NO_FADE;
    return putSprite(x, y, layer, graphic, hitMode, &p);
}
