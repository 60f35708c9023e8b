/*
 * Turns the server's '|' separated shop texts into the shop's state and opens the shop window on
 * it. Each opener names a mode and goes through openShop, which has readShopText pick the reader
 * for that mode. A reader takes the picture and name first, then messages and mode values, then,
 * except in give mode, records of fixed width until the text or the table ends. Sell, appraise and
 * repair also map bag slots to records. Every mode but buy holds the items' busy counts, which are
 * released again if the window cannot open.
 */
#include "ui_npc/shop_openers.h"

#include "base/dbcs_text.h"
#include "gfx/text_wrap.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/window_table.h"
#include "ui/zoom_box.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/shop_state.h"

#include <cstdio>
#include <cstring>

namespace {

// The SERVER_TYPE values are window types, kept apart from the SHOP_ modes and joined to them by
// typeOfMode. The FIELDS values are the fields per record with the name included, so in a buy
// record they run from n to n + 5.
enum {
    SERVER_TYPE_BUY = 6,
    SERVER_TYPE_SELL = 7,
    SERVER_TYPE_APPRAISE = 20,
    SERVER_TYPE_REPAIR = 22,
    SERVER_TYPE_TRADE_IN = 28,
    SERVER_TYPE_GIVE = 31,
    BUY_FIELDS = 6,
    SELL_FIELDS = 10,
    TRADE_IN_FIELDS = 5,
    CHOSEN_FIELDS = 7,
};

// Field n of the text, unescaped, at most SHOP_FIELD_TEXT_MAX bytes.
char* field(const char* text, int n, char* out)
{
    // out must have room for SHOP_FIELD_TEXT_MAX + 1 bytes. Splitting comes before unescaping, so
    // a '|' produced by the unescaping cannot be taken for a field boundary.
    getStringToken(text, '|', n, SHOP_FIELD_TEXT_MAX, out);
    return unescapeFieldText(out);
}

int number(const char* text, int n)
{
    return getIntegerToken(text, '|', n);
}

int isFollowed(const char* text, int n)
{
    return isFieldFollowed(text, '|', n);
}

// Groups count from 1: group 1 starts at store row 0 and group 2 at row SHOP_MESSAGE_ROWS.
void writeGroup(int group, const char* message)
{
    for (int i = 0; i < SHOP_MESSAGE_ROWS; ++i) {
        char* row = serverTextRow(SHOP_MESSAGE_ROWS * (group - 1) + i);
        if (row == nullptr)
            continue;
        row[0] = '\0';
        // A message with fewer lines than the group leaves its last rows empty. The row is emptied
        // again on failure, so nothing half written or left from an earlier shop is shown.
        if (!getWrappedLine(row, SERVER_TEXT_LINE_SIZE, message, i, SHOP_MESSAGE_WIDTH))
            row[0] = '\0';
    }
}

void writeFixedGroup(int group, const char* first, const char* second)
{
    // The empty strings overwrite the rest of the group, which may still hold the previous shop's
    // message.
    const char* rows[SHOP_MESSAGE_ROWS] = {first, second, "", ""};
    for (int i = 0; i < SHOP_MESSAGE_ROWS; ++i) {
        char* row = serverTextRow(SHOP_MESSAGE_ROWS * (group - 1) + i);
        if (row != nullptr)
            copyCutOnCharacter(row, SERVER_TEXT_LINE_SIZE, rows[i]);
    }
}

void readMessageField(const char* text, int n, int group)
{
    char buffer[SHOP_FIELD_TEXT_MAX + 1];
    writeGroup(group, field(text, n, buffer));
}

void wrapDescription(char (*lines)[SHOP_DESCRIPTION_LINE_SIZE], const char* description)
{
    for (int i = 0; i < SHOP_DESCRIPTION_LINES; ++i) {
        lines[i][0] = '\0';
        if (!getWrappedLine(lines[i], SHOP_DESCRIPTION_LINE_SIZE, description, i, SHOP_DESCRIPTION_WIDTH))
            lines[i][0] = '\0';
    }
}

// Fields 1 and 2: the NPC picture and name (cut to 16 bytes, into the
// store's title line).
void readHeader(const char* text)
{
    char buffer[SHOP_FIELD_TEXT_MAX + 1];
    ShopState.npcGraphic = number(text, 1);
    field(text, 2, buffer);
    copyCutOnCharacter(serverTextTitle(), SHOP_NPC_NAME_MAX + 1, buffer);
}

// The record loop: the name at field first + k * width; returns the
// records read.
template <typename ReadRecord>
int readRecords(const char* text, int first, int width, ReadRecord readRecord)
{
    char buffer[SHOP_FIELD_TEXT_MAX + 1];
    int count = 0;
    for (; count < SHOP_RECORDS; ++count) {
        // n is the field of the record's name. In a sell text (first 4, width 10) record 2 has its
        // name at field 24 and its price at field 27.
        int n = first + count * width;
        if (!isFollowed(text, n))
            break;
        // Stops at SHOP_RECORDS, so further records in the text are ignored.
        ShopItemRecordData& r = ShopItemRecord[count];
        r.used = 1;
        storeServerName(r.name, SHOP_NAME_SIZE, field(text, n, buffer));
        readRecord(r, n);
    }
    return count;
}

void readSecondName(ShopItemRecordData& r, const char* text, int n)
{
    char buffer[SHOP_FIELD_TEXT_MAX + 1];
    field(text, n, buffer);
    // An empty field leaves secondName as it was before the read.
    if (buffer[0] != '\0')
        copyCutOnCharacter(r.secondName, SHOP_NAME_SIZE, buffer);
}

void readDescription(ShopItemRecordData& r, const char* text, int n)
{
    char buffer[SHOP_FIELD_TEXT_MAX + 1];
    wrapDescription(r.description, field(text, n, buffer));
}

// Sell, appraise and repair: bag slot 8 + i offers the first used record
// that names it. A record naming another slot is never offered; the slot
// number is not used as an index anywhere else.
void buildSlotMap(int markUnlisted)
{
    for (int i = 0; i < SHOP_BAG_SLOTS; ++i) {
        ShopState.slotMap[i] = SHOP_SLOT_NONE;
        for (int r = 0; r < SHOP_RECORDS; ++r)
            if (ShopItemRecord[r].used && ShopItemRecord[r].bagSlot == SHOP_BAG_FIRST + i) {
                // The first matching record wins; later ones naming the same slot are passed over.
                ShopState.slotMap[i] = (int8_t)r;
                break;
            }
        // Set for appraise and repair only: an occupied slot without a record is told apart from
        // an empty one, and the bag grid then marks it as not choosable. Sell leaves such a slot
        // at SHOP_SLOT_NONE.
        if (markUnlisted && ShopState.slotMap[i] == SHOP_SLOT_NONE && ItemRecord[SHOP_BAG_FIRST + i].used)
            ShopState.slotMap[i] = SHOP_SLOT_NOT_OFFERED;
    }
    // Each opening starts with nothing chosen; list and mask describe the same choice and are
    // reset together.
    for (int i = 0; i < SHOP_RECORDS; ++i)
        ShopState.chosenList[i] = -1;
    ShopState.selectionMask = 0;
    // These modes store the table size here, not the number of records read.
    ShopState.recordCount = SHOP_RECORDS;
}

void raiseBusyCounts(void)
{
    // The counts are held once per shop, however often a text is read.
    if (ShopState.busyRaised)
        return;
    // Covers every item slot, not just the bag. releaseShopBusyCounts is the counterpart.
    for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
        raiseItemBusyCount(slot);
    ShopState.busyRaised = 1;
}

void readBuy(const char* text)
{
    readHeader(text);
    // Fields 3 to 5 go to message groups 1 to 3, so the records begin at field 6.
    for (int g = 1; g <= 3; ++g)
        readMessageField(text, 2 + g, g);
    ShopState.recordCount = readRecords(text, 6, BUY_FIELDS, [&](ShopItemRecordData& r, int n) {
        r.icon = number(text, n + 1);
        r.price = number(text, n + 2);
        readDescription(r, text, n + 3);
        r.eligible = (int8_t)number(text, n + 4);
        r.limit = number(text, n + 5);
    });
    ShopState.messageState = SHOP_MESSAGE_NORMAL;
}

void readSell(const char* text)
{
    readHeader(text);
    readMessageField(text, 3, 1);
    writeFixedGroup(2, BIG5("　無法再持有"), BIG5("　更高的金額了"));
    readRecords(text, 4, SELL_FIELDS, [&](ShopItemRecordData& r, int n) {
        r.held = number(text, n + 1);
        r.icon = number(text, n + 2);
        r.price = number(text, n + 3);
        r.bagSlot = number(text, n + 4);
        r.flags = number(text, n + 5);
        readSecondName(r, text, n + 6);
        readDescription(r, text, n + 7);
        // The sell limit's low byte, read signed, is both the limit and
        // whether the item can be sold.
        int8_t low = (int8_t)(number(text, n + 8) & 0xFF);
        // A value of 300 is 0x12C, so its low byte gives a limit of 44. A value of 256 gives 0,
        // which also makes the item not eligible.
        r.limit = low;
        r.eligible = low;
        r.extra = number(text, n + 9);
    });
    // Needs the bagSlot of every record, so it must follow readRecords.
    buildSlotMap(0);
    raiseBusyCounts();
}

void readTradeIn(const char* text)
{
    char buffer[SHOP_FIELD_TEXT_MAX + 1];
    readHeader(text);
    for (int g = 1; g <= 3; ++g)
        readMessageField(text, 2 + g, g);
    ShopState.wantedId = number(text, 6);
    copyCutOnCharacter(ShopState.wantedName, SHOP_NAME_SIZE, field(text, 7, buffer));
    ShopState.recordCount = readRecords(text, 8, TRADE_IN_FIELDS, [&](ShopItemRecordData& r, int n) {
        r.icon = number(text, n + 1);
        r.price = number(text, n + 2);
        r.limit = number(text, n + 3);
        // Raises a missing or negative limit to 1.
        if (r.limit <= 0)
            r.limit = 1;
        readDescription(r, text, n + 4);
        r.eligible = 1;
        r.held = 0;
    });
    raiseBusyCounts();
}

void readGive(const char* text)
{
    char buffer[SHOP_FIELD_TEXT_MAX + 1];
    readHeader(text);
    // Give mode describes one item in its own block and uses no records. Its four messages sit in
    // fields 4 to 7.
    ShopGiveBlockData& g = ShopState.give;
    g.giveVariant = number(text, 3);
    for (int group = 1; group <= 4; ++group)
        readMessageField(text, 3 + group, group);
    g.unitValue = number(text, 8);
    g.wantedId = number(text, 9);
    storeServerName(g.name, SHOP_NAME_SIZE, field(text, 10, buffer));
    wrapDescription(g.description, field(text, 11, buffer));
    g.ownCount = number(text, 12);
    g.icon = number(text, 13);
    g.limitA = number(text, 14);
    g.limitB = number(text, 15);
    g.giveCount = 0;
    raiseBusyCounts();
}

// Appraise and repair share one layout and differ only in the greeting. The text carries no limit
// or eligibility, so each listed item counts once and can be chosen.
void readChosenMode(const char* text, int repair)
{
    readHeader(text);
    writeFixedGroup(1, BIG5("歡迎光臨！"), repair ? BIG5("你想修理什麼物品呢？") : BIG5("你要鑑定什麼物品呢？"));
    writeFixedGroup(2, BIG5("你身上的錢不夠！"), "");
    readRecords(text, 3, CHOSEN_FIELDS, [&](ShopItemRecordData& r, int n) {
        r.icon = number(text, n + 1);
        r.price = number(text, n + 2);
        r.bagSlot = number(text, n + 3);
        r.flags = number(text, n + 4);
        readSecondName(r, text, n + 5);
        readDescription(r, text, n + 6);
        r.limit = 1;
        r.eligible = 1;
    });
    buildSlotMap(1);
    raiseBusyCounts();
}

// The table is indexed by mode, so its order must follow the SHOP_ values. The mode must already
// be in range; readShopText checks that before calling.
int typeOfMode(int mode)
{
    static const int Types[] = {SERVER_TYPE_BUY,  SERVER_TYPE_SELL,     SERVER_TYPE_TRADE_IN,
                                SERVER_TYPE_GIVE, SERVER_TYPE_APPRAISE, SERVER_TYPE_REPAIR};
    return Types[mode];
}

int openShop(int mode, const char* text)
{
    readShopText(mode, text);
    // Replaces the type that readShopText derived from the mode with the one the server window
    // actually has.
    ShopState.shopType = ServerWindowState.type;
    if (openWindowAnimated(WINDOW_SHOP_WINDOW, 1, 0, nullptr) != nullptr)
        return 1;
    // No animation could be made: the window opens at once, or not at all;
    // a shop that never opens gives its items back.
    if (findOpenWindow(WINDOW_SHOP_WINDOW) != nullptr)
        return 1;
    // The text has been read by now and the busy counts may be held; without this the items would
    // stay busy with no shop open.
    releaseShopBusyCounts();
    return 0;
}

} // namespace

