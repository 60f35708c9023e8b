#include "net/character_create.h"

#include "core/stand_in_calls.h"

// Stand-in until character creation is built.
void updateCharacterCreateMode(void)
{
    noteStandInCall("updateCharacterCreateMode");
}
