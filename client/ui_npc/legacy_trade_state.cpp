/*
 * Keeps the older trade window's single state record; the reset touches only part of it, so detail
 * pages, hover marks, the figure handle and endedBySelf carry over.
 */
#include "ui_npc/legacy_trade_state.h"

LegacyTradeStateData LegacyTradeState = {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                         {-1, -1, -1, -1}, ACTION_HANDLE_NONE, 0};

void resetLegacyTradeView(void)
{
    LegacyTradeStateData& s = LegacyTradeState;
    s.partnerPage = LEGACY_TRADE_PAGE_ITEMS;
    s.ownPage = LEGACY_TRADE_PAGE_ITEMS;
    s.pickedOwnRow = -1;
    s.pickedIcon = 0;
    s.countPadOpen = 0;
    s.partnerItemCount = 0;
    s.partnerPetCount = 0;
    s.ownOfferedItems = 0;
    s.ownOfferedPets = 0;
}
