// The catalog: an arbitrary "category.dat" read at start, then a PRV, a PRL
// and a PRA as the server sends them, a PRW "&" and a PRW "'" with their
// texts, the list, search and picker windows run for a few frames under a
// short mouse script, every window closed, and the file written and read
// back. Input: seven parts (fuzz_harness.h): the file's bytes, the PRV, PRL
// and PRA payloads, the "&" text, the "'" text, and the set-up byte (which
// messages go, the picker's list) followed by the mouse script (three bytes
// a step: x, y and what the mouse does).
#include "fuzz_harness.h"

#include "base/action.h"
#include "base/options.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "net/line_codec.h"
#include "ui/profile_file.h"
#include "ui/profile_page.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/catalog_windows.h"
#include "ui_npc/server_window.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void dispatch(const char* name, const std::vector<int>& ints, const std::vector<std::string>& texts)
{
    std::string plain = std::string(name) + " ";
    for (int value : ints)
        plain += formatIntArg(value);
    for (const std::string& text : texts) {
        const char* piece = formatStringArg(text.c_str());
        if (piece == nullptr)
            return;
        plain += piece;
    }
    fuzzDispatchPlainLine(plain);
}

// The lists as the windows rely on them: counts within the 100 entries,
// every name ended.
void checkLists(void)
{
    if (catalogListCount(0) < 0 || catalogListCount(0) > CATALOG_ENTRY_COUNT || catalogListCount(2) < 0 ||
        catalogListCount(2) > CATALOG_ENTRY_COUNT)
        abort();
    for (int list = 0; list < 3; ++list)
        for (int i = 0; i < CATALOG_ENTRY_COUNT; ++i)
            if (memchr(catalogList(list)[i].name, 0, CATALOG_NAME_SIZE) == nullptr)
                abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 7);
    unsigned setup = p[6].empty() ? 0xFFu : (unsigned char)p[6][0];

    clearCatalogLists();
    fuzzWriteFile("bin\\category.dat", p[0]);
    readCategoryDat();
    checkLists();

    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);
    ServerWindowState.type = -1;
    CurrentCharacterSlot = (int16_t)((setup >> 6) & 1);
    if (setup & 1)
        dispatch("PRV", {}, {p[1]});
    if (setup & 2)
        dispatch("PRL", {}, {p[2]});
    if (setup & 4)
        dispatch("PRA", {}, {p[3]});
    checkLists();
    if (setup & 8) {
        openWindow(WINDOW_PROFILE_WINDOW);
        CatalogEditList = (int)((setup >> 4) & 3);
        openWindow(WINDOW_CATALOG_EDIT_WINDOW);
    }
    dispatch("PRW", {'&', 0, 5, 1040}, {p[4]});
    dispatch("PRW", {'\'', 0, 6, 1040}, {p[5]});
    for (int i = 0; i < 12; ++i)
        fuzzWindowFrame();
    const std::string& script = p[6];
    for (size_t at = 1; at + 3 <= script.size() && at < 1 + 3 * 60; at += 3) {
        int x = (unsigned char)script[at] * 640 / 256;
        int y = (unsigned char)script[at + 1] * 480 / 256;
        onMouseMove(x, y);
        switch ((unsigned char)script[at + 2] % 5) {
        case 1: onLeftButtonDown(x, y); onLeftButtonUp(x, y); break;
        case 2: MouseState.wheel = (script[at + 2] & 0x80) ? 120 : -120; break;
        case 3: onLeftButtonDown(x, y); break;
        default: onLeftButtonUp(x, y); break;
        }
        fuzzWindowFrame();
    }
    fuzzWindowFrame();
    KillAllActions();
    RunActions();
    closeAllWindows();
    maintainWindowList();
    onLeftButtonUp(0, 0);
    resetServerWindowType();

    // What was written reads back the same.
    writeCategoryDat();
    static uint8_t before[CATALOG_FILE_BYTES], after[CATALOG_FILE_BYTES];
    storeCatalogBytes(before);
    clearCatalogLists();
    readCategoryDat();
    storeCatalogBytes(after);
    if (memcmp(before, after, sizeof before) != 0)
        abort();
    return 0;
}
