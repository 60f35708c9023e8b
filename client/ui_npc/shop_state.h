// The shop's records and state: up to 20 goods or own items an NPC offers,
// what the player chose of them, the give block, the five visible rows and
// the totals, and the count rules of the six trade services. The openers
// (shop_openers.h) fill them from the server's text; the shop window reads
// and changes them.
#pragma once

#include <cstdint>

enum {
    SHOP_RECORDS = 20,
    SHOP_NAME_SIZE = 29,            // 28 bytes and the terminator
    SHOP_NPC_NAME_MAX = 16,
    SHOP_DESCRIPTION_LINES = 16,
    SHOP_DESCRIPTION_LINE_SIZE = 96,
    SHOP_DESCRIPTION_WIDTH = 32,
    SHOP_MESSAGE_WIDTH = 20,
    SHOP_MESSAGE_GROUPS = 4,
    SHOP_MESSAGE_ROWS = 4,
    SHOP_FIELD_TEXT_MAX = 767,
    SHOP_VISIBLE_ROWS = 5,
    SHOP_BAG_FIRST = 8,
    SHOP_BAG_SLOTS = 20,
    SHOP_SLOT_NOT_OFFERED = 20,     // slot map: an own item the shop does not take
    SHOP_SLOT_NONE = -1,
    SHOP_BUY_COUNT_MAX = 20,
    SHOP_GIVE_COUNT_MAX = 999,
    SHOP_NAME_LINE_BYTES = 20,
};

// The gold a character may carry; a sale that would pass it is refused.
static const int64_t SHOP_GOLD_CAP = 1000000;
// A shown number never passes this.
static const int64_t SHOP_SHOWN_MAX = 2147483647;

enum ShopMode {
    SHOP_BUY = 0,
    SHOP_SELL = 1,
    SHOP_TRADE_IN = 2,
    SHOP_GIVE = 3,
    SHOP_APPRAISE = 4,
    SHOP_REPAIR = 5,
};

// Message states: which of the four message groups the window shows.
enum {
    SHOP_MESSAGE_NORMAL = -1,
    SHOP_MESSAGE_GROUP2 = -2,
    SHOP_MESSAGE_GROUP3 = -3,
    SHOP_MESSAGE_GROUP4 = -4,
};

// Item flags the sell, appraise and repair records carry.
enum {
    SHOP_FLAG_SECOND_NAME = 0x100,
    SHOP_FLAG_NAME_COLOURED = 0x200,
};

struct ShopItemRecordData {
    uint8_t used;
    char name[SHOP_NAME_SIZE];
    char description[SHOP_DESCRIPTION_LINES][SHOP_DESCRIPTION_LINE_SIZE];
    int icon;
    int price;      // buy: gold a piece; sell: gold paid a piece; trade-in: wanted items a piece; appraise, repair: gold
    int count;      // chosen count
    int bagSlot;    // sell, appraise, repair: the own bag slot the server names
    int held;       // sell: pieces held; trade-in: bag slots the chosen count fills
    int limit;      // buy, trade-in: pieces a bag slot takes; sell: most pieces that may be sold
    int extra;      // sell: shown before the count in the confirmation
    int8_t eligible;
    int flags;
    char secondName[SHOP_NAME_SIZE];
};
extern ShopItemRecordData ShopItemRecord[SHOP_RECORDS];

struct ShopGiveBlockData {
    char name[SHOP_NAME_SIZE];
    char description[SHOP_DESCRIPTION_LINES][SHOP_DESCRIPTION_LINE_SIZE];
    int icon;
    int ownCount;
    int wantedId;
    int unitValue;
    int limitA, limitB;
    int giveVariant;
    int giveCount;
};

