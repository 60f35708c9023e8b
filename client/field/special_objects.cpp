#include "field/special_objects.h"

#include "base/stand_in_calls.h"

// Stand-in until special objects are built: nothing is made.
Action* createSpecialFieldObject(int graphic, int x, int y, int direction, int behaviour, int parameter,
                                 int linkedId)
{
    (void)graphic;
    (void)x;
    (void)y;
    (void)direction;
    (void)behaviour;
    (void)parameter;
    (void)linkedId;
    noteStandInCall("createSpecialFieldObject");
    return nullptr;
}