void readShopText(int mode, const char* text)
{
    // A mode out of range changes nothing, and this test also protects the table lookup in
    // typeOfMode.
    if (mode < SHOP_BUY || mode > SHOP_REPAIR)
        return;
    if (text == nullptr)
        text = "";
    // Old records must go before reading, since a shorter text fills only the first ones. Give
    // mode does not touch them.
    if (mode != SHOP_GIVE)
        clearShopRecords();
    ShopState.mode = mode;
    ShopState.shopType = typeOfMode(mode);
    switch (mode) {
    case SHOP_BUY: readBuy(text); break;
    case SHOP_SELL: readSell(text); break;
    case SHOP_TRADE_IN: readTradeIn(text); break;
    case SHOP_GIVE: readGive(text); break;
    case SHOP_APPRAISE: readChosenMode(text, 0); break;
    case SHOP_REPAIR: readChosenMode(text, 1); break;
    default: break;
    }
}

// Returns 1 when the shop window is opening or open and 0 when it could not be opened, as do the
// openers below.
int openShopBuy(const char* text)
{
    return openShop(SHOP_BUY, text);
}

int openShopSell(const char* text)
{
    return openShop(SHOP_SELL, text);
}

int openShopTradeIn(const char* text)
{
    return openShop(SHOP_TRADE_IN, text);
}

int openShopGive(const char* text)
{
    return openShop(SHOP_GIVE, text);
}

int openShopAppraise(const char* text)
{
    return openShop(SHOP_APPRAISE, text);
}

int openShopRepair(const char* text)
{
    return openShop(SHOP_REPAIR, text);
}
