// The shop's records and state, the five visible rows and the totals.
#include "base/dbcs_text.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/item_moves.h"
#include "ui/item_popup.h"
#include "ui/item_values.h"
#include "ui/window_requests.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/shop_state.h"

#include <climits>
#include <cstdio>
#include <cstring>

// Only entries with used set take part: recordOf hides the rest, so stale fields in an unused
// entry reach neither the rows nor the totals.
ShopItemRecordData ShopItemRecord[SHOP_RECORDS];
ShopStateData ShopState;
// The window's digit controls keep pointers to price and count of these rows, so the array must
// stay at a fixed address while the window is open.
ShopRowView ShopRows[SHOP_VISIBLE_ROWS];
char ShopTotalText[16];
int ShopTotalColour;
char ShopSideTotalText[16];

namespace {

// The window narrows these indices to uint8_t when it hands them to its controls, so a new colour
// must lie in 0..255.
enum {
    COLOUR_PLAIN = 0,
    COLOUR_NAMED = 1,
    COLOUR_NOTE = 4,
    COLOUR_SECOND_NAME = 5,
    COLOUR_REFUSED = 6,
    COLOUR_UNCHOSEN = 7,
};

// Clamps a 64-bit sum to what an int can show: 3000000000 comes out as 2147483647. It serves
// display fields only; comparisons read the uncapped sum.
int shownValue(int64_t v)
{
    if (v > SHOP_SHOWN_MAX)
        return (int)SHOP_SHOWN_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (int)v;
}

// The format must take exactly one int, because the value has already been narrowed by shownValue.
// snprintf cuts whatever does not fit the field and still ends it.
void writeNumber(char* out, size_t size, const char* format, int64_t v)
{
    snprintf(out, size, format, shownValue(v));
}

// The single gate from an index to a record. Null covers both an index out of range and an unused
// entry, so the -1 that marks an empty chosen entry can be passed in unchecked.
ShopItemRecordData* recordOf(int entry)
{
    if (entry < 0 || entry >= SHOP_RECORDS || !ShopItemRecord[entry].used)
        return nullptr;
    return &ShopItemRecord[entry];
}

void clearRow(ShopRowView& row)
{
    // Zeroing also blanks both name lines, the note and the count, so a row that loses its record
    // keeps nothing of the old one. The entry needs -1 afterwards, as 0 is a valid record.
    memset(&row, 0, sizeof row);
    row.entry = -1;
}

// The name over the row's two lines: cut after byte 20, or after byte 19
// when byte 20 would split a double-byte character.
void setRowName(ShopRowView& row, const char* name, int colour)
{
    int length = (int)strlen(name);
    int cut = length;
    if (length > SHOP_NAME_LINE_BYTES)
        cut = cutTextLength(name, SHOP_NAME_LINE_BYTES);
    // A name of 20 bytes or less leaves cut at its full length, so name + cut points at the
    // terminator and the second line becomes empty.
    snprintf(row.nameLine[0], sizeof row.nameLine[0], "%.*s", cut, name);
    snprintf(row.nameLine[1], sizeof row.nameLine[1], "%s", name + cut);
    row.nameColour = colour;
}

void fillRecordName(ShopRowView& row, const ShopItemRecordData& r)
{
    char name[sizeof row.nameLine[0] * 2];
    // The second name replaces the whole text: neither the held count nor the name colour flag is
    // looked at when this flag is set.
    if (r.flags & SHOP_FLAG_SECOND_NAME) {
        setRowName(row, r.secondName, COLOUR_SECOND_NAME);
        return;
    }
    // A held count of 1 or less is not shown; 3 gives "name(3)". The suffix is part of the text
    // before the cut, so on a long name it lands on the second line.
    if (r.held >= 2)
        snprintf(name, sizeof name, "%s(%d)", r.name, r.held);
    else
        snprintf(name, sizeof name, "%s", r.name);
    setRowName(row, name, (r.flags & SHOP_FLAG_NAME_COLOURED) ? COLOUR_NAMED : COLOUR_PLAIN);
}

// Builds everything in row k except the count, which fillRecordCount adds. The meaning of eligible
// and limit depends on the mode, hence the switch after the common name and price.
void fillRecordRow(int k, int entry)
{
    ShopRowView& row = ShopRows[k];
    clearRow(row);
    const ShopItemRecordData* r = recordOf(entry);
    if (r == nullptr) {
        // Buy rows keep their count buttons even when empty.
        row.buttonsOn = ShopState.mode == SHOP_BUY;
        return;
    }
    row.entry = entry;
    fillRecordName(row, *r);
    writeNumber(row.price, sizeof row.price, "%10d", r->price);
    row.priceColour = COLOUR_PLAIN;
    switch (ShopState.mode) {
    case SHOP_BUY:
        row.buttonsOn = 1;
        if (r->eligible == 0) {
            snprintf(row.note, sizeof row.note, "%s", BIG5("＊現在無法裝備"));
            row.noteColour = COLOUR_NOTE;
            row.noteOn = 1;
        }
        break;
    case SHOP_SELL:
        // With a limit of 1 there is no count to adjust, so the plus and minus buttons stay off.
        row.buttonsOn = r->limit > 1;
        if (r->eligible == 0) {
            snprintf(row.note, sizeof row.note, "%s", BIG5("＊無法販賣"));
            row.noteColour = COLOUR_REFUSED;
            row.noteOn = 1;
            row.priceColour = COLOUR_REFUSED;
        } else {
            row.priceColour = r->count > 0 ? COLOUR_PLAIN : COLOUR_UNCHOSEN;
        }
        break;
    case SHOP_TRADE_IN:
        row.buttonsOn = 1;
        // Asks whether one more piece could be paid for on top of what is chosen. With 10 carried
        // and 8 already spent, a price of 2 passes (10 < 10 is false) and a price of 3 gets the
        // note (10 < 11).
        if ((int64_t)ShopState.wantedCarried < (int64_t)r->price + ShopState.totalSum) {
            snprintf(row.note, sizeof row.note, "%s", BIG5("＊你的數量不夠加工     "));
            row.noteColour = COLOUR_NOTE;
            row.noteOn = 1;
            row.priceColour = COLOUR_UNCHOSEN;
        }
        break;
    default:
        row.buttonsOn = r->limit > 1;
        break;
    }
}

// Kept apart from fillRecordRow, which blanks the count through clearRow; refreshShopRows and
// scrollRows therefore run the counts after the rows.
void fillRecordCount(int k, int entry)
{
    const ShopItemRecordData* r = recordOf(entry);
    if (r == nullptr) {
        ShopRows[k].count[0] = '\0';
        return;
    }
    writeNumber(ShopRows[k].count, sizeof ShopRows[k].count, "%2d", r->count);
}

// With chosen 0 it walks all records, otherwise the records named in chosenList, where the -1
// entries drop out in recordOf. Both factors are widened first, since a price of 1000000000 times
// 3 would overflow an int.
int64_t sumPriceTimesCount(int chosen)
{
    int64_t sum = 0;
    for (int i = 0; i < SHOP_RECORDS; ++i) {
        int entry = chosen ? ShopState.chosenList[i] : i;
        const ShopItemRecordData* r = recordOf(entry);
        if (r != nullptr)
            sum += (int64_t)r->price * (int64_t)r->count;
    }
    return sum;
}

// Stores the sum twice: totalSum exact for the checks, total clamped for display. Writing only one
// of them would let the two drift apart.
void setTotal(int64_t sum)
{
    ShopState.totalSum = sum;
    ShopState.total = shownValue(sum);
}

} // namespace

