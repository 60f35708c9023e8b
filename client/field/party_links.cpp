#include "field/party_links.h"

#include "base/stand_in_calls.h"

// Stand-ins until the field characters are built: no character is in view,
// so there is nothing to mark, link or move.
Action* getCharacterAction(int objectId)
{
    noteStandInCall("getCharacterAction");
    (void)objectId;
    return nullptr;
}

int getCharacterCell(const Action* act, int* x, int* y)
{
    noteStandInCall("getCharacterCell");
    (void)act;
    *x = 0;
    *y = 0;
    return standInResult("getCharacterCell", 0);
}

void markPartyLeader(Action* act)
{
    noteStandInCall("markPartyLeader");
    (void)act;
}

void markPartyMember(Action* act)
{
    noteStandInCall("markPartyMember");
    (void)act;
}

void unmarkPartyMember(int objectId)
{
    noteStandInCall("unmarkPartyMember");
    (void)objectId;
}

void leaveParty(void)
{
    noteStandInCall("leaveParty");
}

void chainPartyMembers(int row, int x, int y)
{
    noteStandInCall("chainPartyMembers");
    (void)row;
    (void)x;
    (void)y;
}

void setOwnActionMoveSpeed(int percent)
{
    noteStandInCall("setOwnActionMoveSpeed");
    (void)percent;
}
