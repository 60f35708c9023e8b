/*
 * Queues a bar glyph at the insertion point of the focused box and advances the blink counter.
 * With text in composition the bar moves right by the width of the part before the composition
 * cursor.
 */
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_bar.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/text_input.h"
#include "plat_text.h"

// The caret shows for 20 frames and hides for 20; while the input method
// converts it does not show at all.
void drawTextCaret(void)
{
    const TextInputBox* box = FocusedTextBox;
    if (box == nullptr || (box == &ChatLineBox && !ChatBarShown))
        return;
    if (CaretBlink >= CARET_SHOW_FRAMES) {
        int font = box->font;
        // Half the glyph's width is subtracted so the bar centres on the insertion point; a font
        // outside the slots gives no shift.
        int half = (font >= 0 && font < FONT_SLOT_COUNT) ? FontSlots[font].doubleWidth / 2 : 0;
        if (CompositionString[0] == '\0')
            putTextFont(box->caretX - half, box->caretY, box->run + 1, font, box->colour, BIG5("｜"), 0);
        else if (CompositionAttr[0] == IME_ATTR_INPUT)
            putTextFont(box->caretX + getTextPrefixWidth(CompositionString, font, CompositionCursor) - half,
                        box->caretY, box->run + 1, font, box->colour, BIG5("｜"), 0);
    }
    CaretBlink = (CaretBlink + 1) % CARET_BLINK_FRAMES;
}
