#include "field/field_characters.h"

#include "base/stand_in_calls.h"

// Stand-in until the field characters are built: the table is empty.
void clearFieldCharacters(void)
{
    noteStandInCall("clearFieldCharacters");
}

// Stand-in until the field characters are built: no item carries a count.
int getFieldItemCount(const Action* act)
{
    noteStandInCall("getFieldItemCount");
    (void)act;
    return 0;
}
