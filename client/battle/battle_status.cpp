#include "battle/battle_status.h"

#include "base/stand_in_calls.h"

char statusText[BATTLE_STATUS_TEXT_SIZE];
int statusCursor;
int statusTextFlags;

// Stand-in: the status text is not parsed yet.
void parseBattleStatus(void)
{
    noteStandInCall("parseBattleStatus");
}

int readStatusNumber(void)
{
    noteStandInCall("readStatusNumber");
    return 0;
}

void readStatusText(char* buffer, int length)
{
    noteStandInCall("readStatusText");
    if (buffer && length > 0)
        buffer[0] = '\0';
}

void resetUnitActs(int position)
{
    noteStandInCall("resetUnitActs");
    (void)position;
}

void resetUnitActsIfIdle(int position)
{
    noteStandInCall("resetUnitActsIfIdle");
    (void)position;
}

void setElementMarkers(Action* unit)
{
    noteStandInCall("setElementMarkers");
    (void)unit;
}
