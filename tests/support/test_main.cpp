// The main of every GoogleTest program: the cases run in a row, and after
// each one the resets of case_reset.h put the process back as the next case
// expects to find it.
#include "case_reset.h"

#include "plat_core.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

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

class CaseReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (int i = 0; i < ResetCount; ++i)
            Resets[i].afterCase();
        platReset();
        restoreEnvironment();
        if (chdir(StartFolder.c_str()) != 0)
            fprintf(stderr, "cannot return to the starting folder %s\n", StartFolder.c_str());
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
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseReset);
    return RUN_ALL_TESTS();
}
