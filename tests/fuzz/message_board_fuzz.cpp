// The message board's pages: a page text and a button value are read by
// the board's parser, the board opens (or a second page refreshes it), is
// drawn, typed into and clicked at, and ends. Input: two parts
// (fuzz_harness.h): the page text and bytes choosing the button values,
// the typed text, a second page and up to four click points.
#include "fuzz_harness.h"

#include "field/own_walk.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "net/line_codec.h"
#include "ui/window_manager.h"
#include "ui_npc/message_board.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Every post stays within its fields: a name of at most 16 bytes, three
// lines of at most 70, all terminated.
static void checkPage(void)
{
    for (const BoardPost& post : BoardPage.posts) {
        if (memchr(post.name, '\0', sizeof post.name) == nullptr || strlen(post.name) > BOARD_NAME_MAX)
            abort();
        for (const auto& line : post.lines)
            if (memchr(line, '\0', sizeof line) == nullptr || strlen(line) > BOARD_LINE_BYTES)
                abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 2);
    unsigned char choice[12] = {};
    for (size_t k = 0; k < sizeof choice && k < p[1].size(); ++k)
        choice[k] = (unsigned char)p[1][k];
    static const char* const Typed[] = {"", "hello", "a|b\\c", "\xA4\x40\xA4"};
    int clickCount = (choice[2] & 3) + 1;

    clearMessageBoard();
    resetServerWindowType();
    WalkState.playerX = 10;
    WalkState.playerY = 10;
    if (openServerWindow(SERVER_TYPE_MESSAGE_BOARD, (int8_t)choice[0], 1, 2, p[0].c_str()) != 1)
        abort();
    checkPage();
    for (int i = 0; i < 12 && findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW) == nullptr; ++i)
        fuzzWindowFrame();
    if (findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW) == nullptr)
        abort();
    insertTextInputString(Typed[choice[1] & 3]);
    // A second page, the first one's text cut short, refreshes the board.
    if (choice[1] & 4) {
        std::string second = p[0].substr(0, p[0].size() / 2);
        openServerWindow(SERVER_TYPE_MESSAGE_BOARD, choice[3], 3, 4, second.c_str());
        checkPage();
        for (int i = 0; i < 12; ++i)
            fuzzWindowFrame();
    }
    for (int k = 0; k < clickCount; ++k) {
        int x = choice[4 + 2 * k] * 640 / 256, y = choice[5 + 2 * k] * 480 / 256;
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        fuzzWindowFrame();
    }
    closeAllWindows();
    maintainWindowList();
    // Every way the board ends gives the server window up.
    if (ServerWindowState.type != -1)
        abort();
    return 0;
}
