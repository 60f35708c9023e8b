#include "login/character_load.h"

#include "base/stand_in_calls.h"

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
