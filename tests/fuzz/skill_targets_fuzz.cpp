// The GFL and GPD answers of the skill target lists: the candidate text is
// parsed for one of the four target skills and shown, a candidate chosen,
// the detail text parsed and shown, a detail row chosen, and the "TU" type 3
// answer shown in window 13. Input: four parts (fuzz_harness.h): the
// candidate text, the detail text, the result text, and bytes choosing the
// skill, the candidate row, the detail row and the party and pet set-up.
#include "fuzz_harness.h"

#include "model/game_model.h"
#include "ui/skill_targets.h"
#include "ui/target_skill_window.h"
#include "ui/window_manager.h"
#include "ui/work_state.h"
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
    fuzzAnswerPickList(WINDOW_CHARACTER_PICK_LIST, choice[1] % 12 - 1);
    parseSkillTargetDetail(p[1].c_str());
    maintainWindowList();
    fuzzAnswerPickList(WINDOW_TARGET_DETAIL_LIST, choice[2] % 11 - 3);
    parseHealResult(choice[3] & 0x40, p[2].c_str());
    // Frames enough for window 13's opening animation to end.
    for (int i = 0; i < 40; ++i)
        fuzzWindowFrame();
    closeAllWindows();
    maintainWindowList();
    // Every way through the lists and the window gives the counts back.
    if (workWindowCount != 0 || workActionCount != 0 || skillDragLockCount != 0)
        abort();
    return 0;
}
