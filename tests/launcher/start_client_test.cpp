#include "launcher_fixture.h"

#include "form1.h"
#include "launcher_log.h"
#include "launcher_settings.h"
#include "start_client.h"

#include "plat_form.h"
#include "plat_headless.h"
#include "plat_process.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Puts the stand-in client into a folder under the given name.
void placeFakeClient(const fs::path& folder, const char* name)
{
    fs::create_directories(folder);
    fs::copy_file(FAKE_CLIENT_PATH, folder / name, fs::copy_options::overwrite_existing);
}

// Splits at each newline and keeps empty lines, but a final newline adds no empty entry: "a\nb\n"
// gives "a" and "b". Text without a final newline still yields its last line, because the end is
// then taken as the text's size.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void useFolder(const fs::path& folder)
{
    snprintf(LauncherFolder, sizeof LauncherFolder, "%s", folder.c_str());
}

// Works in a folder for the scope (the launcher writes its log into its
// working folder).
struct WorkIn {
    // The old folder is saved in the initializer list, before the body changes it, so the
    // destructor can go back even when a failed ASSERT leaves the test early.
    explicit WorkIn(const fs::path& folder) : before(fs::current_path()) { fs::current_path(folder); }
    ~WorkIn() { fs::current_path(before); }
    fs::path before;
};

} // namespace

