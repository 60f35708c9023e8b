#include "sound/midi.h"

#include "core/stand_in_calls.h"

// Stand-in until MIDI is built.
void initDirectMusic(int window)
{
    noteStandInCall("initDirectMusic");
    (void)window;
}

// Stand-in: nothing to do yet.
void releaseDirectMusic(void)
{
    noteStandInCall("releaseDirectMusic");
}
