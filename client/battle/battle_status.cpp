#include "battle/battle_status.h"

#include "base/stand_in_calls.h"
#include "battle/battle_reader.h"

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
    return readBattleNumber(statusText, BATTLE_STATUS_TEXT_SIZE, &statusCursor);
}

void readStatusText(char* buffer, int length)
{
    readBattleText(statusText, BATTLE_STATUS_TEXT_SIZE, &statusCursor, buffer, length);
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
