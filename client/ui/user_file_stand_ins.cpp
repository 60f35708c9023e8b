#include "ui/user_file_stand_ins.h"

#include "base/stand_in_calls.h"

// Stand-ins: the windows these reset do not exist yet.
void resetCharacterPages(void)
{
    noteStandInCall("resetCharacterPages");
}

void resetMiniMailContactNumber(void)
{
    noteStandInCall("resetMiniMailContactNumber");
}
