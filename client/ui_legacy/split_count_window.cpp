// The older stack split count entry (kind 16): the count of the split
// request the item window handed over, typed on its digit buttons or the
// keyboard and cut to the stack's count; OK moves that many ("MI").
#include "ui_legacy/gather_windows.h"

#include "gfx/display_queue.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/digit_keys.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <climits>
#include <cstdio>

LegacyFrame SplitCountFrame = {440, 0, 200, 200, SPLIT_COUNT_KIND, {23310}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

enum {
    ITEM_KIND = 14,
    BAG_FIRST = 8,
    BUTTON_LAYER = 212,
    DIGIT_PRESSED = 23320,
    OK_EMPTY = 23314,
    OK_PRESSED = 23315,
    BACK_PRESSED = 23316,
    ALL_PRESSED = 23312,
    ZERO_PRESSED = 23313,
    LESS_PRESSED = 23311,
    DIGITS = 10,
};

int isBagSlot(int slot)
{
    return slot >= BAG_FIRST && slot < MAX_ITEMS;
}

// The stack being split: 0 when the request does not name a used bag slot.
int stackCount(void)
{
    int slot = SplitRequest.source;
    if (!isBagSlot(slot) || !ItemRecord[slot].used)
        return 0;
    return ItemRecord[slot].count > 0 ? ItemRecord[slot].count : 0;
}

LegacyImageButton button(const LegacyFrame& f, int x, int y, int w, int h, int normal, int pressed)
{
    return LegacyImageButton{f.x + f.w / 2, f.y + f.h / 2, f.x + x, f.y + y, w, h, normal, pressed};
}

LegacyImageButton digitButton(const LegacyFrame& f, int d)
{
    int x = 16 + 24 * (d % 5);
    int y = d < 5 ? 135 : 111;
    return button(f, x, y, 20, 20, 0, DIGIT_PRESSED + d);
}

// Drawn with its hover box; a button without a normal picture shows only
// while pressed.
void drawButton(const LegacyImageButton& b, int bits)
{
    int pressed = (bits & BUTTON_OVER) && (MouseState.down & MOUSE_LEFT);
    int graphic = pressed ? b.pressedGraphic : b.normalGraphic;
    if (graphic > 0) {
        DrawParams p{};
        p.colour = -1;
        putSprite(b.x, b.y, BUTTON_LAYER, graphic, 1, &p);
    }
    if (bits & BUTTON_OVER)
        putBox(b.hitX - 2, b.hitY - 2, b.hitX + b.hitW + 2, b.hitY + b.hitH + 2, BUTTON_LAYER, HoverPulseColour, 0);
}

void pressOk(void)
{
    int& count = SplitRequest.count;
    // Only a count of a real stack into another bag slot is sent.
    if (count <= 0 || stackCount() <= 0 || !isBagSlot(SplitRequest.destination)) {
        playLegacySe(LEGACY_REFUSE_SOUND);
        return;
    }
    sendMI(Connection.socket, SplitRequest.source, SplitRequest.destination, count);
    count = 0;
    openWindowKind(ITEM_KIND);
}

} // namespace

void splitCountProc(int open)
{
    LegacyFrame& f = SplitCountFrame;
    int state = runLegacyFrame(open, &f, nullptr, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        if (FocusedTextBox == nullptr)
            setTextInputFocus(&ChatLineBox);
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    setTextInputFocus(nullptr);
    int& count = SplitRequest.count;
    int stack = stackCount();
    if (count < 0)
        count = 0;
    LegacyImageButton ok = button(f, 24, 167, 72, 18, count == 0 ? OK_EMPTY : 0, count == 0 ? OK_EMPTY : OK_PRESSED);
    LegacyImageButton back = button(f, 107, 167, 72, 18, 0, BACK_PRESSED);
    LegacyImageButton all = button(f, 138, 127, 52, 12, 0, ALL_PRESSED);
    LegacyImageButton zero = button(f, 138, 143, 52, 12, 0, ZERO_PRESSED);
    LegacyImageButton less = button(f, 138, 111, 52, 12, 0, LESS_PRESSED);
    int okBits = getLegacyButtonFlags(&ok);
    int backBits = getLegacyButtonFlags(&back);
    int allBits = getLegacyButtonFlags(&all);
    int zeroBits = getLegacyButtonFlags(&zero);
    int lessBits = getLegacyButtonFlags(&less);
    int digitBits[DIGITS];
    for (int d = 0; d < DIGITS; ++d) {
        LegacyImageButton b = digitButton(f, d);
        digitBits[d] = getLegacyButtonFlags(&b);
    }
    if (okBits & BUTTON_LEFT_PRESS) {
        pressOk();
    } else if (backBits & BUTTON_LEFT_PRESS) {
        openWindowKind(ITEM_KIND);
    } else if (allBits & BUTTON_LEFT_PRESS) {
        count = stack;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (zeroBits & BUTTON_LEFT_PRESS) {
        count = 0;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (lessBits & BUTTON_LEFT_PRESS) {
        count /= 10;
        playLegacySe(LEGACY_STEP_SOUND);
    } else {
        for (int d = 0; d < DIGITS; ++d) {
            if (!(digitBits[d] & BUTTON_LEFT_PRESS))
                continue;
            // A count that could not take another digit stays; the cut below
            // brings it back to the stack.
            if (count <= (INT_MAX - d) / 10)
                count = count * 10 + d;
            playLegacySe(LEGACY_STEP_SOUND);
            break;
        }
    }
    applyDigitKeys(&count, SPLIT_COUNT_DIGITS);
    if (count > stack) {
        count = stack;
        playLegacySe(LEGACY_REFUSE_SOUND);
    }
    char text[16];
    snprintf(text, sizeof text, "%7d", stack);
    putLegacyText(f, 88, 46, 1, 0, text, CP_BIG5);
    snprintf(text, sizeof text, "%7d", count);
    putLegacyText(f, 88, 86, 1, 0, text, CP_BIG5);
    for (int d = 0; d < DIGITS; ++d)
        drawButton(digitButton(f, d), digitBits[d]);
    drawButton(ok, okBits);
    drawButton(back, backBits);
    drawButton(all, allBits);
    drawButton(zero, zeroBits);
    drawButton(less, lessBits);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (okBits & BUTTON_OVER)
        setHintText(count > 0 ? CP949("지정 개수를 나눕니다. ") : CP949("개수를 지정해 주세요. "), CP_949);
    else if (backBits & BUTTON_OVER)
        setHintText(CP949("아이템 윈도우에 돌아옵니다. "), CP_949);
    else if (allBits & BUTTON_OVER)
        setHintText(CP949("모두 지정합니다. "), CP_949);
    else if (zeroBits & BUTTON_OVER)
        setHintText(CP949("지정 개수를 0에 되돌립니다. "), CP_949);
    else if (lessBits & BUTTON_OVER)
        setHintText(BIG5("減少一位數。 "));
    for (int d = 0; d < DIGITS; ++d)
        if (digitBits[d] & BUTTON_OVER)
            setHintText(count < stack ? CP949("개수를 지정합니다. ") : CP949("더 이상 개수를 지정할 수 없습니다. "),
                        CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
