// The older shop confirmations (kinds 65 buy, 66 sell, 69 appraisal, 71
// repair): the chosen records, the carried gold and the sum, and a yes that
// answers the server with the choice or a no that goes back to the list.
#include "ui_legacy/legacy_shop_records.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "plat_text.h"
#include "ui/hint_line.h"
#include "ui/sprite_button.h"
#include "ui/walk_away.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    TEXT_RUN = 2,
    LABEL_LAYER = 218,
    ANSWER_SOUND = 79,
};

// Indexed by list, as are the tables below, so the rows stay in the order buy, sell, appraise,
// repair. Both %7d are filled in runConfirm, the carried gold first and the sum second.
const char* const MoneyLines[LEGACY_LISTS] = {
    CP949("소지금  %7d G    구입 금액  %7d G"),
    CP949("소지금  %7d G    매각 금액  %7d G"),
    CP949("소지금  %7d G    감정 금액  %7d G"),
    CP949("소지금  %7d G    수리 금액  %7d G"),
};
const char* const Questions[LEGACY_LISTS] = {
    BIG5("購買這些物品。可以嗎？ "),
    BIG5("賣掉這些物品。可以嗎？ "),
    BIG5("鑑定這些物品，可以嗎？"),
    BIG5("修理這些物品，可以嗎？"),
};
const char* const YesHints[LEGACY_LISTS] = {BIG5("確定。"), CP949("매각합니다. "), CP949("감정받습니다. "),
                                            CP949("수리받습니다. ")};
// The code page belongs to the text of the same row in YesHints. Changing the language of a hint
// means changing its page here too.
const int YesHintPages[LEGACY_LISTS] = {CP_BIG5, CP_949, CP_949, CP_949};
const char* const NoHints[LEGACY_LISTS] = {BIG5("取消。"), CP949("매각을 취소합니다. "),
                                           CP949("감정받는 것을 취소합니다. "), CP949("수리받는 것을 그만둡니다. ")};
const int NoHintPages[LEGACY_LISTS] = {CP_BIG5, CP_949, CP_949, CP_949};

// The 188 here and the 401 in noFlags are repeated in the drawLabel calls of runConfirm; the label
// and its hit box move apart if one is changed alone.
int yesFlags(const LegacyFrame& f)
{
    return getButtonFlagsInRect(f.x + 188, f.y + 334, 54, 18);
}

int noFlags(const LegacyFrame& f)
{
    return getButtonFlagsInRect(f.x + 401, f.y + 334, 54, 18);
}

void drawLabel(const LegacyFrame& f, int x, int bits, const char* text, int codePage)
{
    if (bits & BUTTON_OVER)
        putBox(f.x + x - 2, f.y + 332, f.x + x + 56, f.y + 354, LABEL_LAYER, HoverPulseColour, 0);
    putTextFont(f.x + x + 2, f.y + 334, TEXT_RUN, 0, 4, text, 0, codePage);
}

void drawChosen(int list, const LegacyFrame& f)
{
    // Counts the chosen records, not the record index, so the rows close up without gaps. The
    // fourth one, n = 3, lands in column 1, row 1, at 326, 54 in the frame.
    int n = 0;
    char text[96];
    for (int i = 0; i < LEGACY_SERVICE_RECORDS; ++i) {
        LegacyShopRecordView r;
        // legacyConfirmReply skips records by the same test, so what is listed here is what a yes
        // answers.
        if (!legacyShopRecord(list, i, &r) || *r.count <= 0)
            continue;
        int x = f.x + 24 + 302 * (n % 2), y = f.y + 34 + 20 * (n / 2);
        ++n;
        if (list == LEGACY_LIST_BUY) {
            putTextFont(x, y, TEXT_RUN, 0, 0, r.name, 0, CP_BIG5);
            snprintf(text, sizeof text, "x%2d", *r.count);
            putTextFont(x + 256, y, TEXT_RUN, 0, 0, text, 0, CP_BIG5);
            continue;
        }
        int second = r.flags & SHOP_FLAG_SECOND_NAME;
        const char* name = second ? r.secondName : r.name;
        // A second name takes colour 5 even when the coloured flag is set as well.
        int colour = second ? 5 : (r.flags & SHOP_FLAG_NAME_COLOURED) ? 1 : 0;
        // A sold stack also shows its amounts: extra 5 and count 3 append (5×3) to the name. With
        // held below 2 the name stands alone.
        if (list == LEGACY_LIST_SELL && r.held >= 2)
            snprintf(text, sizeof text, BIG5("%s(%d×%d)"), name, r.extra, *r.count);
        else
            snprintf(text, sizeof text, "%s", name);
        putTextFont(x, y, TEXT_RUN, 0, colour, text, 0, CP_BIG5);
    }
}

