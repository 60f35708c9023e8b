// A small HTTP server on a loopback address for tests. It runs in a thread of
// its own, answers one connection at a time with a fixed response by path
// (404 for unknown paths), and records every request head it reads. Requests
// may end their head with CR LF CR LF or with two bare LF characters.
//
// Silent mode accepts connections and reads their requests but never answers
// and keeps them open until stop(), for time-out tests.
#pragma once

#include "plat_net.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpTestServer {
public:
    HttpTestServer() = default;
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;
    ~HttpTestServer();

    // Listens on addr:port (port 0: any free port) and starts serving.
    // Returns false when the address cannot be bound.
    bool start(uint32_t addr = PLAT_IPV4_LOOPBACK, uint16_t port = 0);
    void stop();
    uint16_t port() const { return port_; }
    // "http://<addr>:<port><path>"
    std::string url(const std::string& path) const;

    // The response for a path: a status with a body, or a redirect.
    void serve(const std::string& path, const std::string& body, int status = 200);
    void redirect(const std::string& path, const std::string& location);
    void setSilent(bool silent) { silent_ = silent; }

    // Request heads read so far, in order, each up to its blank line.
    std::vector<std::string> requests() const;

private:
    struct Route {
        std::string path;
        int status;
        std::string body;
        std::string location;
    };

    void run();
    void answer(PlatSocket s);
    bool sendAll(PlatSocket s, const std::string& bytes);

    PlatSocket listener_ = PLAT_INVALID_SOCKET;
    uint32_t addr_ = 0;
    uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> silent_{false};
    mutable std::mutex mutex_;
    std::vector<Route> routes_;
    std::vector<std::string> requests_;
    std::vector<PlatSocket> held_;
};
