// The bank texts: a first text is read (any kind, any fields), the bag
// column copies the bag, the bank window opens on the records and runs a
// short mouse script while a second text updates it, then it closes.
// Input: four parts (fuzz_harness.h): the set-up bytes (mode, carried and
// stored gold, which bag slots and pets are used), the first text, the
// second text and the mouse script (three bytes a step: x, y and what the
// mouse does).
#include "fuzz_harness.h"

#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/bank_mirror.h"
#include "ui_npc/bank_text.h"
#include "ui_npc/bank_window.h"
#include "ui_npc/server_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int terminated(const char* text, size_t size)
{
    return memchr(text, '\0', size) != nullptr;
}

// Every record keeps its texts terminated and its page count within the
// 16 lines.
void checkRecords(void)
{
    for (const BankColumn& column : BankColumns)
        for (const StoredItemRecord& r : column.rows) {
            if (!terminated(r.name, sizeof r.name) || !terminated(r.secondName, sizeof r.secondName))
                abort();
            for (const auto& line : r.description)
                if (!terminated(line, sizeof line))
                    abort();
            if (r.pageCount < 0 || r.pageCount > 2)
                abort();
        }
    for (const StoredPetRecord& p : StoredPets) {
        if (!terminated(p.name, sizeof p.name) || !terminated(p.speciesName, sizeof p.speciesName))
            abort();
        for (const auto& t : p.techniques)
            if (!terminated(t, sizeof t))
                abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 4);
    unsigned char setup[8] = {};
    for (size_t k = 0; k < sizeof setup && k < p[0].size(); ++k)
        setup[k] = (unsigned char)p[0][k];

    int mode = setup[0] & 1;
    PlayerRecord.gold = (int)setup[1] * 9000;
    PlayerRecord.level = setup[0] >> 1;
    storedGold = (int)setup[2] * 9000;
    memset(ItemRecord, 0, sizeof ItemRecord);
    memset(PetRecord, 0, sizeof PetRecord);
    memset(PetOrderKeys, 0, sizeof PetOrderKeys);
    uint32_t bag = (uint32_t)setup[3] | (uint32_t)setup[4] << 8 | (uint32_t)setup[5] << 16;
    for (int i = 0; i < 20; ++i) {
        ItemRecordData& item = ItemRecord[8 + i];
        item.used = (bag >> i) & 1;
        item.count = (setup[6] + i) % 7;
        item.graphic = 27001;
        item.flags = (uint16_t)((setup[6] >> (i % 8)) & 1 ? 0x40 : 0);
        item.pageCount = 1 + setup[7] % 3;
        snprintf(item.name, sizeof item.name, "Item%d", i);
        copyBagItemToStorage(BANK_BAG_COLUMN, i);
    }
    for (int k = 0; k < MAX_PETS; ++k) {
        PetRecord[k].present = (setup[7] >> k) & 1;
        PetOrderKeys[k].used = 1;
        // An order row outside the five must be harmless.
        PetOrderKeys[k].row = (int16_t)((setup[7] >> 5) == 7 ? 9 : (k + (setup[7] >> 5)) % MAX_PETS);
    }
    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);

    parseBankText(p[1].c_str());
    checkRecords();
    ServerWindowState.type = mode ? 33 : 23;
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;
    openBankWindowNow(mode, 1, 2);
    fuzzWindowFrame();
    const std::string& script = p[3];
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
        if (at == 3 * 5)
            parseBankText(p[2].c_str());
        fuzzWindowFrame();
    }
    parseBankText(p[2].c_str());
    checkRecords();
    fuzzWindowFrame();
    closeAllWindows();
    maintainWindowList();
    onLeftButtonUp(0, 0);
    fuzzWindowFrame();
    ServerWindowState.type = -1;
    return 0;
}
