#include "field/map_ambient.h"

#include "core/stand_in_calls.h"

// Stand-in until map ambient effects are built.
void updateMapAmbient(void)
{
    noteStandInCall("updateMapAmbient");
}
