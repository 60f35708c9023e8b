#include "ui_npc/trade_storage_mirror.h"

#include "base/stand_in_calls.h"

// Stand-ins until the storage window is built: nothing to mirror.
void copyBagItemToStorage(int side, int bagRow)
{
    noteStandInCall("copyBagItemToStorage");
    (void)side;
    (void)bagRow;
}

void swapStorageRows(int side, int a, int b)
{
    noteStandInCall("swapStorageRows");
    (void)side;
    (void)a;
    (void)b;
}