void runConfirm(int list, int open)
{
    LegacyFrame& f = LegacyShop.confirmFrame[list];
    int result = runLegacyFrame(open, &f, nullptr, 0);
    if (result == LEGACY_FRAME_JUST_CLOSED) {
        // Back in the list the server window goes on.
        if (!isWindowKindOpen(legacyListKind(list)))
            resetServerWindowType();
        return;
    }
    if (result != LEGACY_FRAME_OPEN)
        return;
    // Walking away closes the window without an answer to the server, and it is tested before the
    // buttons, so a press in the same frame is not taken.
    if (hasWalkedAway(2, 2)) {
        closeWindowKind(f.kind);
        playLegacySe(LEGACY_CLOSE_SOUND);
        return;
    }
    int yes = yesFlags(f), no = noFlags(f);
    if (yes & BUTTON_LEFT_PRESS) {
        // The reply is built into this buffer, so it has to live until replyServerWindowList has
        // run.
        char text[REPLY_CAP_255 + 1];
        WindowReplyList reply;
        legacyConfirmReply(list, &reply, text, (int)sizeof text);
        replyServerWindowList(0, reply);
        closeWindowKind(f.kind);
        playLegacySe(ANSWER_SOUND);
        return;
    }
    if (no & BUTTON_LEFT_PRESS) {
        // Opening the list here is what keeps the server window's type: the just-closed branch
        // above finds the list open and skips the reset.
        openWindowKind(legacyListKind(list));
        if (list == LEGACY_LIST_BUY || list == LEGACY_LIST_SELL)
            playLegacySe(ANSWER_SOUND);
        return;
    }
    if (yes & BUTTON_OVER)
        setHintText(YesHints[list], YesHintPages[list]);
    else if (no & BUTTON_OVER)
        setHintText(NoHints[list], NoHintPages[list]);
    // The sum is worked out again before it is shown, since costSum holds whatever the last call
    // left.
    sumLegacyList(list);
    drawChosen(list, f);
    char money[96];
    snprintf(money, sizeof money, MoneyLines[list], legacyShown(legacyGold()),
             legacyShown(LegacyShop.list[list].costSum));
    putTextFont(f.x + 144, f.y + 254, TEXT_RUN, 0, 0, money, 0, CP_949);
    putTextFont(f.x + 178, f.y + 294, TEXT_RUN, 0, 0, Questions[list], 0, CP_BIG5);
    drawLabel(f, 188, yes, BIG5("是"), CP_BIG5);
    drawLabel(f, 401, no, CP949("아니오"), CP_949);
    drawLegacyFrame(&f, 0);
}

} // namespace

// Builds one record for every chosen entry. Buying 3 of shop record 2 adds {2, 3}, selling 3 from
// bag slot 9 adds {9, 3}, and appraising or repairing slot 9 adds {9}. The reply points at the
// caller's text buffer of the given size.
void legacyConfirmReply(int list, WindowReplyList* reply, char* text, int size)
{
    // The row format has to fit the records added below: two numbers for buy and sell, one for the
    // two services.
    int pairs = list == LEGACY_LIST_BUY || list == LEGACY_LIST_SELL;
    startWindowReplyList(reply, pairs ? ShopPairsReply : ShopSlotsReply, text, size);
    for (int i = 0; i < LEGACY_SERVICE_RECORDS; ++i) {
        LegacyShopRecordView r;
        if (!legacyShopRecord(list, i, &r) || *r.count <= 0)
            continue;
        if (list == LEGACY_LIST_BUY)
            addWindowReplyRecord(reply, {i, *r.count});
        else if (list == LEGACY_LIST_SELL)
            addWindowReplyRecord(reply, {r.bagSlot, *r.count});
        else
            addWindowReplyRecord(reply, {r.bagSlot});
    }
}

// The four entries differ just in the list number, which picks the frame, the texts and the form
// of the reply.
void runLegacyBuyConfirm(int open)
{
    runConfirm(LEGACY_LIST_BUY, open);
}

void runLegacySellConfirm(int open)
{
    runConfirm(LEGACY_LIST_SELL, open);
}

void runLegacyAppraiseConfirm(int open)
{
    runConfirm(LEGACY_LIST_APPRAISE, open);
}

void runLegacyRepairConfirm(int open)
{
    runConfirm(LEGACY_LIST_REPAIR, open);
}
