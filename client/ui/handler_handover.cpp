#include "ui/handler_handover.h"

int petWindowsDirty;
int itemUseSelectionSlot = -1;
int heldItemIcon;
int heldItemFlags[3];
int skillSwapPending;

void markPetWindowsDirty(void)
{
    petWindowsDirty = 1;
}

void clearItemUseSelection(void)
{
    itemUseSelectionSlot = -1;
    heldItemIcon = 0;
    heldItemFlags[0] = heldItemFlags[1] = heldItemFlags[2] = 0;
}

void clearItemUseSelectionIfSlot(int slot)
{
    if (itemUseSelectionSlot == slot)
        clearItemUseSelection();
}