TEST_F(LauncherTest, MissingClientShowsTheBoxAndStartsNothing)
{
    // A client lies on PATH and in the working folder, but not in the
    // launcher's folder: nothing may start.
    platHeadlessAllowProcessStarts(1);
    fs::path output = temp / "started.txt";
    // Set although no client should run: if one did start, it would leave this file behind as
    // evidence.
    setenv("FAKE_CLIENT_OUTPUT", output.c_str(), 1);
    placeFakeClient(temp / "bin", "tovi42");
    std::string path = (temp / "bin").string() + ":" + (getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", path.c_str(), 1);
    fs::create_directories(temp / "launcher" / "tovi42");  // a folder of that name is no client
    useFolder(temp / "launcher");

    int x, y;
    centreOf(LABEL6, &x, &y);
    click(x, y);
    pump();

    ASSERT_EQ(platHeadlessBoxCount(), 1);
    EXPECT_STREQ(platHeadlessBox(0)->text, "錯誤：沒有找到tovi42.exe文件,請將登陸放的目錄下運行.");
    EXPECT_STREQ(platHeadlessBox(0)->caption, "玳嵐星淵提示您");
    EXPECT_EQ(platHeadlessBox(0)->style, PLAT_MB_OK);
    // The form closes after a failed start too, once the box has been shown.
    EXPECT_EQ(Form1Closed, 1);
    EXPECT_EQ(platProcessStartCount(), 0);
    // A client started by mistake would run on its own, so it gets time to write its file before
    // the absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(LauncherTest, StartSpotStartsTheClientFromTheLauncherFolder)
{
    platHeadlessAllowProcessStarts(1);
    fs::path output = temp / "started.txt";
    setenv("FAKE_CLIENT_OUTPUT", output.c_str(), 1);
    placeFakeClient(temp / "game", "tovi42");
    useFolder(temp / "game");
    // The working folder differs from the client's folder, so the "cwd=" line and the place of the
    // log show which of the two was used.
    fs::create_directories(temp / "work");
    WorkIn work(temp / "work");
    setenv("TOVI_LAUNCHER_HOST", "play.example", 1);
    // The host is taken from the environment at this call, so it has to follow setenv and come
    // before the start.
    loadLauncherSettings();

    // Level 3, no window, sound effects off.
    int x, y;
    centreOf(OPTION3, &x, &y);
    click(x, y);
    // CHECK1 starts ticked, so this click clears it and "windowmode" drops out; CHECK3 starts
    // clear, so its click adds "soundoff". The messages are handled in order, which puts these
    // choices in place before the start spot is clicked.
    centreOf(CHECK1, &x, &y);
    click(x, y);
    centreOf(CHECK3, &x, &y);
    click(x, y);
    centreOf(LABEL6, &x, &y);
    click(x, y);
    pump();

    EXPECT_EQ(platHeadlessBoxCount(), 0);
    EXPECT_EQ(Form1Closed, 1);
    EXPECT_EQ(platFormVisible(), 0);
    ASSERT_EQ(platProcessStartCount(), 1);
    EXPECT_STREQ(platProcessStart(0)->path, (temp / "game" / "tovi42").c_str());
    ASSERT_GT(LaunchedClientPid, 0);
    EXPECT_EQ(platWaitProcess(LaunchedClientPid), 0);

    std::vector<std::string> got = lines(readFile(output));
    // 29 argument words, the 27 fixed ones plus "3Ddevice:3" and "soundoff", and then the folder
    // line. The first word is the bare name "tovi42", although the process was started by its full
    // path.
    std::vector<std::string> expected = {
        "tovi42", "updated", "graphicbin:32", "graphicinfobin:32", "animebin:7", "animeinfobin:7",
        "graphicbinv2:6", "graphicinfobinv2:6", "animebinv2:1", "animeinfobinv2:1", "IP:0:play.example:9030",
        "graphicbinv3:22", "graphicinfobinv3:22", "animebinv3:11", "animeinfobinv3:11", "graphicbin_orb2:2",
        "graphicinfobin_orb2:2", "animebin_orb2:3", "animeinfobin_orb2:3", "graphicbin_orb3:1",
        "graphicinfobin_orb3:1", "animebin_orb3:2", "animeinfobin_orb3:2", "coordinatebinv3:2",
        "coordinateinfobinv3:2", "graphicbin_jd:1", "graphicinfobin_jd:1", "3Ddevice:3", "soundoff",
        // The client works in the launcher's working folder.
        "cwd=" + fs::current_path().string(),
    };
    EXPECT_EQ(got, expected);

    // The command line and the process id go to the launcher's log, not to
    // the terminal.
    std::vector<std::string> log = lines(readFile(temp / "work" / LauncherLogName));
    // Fatal, because the next checks index both lines.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("starting " + (temp / "game" / "tovi42").string() + ": tovi42 updated graphicbin:32 ", 0), 0u)
        << log[0];
    EXPECT_EQ(log[1], "started the client: process " + std::to_string(LaunchedClientPid));
}

TEST_F(LauncherTest, HeadlessStartsAreRecordedNotRun)
{
    fs::path output = temp / "started.txt";
    setenv("FAKE_CLIENT_OUTPUT", output.c_str(), 1);
    placeFakeClient(temp, "tovi42");
    useFolder(temp);
    startClient();
    ASSERT_EQ(platProcessStartCount(), 1);
    // 27 fixed words, "3Ddevice:1" and "windowmode" from the form's start values, so the last
    // index is 28.
    EXPECT_EQ(platProcessStart(0)->argc, 29);
    EXPECT_STREQ(platProcessStart(0)->argv[28], "windowmode");
    // A start that is recorded but not run leaves 0 here, distinct from the -1 of a failed start.
    EXPECT_EQ(LaunchedClientPid, 0);
    EXPECT_EQ(platHeadlessBoxCount(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(LauncherTest, AClientThatCannotStartIsReported)
{
    platHeadlessAllowProcessStarts(1);
    fs::create_directories(temp / "game");
    // The file exists, so the launcher gets past its check for a missing client and fails at the
    // start itself, which has a box text of its own.
    FILE* f = fopen((temp / "game" / "tovi42").c_str(), "wb");  // not executable
    ASSERT_NE(f, nullptr);
    fputs("not a program\n", f);
    fclose(f);
    useFolder(temp / "game");
    startClient();
    EXPECT_EQ(LaunchedClientPid, -1);
    ASSERT_EQ(platHeadlessBoxCount(), 1);
    EXPECT_STREQ(platHeadlessBox(0)->text, "無法啟動tovi42。");
    EXPECT_EQ(Form1Closed, 1);
}

TEST(ProcessStart, OnlyAbsolutePathsAndNoShell)
{
    // There is no fixture here, so the test brings the platform up and shuts it down itself.
    ASSERT_EQ(platInit(), PLAT_BACKEND_HEADLESS);
    platHeadlessAllowProcessStarts(1);
    const char* argv[] = {"tovi42", "updated", nullptr};
    // Relative names are never looked up on PATH.
    EXPECT_EQ(platStartProcess("tovi42", argv, nullptr), -1);
    EXPECT_EQ(platStartProcess("sh", argv, nullptr), -1);
    // The path is good this time; the start is refused because the argument list lacks even a
    // first word.
    const char* empty[] = {nullptr};
    EXPECT_EQ(platStartProcess(FAKE_CLIENT_PATH, empty, nullptr), -1);
    // Words reach the program as they are, blanks and shell signs included.
    char pattern[] = "/tmp/kestrune_proc_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path dir = pattern;
    fs::path output = dir / "out.txt";
    setenv("FAKE_CLIENT_OUTPUT", output.c_str(), 1);
    // A shell would run "$(touch y)" and create a file y, so both the child's folder and the
    // test's own are checked for it below.
    const char* words[] = {"x", "a b", "$(touch y)", ";", nullptr};
    int pid = platStartProcess(FAKE_CLIENT_PATH, words, dir.c_str());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(platWaitProcess(pid), 0);
    std::vector<std::string> expected = {"x", "a b", "$(touch y)", ";", "cwd=" + dir.string()};
    EXPECT_EQ(lines(readFile(output)), expected);
    EXPECT_FALSE(fs::exists(dir / "y"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "y"));
    fs::remove_all(dir);
    platShutdown();
}

TEST(ProcessStart, ProgramFolderIsTheTestProgramsFolder)
{
    char folder[PLAT_PROCESS_PATH_SIZE];
    ASSERT_EQ(platProgramFolder(folder, sizeof folder), 1);
    // /proc/self/exe is a symbolic link; canonical resolves it to the program's real path before
    // the folder is taken.
    EXPECT_EQ(fs::path(folder), fs::canonical("/proc/self/exe").parent_path());
    // Four bytes cannot hold the folder's path, and the call reports that with 0.
    char small[4];
    EXPECT_EQ(platProgramFolder(small, sizeof small), 0);
}
