// The older bank window (kind 72): four pages (items, pets, gold to deposit,
// gold to withdraw) on which the player marks stored things to take out and
// own things to put in, sets two amounts and sends it all in one WN reply.
// Only moves inside the own bag (MI) go out at once.
#pragma once

#include "base/action.h"
#include "ui_legacy/legacy_frame.h"

enum {
    LEGACY_BANK_KIND = 72,
    LEGACY_BANK_PAGES = 4,
    LEGACY_BANK_ITEMS_PAGE = 0,
    LEGACY_BANK_PETS_PAGE = 1,
    LEGACY_BANK_DEPOSIT_PAGE = 2,
    LEGACY_BANK_WITHDRAW_PAGE = 3,
    LEGACY_BANK_NOTICES = 3,
    LEGACY_BANK_NOTICE_MS = 2000,
    LEGACY_BANK_GOLD_CAP = 1000000,
    LEGACY_BANK_REPLY_BYTES = 127,
    LEGACY_BANK_MOVE_SOUND = 51,
    LEGACY_BANK_UNMARK_SOUND = 54,
    LEGACY_BANK_PAD_SOUND = 56,
    LEGACY_BANK_SET_SOUND = 78,
    LEGACY_BANK_MARK_SOUND = 79,
};

struct LegacyBankNotice {
    int shown;
    unsigned startTime;   // millisecond clock
};

struct LegacyBankStateData {
    int page;                      // LEGACY_BANK_*_PAGE
    int pickedOwnRow;              // own row picked up for a move, -1 none
    int pickedIcon;                // drawn at the mouse while picked, 0 none
    int countPadOpen;
    int countPadSource, countPadTarget;   // own rows 0..19 of the split
    int countPadAmount;
    int markedStoredItems, markedOwnItems;
    int markedStoredPets, markedOwnPets;
    int fee;                       // 1 per own item, the level per own pet
    int emptyOwnRows;
    int itemDepositAllowance;      // empty item rows at the bank, each frame
    int petDepositAllowance;       // empty pet rows at the bank, each frame
    int depositEntry, withdrawEntry;
    int depositGold, withdrawGold; // set by the set buttons; sent in the reply
    int descriptionPage;
    int petDetailPage;             // 0 details, 1 techniques
    int lastHoverItems[2];         // (stored, own) rows hovered last frame
    int lastHoverPets[2];
    LegacyBankNotice shortOfGold[LEGACY_BANK_NOTICES];
    ActionHandle figure;
};

extern LegacyBankStateData LegacyBankState;
extern LegacyFrame LegacyBankFrame;

void runLegacyBankWindow(int open);   // 72

void runLegacyBankItemsPage(void);
void runLegacyBankPetsPage(void);
void runLegacyBankDepositPage(void);
void runLegacyBankWithdrawPage(void);

// Rows of a column (0 stored, 1 own) whose used flag is 0.
int countLegacyBankEmptyRows(int column);
// Pet rows of a column whose used flag is 0.
int countLegacyBankEmptyPetRows(int column);
// The marks, the fee and the two deposit allowances from the rows.
void recountLegacyBank(void);
// The upper bounds of the two money pages, never below 0.
int legacyBankDepositMax(void);
int legacyBankWithdrawMax(void);
// The reply's text before escaping: the four mark bit sets, then the
// withdraw and deposit amounts, "|"-joined. Returns its length.
int formatLegacyBankReply(char* out, int size);
// Carried gold less the fee and the set deposit.
long long legacyBankSpareGold(void);
// Starts the shortage notice of a page (0..2).
void showLegacyBankNotice(int page);
// "Ctrl" and the item-move setting ask for an amount.
int legacyBankMoveWantsCount(void);

// The drawing and hit helpers the pages share.
int findLegacyBankCell(int column);
void highlightLegacyBankCell(int column, int cell, int colour);
void drawLegacyBankColumn(int column);
void drawLegacyBankItemPopup(int x, int y, int column, int row, int page);
void runLegacyBankCountPad(int x, int y);
int findLegacyBankPetRow(int column);
void highlightLegacyBankPetRow(int column, int row, int colour);
void drawLegacyBankPetColumn(int column);
void drawLegacyBankPetDetail(int x, int y, int column, int row);
void drawLegacyBankPetTechniques(int x, int y, int column, int row);
// The fee line of pages 0..2 (the notice of the page replaces the fee).
void drawLegacyBankFeeLine(int page);
// Expires the page's notice after its 2000 ms.
void expireLegacyBankNotice(int page);
