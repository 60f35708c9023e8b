/*
 * Brings the client up once per process and feeds it cut-up input, files, server lines and frames.
 * The display and window starts both go through fuzzStartClient, and static flags keep repeated
 * calls from setting anything up twice. A failed start aborts, so no target goes on with a
 * half-started client. The globals set here last from one input to the next, so a target has to
 * clear what its input left behind.
 */
#include "fuzz_harness.h"
#include "fuzz_folder.h"

#include "base/action.h"
#include "base/main_window_state.h"
#include "base/options.h"
#include "core/client_hooks.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/surface_tiles.h"
#include "input/mouse.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"
#include "ui/zoom_box.h"
#include "ui_npc/character_pick_list.h"
#include "ui_npc/target_detail_list.h"
#include "plat_core.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

void fuzzStartClient(void)
{
    static int started;
    if (started)
        return;
    started = 1;
    setenv("TOVI_HEADLESS", "1", 1);
    // Cleared so that a script named in the calling environment cannot add messages to a run.
    unsetenv("TOVI_HEADLESS_SCRIPT");
    const std::string& folder = fuzzOwnFolder();
    if (folder.empty() || chdir(folder.c_str()) != 0) {
        fprintf(stderr, "fuzz: no temporary working folder\n");
        abort();
    }
    if (platInit() != PLAT_BACKEND_HEADLESS) {
        fprintf(stderr, "fuzz: the headless platform did not start\n");
        abort();
    }
}

std::vector<std::string> fuzzSplitParts(const uint8_t* data, size_t size, int count)
{
    std::vector<std::string> parts((size_t)count);
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        if (i == count - 1) {
            parts[(size_t)i].assign((const char*)data + at, size - at);
            break;
        }
        // Fewer than four bytes cannot hold a length: they are dropped, and this part and the
        // later ones, the last included, stay empty.
        if (size - at < 4)
            break;
        uint32_t length = (uint32_t)data[at] | (uint32_t)data[at + 1] << 8 | (uint32_t)data[at + 2] << 16 |
                          (uint32_t)data[at + 3] << 24;
        at += 4;
        // Comparing with what is left keeps at within size, where at + length could wrap on a
        // 32-bit size_t. With 10 input bytes and a first length of 100, n is 6 and nothing remains
        // for the next part.
        size_t n = length < size - at ? length : size - at;
        parts[(size_t)i].assign((const char*)data + at, n);
        at += n;
    }
    return parts;
}

std::string fuzzJoinParts(const std::vector<std::string>& parts)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The last part gets no length, as the splitter gives it the rest: "ab" and "c" become 2 0
        // 0 0 a b c.
        if (i + 1 < parts.size()) {
            uint32_t n = (uint32_t)parts[i].size();
            for (int k = 0; k < 4; ++k)
                out += (char)(n >> (8 * k));
        }
        out += parts[i];
    }
    return out;
}

static std::string hostPath(const char* path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return p;
}

void fuzzWriteFile(const char* path, const std::string& bytes)
{
    std::string p = hostPath(path);
    std::filesystem::path parent = std::filesystem::path(p).parent_path();
    std::error_code ec;
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    FILE* f = fopen(p.c_str(), "wb");
    // fclose counts as well, because buffered bytes may fail to reach the file only there.
    if (f == nullptr || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || fclose(f) != 0) {
        fprintf(stderr, "fuzz: cannot write %s\n", p.c_str());
        abort();
    }
}

void fuzzRemoveFile(const char* path)
{
    std::remove(hostPath(path).c_str());
}

void fuzzStartDisplay(void)
{
    static int started;
    if (started)
        return;
    started = 1;
    fuzzStartClient();
    WindowMode = 1;
    RequestedDrawMode = 1;
    if (initDirectDraw() != 0 || (SurfaceTilePoolSize == 0 && !createWorkSurfaces())) {
        fprintf(stderr, "fuzz: the display did not start\n");
        abort();
    }
}

int fuzzDiscardWrite(int socket, const char* data, int length)
{
    (void)socket;
    (void)data;
    return length > 0 ? 0 : -1;
}

void fuzzStartWindows(void)
{
    static int started;
    if (!started) {
        started = 1;
        fuzzStartClient();
        InitActionList();
        installClientHooks();
        resetWindowTable();
        setDefaultWindowPositions();
    }
    // Outside the one-time block, so a codec that an earlier input shut down is started again.
    if (!lineCodecReady() && initLineCodec(fuzzDiscardWrite, RPC_WORK_LENGTH) != 0) {
        fprintf(stderr, "fuzz: the line codec did not start\n");
        abort();
    }
}

void fuzzDispatchPlainLine(const std::string& plain)
{
    std::vector<char> encoded(3 * plain.size() + 64);
    // c_str() ends the line at its first zero byte, so anything after one in plain is not sent.
    int n = encodeLine(plain.c_str(), encoded.data(), (int)encoded.size());
    if (n >= 0)
        dispatchServerMessage(1, std::string(encoded.data(), (size_t)n).c_str());
}

void fuzzWindowFrame(void)
{
    clearDisplayQueue();
    clearTextQueue();
    clearTextRuns();
    runWindowFrame();
    RunActions();
    // Cleared only after windows and tasks have run, or the next pass would see the same click
    // again.
    MouseState.events = 0;
    MouseState.wheel = 0;
}

int fuzzAnswerPickList(int id, int row)
{
    // The pass limit keeps a window that never opens from hanging the run; the answer is given
    // even then.
    for (int i = 0; i <= ZOOM_GROW_FRAMES + 1 && findOpenWindow(id) == nullptr; ++i)
        RunActions();
    return id == WINDOW_CHARACTER_PICK_LIST ? answerCharacterPickList(row) : answerTargetDetailList(row);
}
