#include "gfx/text_queue.h"

#include "core/stand_in_calls.h"

// Stand-in until texts are drawn.
void clearTextQueue(void)
{
    noteStandInCall("clearTextQueue");
}

// Stand-in: nothing to do yet.
void clearTextRuns(void)
{
    noteStandInCall("clearTextRuns");
}
