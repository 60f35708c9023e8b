// The client's command line through its parser (every option, the
// file-version words of the seven slots and the "IP:" server entries), the
// data-file paths built from it and their version words; then a server-list
// reply, received over a socket as the plain-TCP way receives it, through
// the list check for the chosen server.
//
// The input is two parts (fuzz_harness.h): the command line and the reply.
// The command line's first byte picks the chosen server: its value modulo
// 14, less 1 (-1 and 12 lie outside the table).
#include "fuzz_harness.h"

#include "base/main_window_state.h"
#include "base/options.h"
#include "core/command_line.h"
#include "gfx/graphic_data.h"
#include "net/server_list_check.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_net.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

// The option globals as the program starts, put back before every input.
struct OptionState {
    char newest[NEWEST_PATH_SIZE];
    char data[FOLDER_NAME_SIZE], bin[FOLDER_NAME_SIZE], map[FOLDER_NAME_SIZE];
    char names[BIN_KIND_COUNT][BIN_SLOT_COUNT][BIN_NAME_SIZE];
    int windowMode, noDelay, se, bgm;
    WindowPosition pos;
    int8_t drawMode;
};

static void saveOptions(OptionState* s)
{
    memcpy(s->newest, NewestPath, sizeof s->newest);
    memcpy(s->data, DataFolder, sizeof s->data);
    memcpy(s->bin, BinFolder, sizeof s->bin);
    memcpy(s->map, MapFolder, sizeof s->map);
    memcpy(s->names, BinFileNames, sizeof s->names);
    s->windowMode = WindowMode;
    s->noDelay = TcpNoDelay;
    s->se = seEnabled;
    s->bgm = bgmEnabled;
    s->pos = WindowPos;
    s->drawMode = RequestedDrawMode;
}

static void restoreOptions(const OptionState* s)
{
    memcpy(NewestPath, s->newest, sizeof s->newest);
    memcpy(DataFolder, s->data, sizeof s->data);
    memcpy(BinFolder, s->bin, sizeof s->bin);
    memcpy(MapFolder, s->map, sizeof s->map);
    memcpy(BinFileNames, s->names, sizeof s->names);
    WindowMode = s->windowMode;
    TcpNoDelay = s->noDelay;
    seEnabled = s->se;
    bgmEnabled = s->bgm;
    WindowPos = s->pos;
    RequestedDrawMode = s->drawMode;
}

static int terminated(const char* text, size_t size)
{
    return memchr(text, 0, size) != nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static OptionState initial;
    static int started;
    if (!started) {
        started = 1;
        fuzzStartClient();
        saveOptions(&initial);
    }
    restoreOptions(&initial);
    std::vector<std::string> parts = fuzzSplitParts(data, size, 2);
    const std::string& line = parts[0];
    chosenServerIndex = (int16_t)(line.empty() ? 0 : (unsigned char)line[0] % 14 - 1);

    // As the program's start hands it over: cut at its size, one text.
    size_t n = line.size() < COMMAND_LINE_SIZE - 1 ? line.size() : COMMAND_LINE_SIZE - 1;
    memcpy(ClientCommandLine, line.data(), n);
    ClientCommandLine[n] = '\0';
    parseCommandLine();
    buildBinFilePaths();

    if (!terminated(NewestPath, sizeof NewestPath) || !terminated(DataFolder, sizeof DataFolder) ||
        !terminated(BinFolder, sizeof BinFolder) || !terminated(MapFolder, sizeof MapFolder))
        abort();
    for (int kind = 0; kind < BIN_KIND_COUNT; ++kind) {
        for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot) {
            if (!terminated(BinFileNames[kind][slot], BIN_NAME_SIZE) ||
                !terminated(BinFilePaths[kind][slot], BIN_PATH_SIZE))
                abort();
            if (getBinFileVersion(BinFilePaths[kind][slot]) < 0)
                abort();
        }
    }
    if (ServerTable.highest < -1 || ServerTable.highest >= MAX_SERVERS)
        abort();

    // The reply over a socket whose far end closes once it is written.
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        abort();
    const std::string& reply = parts[1];
    size_t sent = 0;
    ServerList.found = 0;
    ServerList.count = 0;
    ServerList.text[0] = '\0';
    ServerList.socket = pair[0];
    ServerList.fallbackStart = platTickCount();
    platSocketSetNonBlocking(pair[0], 1);
    platSocketSetNonBlocking(pair[1], 1);
    int result = 0;
    while (result == 0) {
        if (sent < reply.size()) {
            ssize_t w = send(pair[1], reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (w > 0)
                sent += (size_t)w;
        }
        if (sent == reply.size() && pair[1] >= 0) {
            close(pair[1]);
            pair[1] = -1;
        }
        result = pollListReply();
    }
    if (result != 1 && result != -1)
        abort();
    if (ServerList.count < 0 || ServerList.count >= SERVER_LIST_SIZE)
        abort();
    closeListHost();
    if (pair[1] >= 0)
        close(pair[1]);
    return 0;
}
