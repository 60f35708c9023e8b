// The player sheet family: a PRD (its 13 arguments taken from the first
// part, cut at line feeds; now and then the part is sent raw as the line's
// arguments), a PRW "(" with the second part as its text, the mini mail
// opened over the sheet with the third part as its text and sent, and the
// windows run under a short mouse script.
// Input: four parts (fuzz_harness.h): the PRD arguments, the sheet text,
// the mail text, and the set-up bytes (which steps run, the mail cost, the
// catalog entries in use) followed by the mouse script (three bytes a step).
#include "fuzz_harness.h"

#include "base/action.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mini_mail_window.h"
#include "ui_npc/player_profile_window.h"
#include "ui_npc/player_sheet_window.h"
#include "ui_npc/server_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void dispatchPlain(const std::string& plain)
{
    fuzzDispatchPlainLine(plain);
}

std::string textArg(const std::string& text)
{
    const char* piece = formatStringArg(text.c_str());
    return piece != nullptr ? piece : "";
}

// The PRD's pieces in order: texts escaped for the line, numbers read from
// their pieces.
void dispatchProfileCard(const std::string& part)
{
    static const bool isText[13] = {true, false, true, true, true, false, false, true, false, true, false, true, true};
    std::string plain = "PRD ";
    size_t from = 0;
    for (int k = 0; k < 13; ++k) {
        size_t end = part.find('\n', from);
        std::string piece = from <= part.size() ? part.substr(from, end == std::string::npos ? end : end - from) : "";
        from = end == std::string::npos ? part.size() + 1 : end + 1;
        plain += isText[k] ? textArg(piece) : formatIntArg(atoi(piece.c_str()));
    }
    dispatchPlain(plain);
}

void pressControl(int windowId, int index)
{
    WindowInstance* w = findOpenWindow(windowId);
    ControlInstance* c = w != nullptr ? windowControl(w, index) : nullptr;
    if (c == nullptr)
        return;
    int x = w->x + c->x + c->width / 2, y = w->y + c->y + c->height / 2;
    onMouseMove(x, y);
    onLeftButtonDown(x, y);
    onLeftButtonUp(x, y);
    fuzzWindowFrame();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 4);
    unsigned char setup[8] = {};
    for (size_t k = 0; k < sizeof setup && k < p[3].size(); ++k)
        setup[k] = (unsigned char)p[3][k];

    WalkState.playerX = WalkState.playerY = 10;
    WalkState.worldX = WalkState.worldY = 640.0f;
    rememberServerWindowPosition(10, 10);
    ServerWindowState.type = -1;
    clearCatalogLists();
    for (int i = 0; i < 4; ++i) {
        // Keys by the set-up byte, some beyond the lists' positions.
        int key = (int8_t)setup[4 + i];
        CatalogEntry* list = i == 3 ? CatalogListC : CatalogListA;
        list[i] = {1, key, 246012 + i, "", 0};
    }
    CatalogInfo.mailCost = (setup[1] & 0x80) ? -(int)setup[2] : setup[2] * 100;
    PlayerRecord.gold = setup[3] * 100;
    resetMiniMailContacts();
    if (setup[0] & 16) {
        MiniMailContact[setup[1] % MINI_MAIL_CONTACTS].inUse = 1;
        MiniMailContact[setup[1] % MINI_MAIL_CONTACTS].key = (int8_t)setup[2];
    }

    if (setup[0] & 1)
        dispatchPlain("PRD " + p[0]);
    else
        dispatchProfileCard(p[0]);
    fuzzWindowFrame();
    dispatchPlain("PRW " + std::string(formatIntArg('(')) + formatIntArg(0) + formatIntArg(5) + formatIntArg(1041) +
                  textArg(p[1]));
    for (int i = 0; i < 12; ++i)
        fuzzWindowFrame();
    pressControl(WINDOW_PLAYER_SHEET_WINDOW, PLAYER_SHEET_C_MAIL_BUTTON);
    if (findOpenWindow(WINDOW_MINI_MAIL_WINDOW) != nullptr) {
        fuzzWindowFrame();
        pressControl(WINDOW_MINI_MAIL_WINDOW, MINI_MAIL_C_TEXT_FIELD);
        insertTextInputString(p[2].c_str());
        if (setup[0] & 2)
            submitTextInput();
        if (setup[0] & 4) {
            // The box's own text, bypassing the typing rules.
            size_t n = p[2].size() < TEXT_INPUT_MAX ? p[2].size() : TEXT_INPUT_MAX;
            memcpy(MiniMailBox.text, p[2].data(), n);
            MiniMailBox.text[n] = '\0';
            MiniMailBox.length = MiniMailBox.caret = (int)strlen(MiniMailBox.text);
        }
        pressControl(WINDOW_MINI_MAIL_WINDOW, MINI_MAIL_C_SEND);
    }
    const std::string& script = p[3];
    for (size_t at = 8; at + 3 <= script.size() && at < 8 + 3 * 40; at += 3) {
        int x = (unsigned char)script[at] * 640 / 256;
        int y = (unsigned char)script[at + 1] * 480 / 256;
        onMouseMove(x, y);
        switch ((unsigned char)script[at + 2] % 4) {
        case 1: onLeftButtonDown(x, y); onLeftButtonUp(x, y); break;
        case 2: onRightButtonDown(x, y); onRightButtonUp(x, y); break;
        case 3: WalkState.playerX = x % 16; break;
        default: onLeftButtonUp(x, y); break;
        }
        fuzzWindowFrame();
    }
    KillAllActions();
    RunActions();
    closeAllWindows();
    maintainWindowList();
    onLeftButtonUp(0, 0);
    clearTextInputBox(&MiniMailBox);
    resetServerWindowType();
    return 0;
}
