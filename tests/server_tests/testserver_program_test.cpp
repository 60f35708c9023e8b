/*
 * Runs the test server as a child process and judges it from outside, by its exit code, its reply
 * over loopback and its log file. One test starts it with the demo script, retries until a raw
 * client gets through, logs in, sends SIGTERM and reads the log once the process has ended. The
 * other passes it bad command lines and scripts and waits for the exit code, so there the server
 * has to end by itself. Both take their port from freePort.
 */
#include "raw_client.h"
#include "temp_folder.h"

#include "net/call_stubs.h"
#include "plat_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

const char* const PROGRAM = TOVI_BINARY_DIR "/tests/server/tovi-testserver";
const char* const DEMO = TOVI_SOURCE_DIR "/tests/server/demo.script";

// A port no one listens on right now.
uint16_t freePort()
{
    // Port 0 lets the system pick an unused port, which is read back from the socket. The socket
    // is closed again because the server has to listen on that same number.
    PlatSocket s = platSocketListen(PLAT_IPV4_LOOPBACK, 0, 1);
    int port = platSocketLocalPort(s);
    platSocketClose(s);
    return static_cast<uint16_t>(port);
}

} // namespace

class TestServerProgramLog : public TempFolderTest {};

// The traffic goes to the log file, never the password.
TEST_F(TestServerProgramLog, ServesTheScriptUntilTerminatedAndLogsItsTraffic)
{
    platHeadlessAllowProcessStarts(1);
    std::string port = std::to_string(freePort());
    std::string logPath = folder() + "/traffic.log";
    const char* argv[] = {"tovi-testserver", "--port", port.c_str(), "--script", DEMO, "--log", logPath.c_str(),
                          nullptr};
    int pid = platStartProcess(PROGRAM, argv, nullptr);
    ASSERT_GT(pid, 0);

    // The server listens once it has read its script, which under the
    // sanitizers on a busy machine takes seconds: the waits are limits for a
    // server that never comes, not the time a passing run takes.
    RawClient client;
    bool connected = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!connected && std::chrono::steady_clock::now() < giveUp) {
        connected = client.connect(static_cast<uint16_t>(std::stoi(port)));
        if (!connected)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // EXPECT, not ASSERT: after a failed connect the test must go on, so that the child is still
    // terminated and waited for below.
    EXPECT_TRUE(connected);
    if (connected) {
        sendClientLogin(0, "hero", "pw", "hero", "1010100");
        ASSERT_TRUE(client.sendEncoded());
        ReceivedCall reply;
        EXPECT_TRUE(client.readCall(&reply, 30000));
        EXPECT_EQ(reply.name, "ClientLogin");
        EXPECT_EQ(reply.intArg(1), 0);
    }
    kill(pid, SIGTERM);
    EXPECT_EQ(platWaitProcess(pid), 0);
    // Read after the wait: once the process has ended it can add nothing more to the log.
    std::string log = readWholeFile(logPath);
    EXPECT_NE(log.find("tovi-testserver: received ClientLogin \"hero\" ***"), std::string::npos) << log;
    EXPECT_NE(log.find("tovi-testserver: sent ClientLogin"), std::string::npos) << log;
    EXPECT_NE(log.find("tovi-testserver: listening on port " + port), std::string::npos) << log;
    EXPECT_EQ(log.find("\"pw\""), std::string::npos);
}

TEST(TestServerProgram, RefusesBadCommandLinesAndScripts)
{
    platHeadlessAllowProcessStarts(1);
    std::string port = std::to_string(freePort());
    // Exit code 2 stands for a rejected command line, 1 for a log or script file that cannot be
    // used. Ports 0 and 65536 lie just outside 1 to 65535. Each row needs at least two args, since
    // the failure message prints the first two.
    struct Case {
        std::vector<const char*> args;
        int exitCode;
    };
    const Case cases[] = {
        {{"--script", DEMO}, 2},
        {{"--port", port.c_str()}, 2},
        {{"--port", "0", "--script", DEMO}, 2},
        {{"--port", "65536", "--script", DEMO}, 2},
        {{"--port", port.c_str(), "--script", DEMO, "--address", "10.0.0.1"}, 2},
        {{"--port", port.c_str(), "--script", DEMO, "--list-path", "newest.txt"}, 2},
        {{"--port", port.c_str(), "--script", DEMO, "--bogus", "1"}, 2},
        {{"--port", port.c_str(), "--script", DEMO, "--log", "/no/such/folder/traffic.log"}, 1},
        {{"--port", port.c_str(), "--script", TOVI_SOURCE_DIR "/tests/server/no-such.script"}, 1},
        // A file that is no script: the first line is no rule.
        {{"--port", port.c_str(), "--script", TOVI_SOURCE_DIR "/tests/server/CMakeLists.txt"}, 1},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"tovi-testserver"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        argv.push_back(nullptr);
        int pid = platStartProcess(PROGRAM, argv.data(), nullptr);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(platWaitProcess(pid), c.exitCode) << c.args[0] << " " << c.args[1];
    }
}
