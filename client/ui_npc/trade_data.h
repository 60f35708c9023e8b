// The data of a trade between two players: both sides' item and pet rows,
// the trade's scalar state, and the slot maps that say which own bag slot
// and which own pet stand at each position of the own offer. Side 0 is the
// partner, side 1 the own character; side 1's rows mirror the bag and the
// pets whether or not a trade is open.
#pragma once

#include "model/game_model.h"
#include "ui/item_popup.h"
#include "ui/window_table.h"

#include <cstdint>

enum {
    TRADE_SIDES = 2,
    TRADE_PARTNER = 0,
    TRADE_OWN = 1,
    TRADE_ITEM_ROWS = 20,
    TRADE_PET_ROWS = 5,
    TRADE_BAG_FIRST_SLOT = 8,
    TRADE_OWN_SLOTS = 28,
    TRADE_ITEM_NAME_SIZE = 29,        // 28 bytes and the terminator
    TRADE_SECOND_NAME_SIZE = 20,      // 16 bytes are stored
    TRADE_SECOND_NAME_MAX = 16,
    TRADE_DESCRIPTION_LINES = 16,
    TRADE_DESCRIPTION_LINE_SIZE = 96,
    TRADE_DESCRIPTION_WIDTH = 32,
    TRADE_DESCRIPTION_PAGE_LINES = 8,
    TRADE_DESCRIPTION_MAX = 767,
    TRADE_NAME_SIZE = 17,             // 16 bytes and the terminator
    TRADE_PET_VALUES = 5,
    TRADE_PET_ELEMENTS = 4,
    TRADE_PET_SKILLS = 10,
    TRADE_SKILL_NAME_MAX = 24,
    TRADE_ITEM_GROUP_FIELDS = 14,
    TRADE_ITEM_TRADEABLE = 0x01,
};

struct TradeItemRecord {
    int16_t used;
    int16_t blocked;     // -1: the own item may not be traded
    int graphic;
    int count;           // 0 or less is not shown
    int itemId;
    char name[TRADE_ITEM_NAME_SIZE];
    char description[TRADE_DESCRIPTION_LINES][TRADE_DESCRIPTION_LINE_SIZE];
    int pageCount;       // description pages of 8 lines, 0 when empty
    int flags;           // the item flags of the bag's records
    char secondName[TRADE_SECOND_NAME_SIZE];
};

struct TradePetRecord {
    int16_t used;
    int16_t offered;
    int16_t race;        // a race name shows for 0..9
    int graphic;
    int level;
    int lp, lpMax;       // the partner's current values are not sent: 0
    int fp, fpMax;
    int rowValues[TRADE_PET_VALUES];
    int loyalty;
    int detailValues[TRADE_PET_VALUES];
    int elements[TRADE_PET_ELEMENTS];
    int extra;
    // Own rows are copied whole from the pet; partner rows carry only the
    // used flag and the name.
    PetTechniqueRecord skills[TRADE_PET_SKILLS];
    char name[TRADE_NAME_SIZE];
    char speciesName[TRADE_NAME_SIZE];
};

struct TradeStateData {
    char partnerName[TRADE_NAME_SIZE];
    int partnerGold;
    int ownGold;
    int partnerState;    // 0 editing, 1 shown, 2 confirmed
    int ownState;
    uint8_t endedByServer;   // the window's close then sends no cancel
};

extern TradeItemRecord TradeItems[TRADE_SIDES][TRADE_ITEM_ROWS];
extern TradePetRecord TradePets[TRADE_SIDES][TRADE_PET_ROWS];
extern TradeStateData TradeState;
// The own offer: the own slot (8..27) or pet (0..4) at each position, -1
// empty; a mark per own slot or pet while some position names it.
extern int8_t TradeItemSlotMap[TRADE_ITEM_ROWS];
extern uint8_t TradeItemMarks[TRADE_OWN_SLOTS];
extern int8_t TradePetSlotMap[TRADE_PET_ROWS];
extern uint8_t TradePetMarks[TRADE_PET_ROWS];

// Slot maps. An offered item holds one busy count of its slot per position
// that names it.
int assignTradeItemSlot(int position, int slot);
int releaseTradeItemSlot(int position);
int swapTradeItemSlots(int a, int b);
int getTradeItemSlot(int position);
int assignTradePetSlot(int position, int pet);
int releaseTradePetSlot(int position);
int swapTradePetSlots(int a, int b);
int getTradePetSlot(int position);
// The server swapped own slots a and b: while the trade window is open the
// offer follows the items (the caller exchanges the busy counts).
void syncItemSwapInTrade(int a, int b);
// Empty maps and marks (at start; the busy counts are left alone).
void clearTradeSlotMaps(void);

// The receive side.
int openTradePartnerList(const char* text);
void onTradePartnerPicked(int index, const char* name);
void resetTrade(const char* name);
void openTradeWindow(void);
void clearTradeSide(int side);
void closeTradeWindowByServer(void);
// The partner's offer: item groups, one pet and that pet's technique names.
void parsePartnerItems(const char* text);
void parsePartnerPet(int pet, const char* text);
void parsePartnerPetSkills(int pet, const char* text);

// The own side follows the bag and the pets.
void copyBagItemToTrade(int side, int bagRow);
void copyBagItemsToTrade(int side);
void copyPetsToTrade(int side);
void swapTradeRows(int side, int a, int b);
// The description box's reader of a trade row: 1 and the record filled when
// the row holds an item.
int readTradeItemPopup(int side, int row, ItemPopupRecord* out);
