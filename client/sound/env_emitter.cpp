#include "sound/env_emitter.h"

#include "base/stand_in_calls.h"

// Stand-in until the server-placed ambient sources are built.
void setEnvEmitter(int id, int x, int y)
{
    noteStandInCall("setEnvEmitter");
    (void)id;
    (void)x;
    (void)y;
}