struct ShopStateData {
    int mode;
    int npcGraphic;
    int recordCount;
    int scroll;
    int8_t chosenList[SHOP_RECORDS];
    uint32_t selectionMask;
    int8_t slotMap[SHOP_BAG_SLOTS];
    int total;              // the total as shown (capped)
    int64_t totalSum;       // the same sum uncapped: every check reads this
    int chosenSum;
    int messageState;
    int wantedId;
    char wantedName[SHOP_NAME_SIZE];
    int wantedCarried;
    ShopGiveBlockData give;
    int popupKey;
    int popupPage;
    int shopType;
    // 1 while the 28 item busy counts are raised for this shop.
    int busyRaised;
};
extern ShopStateData ShopState;

// What the five visible rows show, filled by the row functions.
struct ShopRowView {
    int entry;              // record index shown, -1 none
    char nameLine[2][SHOP_NAME_SIZE + 16];
    int nameColour;
    char note[64];
    int noteColour;
    int noteOn;
    char price[16];
    int priceColour;
    char count[8];
    int buttonsOn;
};
extern ShopRowView ShopRows[SHOP_VISIBLE_ROWS];
// The shown totals: "%10d" of the total (control 7 of the window) and of the
// trade-in total or give count (control 6), with their colours.
extern char ShopTotalText[16];
extern int ShopTotalColour;
extern char ShopSideTotalText[16];

// Message row i (0..3) of the group the message state selects; null outside.
const char* shopMessageRow(int state, int i);

// Rows, counts and totals by mode.
void fillBuyRows(void);
void fillBuyCounts(void);
void sumBuyTotal(void);
void countBuySlots(void);
void fillChosenRows(void);
void fillChosenCounts(void);
void sumChosenTotal(void);
void sumChosenCounts(void);
void fillTradeInRows(void);
void fillTradeInCounts(void);
void sumTradeInTotal(void);
void sumTradeInCounts(void);
void fillGiveRow(void);
void fillGiveCount(void);
void countGiveAvailable(void);
// The row and count functions of the current mode, then its totals.
void refreshShopRows(void);

// The record shown at list position pos (scroll + row): buy and trade-in
// the record itself, sell, appraise and repair the chosen entry; -1 none.
int shopEntryAt(int pos);
// The largest first row: recordCount - 5, at least 0.
int shopScrollRange(void);

// The player's carried gold.
int shopGold(void);

// Count rules; each returns 1 when the count changed. They set the message
// state where the rules say so and refresh counts and totals; the caller
// plays the sound.
int shopCountPlus(int pos);
int shopCountMinus(int pos);
// 1 when the plus or minus press of the row at list position pos would
// change the count (the hover hints).
int shopCanPlus(int pos);
int shopCanMinus(int pos);

// Pieces of the wanted kind the player carries (all 28 own slots).
int countShopWantedCarried(void);
// The walk over the wanted stacks: how many of them, in bag order, x pays
// off whole; *rest gets what is left of x, *stop the index (0..) of the
// first stack not paid off.
int shopUsedUp(int64_t x, int64_t* rest, int* stop);

// Chosen list (sell, appraise, repair).
// 1 when bag slot can join: offered, not chosen, eligible, a free entry.
int canChooseShopSlot(int slot);
// Adds bag slot's record; 0 refused (sell over the gold cap: message state -2).
int addShopChosenSlot(int slot);
// Removes the chosen entry at list position pos.
void removeShopChosenEntry(int pos);
// Swaps two chosen entries.
void swapShopChosenEntries(int a, int b);
// 1 when some bag item can be chosen.
int anyShopSlotChoosable(void);

// Lowers the 28 item busy counts when this shop raised them (once).
void releaseShopBusyCounts(void);
// The counts were zeroed under the shop (ItemBusyClearedHook): it holds none.
void forgetShopBusyCounts(void);
// Clears records and state for an opener (the give opener keeps records).
void clearShopRecords(void);
void resetShopState(void);

// The readers of the item popups: a shop record's or the give block's
// description (installClientHooks sets them).
struct ItemPopupRecord;
int readShopItemPopup(int row, ItemPopupRecord* out);
int readShopGivePopup(ItemPopupRecord* out);
