// The button records of the older window set: text buttons with their
// repeat calls and hints, image buttons and toggles.
#include "ui_legacy/legacy_frame.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"

namespace {

// Turns button records into hints, callbacks and drawing, with every hit test going through
// getLegacyButtonFlags. Text buttons are handled by one pass that acts and another that draws, so
// a caller needs both; image buttons and toggles are only drawn here, and their presses are left
// to the caller. Nothing is kept between calls.
enum { TEXT_RUN = 2, BOX_LAYER = 214 };

TextButton labelOf(const LegacyTextButton& b)
{
    return TextButton{b.x, b.y, b.hitX, b.hitY, b.hitW, b.hitH, b.text};
}

int codePageOf(const LegacyTextButton& b)
{
    // A code page of 0 in the record means Big5.
    return b.codePage != 0 ? b.codePage : CP_BIG5;
}

void putButtonSprite(const LegacyImageButton* b, int layer, int graphic)
{
    DrawParams p{};
    p.colour = -1;
    putSprite(b->x, b->y, layer, graphic, 1, &p);
}

void hoverBoxOf(const LegacyImageButton* b, int layer, int hoverBox, int colour)
{
    // The box stands two pixels outside the hit area: a 100 by 24 area at 10, 10 gives 8, 8 to
    // 112, 36.
    putBox(b->hitX - 2, b->hitY - 2, b->hitX + b->hitW + 2, b->hitY + b->hitH + 2, layer, colour,
           hoverBox == 2 ? 1 : 0);
}

} // namespace

int runLegacyButtons(LegacyTextButton* buttons, int count)
{
    for (int i = 0; i < count; ++i) {
        LegacyTextButton& b = buttons[i];
        int flags = getLegacyButtonFlags(&b);
        if ((flags & BUTTON_OVER) && b.tip)
            setHintText(b.tip, codePageOf(b));
        // A callback that returns nonzero ends the pass, so later buttons are not looked at in
        // this frame; the 1 passes that on to the caller.
        if ((flags & BUTTON_LEFT_REPEAT) && b.onRepeat && b.onRepeat())
            return 1;
    }
    return 0;
}

void drawLegacyTextButtons(const LegacyTextButton* buttons, int count)
{
    for (int i = 0; i < count; ++i) {
        // The hover box from the shared drawing, the text in the row's own
        // code page (Hangul rows would draw as garbage in Big5).
        TextButton label = labelOf(buttons[i]);
        // Without its text the label yields just the hover box.
        label.text = nullptr;
        drawTextButton(&label, TEXT_RUN, buttons[i].colour, 1, HoverPulseColour, BOX_LAYER);
        if (buttons[i].text != nullptr)
            putTextFont(buttons[i].x, buttons[i].y, TEXT_RUN, 0, buttons[i].colour, buttons[i].text, 0,
                        codePageOf(buttons[i]));
    }
}

void drawLegacyImageButton(const LegacyImageButton* b, int layer, int hoverBox, int colour, int forceNormal)
{
    int over = getLegacyButtonFlags(b) & BUTTON_OVER;
    // forceNormal suppresses both the pressed graphic and the hover box.
    int pressed = over && (MouseState.down & MOUSE_LEFT) && !forceNormal;
    putButtonSprite(b, layer, pressed ? b->pressedGraphic : b->normalGraphic);
    if (hoverBox && over && !forceNormal)
        hoverBoxOf(b, layer, hoverBox, colour);
}

void drawLegacyToggleButton(const LegacyImageButton* b, int layer, int hoverBox, int colour, int on)
{
    // The graphic follows the on state, not the mouse button.
    putButtonSprite(b, layer, on ? b->pressedGraphic : b->normalGraphic);
    if (hoverBox && (getLegacyButtonFlags(b) & BUTTON_OVER))
        hoverBoxOf(b, layer, hoverBox, colour);
}
