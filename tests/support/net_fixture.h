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
// Pumps through one working pass (the pump works on every PUMP_PASSES-th).
void pumpWorkingPass();
// Pumps until what the client has queued has been handed to its socket, one
// working pass at least.
bool pumpUntilSent();

// "a.b.c.d"
std::string dottedAddress(uint32_t addr);

// Waits until the server's thread has read and handled every byte the
// client's connection has handed to its socket: on the client's connection
// to this server (none when it has none, or leads elsewhere) and on every
// connection the client has closed. The client is not run meanwhile: what
// it has handed to its socket reaches the server by itself. waitMs of real
// time only bounds a hang. False on time-out.
bool waitServerCaughtUp(const ScriptedServer& server, int waitMs = NET_WAIT_MS);

// The scripted server of a test that runs the client in this process. The
// server reads what the client sends in a thread of its own, at that
// thread's pace: so every reader of what it received, sent, met or accepted
// (received(), bytesSent() ...) first waits until it has caught up with the
// client (waitServerCaughtUp), and fails the test when it has not within
// NET_WAIT_MS.
class ClientScriptedServer : public ScriptedServer {
public:
    ClientScriptedServer();
};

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

    ClientScriptedServer server;
};
