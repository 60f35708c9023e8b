#include "ui_npc/server_window_stand_ins.h"

#include "base/stand_in_calls.h"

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
