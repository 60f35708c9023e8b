// The GFL and GPD answers of the skill target lists: the candidate text is
// parsed for one of the four target skills and shown, a candidate chosen,
// the detail text parsed and shown, a detail row chosen, and the "TU" type 3
// answer shown in window 13. Input: four parts (fuzz_harness.h): the
// candidate text, the detail text, the result text, and bytes choosing the
// skill, the candidate row, the detail row and the party and pet set-up.
#include "fuzz_harness.h"

#include "base/action.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/skill_targets.h"
#include "ui/target_skill_window.h"
#include "ui/window_manager.h"
#include "ui/work_state.h"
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
    std::vector<std::string> p = fuzzSplitParts(data, size, 4);
    unsigned char choice[4] = {0, 0, 0, 0};
    for (size_t k = 0; k < 4 && k < p[3].size(); ++k)
        choice[k] = (unsigned char)p[3][k];

    strcpy(PlayerRecord.name, "Hero");
    PlayerRecord.objectId = 1;
    for (int i = 0; i < MAX_PETS; ++i) {
        PetRecord[i].present = (choice[3] >> i) & 1;
        PetRecord[i].state = (int16_t)(i % 4);
    }
    PartyMember[0].used = (choice[3] >> 5) & 1;
    PartyMember[0].objectId = 2;
    // Skill kinds around the four target skills, and a request for a skill
    // outside the table.
    SkillRecord[0].kind = 220 + choice[0] % 6;
    SkillTargetRequest = {(choice[0] & 0x80) ? 40 : 0, 0};

    parseSkillTargetList(p[0].c_str());
    maintainWindowList();
    pickListRow(WINDOW_CHARACTER_PICK_LIST, choice[1] % 12 - 1);
    parseSkillTargetDetail(p[1].c_str());
    maintainWindowList();
    pickListRow(WINDOW_TARGET_DETAIL_LIST, choice[2] % 11 - 3);
    parseHealResult(choice[3] & 0x40, p[2].c_str());
    // Frames enough for window 13's opening animation to end.
    for (int i = 0; i < 40; ++i) {
        runWindowFrame();
        RunActions();
    }
    closeAllWindows();
    maintainWindowList();
    // Every way through the lists and the window gives the counts back.
    if (workWindowCount != 0 || workActionCount != 0 || skillDragLockCount != 0)
        abort();
    return 0;
}
