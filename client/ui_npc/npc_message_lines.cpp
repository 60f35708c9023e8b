/*
 * Draws the lines in order into the current window, resetting the carried colour once before the
 * loop.
 */
#include "ui_npc/npc_message_lines.h"

#include "gfx/fonts.h"
#include "ui/colour_text.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"

namespace {

enum {
    // Under the name's line (44, 12 high) and its shadow (a row below).
    MESSAGE_Y = 57,
    MESSAGE_FONT = 8,
};

} // namespace

void drawNpcMessageLines(int x, const char* const* lines, int count)
{
    CarriedTextColour = 0;
    for (int i = 0; i < count; ++i) {
        // A skipped line still counts in i, so its row stays blank and later lines keep their
        // places.
        if (lines[i] == nullptr || lines[i][0] == '\0')
            continue;
        drawColourText(CurrentWindow->x + x, CurrentWindow->y + MESSAGE_Y + FontSlots[MESSAGE_FONT].lineHeight * i,
                       CONTROL_TEXT_RUN, MESSAGE_FONT, 0, lines[i], 0, 0);
    }
}
