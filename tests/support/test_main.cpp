// The main of every GoogleTest program: the cases run in a row, and after
// each one the resets of case_reset.h put the process back as the next case
// expects to find it. A case that crashes or hangs names itself: a crash
// (a signal, or a sanitizer's report) prints the case it happened in and the
// cases the process will no longer run; a case that has not ended after
// TOVI_CASE_TIMEOUT seconds (300 by default) is named the same way and ends
// the process.
#include "case_reset.h"

#include "plat_core.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

extern char** environ;

// The sanitizers' own hooks, where the program has a sanitizer runtime.
extern "C" {
void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
void __sanitizer_print_stack_trace(void) __attribute__((weak));
}

namespace {

enum { MAX_RESETS = 8 };

struct CaseResetEntry {
    void (*atStart)(void);
    void (*afterCase)(void);
};
CaseResetEntry Resets[MAX_RESETS];
int ResetCount;

// The environment and the working folder the program started with.
std::vector<std::string> StartEnvironment;
std::string StartFolder;

std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> all;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e)
        all.push_back(*e);
    return all;
}

// Variables a case set are taken away, and those it changed or took away
// get their starting value back.
void restoreEnvironment()
{
    for (const std::string& entry : currentEnvironment()) {
        std::string name = entry.substr(0, entry.find('='));
        bool started = false;
        for (const std::string& s : StartEnvironment)
            started = started || s.compare(0, name.size() + 1, name + "=") == 0;
        if (!started)
            unsetenv(name.c_str());
    }
    for (const std::string& entry : StartEnvironment) {
        size_t eq = entry.find('=');
        std::string name = entry.substr(0, eq);
        const char* now = getenv(name.c_str());
        if (now == nullptr || entry.compare(eq + 1, std::string::npos, now) != 0)
            setenv(name.c_str(), entry.c_str() + eq + 1, 1);
    }
}

// ------------------------------------------------------------ naming a case

// The case running now ("Suite.Name"), kept in a fixed buffer so that a
// signal handler can write it; empty between cases.
char CurrentCase[1024];
// When it started (CLOCK_MONOTONIC seconds), 0 between cases.
std::atomic<long> CaseStartSeconds{0};
// The cases that have ended, for the list of those a crash leaves unrun.
std::set<std::string> EndedCases;
pthread_t MainThread;

long monotonicSeconds(void)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long)now.tv_sec;
}

void writeText(const char* text)
{
    size_t left = strlen(text);
    while (left > 0) {
        ssize_t n = write(STDERR_FILENO, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= (size_t)n;
    }
}

// "label Suite.Name: tail" on its own line, written with write(2) only.
void writeCaseLine(const char* label, const char* tail)
{
    writeText("\n");
    writeText(label);
    writeText(" ");
    writeText(CurrentCase[0] != '\0' ? CurrentCase : "(between cases)");
    writeText(tail);
    writeText("\n");
}

// The cases of this process (its shard and filter) that will not run if
// the current one ends it, made when the case starts, so that a signal
// handler only writes it.
std::string CasesNotRun;

void listCasesNotRun(void)
{
    const ::testing::UnitTest* all = ::testing::UnitTest::GetInstance();
    std::string list;
    int count = 0;
    for (int i = 0; i < all->total_test_suite_count(); ++i) {
        const ::testing::TestSuite* suite = all->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const ::testing::TestInfo* info = suite->GetTestInfo(j);
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            if (!info->should_run() || EndedCases.count(name) != 0 || name == CurrentCase)
                continue;
            list += "\n    " + name;
            ++count;
        }
    }
    CasesNotRun = count == 0 ? std::string()
                             : "[ NOT RUN  ] " + std::to_string(count) + " more case(s) of this process:" + list + "\n";
}

void writeCasesNotRun(void)
{
    writeText(CasesNotRun.c_str());
}

// Set once the process has named the case it ends in.
std::atomic<bool> CaseNamed{false};

// A sanitizer's report ends the process through here (a leak report at exit
// comes after the last case).
void onSanitizerDeath(void)
{
    if (CaseNamed.exchange(true))
        return;
    writeCaseLine("[ CRASHED  ]", ": a sanitizer's report ends the process");
    writeCasesNotRun();
}

// A fatal signal: the case's name, then the signal's own default action (a
// core, or the sanitizer's handler where one was there before).
struct sigaction PreviousActions[32];
void onFatalSignal(int sig)
{
    if (!CaseNamed.exchange(true)) {
        writeCaseLine("[ CRASHED  ]", sig == SIGABRT ? ": aborted" : ": a fatal signal");
        writeCasesNotRun();
    }
    sigaction(sig, &PreviousActions[sig], nullptr);
    raise(sig);
}

