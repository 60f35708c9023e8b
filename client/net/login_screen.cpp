#include "net/login_screen.h"

#include "core/stand_in_calls.h"

// Stand-in until the title screens are built: an empty screen.
void updateLoginMode(void)
{
    noteStandInCall("updateLoginMode");
}

// Stand-in.
void updateLoginModeEdition2(void)
{
    noteStandInCall("updateLoginModeEdition2");
}

// Stand-in.
void updateLoginModeEdition3(void)
{
    noteStandInCall("updateLoginModeEdition3");
}

// Stand-in.
void updateLoginModeEdition4(void)
{
    noteStandInCall("updateLoginModeEdition4");
}
