#include "ui/character_profile.h"

#include "base/stand_in_calls.h"

// Stand-in until the profile window is built: no profile records yet.
void resetProfileSlot(int slot)
{
    (void)slot;
    noteStandInCall("resetProfileSlot");
}

// Stand-in: nothing is written.
int writeProfileDat(void)
{
    noteStandInCall("writeProfileDat");
    return 1;
}

// Stand-in: the server receives no profile at entry.
void sendProfileOnEnter(void)
{
    noteStandInCall("sendProfileOnEnter");
}
