#include "sound/bgm.h"

#include "core/stand_in_calls.h"

// Stand-in until music is built: no music plays.
void fadeOutBgm(void)
{
    noteStandInCall("fadeOutBgm");
}
