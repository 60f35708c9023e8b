#include "ui/hotkeys.h"

#include "base/stand_in_calls.h"

// Stand-in until the hot keys exist: no key does anything yet.
void handleHotkeys(void)
{
    noteStandInCall("handleHotkeys");
}