int shopGold(void)
{
    return PlayerRecord.gold;
}

const char* shopMessageRow(int state, int i)
{
    // State -3 with i 2 gives group 2 and so store row 2 * 4 + 2 = 10.
    int group = -1 - state;   // -1 group 0, ..., -4 group 3
    if (group < 0 || group >= SHOP_MESSAGE_GROUPS || i < 0 || i >= SHOP_MESSAGE_ROWS)
        return nullptr;
    return serverTextRow(group * SHOP_MESSAGE_ROWS + i);
}

int shopScrollRange(void)
{
    // 12 records give a range of 7, so the last page shows records 7 to 11; 5 or fewer give 0.
    int range = ShopState.recordCount - SHOP_VISIBLE_ROWS;
    return range > 0 ? range : 0;
}

// Turns a list position into a record index. If chosenList starts 7, 2, -1, position 1 in sell
// mode gives record 2 and position 2 gives -1. Give mode ends in the default, as its item lies in
// the give block and not in a record.
int shopEntryAt(int pos)
{
    if (pos < 0 || pos >= SHOP_RECORDS)
        return -1;
    switch (ShopState.mode) {
    case SHOP_BUY:
    case SHOP_TRADE_IN:
        return recordOf(pos) != nullptr ? pos : -1;
    case SHOP_SELL:
    case SHOP_APPRAISE:
    case SHOP_REPAIR:
        return recordOf(ShopState.chosenList[pos]) != nullptr ? ShopState.chosenList[pos] : -1;
    default:
        return -1;
    }
}

