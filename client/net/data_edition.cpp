#include "net/data_edition.h"

#include "core/stand_in_calls.h"

int DataEdition;

// Stand-in until the graphic data is read: edition 0, so that start-up goes
// on to the main loop.
int probeDataEdition(void)
{
    noteStandInCall("probeDataEdition");
    return standInResult("probeDataEdition", 0);
}
