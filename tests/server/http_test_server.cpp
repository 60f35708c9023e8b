/*
 * Serves canned responses from one background thread that polls the listener, reads a request
 * head, looks up its path and replies. start() binds the socket before that thread begins, and
 * stop() joins the thread before closing the sockets it uses. The mutex guards the routes and the
 * recorded requests, which a test may touch while the server runs; held_ needs no lock because
 * stop() reads it only after the join.
 */
#include "http_test_server.h"

#include <chrono>

namespace {

// Real seconds a connection is waited for: only a bound on a hang.
const int HANG_BOUND_S = 60;

const char* reasonText(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
    }
}

// Where the request head ends (after its blank line), or npos.
size_t headEnd(const std::string& s)
{
    size_t crlf = s.find("\r\n\r\n");
    size_t lf = s.find("\n\n");
    // The earlier blank line wins: with CR LF CR LF at 20 and two LFs in the body at 50, 22 < 50
    // gives 24.
    if (crlf != std::string::npos && (lf == std::string::npos || crlf + 2 < lf))
        return crlf + 4;
    return lf == std::string::npos ? std::string::npos : lf + 2;
}

} // namespace

HttpTestServer::~HttpTestServer()
{
    stop();
}

bool HttpTestServer::start(uint32_t addr, uint16_t port)
{
    stop();
    listener_ = platSocketListen(addr, port, 16);
    if (listener_ == PLAT_INVALID_SOCKET)
        return false;
    addr_ = addr;
    // Read back from the socket, since the port asked for may be 0 and url() needs the real one.
    port_ = static_cast<uint16_t>(platSocketLocalPort(listener_));
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void HttpTestServer::stop()
{
    if (thread_.joinable()) {
        // The loops in run(), answer() and sendAll() all test this flag, so the join need not wait
        // out HANG_BOUND_S.
        stopping_ = true;
        thread_.join();
    }
    platSocketClose(listener_);
    listener_ = PLAT_INVALID_SOCKET;
    for (PlatSocket s : held_)
        platSocketClose(s);
    held_.clear();
}

std::string HttpTestServer::url(const std::string& path) const
{
    // The highest byte comes first: 0x7F000001 is written as 127.0.0.1.
    return "http://" + std::to_string(addr_ >> 24) + "." + std::to_string((addr_ >> 16) & 255) + "." +
           std::to_string((addr_ >> 8) & 255) + "." + std::to_string(addr_ & 255) + ":" +
           std::to_string(port_) + path;
}

void HttpTestServer::serve(const std::string& path, const std::string& body, int status)
{
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.push_back(Route{path, status, body, ""});
}

void HttpTestServer::redirect(const std::string& path, const std::string& location)
{
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.push_back(Route{path, 302, "", location});
}

std::vector<std::string> HttpTestServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void HttpTestServer::run()
{
    while (!stopping_) {
        // The poll is bounded so that stopping_ is tested again even when no client connects.
        if (platSocketPoll(listener_, 10) <= 0)
            continue;
        PlatSocket s = platSocketAccept(listener_, nullptr, nullptr);
        if (s >= 0)
            answer(s);
    }
}

void HttpTestServer::answer(PlatSocket s)
{
    std::string got;
    size_t end = std::string::npos;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
    while (!stopping_ && end == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        char buf[1024];
        int n = platSocketRecv(s, buf, sizeof buf);
        if (n > 0) {
            got.append(buf, static_cast<size_t>(n));
            end = headEnd(got);
        } else if (n == PLAT_NET_WOULDBLOCK) {
            // A connected socket polls as writable at once, so wait here.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else {
            break;
        }
    }
    // A head that never got its blank line is still recorded and answered, with whatever arrived.
    std::string head = end == std::string::npos ? got : got.substr(0, end);
    std::string path;
    size_t sp = head.find(' ');
    if (sp != std::string::npos) {
        size_t sp2 = head.find_first_of(" \r\n", sp + 1);
        // For "GET /a HTTP/1.0" the blanks are at 3 and 6, so two characters, "/a", are taken.
        path = head.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1);
    }

    Route route{path, 404, "not found\n", ""};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(head);
        // The search runs to the end, so the last route added for a path replaces earlier ones.
        for (const Route& r : routes_)
            if (r.path == path)
                route = r;
    }
    // Tested after the recording, so requests() lists unanswered requests too; held_ now owns the
    // socket.
    if (silent_) {
        held_.push_back(s);
        return;
    }
    std::string response = "HTTP/1.0 " + std::to_string(route.status) + " " + reasonText(route.status) + "\r\n";
    if (!route.location.empty())
        response += "Location: " + route.location + "\r\n";
    response += "Content-Type: text/plain\r\nContent-Length: " + std::to_string(route.body.size()) +
                "\r\nConnection: close\r\n\r\n" + route.body;
    sendAll(s, response);
    platSocketClose(s);
}

bool HttpTestServer::sendAll(PlatSocket s, const std::string& bytes)
{
    size_t sent = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HANG_BOUND_S);
    while (sent < bytes.size() && !stopping_ && std::chrono::steady_clock::now() < deadline) {
        // A send may take only part of the bytes, so each one resumes at the offset reached.
        int n = platSocketSend(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (n > 0)
            sent += static_cast<size_t>(n);
        else if (n == PLAT_NET_WOULDBLOCK)
            platSocketPoll(s, 10);
        else
            return false;
    }
    return sent == bytes.size();
}
