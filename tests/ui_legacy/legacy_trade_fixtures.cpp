/*
 * Fills the global tables behind the older trade and target windows with small numbered entries,
 * and gives the points at which to press the trade window's controls. Names and values follow from
 * the row number, so a test can tell from a result which row it came from. The bag is written to
 * the item records and then copied to the own side of the trade. The points are worked out from
 * the trade frame's position at the time of the call.
 */
#include "legacy_trade_fixtures.h"

#include "model/game_model.h"
#include "ui/target_lists.h"
#include "ui_legacy/legacy_trade_windows.h"
#include "ui_npc/trade_data.h"

#include <cstdio>
#include <cstring>

void putTradeBag(std::initializer_list<int> rows, std::initializer_list<int> untradeable)
{
    for (int r : rows) {
        ItemRecordData& item = ItemRecord[r + TRADE_BAG_FIRST_SLOT];
        memset(&item, 0, sizeof item);
        item.used = 1;
        snprintf(item.name, sizeof item.name, "I%d", r);
        item.graphic = 27000 + r;
        item.count = r + 1;
        item.pageCount = 1;
        item.flags = TRADE_ITEM_TRADEABLE;
        // Only rows that are also in the first list are affected; a number found only here changes
        // nothing.
        for (int u : untradeable)
            if (u == r)
                item.flags = 0;
    }
    copyBagItemsToTrade(TRADE_OWN);
}

void offerOwnRows(std::initializer_list<int> rows)
{
    // The mark goes on the trade's copy, not on the bag record.
    for (int r : rows)
        TradeItems[TRADE_OWN][r].blocked = 1;
}

void putTradePartners(int count)
{
    memset(&LegacyTradePartners, 0, sizeof LegacyTradePartners);
    for (int i = 0; i < count && i < LEGACY_TRADE_PARTNERS; ++i)
        snprintf(LegacyTradePartners.names[i], LEGACY_TRADE_PARTNER_NAME, "P%d", i);
    LegacyTradePartners.count = count;
    // Five partners to a page, rounded up: 6 gives (6 + 4) / 5 = 2.
    LegacyTradePartners.pageCount = (count + 4) / 5;
    LegacyTradePartners.chosen = -1;
}

void putItemTargetCandidates(int count)
{
    memset(TargetCandidates, 0, sizeof TargetCandidates);
    for (int i = 0; i < count && i < TARGET_CANDIDATE_ROWS; ++i) {
        TargetCandidates[i].kind = (int16_t)(i % 3);
        snprintf(TargetCandidates[i].name, TARGET_CANDIDATE_NAME, "C%d", i);
    }
    targetCandidateCount = count;
}

void putItemTargetDetails(int count)
{
    memset(TargetDetailRows, 0, sizeof TargetDetailRows);
    for (int i = 0; i < count && i < TARGET_DETAIL_ROWS; ++i) {
        TargetDetailRow& d = TargetDetailRows[i];
        snprintf(d.name, TARGET_DETAIL_NAME, "D%d", i);
        d.level = 10 + i;
        d.lp = d.maxLp = 100;
        d.fp = d.maxFp = 30;
        d.kind = i == 0 ? 0 : 1;
        d.id = 40 + i;
    }
    targetDetailCount = count;
}

namespace {

ScreenPoint inFrame(int x, int y)
{
    return ScreenPoint{LegacyTradeFrame.x + x, LegacyTradeFrame.y + y};
}

} // namespace

ScreenPoint tradeShowButton(void)
{
    return inFrame(377 + 42, 303 + 11);
}

ScreenPoint tradeOkButton(void)
{
    return inFrame(104 + 62, 335 + 11);
}

ScreenPoint tradeCancelButton(void)
{
    return inFrame(332 + 62, 335 + 11);
}

ScreenPoint tradeCloseButton(void)
{
    // Measured from the right edge, so it follows the frame's width.
    return inFrame(LegacyTradeFrame.w - 26 + 10, 6 + 10);
}

ScreenPoint tradeOwnCell(int row)
{
    return inFrame(291 + 52 * (row % 5) + 23, 94 + 52 * (row / 5) + 23);
}

ScreenPoint tradeOwnPageButton(int page)
{
    return inFrame(292 + 88 * page + 40, 73);
}
