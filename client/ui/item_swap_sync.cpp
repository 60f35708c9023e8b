#include "ui/item_swap_sync.h"

#include "base/stand_in_calls.h"

// Stand-in until the item windows are built: no window holds a slot.
void syncItemSwapInWindows(int a, int b)
{
    noteStandInCall("syncItemSwapInWindows");
    (void)a;
    (void)b;
}
