#include "ui_npc/trade_storage_mirror.h"

#include "base/stand_in_calls.h"

// Stand-ins until the trade and storage windows are built: nothing to mirror.
void copyBagItemToTrade(int side, int bagRow)
{
    noteStandInCall("copyBagItemToTrade");
    (void)side;
    (void)bagRow;
}

void copyBagItemToStorage(int side, int bagRow)
{
    noteStandInCall("copyBagItemToStorage");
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

void swapStorageRows(int side, int a, int b)
{
    noteStandInCall("swapStorageRows");
    (void)side;
    (void)a;
    (void)b;
}
