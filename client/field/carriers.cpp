#include "field/carriers.h"

#include "base/stand_in_calls.h"

// Stand-in until carriers are built.
void clearCarrierList(void)
{
    noteStandInCall("clearCarrierList");
}

// Stand-in until carriers are built.
void killAllCarriers(void)
{
    noteStandInCall("killAllCarriers");
}

// Stand-in until carriers are built: no flight scene runs.
int isInFlightScene(void)
{
    return 0;
}
