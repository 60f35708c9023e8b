// Starting programs with posix_spawn: by absolute path, an argument vector
// and the inherited environment, never through a shell or a PATH search.
#include "plat_process.h"

#include "plat_core.h"
#include "plat_internal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts other programs, waits for them and keeps a record of the starts. platStartProcess records
// the request, checks it and either hands it to spawnProgram or, on the headless backend without
// permission, only pretends to start it. The pid it returns goes to platWaitProcess, which blocks
// until that child ends. The records, their count and the headless permission are shared file
// variables that platResetProcessStarts clears together.
extern char** environ;

namespace {

enum { RECORDED_STARTS = 8 };

PlatProcessStart StartRecords[RECORDED_STARTS];
int StartCount;
int HeadlessStartsAllowed;

// Copies the whole text or nothing: eight characters need an outSize of at least 9, for the
// closing NUL.
int copyText(char* out, int outSize, const char* text)
{
    size_t n = strlen(text);
    if (n >= (size_t)outSize)
        return 0;
    memcpy(out, text, n + 1);
    return 1;
}

// Only the first eight starts get a record, but StartCount goes on: after ten starts it is 10, and
// platProcessStart gives null for indexes 8 and 9.
PlatProcessStart* recordStart(const char* path, const char* const* argv, const char* workDir)
{
    int index = StartCount++;
    if (index >= RECORDED_STARTS)
        return nullptr;
    PlatProcessStart* r = &StartRecords[index];
    memset(r, 0, sizeof *r);
    // Records are cut to their fields; the start itself uses the caller's texts.
    snprintf(r->path, sizeof r->path, "%s", path ? path : "");
    snprintf(r->workDir, sizeof r->workDir, "%s", workDir ? workDir : "");
    for (int i = 0; argv && argv[i] && i < PLAT_PROCESS_MAX_ARGS; ++i) {
        snprintf(r->argv[i], sizeof r->argv[i], "%s", argv[i]);
        r->argc = i + 1;
    }
    r->pid = -1;
    return r;
}

int spawnProgram(const char* path, const char* const* argv, const char* workDir)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return -1;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    int ok = 1;
    // With a null or empty workDir the new program stays in this process's current folder.
    if (workDir && workDir[0] && posix_spawn_file_actions_addchdir_np(&actions, workDir) != 0)
        ok = 0;
    // The new program starts with no blocked signals and default handling
    // of the ones this process may have changed.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGCHLD);
    if (ok && (posix_spawnattr_setsigmask(&attr, &none) != 0 ||
               posix_spawnattr_setsigdefault(&attr, &defaults) != 0 ||
               posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) != 0))
        ok = 0;
    pid_t pid = -1;
    if (ok) {
        // The error number is the return value of posix_spawn, hence strerror(err) and not errno.
        int err = posix_spawn(&pid, path, &actions, &attr, const_cast<char* const*>(argv), environ);
        if (err != 0) {
            fprintf(stderr, "cannot start %s: %s\n", path, strerror(err));
            pid = -1;
        }
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid > 0 ? (int)pid : -1;
}

} // namespace

int platStartProcess(const char* path, const char* const* argv, const char* workDir)
{
    // Recorded before the checks, so a refused start is counted too and its record keeps pid -1.
    PlatProcessStart* record = recordStart(path, argv, workDir);
    if (path == nullptr || path[0] != '/' || argv == nullptr || argv[0] == nullptr)
        return -1;
    int argc = 0;
    while (argv[argc])
        ++argc;
    if (argc > PLAT_PROCESS_MAX_ARGS)
        return -1;
    int pid;
    // A pid of 0 stands for a start that was recorded but not made; platWaitProcess answers it
    // with -1.
    if (platBackend() == PLAT_BACKEND_HEADLESS && !HeadlessStartsAllowed)
        pid = 0;
    else
        pid = spawnProgram(path, argv, workDir);
    if (record)
        record->pid = pid;
    return pid;
}

int platWaitProcess(int pid)
{
    // waitpid reads 0 and negative numbers as a process group or any child, so a failed or
    // pretended start must not reach it.
    if (pid <= 0)
        return -1;
    int status = 0;
    pid_t r;
    do {
        r = waitpid((pid_t)pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    // A program ended by a signal has no exit status and gives -1, as a failed wait does.
    if (r != (pid_t)pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

int platProgramFolder(char* out, int outSize)
{
    if (out == nullptr || outSize <= 0)
        return 0;
    out[0] = '\0';
    char path[PLAT_PROCESS_PATH_SIZE];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no NUL and cuts a long path silently, so a result that fills the buffer may be
    // incomplete and is refused.
    if (n <= 0 || n >= (ssize_t)sizeof path - 1)
        return 0;
    path[n] = '\0';
    char* slash = strrchr(path, '/');
    if (slash == nullptr)
        return 0;
    if (slash == path)
        slash[1] = '\0';  // the program lies in "/"
    else
        *slash = '\0';
    return copyText(out, outSize, path);
}

int platProcessStartCount(void)
{
    return StartCount;
}

const PlatProcessStart* platProcessStart(int index)
{
    if (index < 0 || index >= StartCount || index >= RECORDED_STARTS)
        return nullptr;
    return &StartRecords[index];
}

// Pointers handed out by platProcessStart point into these records and read as zeros afterwards.
void platResetProcessStarts(void)
{
    memset(StartRecords, 0, sizeof StartRecords);
    StartCount = 0;
    HeadlessStartsAllowed = 0;
}

void platHeadlessAllowProcessStarts(int allow)
{
    HeadlessStartsAllowed = allow ? 1 : 0;
}
