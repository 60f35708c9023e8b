// The shop texts: one of the six openers reads the text, the shop window
// opens and runs its first frames under a short mouse script, then every
// window closes. Input: three parts (fuzz_harness.h): the set-up bytes (the
// mode, the carried gold, which bag slots hold an item and of what kind),
// the server's text, and the mouse script (three bytes a step: x, y and
// what the mouse does).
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
#include "ui_npc/server_window.h"
#include "ui_npc/shop_openers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int Types[6] = {6, 7, 28, 31, 20, 22};
int (*const Openers[6])(const char*) = {openShopBuy,  openShopSell,     openShopTradeIn,
                                        openShopGive, openShopAppraise, openShopRepair};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 3);
    unsigned char setup[8] = {};
    for (size_t k = 0; k < sizeof setup && k < p[0].size(); ++k)
        setup[k] = (unsigned char)p[0][k];

    int mode = setup[0] % 6;
    PlayerRecord.gold = (int)setup[1] * 4000;
    memset(ItemRecord, 0, sizeof ItemRecord);
    uint32_t bag = (uint32_t)setup[2] | (uint32_t)setup[3] << 8 | (uint32_t)setup[4] << 16;
    for (int i = 0; i < 20; ++i) {
        if (!((bag >> i) & 1))
            continue;
        ItemRecordData& item = ItemRecord[8 + i];
        item.used = 1;
        item.value3 = (setup[5] >> (i % 8)) & 1 ? 700 : 1;
        item.count = (setup[6] + i) % 7;
        item.graphic = 27001;
        item.pageCount = 1 + setup[7] % 3;
    }
    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);
    ServerWindowState.type = Types[mode];
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;

    Openers[mode](p[1].c_str());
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
    // However the shop ended, it holds none of the items any more.
    for (int slot = 0; slot < ITEM_SLOT_COUNT; ++slot)
        if (ItemBusyCount[slot] != 0)
            abort();
    ServerWindowState.type = -1;
    return 0;
}