// The hung case's main thread prints its stack where a sanitizer can.
std::atomic<bool> StackWritten{false};
void onStackRequest(int)
{
    if (__sanitizer_print_stack_trace != nullptr)
        __sanitizer_print_stack_trace();
    StackWritten = true;
}

void* watchCases(void*)
{
    const char* setting = getenv("TOVI_CASE_TIMEOUT");
    long limit = setting != nullptr && atol(setting) > 0 ? atol(setting) : 300;
    for (;;) {
        sleep(1);
        long started = CaseStartSeconds.load();
        if (started == 0 || monotonicSeconds() - started < limit)
            continue;
        char tail[96];
        snprintf(tail, sizeof tail, ": has not ended after %ld s (TOVI_CASE_TIMEOUT); the process ends here", limit);
        CaseNamed = true;
        writeCaseLine("[ HUNG     ]", tail);
        writeCasesNotRun();
        pthread_kill(MainThread, SIGUSR2);
        for (int wait = 0; wait < 50 && !StackWritten; ++wait)
            usleep(100000);
        _exit(124);
    }
    return nullptr;
}

void startNamingCases(void)
{
    MainThread = pthread_self();
    if (__sanitizer_set_death_callback != nullptr)
        __sanitizer_set_death_callback(onSanitizerDeath);
    // Where a sanitizer handles a signal it reports through the callback
    // above; only the signals it leaves alone get a handler here.
    struct sigaction named = {};
    named.sa_handler = onFatalSignal;
    sigemptyset(&named.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        sigaction(sig, nullptr, &PreviousActions[sig]);
        if (PreviousActions[sig].sa_handler == SIG_DFL)
            sigaction(sig, &named, nullptr);
    }
    struct sigaction stack = {};
    stack.sa_handler = onStackRequest;
    sigemptyset(&stack.sa_mask);
    sigaction(SIGUSR2, &stack, nullptr);
    pthread_t watcher;
    if (pthread_create(&watcher, nullptr, watchCases, nullptr) == 0)
        pthread_detach(watcher);
}

class CaseNames : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        snprintf(CurrentCase, sizeof CurrentCase, "%s.%s", info.test_suite_name(), info.name());
        listCasesNotRun();
        CaseStartSeconds = monotonicSeconds();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        EndedCases.insert(std::string(info.test_suite_name()) + "." + info.name());
    }
};

// ------------------------------------------------------------ resets

class CaseReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (int i = 0; i < ResetCount; ++i)
            Resets[i].afterCase();
        platReset();
        restoreEnvironment();
        if (chdir(StartFolder.c_str()) != 0)
            fprintf(stderr, "cannot return to the starting folder %s\n", StartFolder.c_str());
        // The resets belong to the case: a hang in them is still its own.
        CaseStartSeconds = 0;
        CurrentCase[0] = '\0';
    }
};

} // namespace

int addCaseReset(void (*atStart)(void), void (*afterCase)(void))
{
    if (ResetCount >= MAX_RESETS) {
        fprintf(stderr, "too many case resets\n");
        abort();
    }
    Resets[ResetCount++] = {atStart, afterCase};
    return 1;
}

namespace {

// The user's settings folder ($XDG_CONFIG_HOME) is one of the program's
// own while it runs: what the client and its windows keep there (the
// renderer they chose) never reaches the real one, and no case finds what a
// run before it kept.
std::string SettingsFolder;

void removeSettingsFolder(void)
{
    std::error_code ec;
    std::filesystem::remove_all(SettingsFolder, ec);
}

void useOwnSettingsFolder(void)
{
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tovi-settings-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        return;
    SettingsFolder = name.data();
    setenv("XDG_CONFIG_HOME", SettingsFolder.c_str(), 1);
    atexit(removeSettingsFolder);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    useOwnSettingsFolder();
    StartEnvironment = currentEnvironment();
    char folder[4096];
    if (getcwd(folder, sizeof folder) == nullptr) {
        fprintf(stderr, "cannot read the working folder\n");
        return 1;
    }
    StartFolder = folder;
    for (int i = 0; i < ResetCount; ++i)
        if (Resets[i].atStart != nullptr)
            Resets[i].atStart();
    startNamingCases();
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new CaseNames);
    listeners.Append(new CaseReset);
    return RUN_ALL_TESTS();
}
