// The older item-target lists (kinds 77 and 78), the trade partner list
// (kind 51) and the trade window (kind 52) with its six half pages.
#pragma once

#include "ui_legacy/legacy_frame.h"

enum {
    LEGACY_TRADE_PARTNER_KIND = 51,
    LEGACY_TRADE_KIND = 52,
    LEGACY_TARGET_CHARACTER_KIND = 77,
    LEGACY_TARGET_DETAIL_KIND = 78,
    LEGACY_TRADE_PARTNERS = 10,
    LEGACY_TRADE_PARTNER_NAME = 17,
    LEGACY_TROP_TEXT_SIZE = 1024,
    LEGACY_TRADE_SPACING_MS = 500,
};

// Kind 51's list; nothing in the client fills it.
struct LegacyTradePartnerList {
    char names[LEGACY_TRADE_PARTNERS][LEGACY_TRADE_PARTNER_NAME];
    int count;
    int pageCount;
    int page;
    int chosen;
};
extern LegacyTradePartnerList LegacyTradePartners;

// The page of five candidates kind 77 shows, and the GFLI answer it was
// turned on (targetCandidateAnswers): a new answer starts on page 0.
extern int targetCandidatePage;
extern int targetCandidatePageAnswer;

extern LegacyFrame LegacyTargetDetailFrame;
extern LegacyFrame LegacyTargetCharacterFrame;
extern LegacyFrame LegacyTradePartnerFrame;
extern LegacyFrame LegacyTradeFrame;

void runLegacyTargetDetailWindow(int open);     // 78
void runLegacyTargetCharacterWindow(int open);  // 77
void runLegacyTradePartnerWindow(int open);     // 51
void runLegacyTradeWindow(int open);            // 52

void runLegacyPartnerItemsPage(void);
void runLegacyPartnerPetsPage(void);
void runLegacyPartnerGoldPage(void);
void runLegacyOwnItemsPage(void);
void runLegacyOwnPetsPage(void);
void runLegacyOwnGoldPage(void);
void runLegacyTradeCountPad(int x, int y);

// The offer texts: the bag slots (row + 8) of the offered own item rows and
// the numbers of the offered own pets, "|"-joined, each cut to size bytes.
void buildLegacyOfferTexts(char* items, char* pets, int size);
// Withdraws a shown own offer (TRCL, own state 0, a confirmed partner back
// to shown); nothing while the own offer is not shown.
void withdrawLegacyOffer(void);
