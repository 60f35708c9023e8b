#include "field/field_walk.h"

#include "base/stand_in_calls.h"

// Stand-in until walking is built: the mouse is not read.
void updateFieldCursor(void)
{
    noteStandInCall("updateFieldCursor");
}

// Stand-in until walking is built: the own character stands.
void updateFieldWalk(void)
{
    noteStandInCall("updateFieldWalk");
}
