#include "field/map_ambient.h"

#include "base/stand_in_calls.h"

int isAmbientParticleMap(int mapNo)
{
    return (mapNo >= 40000 && mapNo <= 41999) || mapNo == 59000 || mapNo == 59001 || mapNo == 59100;
}

// Stand-in until map ambient effects are built.
void updateMapAmbient(void)
{
    noteStandInCall("updateMapAmbient");
}

// Stand-in until the map sequences are built: the command is recorded only.
void handleMapScriptCommand(int a, int b, int c, int d, int e)
{
    noteStandInCall("handleMapScriptCommand");
    (void)a;
    (void)b;
    (void)c;
    (void)d;
    (void)e;
}
