// What the older trade window keeps beside the trade data: the page each
// half shows, the picked own row, its count pad and the counts it draws.
// The trade's start resets it; only the older trade window reads it.
#pragma once

#include "base/action_handles.h"

enum {
    LEGACY_TRADE_PAGE_ITEMS = 0,
    LEGACY_TRADE_PAGE_PETS = 1,
    LEGACY_TRADE_PAGE_GOLD = 2,
    LEGACY_TRADE_HOVER_PAGES = 4,
};

struct LegacyTradeStateData {
    int partnerPage;        // what the left half shows
    int ownPage;            // what the right half shows
    int pickedOwnRow;       // own item row picked up for a move, -1 none
    int pickedIcon;
    int countPadOpen;
    int countPadSource, countPadTarget, countPadAmount;
    int tradeOkShown;       // the trade-OK button is drawn pressed
    int partnerItemCount, partnerPetCount;
    int ownOfferedItems, ownOfferedPets;
    int partnerItemPage, partnerPetDetailPage, ownItemPage, ownPetDetailPage;
    int lastHover[LEGACY_TRADE_HOVER_PAGES];
    ActionHandle figure;
    int endedBySelf;        // its own trade OK or cancel closed the window
};

extern LegacyTradeStateData LegacyTradeState;

// The start of a trade: both pages 0, no picked row, the count pad closed
// and the four counts 0.
void resetLegacyTradeView(void);
