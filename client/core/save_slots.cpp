#include "core/save_slots.h"

#include "core/stand_in_calls.h"

// Stand-in until the account folders are built: no folder is made.
void makeSaveFolders(void)
{
    noteStandInCall("makeSaveFolders");
}

// Stand-in until the account folders are built: no account is read, the
// working settings record keeps its zero defaults.
void initSaveSlots(void)
{
    noteStandInCall("initSaveSlots");
}
