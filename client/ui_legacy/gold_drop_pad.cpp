// The older gold drop pad (kind 15): an amount of the carried gold typed on
// its digit buttons or the keyboard, cut to the gold carried, and dropped on
// the player's cell ("DG").
#include "ui_legacy/settings_pages.h"

#include "field/own_walk.h"
#include "input/chat_log.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui_legacy/count_pad.h"
#include "ui_legacy/digit_keys.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"


// Turns pad presses and typed digits into an amount of gold and sends it as a drop. In each open
// frame the pad buttons act first, then the keyboard digits, then the amount is cut to the gold
// carried, and drawing and hints use the result. GoldDropAmount holds the amount between frames
// and is zeroed on opening, on closing and after a drop.
LegacyFrame GoldPadFrame = {440, 0, 200, 200, GOLD_PAD_KIND, {22930}, {}, 0, LEGACY_NO_TAB, {}};
int GoldDropAmount;

namespace {

enum {
    BUTTON_LAYER = 218,
    DIGIT_PRESSED = 22940,
    BACK_PRESSED = 22931,
    ALL_PRESSED = 22932,
    CLEAR_PRESSED = 22933,
    DROP_EMPTY = 22934,
    DROP_PRESSED = 22935,
    ITEM_WINDOW_PRESSED = 22936,
};

// Filled by position in the field order of CountPadPictures, which differs from the numeric order
// of the enum above.
const CountPadPictures PadPictures = {DIGIT_PRESSED, DROP_EMPTY, DROP_PRESSED, ITEM_WINDOW_PRESSED,
                                      ALL_PRESSED,   CLEAR_PRESSED, BACK_PRESSED};

// The gold carried; a negative value from the server counts as none.
int carriedGold(void)
{
    return PlayerRecord.gold > 0 ? PlayerRecord.gold : 0;
}

void clearGoldDropAmount(void)
{
    GoldDropAmount = 0;
}

void drop(void)
{
    int& amount = GoldDropAmount;
    // Pressing the drop button with no amount set sends nothing.
    if (amount <= 0)
        return;
    sendDG(Connection.socket, WalkState.playerX, WalkState.playerY, amount);
    // Zeroing after the send means a second press cannot repeat the drop until a new amount is
    // entered.
    amount = 0;
}

} // namespace

void goldDropPadProc(int open)
{
    LegacyFrame& f = GoldPadFrame;
    int state = runLegacyFrame(open, &f, clearGoldDropAmount, LEGACY_CLOSE_ENABLED);
    if (state == LEGACY_FRAME_JUST_CLOSED) {
        // The chat line gets the keyboard back only if no other text box has taken the focus
        // meanwhile.
        if (FocusedTextBox == nullptr)
            setTextInputFocus(&ChatLineBox);
        GoldDropAmount = 0;
        return;
    }
    if (state != LEGACY_FRAME_OPEN)
        return;
    // Focus is cleared in each open frame, so typed digits go to the amount rather than into a
    // text box.
    setTextInputFocus(nullptr);
    int& amount = GoldDropAmount;
    if (amount < 0)
        amount = 0;
    int gold = carriedGold();
    CountPad pad = countPadAt(f, PadPictures, amount, BUTTON_LAYER);
    if (pressCountPad(pad, &amount, gold))
        drop();
    applyDigitKeys(&amount, GOLD_PAD_DIGITS);
    // Cuts whatever the keys produced: with 500 carried, an amount of 1237 becomes 500. It must
    // come before drawing and the hints, which count on the amount not exceeding the gold.
    if (amount > gold)
        amount = gold;
    drawCountPad(f, pad, gold, amount);
    if (isLegacyCloseHovered(&f)) {
        setHintText(BIG5("關閉這個窗口。 "));
    } else if (pad.okBits & BUTTON_OVER) {
        if (amount != 0)
            setHintText(CP949("지정 금액을 지면에 둡니다. "), CP_949);
        else
            setHintText(BIG5("請指定金額。"));
    } else if (pad.itemBits & BUTTON_OVER) {
        setHintText(CP949("아이템 윈도우에 돌아옵니다. "), CP_949);
    } else if (pad.allBits & BUTTON_OVER) {
        setHintText(BIG5("選定所有金額。"));
    } else if (pad.zeroBits & BUTTON_OVER) {
        setHintText(BIG5("將指定金額歸零。"));
    } else if (pad.lessBits & BUTTON_OVER) {
        setHintText(BIG5("減少一位數。 "));
    } else {
        for (int d = 0; d < COUNT_PAD_DIGITS; ++d) {
            if (!(pad.digitBits[d] & BUTTON_OVER))
                continue;
            // After the cut above, not less means equal, so nothing more can be added. With no
            // gold carried this is the case from the start.
            if (amount < gold)
                setHintText(BIG5("請指定金額。"));
            else
                setHintText(CP949("더 이상 금액을 지정할 수 없습니다. "), CP_949);
            break;
        }
    }
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
