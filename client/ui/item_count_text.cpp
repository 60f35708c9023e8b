/*
 * Formats an item's count and queues it as text placed by the icon's centre.
 */
#include "ui/item_count_text.h"

#include "gfx/text_queue.h"
#include "ui/window_controls.h"

#include <cstdio>

namespace {

enum { COUNT_FONT = 1, COUNT_COLOUR = 11 };

} // namespace

void drawItemCountAt(int iconX, int iconY, int count)
{
    if (count <= 0)
        return;
    char text[16];
    // Pads to three characters: 7 gets two leading spaces, 42 one.
    snprintf(text, sizeof text, "%3d", count);
    putTextFont(iconX - 3, iconY + 7, CONTROL_TEXT_RUN, COUNT_FONT, COUNT_COLOUR, text, 0);
}
