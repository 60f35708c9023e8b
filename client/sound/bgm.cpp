#include "sound/bgm.h"

#include "core/stand_in_calls.h"

signed char bgmPitchSteps[BGM_PITCH_ROWS];
int requestedBgmRow;

// Stand-in until music is built: no music plays.
void fadeOutBgm(void)
{
    noteStandInCall("fadeOutBgm");
}