// ------------------------------------------------------------ buy

void fillBuyRows(void)
{
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k)
        fillRecordRow(k, ShopState.scroll + k);
}

void fillBuyCounts(void)
{
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k)
        fillRecordCount(k, ShopState.scroll + k);
}

void sumBuyTotal(void)
{
    setTotal(sumPriceTimesCount(0));
    writeNumber(ShopTotalText, sizeof ShopTotalText, "%10d", ShopState.totalSum);
    // A total equal to the carried gold can still be paid and stays plain; one piece of gold more
    // turns it to the refused colour.
    ShopTotalColour = ShopState.totalSum > (int64_t)shopGold() ? COLOUR_REFUSED : COLOUR_PLAIN;
}

// Leaves the number of bag slots the purchase needs in chosenSum. That field changes meaning with
// the mode: slots here, chosen pieces in the chosen-list modes and trade-in, pieces available in
// give.
void countBuySlots(void)
{
    int64_t slots = 0;
    for (const ShopItemRecordData& r : ShopItemRecord) {
        if (!r.used || r.count <= 0)
            continue;
        // A stack size of 0 or less counts as 2, as the server reckons it.
        int64_t limit = r.limit > 0 ? r.limit : 2;
        // Rounds up per record, because different goods do not share a slot: 25 pieces at 10 a
        // slot give (25 + 9) / 10 = 3.
        slots += ((int64_t)r.count + limit - 1) / limit;
    }
    ShopState.chosenSum = shownValue(slots);
}

// ------------------------------------------------------------ sell, appraise, repair

void fillChosenRows(void)
{
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k)
        fillRecordRow(k, shopEntryAt(ShopState.scroll + k));
}

void fillChosenCounts(void)
{
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k)
        fillRecordCount(k, shopEntryAt(ShopState.scroll + k));
}

void sumChosenTotal(void)
{
    setTotal(sumPriceTimesCount(1));
    writeNumber(ShopTotalText, sizeof ShopTotalText, "%10d", ShopState.totalSum);
    ShopTotalColour = COLOUR_PLAIN;
}

void sumChosenCounts(void)
{
    int64_t sum = 0;
    for (int i = 0; i < SHOP_RECORDS; ++i)
        if (const ShopItemRecordData* r = recordOf(ShopState.chosenList[i]))
            sum += r->count;
    ShopState.chosenSum = shownValue(sum);
}

// ------------------------------------------------------------ trade-in

void fillTradeInRows(void)
{
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k)
        fillRecordRow(k, ShopState.scroll + k);
}

void fillTradeInCounts(void)
{
    fillBuyCounts();
}

// The sum goes to the side total, since in this mode ShopTotalText shows the wanted pieces
// carried, which shopWindowUpdate writes.
void sumTradeInTotal(void)
{
    setTotal(sumPriceTimesCount(0));
    writeNumber(ShopSideTotalText, sizeof ShopSideTotalText, "%10d", ShopState.totalSum);
}

void sumTradeInCounts(void)
{
    int64_t sum = 0;
    for (const ShopItemRecordData& r : ShopItemRecord)
        if (r.used)
            sum += r.count;
    ShopState.chosenSum = shownValue(sum);
}

// ------------------------------------------------------------ give

void fillGiveRow(void)
{
    // Give uses one row only. All five are cleared so that nothing from another mode remains, and
    // row 0 keeps entry -1 because it shows no record.
    for (int k = 0; k < SHOP_VISIBLE_ROWS; ++k)
        clearRow(ShopRows[k]);
    ShopRowView& row = ShopRows[0];
    const ShopGiveBlockData& g = ShopState.give;
    setRowName(row, g.name, COLOUR_PLAIN);
    writeNumber(row.price, sizeof row.price, "%10d", g.limitB);
    row.buttonsOn = 1;
}

void fillGiveCount(void)
{
    const ShopGiveBlockData& g = ShopState.give;
    // The state's total is the value of the pieces given, while the side total below shows their
    // number: a unit value of 50 and a count of 3 store 150 and show 3.
    setTotal((int64_t)g.unitValue * (int64_t)g.giveCount);
    writeNumber(ShopRows[0].count, sizeof ShopRows[0].count, "%2d", g.giveCount);
    writeNumber(ShopSideTotalText, sizeof ShopSideTotalText, "%10d", g.giveCount);
}

