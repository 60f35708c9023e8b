/*
 * Recounts the trade offer from its slot maps and compares the result with the marks and busy
 * counts kept beside them. Items and pets take the same two steps, countNames and then checkMarks
 * on its tallies. Only items have busy counts to compare as well.
 */
#include "fuzz_trade_offer.h"

#include "ui/window_requests.h"
#include "ui_npc/trade_data.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void fail(const char* what)
{
    fprintf(stderr, "trade offer: %s\n", what);
    abort();
}

// How often the positions of a map name each entry; a name outside
// [first, limit) fails. Returns the most any entry is named.
int countNames(const int8_t* map, int positions, int first, int limit, int* named)
{
    int most = 0;
    for (int p = 0; p < positions; ++p) {
        if (map[p] == -1)
            continue;
        // Checked before map[p] is used as an index into named.
        if (map[p] < first || map[p] >= limit)
            fail("a position names no bag slot or pet");
        // With first 0 and limit 5, the positions 3, -1, 3 leave named[3] at 2, and 2 is returned.
        if (++named[map[p]] > most)
            most = named[map[p]];
    }
    return most;
}

void checkMarks(const uint8_t* marks, const int* named, int count)
{
    for (int k = 0; k < count; ++k)
        if (marks[k] != (named[k] > 0 ? 1 : 0))
            fail("a mark disagrees with the offer");
}

} // namespace

int fuzzCheckTradeOffer(void)
{
    int named[TRADE_OWN_SLOTS] = {};
    int most = countNames(TradeItemSlotMap, TRADE_ITEM_ROWS, TRADE_BAG_FIRST_SLOT, TRADE_OWN_SLOTS, named);
    checkMarks(TradeItemMarks, named, TRADE_OWN_SLOTS);
    for (int s = 0; s < TRADE_OWN_SLOTS; ++s)
        if (ItemBusyCount[s] != named[s])
            fail("a busy count disagrees with the offer");
    int petNamed[TRADE_PET_ROWS] = {};
    int petMost = countNames(TradePetSlotMap, TRADE_PET_ROWS, 0, TRADE_PET_ROWS, petNamed);
    checkMarks(TradePetMarks, petNamed, TRADE_PET_ROWS);
    return most > petMost ? most : petMost;
}
