#include "gfx/screen_transition.h"

#include "core/stand_in_calls.h"

int transitionStart;

// Stand-in until transitions are built: every transition is complete at once.
int runScreenTransition(int type, int count, float speed)
{
    noteStandInCall("runScreenTransition");
    (void)type;
    (void)count;
    (void)speed;
    transitionStart = 0;
    return standInResult("runScreenTransition", 1);
}
