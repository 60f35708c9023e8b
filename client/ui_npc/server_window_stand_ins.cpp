#include "ui_npc/server_window_stand_ins.h"

#include "base/stand_in_calls.h"

void parseMessageBoard(int buttons, const char* text)
{
    (void)buttons, (void)text;
    noteStandInCall("parseMessageBoard");
}

int parseBankText(const char* text)
{
    (void)text;
    noteStandInCall("parseBankText");
    return standInResult("parseBankText", 1);
}

int openBankWindow(int mode, int sequence, int object)
{
    (void)mode, (void)sequence, (void)object;
    noteStandInCall("openBankWindow");
    return 0;
}

int openFeedBoxWindow(int sequence, int object)
{
    (void)sequence, (void)object;
    noteStandInCall("openFeedBoxWindow");
    return 0;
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
