#include "core/win_main.h"

#include "base/save_slots.h"
#include "core/command_line.h"
#include "core/desktop_colour.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "gfx/graphic_data.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "plat_text.h"

#include <cstring>

int WinMain(const char* commandLine)
{
    if (commandLine != ClientCommandLine) {
        size_t n = strnlen(commandLine ? commandLine : "", COMMAND_LINE_SIZE - 1);
        memcpy(ClientCommandLine, commandLine ? commandLine : "", n);
        ClientCommandLine[n] = '\0';
    }
    // The platform layer stands where the window class is registered; when
    // it cannot start the client ends without a message.
    if (platInit() == PLAT_BACKEND_NONE)
        return 0;

    // The client only runs when started by the launcher, which always
    // passes this word.
    if (strstr(ClientCommandLine, "updated") == nullptr) {
        showErrorBox(CP949("Kestrune.exe 를 실행하셔야합니다."), CP_949);
        return 0;
    }

    CurrentCursor = 0;
    MouseState.cursorShape = 0;

    saveSystemColor();
    makeSaveFolders();
    initSaveSlots();
    parseCommandLine();
    buildBinFilePaths();
    createMainWindow();
    if (!MainWindow)
        return 0;
    runMainLoop();
    return 0;
}
