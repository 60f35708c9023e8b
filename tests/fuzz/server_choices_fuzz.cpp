// The server's choice texts: a WN text read by one of the four choice-box
// openers or by the name pick list, the window opened, a label or a row
// picked with the mouse, and every window closed. Input: two parts
// (fuzz_harness.h): the text, and bytes choosing the opener, the label or
// row and whether the player walks away first.
#include "fuzz_harness.h"

#include "field/own_walk.h"
#include "input/mouse.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "ui/window_table.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/name_pick_list.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static void picked(int, const char* name)
{
    if (name == nullptr || strlen(name) > NAME_PICK_NAME_MAX)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartDisplay();
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 2);
    unsigned char choice[3] = {0, 0, 0};
    for (size_t k = 0; k < 3 && k < p[1].size(); ++k)
        choice[k] = (unsigned char)p[1][k];
    const char* text = p[0].c_str();

    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);
    static const int Types[5] = {5, 16, 27, 30, -1};
    int which = choice[0] % 5;
    ServerWindowState.type = Types[which];
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;
    int id = WINDOW_CHOICE_BOX;
    switch (which) {
    case 0: openBuySellChoice(text); break;
    case 1: openSkillMasterChoice(text); break;
    case 2: openTradeChoice(text); break;
    case 3: openItemExchangeChoice(text); break;
    default:
        openNamePickList(text, picked);
        id = WINDOW_NAME_PICK_LIST;
        break;
    }
    // The store's lines stay terminated inside their bytes.
    if (strnlen(serverTextTitle(), SERVER_TEXT_LINE_SIZE) > SERVER_TEXT_TITLE_MAX)
        abort();
    for (int i = 0; i < CHOICE_BOX_ROWS; ++i)
        if (strnlen(serverTextRow(i), SERVER_TEXT_LINE_SIZE) >= SERVER_TEXT_LINE_SIZE)
            abort();
    if (NamePickList.view.count < 0 || NamePickList.view.count > NAME_PICK_NAMES)
        abort();
    for (int i = 0; i <= ZOOM_GROW_FRAMES + 1 && findOpenWindow(id) == nullptr; ++i)
        fuzzWindowFrame();
    if (choice[2] & 1) {
        WalkState.playerX = WalkState.playerY = 13;
        WalkState.worldX = WalkState.worldY = 13 * 64.0f;
    }
    // A press on a label of the choice box or a row of the name list.
    int k = choice[1] % 6;
    if (id == WINDOW_CHOICE_BOX) {
        MouseState.x = 209 + 99 + 50;
        MouseState.y = 117 + 142 + 14 * k + 6;
    } else {
        MouseState.x = 160 + 40 + 100;
        MouseState.y = 125 + 55 + 20 * k + 6;
    }
    MouseState.events = MOUSE_LEFT_DOWN;
    fuzzWindowFrame();
    fuzzWindowFrame();
    closeAllWindows();
    fuzzWindowFrame();
    // Whatever the text and the pick, the box's end leaves no server
    // window recorded.
    if (which < 4 && ServerWindowState.type != -1)
        abort();
    return 0;
}