// Variant 0 takes the count held in the give block; the others add up the player's own stacks of
// the wanted item, so stacks of 5 and 12 make 17.
void countGiveAvailable(void)
{
    const ShopGiveBlockData& g = ShopState.give;
    if (g.giveVariant == 0) {
        ShopState.chosenSum = g.ownCount;
        return;
    }
    int64_t sum = 0;
    for (const ItemRecordData& item : ItemRecord)
        if (item.used && itemRecordId(item) == g.wantedId)
            sum += item.count;
    ShopState.chosenSum = shownValue(sum);
}

void refreshShopRows(void)
{
    switch (ShopState.mode) {
    case SHOP_BUY:
        fillBuyRows();
        fillBuyCounts();
        sumBuyTotal();
        countBuySlots();
        break;
    case SHOP_SELL:
    case SHOP_APPRAISE:
    case SHOP_REPAIR:
        // The totals first: the rows read them.
        sumChosenTotal();
        sumChosenCounts();
        fillChosenRows();
        fillChosenCounts();
        break;
    case SHOP_TRADE_IN:
        // The sum must be current before the rows are built, because the note test in
        // fillRecordRow adds totalSum to the price.
        sumTradeInTotal();
        sumTradeInCounts();
        fillTradeInRows();
        fillTradeInCounts();
        break;
    case SHOP_GIVE:
        fillGiveRow();
        fillGiveCount();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ state

void clearShopRecords(void)
{
    // Leaves chosenList and recordCount as they are; list entries that still name a cleared record
    // read as empty through recordOf.
    memset(ShopItemRecord, 0, sizeof ShopItemRecord);
}

void releaseShopBusyCounts(void)
{
    // The flag makes the release happen once: a second call finds it at 0 and does not lower
    // counts that others may have raised.
    if (!ShopState.busyRaised)
        return;
    for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
        lowerItemBusyCount(slot);
    ShopState.busyRaised = 0;
}

void forgetShopBusyCounts(void)
{
    ShopState.busyRaised = 0;
}

// Clears busyRaised without lowering any count, so releaseShopBusyCounts has to run before this if
// the shop still holds the items. The mode also becomes 0, which is SHOP_BUY, so an opener sets
// its own mode afterwards.
void resetShopState(void)
{
    clearShopRecords();
    memset(&ShopState, 0, sizeof ShopState);
    memset(ShopRows, 0, sizeof ShopRows);
    ShopState.popupKey = -1;
    ShopState.messageState = SHOP_MESSAGE_NORMAL;
    // After the memset these entries are 0, which would name the first record; -1 marks them as
    // empty.
    for (int i = 0; i < SHOP_RECORDS; ++i)
        ShopState.chosenList[i] = -1;
    for (int i = 0; i < SHOP_BAG_SLOTS; ++i)
        ShopState.slotMap[i] = SHOP_SLOT_NONE;
    ShopTotalText[0] = '\0';
    ShopSideTotalText[0] = '\0';
    ShopTotalColour = 0;
}

// ------------------------------------------------------------ popups

int readShopItemPopup(int row, ItemPopupRecord* out)
{
    const ShopItemRecordData* r = recordOf(row);
    if (r == nullptr || out == nullptr)
        return 0;
    memset(out, 0, sizeof *out);
    // The popup gets pointers into the record, not copies, so it must not be used after the
    // records are cleared or refilled.
    out->name = r->name;
    out->secondName = r->secondName;
    out->flags = r->flags;
    // The lines are handed over as one block; each starts SHOP_DESCRIPTION_LINE_SIZE (96) bytes
    // after the one before.
    out->lines = &r->description[0][0];
    out->pageCount = (int)SHOP_DESCRIPTION_LINES / (int)ITEM_POPUP_PAGE_LINES;
    out->count = r->held;
    out->canEquip = r->eligible;
    return 1;
}

// The give item has no record, so it needs its own reader. The fields not set here, such as the
// second name and the flags, stay zero from the memset.
int readShopGivePopup(ItemPopupRecord* out)
{
    if (out == nullptr || ShopState.mode != SHOP_GIVE || ShopState.give.name[0] == '\0')
        return 0;
    memset(out, 0, sizeof *out);
    out->name = ShopState.give.name;
    out->lines = &ShopState.give.description[0][0];
    out->pageCount = (int)SHOP_DESCRIPTION_LINES / (int)ITEM_POPUP_PAGE_LINES;
    return 1;
}
