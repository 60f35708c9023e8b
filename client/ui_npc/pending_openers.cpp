// Stand-ins for the message window, heal list and choice box openers until
// those windows exist: each records its call and opens nothing.
#include "base/stand_in_calls.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/heal_list.h"
#include "ui_npc/message_window.h"

int openMessageWindow(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                      const char* text)
{
    (void)x, (void)y, (void)width, (void)height, (void)frameSet, (void)buttons, (void)sequence, (void)object;
    (void)text;
    noteStandInCall("openMessageWindow");
    return 0;
}

int openHealList(int x, int y, int width, int height, int frameSet, int buttons, int sequence, int object,
                 const char* text)
{
    (void)x, (void)y, (void)width, (void)height, (void)frameSet, (void)buttons, (void)sequence, (void)object;
    (void)text;
    noteStandInCall("openHealList");
    return 0;
}

int openBuySellChoice(const char* text)
{
    (void)text;
    noteStandInCall("openBuySellChoice");
    return 0;
}

int openSkillMasterChoice(const char* text)
{
    (void)text;
    noteStandInCall("openSkillMasterChoice");
    return 0;
}

int openTradeChoice(const char* text)
{
    (void)text;
    noteStandInCall("openTradeChoice");
    return 0;
}

int openItemExchangeChoice(const char* text)
{
    (void)text;
    noteStandInCall("openItemExchangeChoice");
    return 0;
}
