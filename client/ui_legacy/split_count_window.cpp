// The older stack split count entry (kind 16): the count of the split
// request the item window handed over, typed on its digit buttons or the
// keyboard and cut to the stack's count; OK moves that many ("MI").
#include "ui_legacy/gather_windows.h"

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
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"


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
};

const CountPadPictures PadPictures = {DIGIT_PRESSED, OK_EMPTY,     OK_PRESSED,  BACK_PRESSED,
                                      ALL_PRESSED,   ZERO_PRESSED, LESS_PRESSED};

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
    CountPad pad = countPadAt(f, PadPictures, count, BUTTON_LAYER);
    if (pressCountPad(pad, &count, stack))
        pressOk();
    applyDigitKeys(&count, SPLIT_COUNT_DIGITS);
    if (count > stack) {
        count = stack;
        playLegacySe(LEGACY_REFUSE_SOUND);
    }
    drawCountPad(f, pad, stack, count);
    if (isLegacyCloseHovered(&f))
        setHintText(BIG5("關閉這個窗口。 "));
    else if (pad.okBits & BUTTON_OVER)
        setHintText(count > 0 ? CP949("지정 개수를 나눕니다. ") : CP949("개수를 지정해 주세요. "), CP_949);
    else if (pad.itemBits & BUTTON_OVER)
        setHintText(CP949("아이템 윈도우에 돌아옵니다. "), CP_949);
    else if (pad.allBits & BUTTON_OVER)
        setHintText(CP949("모두 지정합니다. "), CP_949);
    else if (pad.zeroBits & BUTTON_OVER)
        setHintText(CP949("지정 개수를 0에 되돌립니다. "), CP_949);
    else if (pad.lessBits & BUTTON_OVER)
        setHintText(BIG5("減少一位數。 "));
    for (int d = 0; d < COUNT_PAD_DIGITS; ++d)
        if (pad.digitBits[d] & BUTTON_OVER)
            setHintText(count < stack ? CP949("개수를 지정합니다. ") : CP949("더 이상 개수를 지정할 수 없습니다. "),
                        CP_949);
    drawLegacyFrame(&f, LEGACY_CLOSE_ENABLED);
}
