#include "ui/item_swap_sync.h"

#include "base/stand_in_calls.h"
#include "model/game_model.h"
#include "ui/item_moves.h"
#include "ui/window_set.h"

#include <utility>

namespace {

// A slot that names a or b follows the exchange.
void follow(int* slot, int a, int b)
{
    if (*slot == a)
        *slot = b;
    else if (*slot == b)
        *slot = a;
}

} // namespace

void syncItemSwapInWindows(int a, int b)
{
    if (a < 0 || a >= ITEM_SLOT_COUNT || b < 0 || b >= ITEM_SLOT_COUNT)
        return;
    follow(&TargetListItemSlot, a, b);
    // The stamping item keeps its mode wherever the server put it.
    if (ItemRecord[a].graphic == ITEM_STAMP_ICON || ItemRecord[b].graphic == ITEM_STAMP_ICON)
        follow(&ItemUseSlot, a, b);
    // The trade, production, feed box and skill windows hold no slots yet.
    noteStandInCall("syncTradeSwap");
    noteStandInCall("syncProductionSwap");
    noteStandInCall("syncFeedBoxSwap");
    noteStandInCall("moveTransformBusyMark");
    std::swap(ItemBusyCount[a], ItemBusyCount[b]);
}
