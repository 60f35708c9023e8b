#include "ui_npc/server_window_stand_ins.h"

#include "base/stand_in_calls.h"

void parseMessageBoard(int buttons, const char* text)
{
    (void)buttons, (void)text;
    noteStandInCall("parseMessageBoard");
}

int openFamilyPetWindow(int sequence, int object, const char* text)
{
    (void)sequence, (void)object, (void)text;
    noteStandInCall("openFamilyPetWindow");
    return 0;
}

void refreshFamilyPetWindow(const char* text)
{
    (void)text;
    noteStandInCall("refreshFamilyPetWindow");
}

void openCatalogListWindow(int buttons, const char* text)
{
    (void)buttons, (void)text;
    noteStandInCall("openCatalogListWindow");
}

void openCatalogSearchWindow(int buttons, const char* text)
{
    (void)buttons, (void)text;
    noteStandInCall("openCatalogSearchWindow");
}

void openPlayerSheetWindow(int buttons, const char* text)
{
    (void)buttons, (void)text;
    noteStandInCall("openPlayerSheetWindow");
}
