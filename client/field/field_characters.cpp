#include "field/field_characters.h"

#include "core/stand_in_calls.h"

// Stand-in until the field characters are built: the table is empty.
void clearFieldCharacters(void)
{
    noteStandInCall("clearFieldCharacters");
}
