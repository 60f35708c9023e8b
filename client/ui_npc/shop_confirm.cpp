// The shop's OK button, its confirmation panel, the one reply, cancel and
// the close of the window.
#include "base/draw_params.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/digit_text.h"
#include "ui/frame_box.h"
#include "ui/hint_line.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"

#include <cstdio>
#include <cstring>

// Written as a whole by fillConfirmation when OK is accepted and only read by drawConfirmation, so
// the panel shows the choice as it stood at that press.
ShopConfirmData ShopConfirm;

namespace {

enum {
    OK_IMAGE = 243048,
    OK_DISABLED = 243049,
    CANCEL_IMAGE = 245320,
    PANEL_RUN = 4,   // the text run drawn on the panel's layer
    PANEL_FONT = 12,
    PANEL_FRAME_SET = 245300,
    PANEL_BLEND = (int)0x80FFFFFFu,
    CELL_FRAME = 243139,
    YES_IMAGE = 245323,
    NO_IMAGE = 245326,
    YES_X = 108,
    NO_X = 471,
    ANSWER_Y = 381,
    ANSWER_W = 66,
    ANSWER_H = 17,
    NUMBER_Y = 378,
    GIVE_HELD_X = 271,
    // The fourth of the digit fonts.
    NUMBER_FONT = 3,
    COLOUR_PLAIN = 0,
    COLOUR_NAMED = 1,
    COLOUR_SECOND_NAME = 5,
};

// Indexed directly by ShopState.mode, as CancelHints is: the order must follow the mode values,
// and a mode outside 0 to 5 would read past the table.
const char* const OkHints[] = {
    BIG5("確定購買。"), BIG5("確定賣出。"), BIG5("確定交易。"), BIG5("確定交易。"),
    BIG5("確定鑑定這些物品。"), BIG5("確定修理這些物品。"),
};
const char* const CancelHints[] = {
    BIG5("放棄購買。"), BIG5("放棄賣出。"), BIG5("放棄交易。"), BIG5("放棄交易。"), BIG5("放棄鑑定。"), BIG5("放棄修理。"),
};

// Leaves the window as it is apart from the message. Callers return 0 straight after, so the
// confirmation stays off.
void refuse(int state)
{
    ShopState.messageState = state;
    playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
}

// Appends at n and advances it, so shown entries lie without gaps from 0. An entry past
// SHOP_RECORDS is dropped and a name too long for its field is cut.
void addEntry(int& n, const char* name, int colour, int icon, int count, int extra)
{
    if (n >= SHOP_RECORDS)
        return;
    ShopConfirmEntry& e = ShopConfirm.entries[n++];
    e.shown = 1;
    e.icon = icon;
    e.count = count;
    e.extra = extra;
    e.nameColour = colour;
    snprintf(e.name, sizeof e.name, "%s", name);
}

// The x values are right edges, since drawDigitText gets DIGIT_RIGHT_ALIGNED: a longer number
// grows to the left.
void setNumbers(int first, int firstX, int second, int secondX)
{
    ShopConfirm.number[0] = first;
    ShopConfirm.numberX[0] = firstX;
    ShopConfirm.numberShown[0] = 1;
    ShopConfirm.number[1] = second;
    ShopConfirm.numberX[1] = secondX;
    ShopConfirm.numberShown[1] = 1;
}

void fillConfirmation(void)
{
    // The shown flags of the last confirmation must go first: a shorter list overwrites only its
    // own entries, and the rest would still be drawn.
    memset(&ShopConfirm, 0, sizeof ShopConfirm);
    int n = 0;
    int gold = shopGold();
    switch (ShopState.mode) {
    case SHOP_BUY:
    case SHOP_TRADE_IN:
        for (const ShopItemRecordData& r : ShopItemRecord)
            if (r.used && r.count > 0)
                addEntry(n, r.name, COLOUR_PLAIN, r.icon, r.count, 0);
        break;
    case SHOP_GIVE:
        addEntry(n, ShopState.give.name, COLOUR_PLAIN, ShopState.give.icon, ShopState.give.giveCount, 0);
        break;
    default:
        // Sell, appraise and repair go by list position through shopEntryAt, not by record number,
        // so the panel keeps the order of the list. Empty positions are skipped without leaving a
        // gap.
        for (int i = 0; i < SHOP_RECORDS; ++i) {
            int record = shopEntryAt(i);
            if (record < 0)
                continue;
            const ShopItemRecordData& r = ShopItemRecord[record];
            const char* name = r.name;
            int colour = (r.flags & SHOP_FLAG_NAME_COLOURED) ? COLOUR_NAMED : COLOUR_PLAIN;
            // The second name brings its own colour, which wins over COLOUR_NAMED when both flags
            // are set. In appraise and repair the first name stays.
            if (ShopState.mode == SHOP_SELL && (r.flags & SHOP_FLAG_SECOND_NAME)) {
                name = r.secondName;
                colour = COLOUR_SECOND_NAME;
            }
            // A zero extra makes drawConfirmation leave out the leading number. Selling with held
            // 4, extra 3 and count 2 gives " 3  X  2"; with held 1 it gives " X  2".
            addEntry(n, name, colour, r.icon, r.count, ShopState.mode == SHOP_SELL && r.held > 1 ? r.extra : 0);
        }
        break;
    }
    const char* question = "";
    switch (ShopState.mode) {
    case SHOP_BUY:
        snprintf(ShopConfirm.header, sizeof ShopConfirm.header, "%s", BIG5("持有金額         G    購買金額            G"));
        question = BIG5("購買這些物品。可以嗎？ ");
        setNumbers(gold, 283, ShopState.total, 433);
        break;
    case SHOP_SELL:
        snprintf(ShopConfirm.header, sizeof ShopConfirm.header, "%s", BIG5("持有金額         G    賣出金額            G"));
        question = BIG5("賣掉這些物品。可以嗎？ ");
        setNumbers(gold, 283, ShopState.total, 433);
        break;
    case SHOP_TRADE_IN:
        // The name is padded to 24 bytes so that the label after it, and the numbers placed at
        // fixed x, line up for shorter names too.
        snprintf(ShopConfirm.header, sizeof ShopConfirm.header, BIG5("%-24s    交易數值"), ShopState.wantedName);
        question = BIG5("交易這些物品，可以嗎？");
        // From 1000 on the right edge moves 12 pixels further right, which gives back some of the
        // room the longer number takes on its left.
        setNumbers(ShopState.wantedCarried, 354, ShopState.total, ShopState.total < 1000 ? 438 : 450);
        break;
    case SHOP_GIVE:
        snprintf(ShopConfirm.header, sizeof ShopConfirm.header, "%s", BIG5("擁有          個    共需要的個數            個"));
        question = BIG5("給予這些物品，可以嗎？");
        // The held count ends one blank before its "個" (at 274 in the
        // header's font): right-aligned at 283 it covered the character.
        setNumbers(ShopState.chosenSum, GIVE_HELD_X, ShopState.give.giveCount, 433);
        break;
    case SHOP_APPRAISE:
        snprintf(ShopConfirm.header, sizeof ShopConfirm.header, "%s", BIG5("持有金額         G    鑑定金額            G"));
        question = BIG5("鑑定這些物品，可以嗎？");
        setNumbers(gold, 283, ShopState.total, 433);
        break;
    default:
        snprintf(ShopConfirm.header, sizeof ShopConfirm.header, "%s", BIG5("持有金額         G    修理金額"));
        question = BIG5("修理這些物品，可以嗎？");
        setNumbers(gold, 283, ShopState.total, 433);
        break;
    }
    snprintf(ShopConfirm.question, sizeof ShopConfirm.question, "%s", question);
}

// The checks before the confirmation: 1 when it may open. Sums are 64-bit,
// so a total past 32 bits refuses instead of wrapping below the gold.
int passesOkChecks(void)
{
    int64_t gold = shopGold();
    switch (ShopState.mode) {
    case SHOP_BUY:
        // Gold equal to the total passes: 500 against 500 opens the panel, 500 against 501
        // refuses. Gold is tested before bag room, so when both fall short the message is the one
        // for gold.
        if (gold < ShopState.totalSum) {
            refuse(SHOP_MESSAGE_GROUP2);
            return 0;
        }
        // Bag room is compared with chosenSum itself, without regard to stacking: 4 free slots let
        // a sum of 4 through and refuse 5.
        if (countFreeBagSlots() < ShopState.chosenSum) {
            refuse(SHOP_MESSAGE_GROUP3);
            return 0;
        }
        return 1;
    case SHOP_APPRAISE:
    case SHOP_REPAIR:
        if (gold < ShopState.totalSum) {
            refuse(SHOP_MESSAGE_GROUP2);
            return 0;
        }
        return 1;
    // Sell, trade-in and give open the panel without a check here. Their plus rules test the gold
    // cap, the carried count or the give limits while the counts are being set.
    default:
        return 1;
    }
}

// The panel's control and WINDOW_FIXED change together, so both must go through here. Without a
// shop window nothing happens.
void setConfirmOn(int on)
{
    WindowInstance* w = shopWindow();
    if (w == nullptr)
        return;
    setControlActive(windowControl(w, SHOP_C_CONFIRM), on);
    if (on)
        w->flags |= WINDOW_FIXED;
    else
        w->flags &= ~WINDOW_FIXED;
}

// The right and bottom edges are outside: the yes button at 108 with width 66 takes x from 108 to
// 173.
int inRect(int x, int y, int w, int h)
{
    return MouseState.x >= x && MouseState.x < x + w && MouseState.y >= y && MouseState.y < y + h;
}

// The three graphics of a button follow each other: base at rest, base + 1 while the left button
// is held over it, base + 2 under the bare pointer. For yes that is 245323, 245324 and 245325.
void drawAnswerButton(int x, int base, const char* hint)
{
    int graphic = base;
    if (inRect(x, ANSWER_Y, ANSWER_W, ANSWER_H)) {
        graphic = (MouseState.down & MOUSE_LEFT) ? base + 1 : base + 2;
        setHintText(hint);
    }
    DrawParams p = {};
    p.colour = -1;
    p.flags = DRAW_NO_FADE;
    putSprite(x, ANSWER_Y, SHOP_CONFIRM_LAYER, graphic, 1, &p);
}

void drawConfirmation(void)
{
    // Of two entries on one layer the one queued first shows on top, so the
    // panel is queued from the front: buttons, texts, icons, cells, frame.
    drawAnswerButton(YES_X, YES_IMAGE, BIG5("確定。"));
    drawAnswerButton(NO_X, NO_IMAGE, BIG5("取消。"));
    for (int i = 0; i < 2; ++i) {
        if (!ShopConfirm.numberShown[i])
            continue;
        char text[16];
        snprintf(text, sizeof text, "%d", ShopConfirm.number[i]);
        drawDigitText(ShopConfirm.numberX[i], NUMBER_Y, text, NUMBER_FONT, 0, DIGIT_RIGHT_ALIGNED, SHOP_CONFIRM_LAYER);
    }
    // The header, the question and all entry texts share this run, so it is cleared once, before
    // the first of them is put.
    clearTextRun(PANEL_RUN);
    putTextFont(190, 377, PANEL_RUN, PANEL_FONT, 0, ShopConfirm.header, 0);
    putTextFont(190, 393, PANEL_RUN, PANEL_FONT, 0, ShopConfirm.question, 0);
    for (int e = 0; e < SHOP_RECORDS; ++e) {
        const ShopConfirmEntry& entry = ShopConfirm.entries[e];
        if (!entry.shown)
            continue;
        // Entries fill columns of five from the top. Entry 7 is column 1, row 2: its count is
        // drawn at 227, 210, its name at 170, 227 and its icon at 194, 201. The icon and cell
        // loops below repeat the same division and must change with it.
        int c = e / 5, r = e % 5;
        char text[32];
        if (entry.extra != 0)
            snprintf(text, sizeof text, "%2d  X %2d", entry.extra, entry.count);
        else
            snprintf(text, sizeof text, " X %2d", entry.count);
        putTextFont(75 + 152 * c, 80 + 65 * r, PANEL_RUN, PANEL_FONT, 0, text, 0);
        putTextFont(18 + 152 * c, 97 + 65 * r, PANEL_RUN, PANEL_FONT, entry.nameColour, entry.name, 0);
    }
    for (int e = 0; e < SHOP_RECORDS; ++e) {
        const ShopConfirmEntry& entry = ShopConfirm.entries[e];
        if (entry.shown && entry.icon != 0)
            putSprite(42 + 152 * (e / 5), 71 + 65 * (e % 5), SHOP_CONFIRM_LAYER, entry.icon, 0, nullptr);
    }
    // Every cell gets its frame, filled or not, so a short list still shows the whole grid.
    for (int e = 0; e < SHOP_RECORDS; ++e)
        putSprite(42 + 152 * (e / 5), 71 + 65 * (e % 5), SHOP_CONFIRM_LAYER, CELL_FRAME, 0, nullptr);
    drawFrameBox(PANEL_FRAME_SET, 0, 35, 640, 383, SHOP_CONFIRM_LAYER, -1, PANEL_BLEND, 74, 54);
}

// The reply's records by mode, whole ones only: a record that would pass
// the cap ends the list, so no index goes without its count.
void replyList(WindowReplyList* reply, char* text, int size)
{
    switch (ShopState.mode) {
    case SHOP_BUY:
    case SHOP_TRADE_IN:
        startWindowReplyList(reply, ShopPairsReply, text, size);
        // The record's own index is what goes out, so skipped records must not renumber the rest:
        // counts of 2 in record 0 and 1 in record 3 give the pairs 0, 2 and 3, 1.
        for (int i = 0; i < SHOP_RECORDS; ++i) {
            const ShopItemRecordData& r = ShopItemRecord[i];
            if (r.used && r.count > 0)
                addWindowReplyRecord(reply, {i, r.count});
        }
        break;
    case SHOP_SELL:
        startWindowReplyList(reply, ShopPairsReply, text, size);
        // Own items are named by bag slot, not by record index as in the buying modes.
        for (const ShopItemRecordData& r : ShopItemRecord)
            if (r.used && r.count > 0)
                addWindowReplyRecord(reply, {r.bagSlot, r.count});
        break;
    case SHOP_GIVE:
        startWindowReplyList(reply, ShopGiveReply, text, size);
        // Only the count is supplied; the leading 1 is fixed in ShopGiveReply, so a count of 5
        // formats as "1|5".
        addWindowReplyRecord(reply, {ShopState.give.giveCount});
        break;
    default:
        startWindowReplyList(reply, ShopSlotsReply, text, size);
        // Appraise and repair send the slot alone. The count only decides whether a record takes
        // part.
        for (const ShopItemRecordData& r : ShopItemRecord)
            if (r.used && r.count > 0)
                addWindowReplyRecord(reply, {r.bagSlot});
        break;
    }
}

} // namespace

