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

// Stand-in until carriers are built: the own character rides none.
int isOwnCharacterOnCarrier(void)
{
    noteStandInCall("isOwnCharacterOnCarrier");
    return standInResult("isOwnCharacterOnCarrier", 0);
}

// Stand-in until carriers are built.
void saveFlightCarrier(void)
{
    noteStandInCall("saveFlightCarrier");
}

// Stand-in until the flight scene is built.
void startFlightScene(void)
{
    noteStandInCall("startFlightScene");
}

// Stand-in until the flight scene is built: no sky is drawn.
void updateFlightSky(void)
{
    noteStandInCall("updateFlightSky");
}

// Stand-in until carriers are built: the carrier codes are taken (and
// dropped), every other record is left to the characters.
int handleCarrierAction(int objectId, int x, int y, int direction, int code, const char* recordText)
{
    (void)objectId;
    (void)x;
    (void)y;
    (void)direction;
    (void)recordText;
    noteStandInCall("handleCarrierAction");
    return code == 81 || code == 82 ? 1 : 0;
}
