#include "net/login_screen.h"

#include "core/stand_in_calls.h"

// Stand-in until the title screens are built: an empty screen.
void updateLoginMode(void)
{
    noteStandInCall("updateLoginMode");
}

// Stand-in: nothing to do yet.
void updateLoginModeEdition2(void)
{
    noteStandInCall("updateLoginModeEdition2");
}

// Stand-in: nothing to do yet.
void updateLoginModeEdition3(void)
{
    noteStandInCall("updateLoginModeEdition3");
}

// Stand-in: nothing to do yet.
void updateLoginModeEdition4(void)
{
    noteStandInCall("updateLoginModeEdition4");
}
