#include "ui/handler_handover.h"

#include "base/stand_in_calls.h"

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

// Stand-ins until the work windows are built: the result is dropped.
void parseCraftResult(int value, const char* text)
{
    noteStandInCall("parseCraftResult");
    (void)value;
    (void)text;
}

void parseItemWorkResult(int value, const char* text)
{
    noteStandInCall("parseItemWorkResult");
    (void)value;
    (void)text;
}
