#include "ui/handler_handover.h"

#include "base/stand_in_calls.h"

int petWindowsDirty;
int itemUseSelectionSlot = -1;
int heldItemIcon;
int heldItemFlags[3];
int workActionFlag;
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

// Stand-ins until the gathering and target-skill windows are built: the
// result is dropped.
void parseHealResult(int value, const char* text)
{
    noteStandInCall("parseHealResult");
    (void)value;
    (void)text;
}

void parseGatherResult(int value, const char* text)
{
    noteStandInCall("parseGatherResult");
    (void)value;
    (void)text;
}
