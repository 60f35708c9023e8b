#include "login/character_create.h"

#include "base/stand_in_calls.h"

// Stand-in until character creation is built.
void updateCharacterCreateMode(void)
{
    noteStandInCall("updateCharacterCreateMode");
}
