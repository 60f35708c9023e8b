#include "net/server_select.h"

#include "core/stand_in_calls.h"

// Stand-in until server select is built.
void updateServerSelectMode(void)
{
    noteStandInCall("updateServerSelectMode");
}
