// The skill master's, the appearance window's and the number box's texts:
// the window dispatcher takes the text as a received WN and calls the
// type's opener (the page types that need an open window get one opened
// first from a fixed offer, whose reply is on its way or lost), the window
// runs its first frames under a short mouse script, then every window
// closes. Input: three parts (fuzz_harness.h): the set-up bytes (the type,
// the carried gold, which pets and skills the player has, the buttons and
// sequence number, the face), the server's text, and the mouse script
// (three bytes a step: x, y and what the mouse does).
#include "fuzz_harness.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/appearance_window.h"
#include "ui_npc/number_box.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"
#include "ui_npc/skill_master_pages.h"
#include "ui_npc/skill_master_state.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int Types[10] = {17, 18, 24, 42, 25, 43, 26, 44, 36, 37};
const int Faces[8] = {31034, 241555, 200023, 240000, 97999, 204199, 12345, -1};

// Through the window dispatcher, as a received WN: it records the server
// window and calls the type's opener (or refuses the message).
void open(int type, int buttons, int sequence, const char* text)
{
    openServerWindow(type, buttons, sequence, 2, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 3);
    unsigned char setup[8] = {};
    for (size_t k = 0; k < sizeof setup && k < p[0].size(); ++k)
        setup[k] = (unsigned char)p[0][k];

    int type = Types[setup[0] % 10];
    PlayerRecord.gold = (int)setup[1] * 40;
    memset(PetRecord, 0, sizeof PetRecord);
    memset(PetOrderKeys, 0, sizeof PetOrderKeys);
    for (int i = 0; i < MAX_PETS; ++i) {
        if (!((setup[2] >> i) & 1))
            continue;
        PetRecord[i].present = 1;
        PetRecord[i].species = (int16_t)(setup[3] + i - 2);
        strcpy(PetRecord[i].ownName, "Pet");
        PetOrderKeys[MAX_PETS - 1 - i].used = 1;
        // Order rows are the server's too: one may name no pet at all.
        PetOrderKeys[MAX_PETS - 1 - i].row = (int16_t)((setup[5] & 0x80) ? i + 3 : i);
    }
    memset(SkillRecord, 0, sizeof SkillRecord);
    memset(SkillOrderKeys, 0, sizeof SkillOrderKeys);
    for (int i = 0; i < setup[4] % (MAX_SKILLS + 1); ++i) {
        strcpy(SkillRecord[i].name, "Skill");
        SkillRecord[i].mark = (uint8_t)(setup[5] + i);
        SkillOrderKeys[i].used = 1;
        SkillOrderKeys[i].row = (int16_t)i;
    }
    PlayerRecord.valueE = (int8_t)setup[6];
    PlayerRecord.faceGraphic = Faces[setup[7] % 8];
    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);
    ServerWindowState.type = -1;
    // Mostly an ordinary sequence number; now and then the forced-close one.
    int sequence = (setup[5] & 0x40) ? 326 : 1 + setup[5] % 4;

    if (type == 25 || type == 43 || type == 26 || type == 44) {
        open(24, 0, 1, "1|T|a|b|c|Bite|5|5|d|Claw|6|6|e|");
        for (int i = 0; i < 12; ++i)
            fuzzWindowFrame();
        SkillMasterState.chosenCard = setup[3] % 20;
        SkillMasterState.chosenPet = setup[1] % 7 - 1;
        // A card's reply sets -2 while the answer is on its way; a lost
        // answer's close left -1; an unanswered open page keeps its type.
        const int before[3] = {-2, -1, 24};
        ServerWindowState.type = before[setup[6] % 3];
    }
    open(type, setup[3] & 0x3F, sequence, p[1].c_str());
    for (int i = 0; i < 12; ++i)
        fuzzWindowFrame();
    const std::string& script = p[2];
    for (size_t at = 0; at + 3 <= script.size() && at < 3 * 60; at += 3) {
        int x = (unsigned char)script[at] * 640 / 256;
        int y = (unsigned char)script[at + 1] * 480 / 256;
        onMouseMove(x, y);
        switch ((unsigned char)script[at + 2] % 6) {
        case 1: onLeftButtonDown(x, y); onLeftButtonUp(x, y); break;
        case 2: onLeftButtonDoubleClick(x, y); onLeftButtonUp(x, y); break;
        case 3: onRightButtonDown(x, y); onRightButtonUp(x, y); break;
        case 4: MouseState.wheel = (script[at + 2] & 0x80) ? 120 : -120; break;
        case 5: onLeftButtonDown(x, y); break;
        default: onLeftButtonUp(x, y); break;
        }
        fuzzWindowFrame();
    }
    closeAllWindows();
    maintainWindowList();
    onLeftButtonUp(0, 0);
    ServerWindowState.type = -1;
    return 0;
}
