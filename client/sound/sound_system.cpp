#include "sound/sound_system.h"

#include "core/stand_in_calls.h"

int stereoEnabled = 1;
int seVolume = 15;
int bgmVolume = 15;

// Stand-in until sound is built: silent.
void initSound(void)
{
    noteStandInCall("initSound");
}

// Stand-in: nothing to do yet.
void endSound(void)
{
    noteStandInCall("endSound");
}

// Stand-in: nothing to do yet.
void soundFrame(void)
{
    noteStandInCall("soundFrame");
}

// Stand-in until sound effects are built: nothing plays.
int playSe(int number, int x)
{
    noteStandInCall("playSe");
    (void)number;
    (void)x;
    return -1;
}
