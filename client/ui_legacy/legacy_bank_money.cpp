// The older bank window's two money pages: typing the gold to deposit or to
// withdraw on a digit pad or the keyboard, cut to the page's maximum, and
// setting it for the reply.
#include "ui_legacy/legacy_bank_window.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/digit_keys.h"
#include "ui_npc/bank_data.h"

#include <cstdio>

namespace {

enum {
    TEXT_RUN = 2,
    BUTTON_LAYER = 223,
    PICTURE_LAYER = 212,
    // The limit passed to applyDigitKeys; editEntry keeps the pad to the same seven digits by
    // refusing another digit once the entry reaches 1000000.
    ENTRY_DIGITS = 7,
    // Both pages share one pad layout. The withdraw page uses it this many pixels further left, so
    // the left edge of its set button moves from 379 to 101.
    WITHDRAW_SHIFT = 278,
};

struct MoneyPad {
    LegacyImageButton set;
    LegacyImageButton back, all, clear;
    LegacyImageButton digits[10];
};

// A pad button drawn only with its pressed picture, centred on its hit box.
LegacyImageButton padButton(int hitX, int hitY, int w, int h, int pressed)
{
    // The button wants its picture's centre as well as its hit box, so the centre is derived here:
    // a hit box at 454, 198 of 52 by 12 puts the picture at 480, 204 within the frame. The normal
    // graphic stays 0 because drawPadButton draws nothing for a button at rest.
    const LegacyFrame& f = LegacyBankFrame;
    return LegacyImageButton{f.x + hitX + w / 2, f.y + hitY + h / 2, f.x + hitX, f.y + hitY, w, h, 0, pressed};
}

// Builds the pad from the frame's current position. Each page calls this once per frame and uses
// the same result for presses, drawing and hints, so the three can't disagree about where a button
// is.
MoneyPad moneyPad(int withdraw)
{
    const LegacyFrame& f = LegacyBankFrame;
    int dx = withdraw ? -WITHDRAW_SHIFT : 0;
    MoneyPad p{};
    p.set = LegacyImageButton{f.x + 419 + dx, f.y + 276, f.x + 379 + dx, f.y + 266, 80, 20, 22712, 22713};
    p.back = padButton(454 + dx, 198, 52, 12, 23260);
    p.all = padButton(454 + dx, 214, 52, 12, 23261);
    p.clear = padButton(454 + dx, 230, 52, 12, 23262);
    // Two rows of five: 0 to 4 at y 222 and 5 to 9 above them at y 198. Digit 7 lands at x 332 +
    // 24 * 2 = 380 on the upper row, with graphic 23257.
    for (int k = 0; k < 10; ++k)
        p.digits[k] = padButton(332 + dx + 24 * (k % 5), k < 5 ? 222 : 198, 20, 20, 23250 + k);
    return p;
}

int pressed(const LegacyImageButton& b)
{
    return getLegacyButtonFlags(&b) & BUTTON_LEFT_PRESS;
}

int over(const LegacyImageButton& b)
{
    return getLegacyButtonFlags(&b) & BUTTON_OVER;
}

// Back, all, clear and the digits edit the entry; then the keyboard; the
// result is cut to the maximum.
void editEntry(const MoneyPad& p, int* entry, int maximum)
{
    if (pressed(p.back)) {
        *entry /= 10;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (pressed(p.all)) {
        *entry = maximum;
        playLegacySe(LEGACY_STEP_SOUND);
    } else if (pressed(p.clear)) {
        *entry = 0;
        playLegacySe(LEGACY_STEP_SOUND);
    } else {
        // At most one digit is taken per frame. An entry of 123 with digit 4 becomes 1234, and the
        // largest result is 999999 * 10 + 9 = 9999999. At 1000000 or more a press only makes the
        // sound.
        for (int k = 0; k < 10; ++k)
            if (pressed(p.digits[k])) {
                // Seven digits at most: the entry never overflows.
                if (*entry < 1000000)
                    *entry = *entry * 10 + k;
                playLegacySe(LEGACY_STEP_SOUND);
                break;
            }
    }
    applyDigitKeys(entry, ENTRY_DIGITS);
    // Runs each frame the page is shown, after both pad and keyboard, so an entry also shrinks
    // when the maximum drops without a key being touched.
    if (*entry > maximum)
        *entry = maximum;
    // Both maximums are at least 0, so raising the entry to 0 can't put it back above the maximum.
    if (*entry < 0)
        *entry = 0;
}

void drawPadButton(const LegacyImageButton& b)
{
    // The pressed picture needs the button held and the mouse still over it, so dragging off the
    // button removes it.
    if (over(b) && (MouseState.down & MOUSE_LEFT)) {
        DrawParams dp{};
        dp.colour = -1;
        putSprite(b.x, b.y, BUTTON_LAYER, b.pressedGraphic, 0, &dp);
    }
    if (over(b))
        putBox(b.hitX - 2, b.hitY - 2, b.hitX + b.hitW + 2, b.hitY + b.hitH + 2, BUTTON_LAYER, HoverPulseColour, 0);
}

void drawPad(const MoneyPad& p)
{
    drawLegacyImageButton(&p.set, BUTTON_LAYER, 1, HoverPulseColour, 0);
    drawPadButton(p.back);
    drawPadButton(p.all);
    drawPadButton(p.clear);
    for (int k = 0; k < 10; ++k)
        drawPadButton(p.digits[k]);
}

void putNumber(int x, int y, const char* format, int value, int codePage = CP_BIG5)
{
    // Longer text is cut to the buffer. The format must take exactly one int.
    char text[48];
    snprintf(text, sizeof text, format, value);
    putTextFont(LegacyBankFrame.x + x, LegacyBankFrame.y + y, TEXT_RUN, 0, 0, text, 0, codePage);
}

void putPicture(int graphic)
{
    DrawParams dp{};
    dp.colour = -1;
    putSprite(LegacyBankFrame.x + 280, LegacyBankFrame.y + 180, PICTURE_LAYER, graphic, 0, &dp);
}

// 1 when a pad control holds the mouse and gave its hint.
int padHints(const MoneyPad& p, int entry, int maximum)
{
    if (over(p.all))
        setHintText(BIG5("選定所有金額。"));
    else if (over(p.clear))
        setHintText(BIG5("將指定金額歸零。"));
    else if (over(p.back))
        setHintText(BIG5("減少一位數。 "));
    else {
        for (int k = 0; k < 10; ++k)
            if (over(p.digits[k])) {
                // The entry passed in is the one already edited this frame, so the hint changes as
                // soon as the maximum is reached.
                if (entry < maximum)
                    setHintText(BIG5("請指定金額。"));
                else
                    setHintText(CP949("더 이상 금액을 지정할 수 없습니다. "), CP_949);
                return 1;
            }
        return 0;
    }
    return 1;
}

int depositRefused(void)
{
    // A deposit must leave enough carried gold for the fee. With 1000 gold and a fee of 30, an
    // entry of 970 is accepted and 971 is refused. The subtraction is done in 64 bits.
    return (long long)PlayerRecord.gold - LegacyBankState.depositEntry < LegacyBankState.fee;
}

} // namespace

void runLegacyBankDepositPage(void)
{
    LegacyBankStateData& s = LegacyBankState;
    expireLegacyBankNotice(LEGACY_BANK_DEPOSIT_PAGE);
    MoneyPad p = moneyPad(0);
    int maximum = legacyBankDepositMax();
    // Handled before editEntry, so the amount set is the one shown on the previous frame, without
    // digits entered in this one. A refusal leaves the amount set earlier as it was.
    if (pressed(p.set)) {
        if (depositRefused()) {
            showLegacyBankNotice(LEGACY_BANK_DEPOSIT_PAGE);
            playLegacySe(LEGACY_REFUSE_SOUND);
        } else {
            // The reply carries depositGold and not the entry, so digits entered afterwards count
            // only once this button is pressed again.
            s.depositGold = s.depositEntry;
            playLegacySe(LEGACY_BANK_SET_SOUND);
        }
    }
    editEntry(p, &s.depositEntry, maximum);
    drawPad(p);
    putNumber(146, 150, "%7d", storedGold);
    putNumber(421, 118, "%7d", maximum);
    putNumber(421, 158, "%7d", s.depositEntry);
    putPicture(23343);
    drawLegacyBankFeeLine(LEGACY_BANK_DEPOSIT_PAGE);
    // Asks depositRefused again because editEntry may have changed the entry since the press was
    // handled.
    if (over(p.set)) {
        if (depositRefused())
            setHintText(CP949("맡길 수가 없습니다. "), CP_949);
        else
            setHintText(CP949("지정 금액을 예금합니다. "), CP_949);
    } else {
        padHints(p, s.depositEntry, maximum);
    }
}

void runLegacyBankWithdrawPage(void)
{
    LegacyBankStateData& s = LegacyBankState;
    MoneyPad p = moneyPad(1);
    int maximum = legacyBankWithdrawMax();
    // There is no refusal here: the entry was already cut to the withdraw maximum on an earlier
    // frame. As with a deposit, the amount goes out only with OK.
    if (pressed(p.set)) {
        s.withdrawGold = s.withdrawEntry;
        playLegacySe(LEGACY_BANK_SET_SOUND);
    }
    editEntry(p, &s.withdrawEntry, maximum);
    drawPad(p);
    putNumber(423, 151, "%7d", PlayerRecord.gold);
    putNumber(143, 118, "%7d", maximum);
    putNumber(143, 158, "%7d", s.withdrawEntry);
    putPicture(23344);
    putTextFont(LegacyBankFrame.x + 97, LegacyBankFrame.y + 305, TEXT_RUN, 0, 0, CP949("예금"), 0, CP_949);
    putNumber(139, 306, BIG5("%7d金幣"), storedGold);
    putTextFont(LegacyBankFrame.x + 358, LegacyBankFrame.y + 305, TEXT_RUN, 0, 0, CP949("수수료"), 0, CP_949);
    putNumber(417, 306, BIG5("%7d金幣"), s.fee);
    if (over(p.set))
        setHintText(BIG5("指定提取金額。"));
    else
        padHints(p, s.withdrawEntry, maximum);
}
