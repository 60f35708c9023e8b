// Shared set-up of the client network tests: the client's platform headless
// in a temporary folder, the scripted game server on loopback, a web host on
// port 80 of a loopback address of the test's own, and helpers that run the
// client's per-frame calls while the servers work in their threads.
#pragma once

#include "http_test_server.h"
#include "scripted_server.h"
#include "temp_folder.h"

#include <cstdint>
#include <functional>
#include <string>

enum {
    // Real time a test waits for the servers before it gives up: only a bound
    // on a hang, since on a busy machine the servers' threads may wait long.
    NET_WAIT_MS = 60000,
};

// Runs step (the client's work of one frame) with a short real pause between
// frames until done() holds or waitMs of real time have passed. The fake
// clock does not move. Returns whether done() held.
bool runFramesUntil(const std::function<void()>& step, const std::function<bool()>& done,
                    int waitMs = NET_WAIT_MS);
// The same with pumpNetwork as the frame's work.
bool pumpUntil(const std::function<bool()>& done, int waitMs = NET_WAIT_MS);
// Pumps for about ms of real time.
void pumpFor(int ms);

// "a.b.c.d"
std::string dottedAddress(uint32_t addr);

// Calls start with loopback addresses picked for this test process until it
// binds one (port 80 there, so tests running side by side do not meet), and
// names the address in TOVI_LIST_HOST. Returns the address, or 0.
uint32_t startOnOwnLoopback(const std::function<bool(uint32_t addr)>& start);

// A web host on port 80 of a loopback address picked for this test process
// (so tests running side by side do not meet), named by TOVI_LIST_HOST.
class ListHost {
public:
    ~ListHost() { http.stop(); }
    // Binds port 80 on a free 127.x.y.z address and sets TOVI_LIST_HOST.
    bool start();
    uint32_t address() const { return addr_; }
    HttpTestServer http;

private:
    uint32_t addr_ = 0;
};

class NetTest : public ClientTest {
protected:
    void TearDown() override;

    // Loads the script and starts the scripted server on 127.0.0.1.
    void startServer(const std::string& script);
    // Names the server as slot 0 on the command line and chooses it.
    void nameServer(uint16_t port, const std::string& host = "127.0.0.1");
    // startNetwork, then pump and connectStep every frame until the step
    // ends; its result (0 when it did not end in time).
    int connectAndLogin();
    // A connection logged in to a server answering ClientLogin with code 0,
    // with the rest of the script given.
    void startLoggedIn(const std::string& script = "");
    // Runs actions on the server's connection.
    void push(const std::string& actions);
    // The calls the server has received with this name.
    std::vector<ReceivedCall> receivedNamed(const std::string& name) const;

    ScriptedServer server;
};
