/*
 * Tests the mouse against a button's hit rectangle and draws the button to match. The overloads
 * for the two button records pass their hit fields to getButtonFlagsInRect, which reads the global
 * MouseState, so a result holds for the moment of the call. The draw functions repeat that test
 * themselves and need no flags from the caller.
 */
#include "ui/sprite_button.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"

// The right and lower edges lie outside: x 10 with width 20 accepts 10 to 29, and a width or
// height of 0 accepts nothing.
int getButtonFlagsInRect(int x, int y, int width, int height)
{
    const MouseStateRecord& m = MouseState;
    if (m.x < x || m.x >= x + width || m.y < y || m.y >= y + height)
        return 0;
    // Set before the event bits, so a non-zero result by itself means the mouse is inside; the
    // draw functions rely on this.
    int flags = BUTTON_OVER;
    if (m.events & MOUSE_LEFT_DOWN)
        flags |= BUTTON_LEFT_PRESS;
    if (m.events & MOUSE_RIGHT_DOWN)
        flags |= BUTTON_RIGHT_PRESS;
    if (m.down & MOUSE_LEFT)
        flags |= BUTTON_LEFT_HELD;
    if (m.down & MOUSE_RIGHT)
        flags |= BUTTON_RIGHT_HELD;
    if (m.repeat & MOUSE_LEFT)
        flags |= BUTTON_LEFT_REPEAT;
    if (m.repeat & MOUSE_RIGHT)
        flags |= BUTTON_RIGHT_REPEAT;
    if (m.events & MOUSE_LEFT_DOUBLE)
        flags |= BUTTON_LEFT_DOUBLE;
    if (m.events & MOUSE_RIGHT_DOUBLE)
        flags |= BUTTON_RIGHT_DOUBLE;
    return flags;
}

int getSpriteButtonFlags(const SpriteButton* button)
{
    if (button == nullptr)
        return 0;
    return getRectButtonFlags(button);
}

int getRectButtonFlags(const SpriteButton* button)
{
    if (button == nullptr)
        return 0;
    return getButtonFlagsInRect(button->hitX, button->hitY, button->hitWidth, button->hitHeight);
}

int getRectButtonFlags(const TextButton* button)
{
    if (button == nullptr)
        return 0;
    return getButtonFlagsInRect(button->hitX, button->hitY, button->hitWidth, button->hitHeight);
}

void drawSpriteButton(const SpriteButton* button, int layer, int hoverBox, int boxColour, int mode)
{
    if (button == nullptr)
        return;
    int over = getRectButtonFlags(button) != 0;
    int graphic;
    if (mode == 2)
        graphic = button->hoverGraphic;
    else if (mode == 1)
        graphic = button->normalGraphic;
    else
        graphic = over ? button->hoverGraphic : button->normalGraphic;
    // Graphic numbers below 1000 stand for "nothing drawn".
    if (graphic >= 1000) {
        DrawParams p = {};
        p.colour = -1;
        putSprite(button->x, button->y, layer, graphic, 1, &p);
    }
    // The box depends on the hit rectangle, not on the graphic, so a button with nothing drawn can
    // still show its outline.
    if (hoverBox != 0 && mode == 0 && over)
        putBox(button->hitX - 2, button->hitY - 2, button->hitX + button->hitWidth + 2,
               button->hitY + button->hitHeight + 2, layer, boxColour, hoverBox == 2 ? 1 : 0);
}

void drawTextButton(const TextButton* button, int run, int colour, int hoverBox, int boxColour, int boxLayer)
{
    if (button == nullptr)
        return;
    // The style is hoverBox - 1, so 1 gives style 0 and 2 gives style 1; the box sits one pixel
    // higher than a sprite button's.
    if (hoverBox != 0 && getRectButtonFlags(button) != 0)
        putBox(button->hitX - 2, button->hitY - 3, button->hitX + button->hitWidth + 2,
               button->hitY + button->hitHeight + 1, boxLayer, boxColour, hoverBox - 1);
    if (button->text != nullptr)
        putTextFont(button->x, button->y, run, 0, colour, button->text, 0);
}
