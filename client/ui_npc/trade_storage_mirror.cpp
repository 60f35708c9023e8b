#include "ui_npc/trade_storage_mirror.h"

#include "base/stand_in_calls.h"

// Stand-ins until the trade window is built: nothing to mirror.
void copyBagItemToTrade(int side, int bagRow)
{
    noteStandInCall("copyBagItemToTrade");
    (void)side;
    (void)bagRow;
}

void swapTradeRows(int side, int a, int b)
{
    noteStandInCall("swapTradeRows");
    (void)side;
    (void)a;
    (void)b;
}
