// The GFLI and GPDI answers of the item-use target lists: the candidate
// text is parsed and shown, a candidate chosen, then the detail text parsed
// and shown, and a detail row chosen. Input: three parts (fuzz_harness.h):
// the candidate text, the detail text, and bytes choosing the candidate
// row, the detail row and the party and pet set-up.
#include "fuzz_harness.h"

#include "base/action.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/item_moves.h"
#include "ui/target_lists.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/zoom_box.h"
#include "ui/window_table.h"
#include "ui_npc/npc_window_rows.h"
#include "ui_npc/character_pick_list.h"
#include "ui_npc/target_detail_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// The list's opening effect run to its end, then the player's answer.
static int pickListRow(int id, int row)
{
    for (int i = 0; i <= ZOOM_GROW_FRAMES + 1 && findOpenWindow(id) == nullptr; ++i)
        RunActions();
    return id == WINDOW_CHARACTER_PICK_LIST ? answerCharacterPickList(row) : answerTargetDetailList(row);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        fuzzStartClient();
        InitActionList();
        // The server windows' rows, as the client's start installs them.
        UpperWindowRowHook = npcWindowRow;
        resetWindowTable();
        NpcWindowServices.openCharacterPickList = openCharacterPickList;
        NpcWindowServices.openTargetDetailList = openTargetDetailList;
        started = true;
    }
    if (!lineCodecReady() && initLineCodec(fuzzDiscardWrite, RPC_WORK_LENGTH) != 0)
        abort();
    std::vector<std::string> p = fuzzSplitParts(data, size, 3);
    unsigned char choice[3] = {0, 0, 0};
    for (size_t k = 0; k < 3 && k < p[2].size(); ++k)
        choice[k] = (unsigned char)p[2][k];

    strcpy(PlayerRecord.name, "Hero");
    PlayerRecord.objectId = 1;
    for (int i = 0; i < MAX_PETS; ++i) {
        PetRecord[i].present = (choice[2] >> i) & 1;
        PetRecord[i].state = (int16_t)(i % 4);
    }
    PartyMember[0].used = (choice[2] >> 5) & 1;
    PartyMember[0].objectId = 2;
    ItemUseSlot = (choice[2] & 0x80) ? -1 : 9;

    parseTargetCharacterList(p[0].c_str());
    maintainWindowList();
    pickListRow(WINDOW_CHARACTER_PICK_LIST, choice[0] % 12 - 1);
    parseTargetDetailList(p[1].c_str());
    maintainWindowList();
    pickListRow(WINDOW_TARGET_DETAIL_LIST, choice[1] % 11 - 3);
    closeAllWindows();
    maintainWindowList();
    // Every way through the lists gives the item back.
    if (TargetListOpenCount != 0 || TargetListItemSlot != -1 || ItemBusyCount[9] != 0)
        abort();
    return 0;
}
