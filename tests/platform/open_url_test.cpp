// The desktop's opener is started directly, with the address as one
// argument and none of our descriptors beyond the standard three.
#include "plat_core.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string readWhenThere(const std::string& path)
{
    // Only a bound on a hang: on a busy machine the opener may be slow to start.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(path + ".done");
        if (in) {
            std::ifstream f(path);
            std::stringstream s;
            s << f.rdbuf();
            return s.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(the opener did not run)";
}

} // namespace

TEST(OpenUrl, StartsTheOpenerWithoutAShell)
{
    TempFolder t;
    // A stand-in opener first on the search path: it notes its arguments and
    // its open descriptors.
    t.write("bin/xdg-open",
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$OPENER_LOG\"\n"
            "ls /proc/$$/fd > \"$OPENER_LOG.fds\"\n"
            "touch \"$OPENER_LOG.done\"\n");
    ASSERT_EQ(chmod((t.path() + "/bin/xdg-open").c_str(), 0755), 0);
    setenv("PATH", (t.path() + "/bin:/usr/bin:/bin").c_str(), 1);
    setenv("OPENER_LOG", (t.path() + "/log").c_str(), 1);
    unsetenv("TOVI_HEADLESS");
    int stray = open((t.path() + "/stray").c_str(), O_CREAT | O_WRONLY, 0600); // no close-on-exec
    ASSERT_GE(stray, 3);

    const char* url = "http://example.com/a?b=1;touch${IFS}pwned&c=$(id)`id`|x";
    ASSERT_EQ(platOpenUrl(url), 1);
    EXPECT_EQ(readWhenThere(t.path() + "/log"), std::string("[") + url + "]\n");
    std::ifstream fds(t.path() + "/log.fds");
    std::string fd, all;
    while (fds >> fd)
        all += fd + " ";
    EXPECT_EQ(all.find(std::to_string(stray) + " "), std::string::npos) << all;
    EXPECT_FALSE(platFileExists("pwned"));
    close(stray);

    // Refused addresses start nothing.
    EXPECT_EQ(platOpenUrl("file:///bin/sh"), 0);
    EXPECT_EQ(platOpenUrl("--help"), 0);
}
