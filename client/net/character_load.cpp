#include "net/character_load.h"

#include "core/stand_in_calls.h"

// Stand-in until the character load is built.
void updateLoadCharacterMode(void)
{
    noteStandInCall("updateLoadCharacterMode");
}

// Stand-in until the logout is built.
void updateLogoutMode(void)
{
    noteStandInCall("updateLogoutMode");
}
