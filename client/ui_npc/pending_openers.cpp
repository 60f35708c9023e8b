// Stand-ins for the message window, heal list and choice box openers until
// those windows exist: each records its call and opens nothing.
#include "base/stand_in_calls.h"
#include "ui_npc/choice_box.h"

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
