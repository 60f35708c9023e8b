// The GFLI and GPDI answers of the item-use target lists: the candidate
// text is parsed and shown, a candidate chosen, then the detail text parsed
// and shown, and a detail row chosen. Input: three parts (fuzz_harness.h):
// the candidate text, the detail text, and bytes choosing the candidate
// row, the detail row and the party and pet set-up.
#include "fuzz_harness.h"

#include "model/game_model.h"
#include "ui/item_moves.h"
#include "ui/target_lists.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/window_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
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
    fuzzAnswerPickList(WINDOW_CHARACTER_PICK_LIST, choice[0] % 12 - 1);
    parseTargetDetailList(p[1].c_str());
    maintainWindowList();
    fuzzAnswerPickList(WINDOW_TARGET_DETAIL_LIST, choice[1] % 11 - 3);
    closeAllWindows();
    maintainWindowList();
    // Every way through the lists gives the item back.
    if (TargetListOpenCount != 0 || TargetListItemSlot != -1 || ItemBusyCount[9] != 0)
        abort();
    return 0;
}
