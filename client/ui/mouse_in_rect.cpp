/*
 * Compares the shared mouse position with a rectangle; a negative layer makes it a test without
 * any drawing.
 */
#include "ui/mouse_in_rect.h"

#include "gfx/display_queue.h"
#include "input/mouse.h"

int isMouseInRect(int x1, int y1, int x2, int y2, int layer)
{
    if (MouseState.x < x1 || MouseState.x >= x2 || MouseState.y < y1 || MouseState.y >= y2)
        return 0;
    if (layer >= 0)
        putBox(x1, y1, x2, y2, layer, HoverPulseColour, 0);
    return 1;
}
