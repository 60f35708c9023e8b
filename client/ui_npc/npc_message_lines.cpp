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

void drawNpcMessageLine(int x, int line, const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return;
    drawColourText(CurrentWindow->x + x, CurrentWindow->y + MESSAGE_Y + FontSlots[MESSAGE_FONT].lineHeight * line,
                   CONTROL_TEXT_RUN, MESSAGE_FONT, 0, text, 0, 0);
}
