#include "ui/item_swap_sync.h"

#include "base/stand_in_calls.h"
#include "model/game_model.h"
#include "ui/item_moves.h"
#include "ui/production_window.h"
#include "ui/window_set.h"
#include "ui/work_state.h"

#include <utility>

ItemSwapHooksData ItemSwapHooks;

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

void moveTransformBusyMark(int a, int b)
{
    // Slot 7 keeps the transformation's count after the exchange: one count
    // moves to the other slot first, so the swap brings it back.
    if (!spiritTransformed || (a == TRANSFORMATION_ITEM_SLOT) == (b == TRANSFORMATION_ITEM_SLOT))
        return;
    int other = a == TRANSFORMATION_ITEM_SLOT ? b : a;
    if (ItemBusyCount[TRANSFORMATION_ITEM_SLOT] == 0)
        return;
    lowerItemBusyCount(TRANSFORMATION_ITEM_SLOT);
    raiseItemBusyCount(other);
}

void syncItemSwapInWindows(int a, int b)
{
    if (a < 0 || a >= ITEM_SLOT_COUNT || b < 0 || b >= ITEM_SLOT_COUNT)
        return;
    follow(&TargetListItemSlot, a, b);
    // The stamping item keeps its mode wherever the server put it.
    if (ItemRecord[a].graphic == ITEM_STAMP_ICON || ItemRecord[b].graphic == ITEM_STAMP_ICON)
        follow(&ItemUseSlot, a, b);
    if (ItemSwapHooks.syncTrade)
        ItemSwapHooks.syncTrade(a, b);
    syncProductionSwap(a, b);
    if (ItemSwapHooks.syncFeedBox)
        ItemSwapHooks.syncFeedBox(a, b);
    moveTransformBusyMark(a, b);
    std::swap(ItemBusyCount[a], ItemBusyCount[b]);
}
