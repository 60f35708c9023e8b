#include "net_fixture.h"

#include "login/login_requests.h"
#include "net/connection.h"
#include "net/server_table.h"
#include "plat_net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

bool runFramesUntil(const std::function<void()>& step, const std::function<bool()>& done, int waitMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        step();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

bool pumpUntil(const std::function<bool()>& done, int waitMs)
{
    return runFramesUntil(pumpNetwork, done, waitMs);
}

void pumpWorkingPass()
{
    for (int i = 0; i < PUMP_PASSES; ++i)
        pumpNetwork();
}

bool pumpUntilSent()
{
    pumpWorkingPass();
    return pumpUntil([] { return SendBuffer.count == 0; });
}

std::string dottedAddress(uint32_t addr)
{
    return std::to_string(addr >> 24) + "." + std::to_string((addr >> 16) & 255) + "." +
           std::to_string((addr >> 8) & 255) + "." + std::to_string(addr & 255);
}

bool waitServerCaughtUp(const ScriptedServer& server, int waitMs)
{
    uint16_t clientPort = 0;
    uint64_t bytes = 0;
    uint32_t peerAddr = 0;
    uint16_t peerPort = 0;
    if (Connection.socket != PLAT_INVALID_SOCKET && platSocketPeer(Connection.socket, &peerAddr, &peerPort) &&
        peerAddr == server.address() && peerPort == server.port()) {
        int local = platSocketLocalPort(Connection.socket);
        if (local > 0) {
            clientPort = (uint16_t)local;
            bytes = Connection.sentBytes;
        }
    }
    return server.waitHandled(clientPort, bytes, waitMs);
}

ClientScriptedServer::ClientScriptedServer()
{
    setReaderWait([this] {
        EXPECT_TRUE(waitServerCaughtUp(*this)) << "the server's thread did not handle what the client sent";
    });
}

uint32_t startOnOwnLoopback(const std::function<bool(uint32_t addr)>& start)
{
    // Loopback requests must not go to a proxy of the machine's.
    for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(v);
    uint32_t seed = (uint32_t)getpid() * 2654435761u;
    for (uint32_t attempt = 0; attempt < 64; ++attempt) {
        uint32_t addr = 0x7F000000u | (((seed >> 8) + attempt * 7919u) & 0x00FFFFFFu);
        uint32_t last = addr & 255u;
        if (last == 0 || last == 255 || addr == PLAT_IPV4_LOOPBACK)
            continue;
        if (start(addr)) {
            setenv("TOVI_LIST_HOST", dottedAddress(addr).c_str(), 1);
            return addr;
        }
    }
    return 0;
}

bool ListHost::start()
{
    addr_ = startOnOwnLoopback([this](uint32_t addr) { return http.start(addr, 80); });
    return addr_ != 0;
}

void NetTest::TearDown()
{
    stopNetwork();
    server.stop();
    ClientTest::TearDown();
}

void NetTest::startServer(const std::string& script)
{
    std::string error;
    ASSERT_TRUE(server.loadScript(script, &error)) << error;
    ASSERT_TRUE(server.start());
}

void NetTest::nameServer(uint16_t port, const std::string& host)
{
    parseServerTable(("updated IP:0:" + host + ":" + std::to_string(port)).c_str());
    chosenServerIndex = 0;
}

int NetTest::connectAndLogin()
{
    if (startNetwork() != 1)
        return 0;
    resetConnectStep();
    int result = 0;
    runFramesUntil(
        [&] {
            pumpNetwork();
            result = connectStep();
        },
        [&] { return result != 0; });
    return result;
}

void NetTest::startLoggedIn(const std::string& script)
{
    startServer("on ClientLogin: send ClientLogin 0 \"\" 0\n" + script);
    nameServer(server.port());
    ASSERT_EQ(connectAndLogin(), 1);
    ASSERT_TRUE(server.waitForCall("ClientLogin", NET_WAIT_MS));
}

void NetTest::push(const std::string& actions)
{
    std::string error;
    ASSERT_TRUE(server.push(actions, &error)) << error;
}

std::vector<ReceivedCall> NetTest::receivedNamed(const std::string& name) const
{
    std::vector<ReceivedCall> out;
    for (const ReceivedCall& call : server.received())
        if (call.name == name)
            out.push_back(call);
    return out;
}
