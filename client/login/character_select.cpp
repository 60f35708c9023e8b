#include "login/character_select.h"

#include "base/stand_in_calls.h"
#include "gfx/text_queue.h"
#include "net/server_names.h"
#include "net/server_table.h"
#include "plat_text.h"


// Stand-in until character select is built: a plain screen that names the
// server logged in to.
void updateCharacterSelectMode(void)
{
    noteStandInCall("updateCharacterSelectMode");
    int codePage = CP_BIG5;
    const char* name = getServerDisplayName(chosenServerIndex, &codePage);
    putText(272, 220, 0, 0, BIG5("角色選擇"), 0);
    putText(272, 246, 0, 0, name, 0, codePage);
}
