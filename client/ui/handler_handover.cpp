#include "ui/handler_handover.h"

#include "base/stand_in_calls.h"

int petWindowsDirty;
int itemUseSelectionSlot = -1;
int workActionFlag;
int skillSwapPending;

void markPetWindowsDirty(void)
{
    petWindowsDirty = 1;
}

void clearItemUseSelectionIfSlot(int slot)
{
    if (itemUseSelectionSlot == slot)
        itemUseSelectionSlot = -1;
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
