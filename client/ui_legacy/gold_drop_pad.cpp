// The older gold drop pad (kind 15): an amount of the carried gold typed on
// its digit buttons or the keyboard, cut to the gold carried, and dropped on
// the player's cell ("DG").
#include "ui_legacy/settings_pages.h"

#include "field/own_walk.h"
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
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <climits>
#include <cstdio>

LegacyFrame GoldPadFrame = {440, 0, 200, 200, GOLD_PAD_KIND, {22930}, {}, 0, LEGACY_NO_TAB, {}};
int GoldDropAmount;

namespace {

enum {
    ITEM_KIND = 14,
    BUTTON_LAYER = 218,
    DIGIT_PRESSED = 22940,
    BACK_PRESSED = 22931,
    ALL_PRESSED = 22932,
    CLEAR_PRESSED = 22933,
    DROP_EMPTY = 22934,
    DROP_PRESSED = 22935,
    ITEM_WINDOW_PRESSED = 22936,
    DIGITS = 10,
};

// The gold carried; a negative value from the server counts as none.
int carriedGold(void)
{
    return PlayerRecord.gold > 0 ? PlayerRecord.gold : 0;
}

void clearGoldDropAmount(void)
{
    GoldDropAmount = 0;
}

LegacyImageButton padButton(const LegacyFrame& f, int x, int y, int w, int h, int normal, int pressed)
{
    return LegacyImageButton{f.x + f.w / 2, f.y + f.h / 2, f.x + x, f.y + y, w, h, normal, pressed};
}

LegacyImageButton digitButton(const LegacyFrame& f, int d)
{
    return padButton(f, 16 + 24 * (d % 5), d < 5 ? 135 : 111, 20, 20, 0, DIGIT_PRESSED + d);
}

// A button without a normal picture shows only while pressed.
void drawPadButton(const LegacyImageButton& b)
{
    int bits = getLegacyButtonFlags(&b);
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

void drop(void)
{
    int& amount = GoldDropAmount;
    if (amount <= 0)
        return;
    sendDG(Connection.socket, WalkState.playerX, WalkState.playerY, amount);
    amount = 0;
}

} // namespace

void goldDropPadProc(int open)
{
    LegacyFrame& f = GoldPadFrame;
    int state = runLegacyFrame(open, &f, clearGoldDropAmount, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        if (FocusedTextBox == nullptr)
            setTextInputFocus(&ChatLineBox);
        GoldDropAmount = 0;
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    setTextInputFocus(nullptr);
    int& amount = GoldDropAmount;
    if (amount < 0)
        amount = 0;
    int gold = carriedGold();
    int empty = amount == 0;
    LegacyImageButton dropButton =
        padButton(f, 24, 167, 72, 18, empty ? DROP_EMPTY : 0, empty ? DROP_EMPTY : DROP_PRESSED);
    LegacyImageButton itemWindow = padButton(f, 107, 167, 72, 18, 0, ITEM_WINDOW_PRESSED);
    LegacyImageButton all = padButton(f, 138, 127, 52, 12, 0, ALL_PRESSED);
    LegacyImageButton clear = padButton(f, 138, 143, 52, 12, 0, CLEAR_PRESSED);
    LegacyImageButton back = padButton(f, 138, 111, 52, 12, 0, BACK_PRESSED);
    int dropBits = getLegacyButtonFlags(&dropButton);
    int itemBits = getLegacyButtonFlags(&itemWindow);
    int allBits = getLegacyButtonFlags(&all);
    int clearBits = getLegacyButtonFlags(&clear);
    int backBits = getLegacyButtonFlags(&back);
    int digitBits[DIGITS];
    for (int d = 0; d < DIGITS; ++d) {
        LegacyImageButton b = digitButton(f, d);
        digitBits[d] = getLegacyButtonFlags(&b);
    }
    if (dropBits & BUTTON_LEFT_PRESS) {
        drop();
    } else if (itemBits & BUTTON_LEFT_PRESS) {
        openWindowKind(ITEM_KIND);
    } else if (allBits & BUTTON_LEFT_PRESS) {
        amount = gold;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (clearBits & BUTTON_LEFT_PRESS) {
        amount = 0;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (backBits & BUTTON_LEFT_PRESS) {
        amount /= 10;
        playLegacySe(LEGACY_STEP_SOUND);
    } else {
        for (int d = 0; d < DIGITS; ++d) {
            if (!(digitBits[d] & BUTTON_LEFT_PRESS))
                continue;
            // An amount that could not take another digit stays; the cut
            // below brings it back to the gold carried.
            if (amount <= (INT_MAX - d) / 10)
                amount = amount * 10 + d;
            playLegacySe(LEGACY_STEP_SOUND);
            break;
        }
    }
    applyDigitKeys(&amount, GOLD_PAD_DIGITS);
    if (amount > gold)
        amount = gold;
    char text[16];
    snprintf(text, sizeof text, "%7d", gold);
    putLegacyText(f, 88, 46, 1, 0, text, CP_BIG5);
    snprintf(text, sizeof text, "%7d", amount);
    putLegacyText(f, 88, 86, 1, 0, text, CP_BIG5);
    for (int d = 0; d < DIGITS; ++d)
        drawPadButton(digitButton(f, d));
    drawPadButton(dropButton);
    drawPadButton(itemWindow);
    drawPadButton(all);
    drawPadButton(clear);
    drawPadButton(back);
    if (isLegacyCloseHovered(&f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else if (dropBits & BUTTON_OVER) {
        if (amount != 0)
            setHintText(CP949("지정 금액을 지면에 둡니다. "), CP_949);
        else
            setHintText(BIG5("請指定金額。"));
    } else if (itemBits & BUTTON_OVER) {
        setHintText(CP949("아이템 윈도우에 돌아옵니다. "), CP_949);
    } else if (allBits & BUTTON_OVER) {
        setHintText(BIG5("選定所有金額。"));
    } else if (clearBits & BUTTON_OVER) {
        setHintText(BIG5("將指定金額歸零。"));
    } else if (backBits & BUTTON_OVER) {
        setHintText(BIG5("減少一位數。 "));
    } else {
        for (int d = 0; d < DIGITS; ++d) {
            if (!(digitBits[d] & BUTTON_OVER))
                continue;
            if (amount < gold)
                setHintText(BIG5("請指定金額。"));
            else
                setHintText(CP949("더 이상 금액을 지정할 수 없습니다. "), CP_949);
            break;
        }
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
