/*
 * Keeps a table of six labelled buttons and treats button i as live while bit 1 << i is set in
 * ServerWindowState.buttons. The buttons start at 0, 0 and need placeLegacyMessageButton() before
 * they are shown. Drawing and the press test both go through inButtonSet(), so a button that isn't
 * drawn can't be pressed. Widths, labels and code pages are parallel arrays under the same index,
 * and a change of order has to touch them together.
 */
#include "ui_legacy/legacy_message_buttons.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "plat_text.h"
#include "ui/sprite_button.h"
#include "ui_npc/server_window.h"

namespace {

enum { TEXT_RUN = 2, BUTTON_H = 16 };

const int ButtonWidths[LEGACY_MESSAGE_BUTTONS] = {54, 54, 51, 51, 52, 52};
const char* const ButtonLabels[LEGACY_MESSAGE_BUTTONS] = {
    GBK(" 确定 "), GBK("取消"), GBK("是"), CP949("아니오"), CP949("돌아오는"), CP949("다음에"),
};

TextButton asTextButton(const LegacyLabelButton& b)
{
    return TextButton{b.x, b.y, b.hitX, b.hitY, b.hitW, b.hitH, b.text};
}

int inButtonSet(int i)
{
    return (ServerWindowState.buttons & (1 << i)) != 0;
}

} // namespace

const int LegacyMessageButtonCodePages[LEGACY_MESSAGE_BUTTONS] = {CP_GBK, CP_GBK, CP_GBK, CP_949, CP_949, CP_949};

LegacyLabelButton LegacyMessageButtons[LEGACY_MESSAGE_BUTTONS] = {
    {0, 0, 0, 0, 54, BUTTON_H, ButtonLabels[0]}, {0, 0, 0, 0, 54, BUTTON_H, ButtonLabels[1]},
    {0, 0, 0, 0, 51, BUTTON_H, ButtonLabels[2]}, {0, 0, 0, 0, 51, BUTTON_H, ButtonLabels[3]},
    {0, 0, 0, 0, 52, BUTTON_H, ButtonLabels[4]}, {0, 0, 0, 0, 52, BUTTON_H, ButtonLabels[5]},
};

void placeLegacyMessageButton(int i, int x, int y)
{
    if (i < 0 || i >= LEGACY_MESSAGE_BUTTONS)
        return;
    LegacyMessageButtons[i] = LegacyLabelButton{x, y, x, y, ButtonWidths[i], BUTTON_H, ButtonLabels[i]};
}

void drawLegacyMessageButtons(void)
{
    // Drawn as drawTextButton draws, with each label in its own code page.
    for (int i = 0; i < LEGACY_MESSAGE_BUTTONS; ++i) {
        if (!inButtonSet(i))
            continue;
        TextButton b = asTextButton(LegacyMessageButtons[i]);
        // Any button flag brings up the box. For a button 54 wide it reaches from x - 2 to x + 56
        // and from y - 3 to y + 17.
        if (getRectButtonFlags(&b) != 0)
            putBox(b.hitX - 2, b.hitY - 3, b.hitX + b.hitWidth + 2, b.hitY + b.hitHeight + 1,
                   LEGACY_MESSAGE_BUTTON_LAYER, HoverPulseColour, 0);
        if (b.text != nullptr)
            putTextFont(b.x, b.y, TEXT_RUN, 0, LEGACY_MESSAGE_BUTTON_COLOUR, b.text, 0,
                        LegacyMessageButtonCodePages[i]);
    }
}

int getLegacyMessageButtonBits(void)
{
    // Should two hit boxes overlap, the lower index wins.
    for (int i = 0; i < LEGACY_MESSAGE_BUTTONS; ++i) {
        if (!inButtonSet(i))
            continue;
        TextButton b = asTextButton(LegacyMessageButtons[i]);
        if (getRectButtonFlags(&b) & BUTTON_LEFT_PRESS)
            return 1 << i;
    }
    return 0;
}
