// tovi-testserver: the scripted game server as a program, for the demo and
// for trying the client by hand.
//
//   tovi-testserver --port N --script FILE [--address A]
//                   [--http-port N] [--http-address A] [--list-path PATH]
//                   [--quiet | --log FILE]
//
// Listens on A:N (A a loopback address, 127.0.0.1 by default) and answers
// from the script. With --http-port it also serves HTTP there (on
// --http-address, by default A): the script's http routes and, unless the
// script serves it, the server list at PATH (/ORB3/newest.txt) naming this
// server. Prints one line per connection, received call and fault (never a
// password) unless --quiet; with --log it writes them to FILE instead (begun
// anew once the server listens) and prints only where they go, as its one
// line once it listens. Runs until interrupted.
#include "scripted_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Where the traffic lines go. The server's thread may log a connection
// before the log file has been begun anew (a client that connects as soon
// as the server listens): its lines are held until then, else the emptying
// of the file would take them.
struct TrafficLog {
    FILE* file = stdout;
    std::mutex mutex;
    bool begun = true;
    std::vector<std::string> held;

    void write(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!begun) {
            held.push_back(line);
            return;
        }
        std::fprintf(file, "tovi-testserver: %s\n", line.c_str());
        std::fflush(file);
    }
    // The file has been begun anew: the held lines follow.
    void begin()
    {
        std::lock_guard<std::mutex> lock(mutex);
        begun = true;
        for (const std::string& line : held)
            std::fprintf(file, "tovi-testserver: %s\n", line.c_str());
        held.clear();
        std::fflush(file);
    }
};

void onSignal(int)
{
    stopRequested = 1;
}

int usage(const char* why)
{
    if (why)
        std::fprintf(stderr, "tovi-testserver: %s\n", why);
    std::fprintf(stderr,
                 "usage: tovi-testserver --port N --script FILE [--address A]\n"
                 "                       [--http-port N] [--http-address A] [--list-path PATH]\n"
                 "                       [--quiet | --log FILE]\n");
    return 2;
}

bool parsePort(const char* text, bool allowZero, uint16_t* out)
{
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < (allowZero ? 0 : 1) || v > 65535)
        return false;
    *out = static_cast<uint16_t>(v);
    return true;
}

// A dotted IPv4 address on the loopback range.
bool parseLoopback(const char* text, uint32_t* out)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    char extra = 0;
    if (std::sscanf(text, "%u.%u.%u.%u%c", &a, &b, &c, &d, &extra) != 4 || a != 127 || b > 255 || c > 255 ||
        d > 255)
        return false;
    *out = (a << 24) | (b << 16) | (c << 8) | d;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    uint16_t port = 0;
    bool havePort = false;
    uint16_t httpPort = 0;
    bool haveHttp = false;
    uint32_t addr = PLAT_IPV4_LOOPBACK;
    uint32_t httpAddr = 0;
    bool haveHttpAddr = false;
    const char* scriptPath = nullptr;
    std::string listPath = "/ORB3/newest.txt";
    bool quiet = false;
    const char* logPath = nullptr;

    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--quiet") {
            quiet = true;
        } else if (!hasValue) {
            return usage(("missing value or unknown option: " + arg).c_str());
        } else if (arg == "--port") {
            if (!parsePort(argv[++i], false, &port))
                return usage("--port takes 1 to 65535");
            havePort = true;
        } else if (arg == "--http-port") {
            if (!parsePort(argv[++i], false, &httpPort))
                return usage("--http-port takes 1 to 65535");
            haveHttp = true;
        } else if (arg == "--address") {
            if (!parseLoopback(argv[++i], &addr))
                return usage("--address takes a loopback address (127.x.x.x)");
        } else if (arg == "--http-address") {
            if (!parseLoopback(argv[++i], &httpAddr))
                return usage("--http-address takes a loopback address (127.x.x.x)");
            haveHttpAddr = true;
        } else if (arg == "--log") {
            logPath = argv[++i];
        } else if (arg == "--script") {
            scriptPath = argv[++i];
        } else if (arg == "--list-path") {
            listPath = argv[++i];
            if (listPath.empty() || listPath[0] != '/')
                return usage("--list-path takes a path starting with /");
        } else {
            return usage(("unknown option: " + arg).c_str());
        }
    }
    if (!havePort || !scriptPath)
        return usage("--port and --script are needed");
    if (!haveHttpAddr)
        httpAddr = addr;

    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tovi-testserver: cannot read %s\n", scriptPath);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    TrafficLog traffic;  // outlives the server, whose thread writes to it
    ScriptedServer server;
    std::string error;
    std::string folder = scriptPath;
    size_t slash = folder.find_last_of('/');
    server.setScriptFolder(slash == std::string::npos ? std::string(".") : folder.substr(0, slash));
    if (!server.loadScript(text.str(), &error)) {
        std::fprintf(stderr, "tovi-testserver: %s: %s\n", scriptPath, error.c_str());
        return 1;
    }
    // The log is opened without emptying it: a server that cannot listen
    // (another demo holds the port) must leave that demo's log as it is. It
    // is begun anew once this server listens.
    FILE* log = stdout;
    if (logPath != nullptr && !quiet) {
        log = std::fopen(logPath, "a");
        if (log == nullptr) {
            std::fprintf(stderr, "tovi-testserver: cannot write %s\n", logPath);
            return 1;
        }
        traffic.file = log;
        traffic.begun = false;
    }
    if (!quiet)
        server.setLogger([&traffic](const std::string& line) { traffic.write(line); });

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    if (!server.start(addr, port)) {
        int error = platNetLastError();
        if (error == PLAT_NETERR_ADDRESS_IN_USE)
            std::fprintf(stderr, "tovi-testserver: cannot listen on port %u: the port is in use (a demo still running?)\n",
                         port);
        else
            std::fprintf(stderr, "tovi-testserver: cannot listen on port %u (error %d)\n", port, error);
        return 1;
    }
    if (log != stdout && ftruncate(fileno(log), 0) != 0) {
        std::fprintf(stderr, "tovi-testserver: cannot write %s\n", logPath);
        server.stop();
        return 1;
    }
    // With --log these go to the log too: the terminal keeps its one line.
    FILE* info = log;
    std::fprintf(info, "tovi-testserver: listening on port %u\n", server.port());
    if (haveHttp) {
        if (server.startHttp(httpAddr, httpPort, listPath))
            std::fprintf(info, "tovi-testserver: serving the server list over HTTP on port %u\n", server.httpPort());
        else
            std::fprintf(stderr, "tovi-testserver: cannot serve HTTP on port %u (error %d); going on without it\n",
                         httpPort, platNetLastError());
    }
    std::fflush(info);
    traffic.begin();
    // Printed once the server listens: the demo script starts the launcher
    // when this line has come.
    if (log != stdout) {
        std::printf("tovi-testserver: the traffic is logged in %s\n", logPath);
        std::fflush(stdout);
    }

    while (!stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    if (log != stdout)
        std::fclose(log);
    return 0;
}