// The last field caps the whole list's text. A cap above REPLY_CAP_256 in any of these rows would
// need a larger buffer in replyShop.
const WindowReplyRow ShopPairsReply = {"%d|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_255};
const WindowReplyRow ShopGiveReply = {"1|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_256};
const WindowReplyRow ShopSlotsReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_255};

// Returns 1 while the pointer is over the button, whatever the press led to. A disabled button
// still shows its hint and answers a press with the refusal sound.
int shopOkButton(int controlIndex, unsigned bits)
{
    int enabled = ShopState.chosenSum >= 1;
    if (enabled)
        showShopButton(controlIndex, OK_IMAGE, bits);
    else
        setControlGraphic(shopControl(controlIndex), OK_DISABLED);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(OkHints[ShopState.mode]);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    if (!enabled) {
        playSe(SHOP_REFUSAL_SOUND, SHOP_SOUND_X);
        return 1;
    }
    // A failed check has already set its message and played its sound.
    if (!passesOkChecks())
        return 1;
    // The panel's data must be complete before its control goes on, because the panel draws
    // straight from ShopConfirm.
    fillConfirmation();
    setConfirmOn(1);
    playSe(SHOP_CONFIRM_SOUND, SHOP_SOUND_X);
    return 1;
}

// Draws the panel and takes its answer in one call. Its buttons are no controls of their own, so
// the click is matched against the same rectangles they are drawn in.
int shopConfirmPanel(int controlIndex, unsigned bits)
{
    (void)controlIndex;
    (void)bits;
    drawConfirmation();
    if (MouseState.events & MOUSE_LEFT_DOWN) {
        // A click beside both buttons leaves this at -1 and the panel stays open.
        int answer = -1;
        if (inRect(YES_X, ANSWER_Y, ANSWER_W, ANSWER_H))
            answer = 0;
        else if (inRect(NO_X, ANSWER_Y, ANSWER_W, ANSWER_H))
            answer = 1;
        if (answer >= 0) {
            // The panel goes off for either answer. After no, replyShop does nothing, so the
            // player is back in the shop with the counts unchanged.
            setConfirmOn(0);
            playSe(SHOP_ANSWER_SOUND, SHOP_SOUND_X);
            replyShop(answer);
        }
    }
    // Every mouse event of the window is the panel's while it is on.
    return 1;
}

// Only position 0, the yes answer, sends anything.
void replyShop(int position)
{
    if (position != 0)
        return;
    // Room for the largest cap of the three reply rows and the terminating zero.
    char text[REPLY_CAP_256 + 1];
    WindowReplyList reply;
    replyList(&reply, text, (int)sizeof text);
    // The button bits are 0 because the text carries the answer. The send reads the recorded
    // sequence and object, so it comes before the close is requested.
    replyServerWindowList(0, reply);
    requestWindowClose(WINDOW_SHOP_WINDOW);
}

int shopCancelButton(int controlIndex, unsigned bits)
{
    showShopButton(controlIndex, CANCEL_IMAGE, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(CancelHints[ShopState.mode]);
    if (bits & CONTROL_LEFT_PRESS)
        cancelShop();
    return 1;
}

// Tells the server with the cancel bit and no text, so none of the chosen items or counts are
// sent.
void cancelShop(void)
{
    replyServerWindowRow(SERVER_REPLY_CANCEL, ButtonOnlyReply, {}, {});
    requestWindowClose(WINDOW_SHOP_WINDOW);
    playSe(SHOP_CLOSE_SOUND, SHOP_SOUND_X);
}

void closeShopWindow(void)
{
    // The record is given up only while it still holds this shop's type. If a window of another
    // type has been recorded since, its record must survive the close of the shop.
    if (ServerWindowState.type == ShopState.shopType)
        resetServerWindowType();
    // Modes 1 to 5 raised the counts; each raise is lowered exactly once.
    releaseShopBusyCounts();
}
