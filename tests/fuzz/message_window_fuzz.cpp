// The message window's server texts: a text of one of the message types
// (picture tags, heading counts, colour codes, wrapping) and a heal list
// text are opened, clicked at, typed into and answered or closed. Input:
// three parts (fuzz_harness.h): the message text, the heal list text, and
// bytes choosing the type, the buttons, the typed text and up to four click
// points.
#include "fuzz_harness.h"

#include "input/mouse.h"
#include "input/text_input.h"
#include "net/line_codec.h"
#include "ui/window_manager.h"
#include "ui_npc/heal_list.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Frames for the opening animation, then clicks at the chosen points.
static void driveWindow(const unsigned char* clicks, int clickCount, const char* typed)
{
    for (int i = 0; i < 12 && findOpenWindow(WINDOW_MESSAGE_WINDOW) == nullptr; ++i)
        fuzzWindowFrame();
    if (findOpenWindow(WINDOW_MESSAGE_WINDOW) == nullptr)
        abort();
    insertTextInputString(typed);
    for (int k = 0; k < clickCount; ++k) {
        int x = clicks[2 * k] * 640 / 256, y = clicks[2 * k + 1] * 480 / 256;
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        fuzzWindowFrame();
    }
    // The rows stay terminated within their size.
    for (const auto& row : MessageWindowSetup.rows)
        if (memchr(row, '\0', sizeof row) == nullptr)
            abort();
    closeAllWindows();
    maintainWindowList();
    // Every way the window ends gives the server window up.
    if (ServerWindowState.type != -1)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzStartWindows();
    std::vector<std::string> p = fuzzSplitParts(data, size, 3);
    unsigned char choice[11] = {};
    for (size_t k = 0; k < sizeof choice && k < p[2].size(); ++k)
        choice[k] = (unsigned char)p[2][k];
    static const int Types[] = {0, 1, 2, 10, 11, 35};
    int type = Types[choice[0] % 6];
    int buttons = choice[1] & 0x3F;
    static const char* const Typed[] = {"", "Ann", "a|b\\c", "\xA4\x40\xA4"};
    const char* typed = Typed[(choice[0] >> 4) & 3];
    int clickCount = (choice[2] & 3) + 1;

    ServerWindowState.type = type;
    ServerWindowState.sequence = 1;
    ServerWindowState.object = 2;
    bool large = type == 10 || type == 11;
    openMessageWindow(large ? 32 : 96, large ? 12 : 108, large ? 576 : 448, large ? 432 : 240, MESSAGE_FRAME_SET,
                      buttons, 1, 2, p[0].c_str());
    if (MessagePictures.count < 0 || MessagePictures.count > MESSAGE_PICTURE_SLOTS)
        abort();
    driveWindow(choice + 3, clickCount, typed);

    ServerWindowState.type = 19;
    openHealList(96, 108, 448, 240, MESSAGE_FRAME_SET, buttons, 1, 2, p[1].c_str());
    driveWindow(choice + 3, clickCount, "");
    return 0;
}
