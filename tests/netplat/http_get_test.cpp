// The HTTP download against a small HTTP server on loopback.
#include "http_test_server.h"
#include "net_fixture.h"
#include "plat_net.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

struct HttpGet : ::testing::Test {
    HttpTestServer server;

    void SetUp() override
    {
        // Loopback requests must not be sent to a proxy of the machine's.
        for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(v);
        ASSERT_TRUE(server.start());
    }

    PlatHttp* open(const std::string& url, int maxBytes, int* result, int totalMs = 5000)
    {
        // The request only borrows the URL's characters, which stay alive because the caller's
        // string outlives the call.
        PlatHttpRequest req{url.c_str(), "TestAgent/1", 2000, totalMs, maxBytes};
        return platHttpOpen(&req, result);
    }

    // Reads the body in pieces of `piece` bytes; returns the final result.
    int readAll(PlatHttp* h, int piece, std::string* body, std::vector<int>* counts = nullptr)
    {
        // piece must not exceed this buffer. Positive counts are data; zero or a negative value is
        // the code that ended the reading, and it is handed back to the caller.
        char buf[4096];
        for (;;) {
            int n = platHttpRead(h, buf, piece);
            if (n <= 0)
                return n;
            if (counts)
                counts->push_back(n);
            body->append(buf, static_cast<size_t>(n));
        }
    }
};

// The letters repeat every 26 bytes, which does not divide the read size: losing one 2048-byte
// piece would shift the rest by 20 letters and fail the comparison.
std::string makeBody(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; i++)
        s[i] = static_cast<char>('a' + i % 26);
    return s;
}

} // namespace

TEST_F(HttpGet, FetchesTheBodyInPiecesWithoutCaches)
{
    std::string body = makeBody(5000);
    server.serve("/ORB3/newest.txt", body);
    int result = 0;
    PlatHttp* h = open(server.url("/ORB3/newest.txt"), 16384, &result);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(result, PLAT_HTTP_OK);
    EXPECT_EQ(platHttpStatus(h), 200);
    std::string got;
    std::vector<int> counts;
    EXPECT_EQ(readAll(h, 2048, &got, &counts), PLAT_HTTP_END);
    // Each read fills its piece completely until the body runs out: 5000 = 2048 + 2048 + 904.
    EXPECT_EQ(counts, (std::vector<int>{2048, 2048, 904}));
    EXPECT_EQ(got, body);
    char c;
    EXPECT_EQ(platHttpRead(h, &c, 1), PLAT_HTTP_END);
    // Even after the end, a read of size 0 is an error, so it cannot be mistaken for the end of
    // the body.
    EXPECT_EQ(platHttpRead(h, &c, 0), PLAT_HTTP_FAILED);
    platHttpClose(h);

    std::vector<std::string> heads = server.requests();
    ASSERT_EQ(heads.size(), 1u);
    // rfind with position 0 can only match at the very start, so this is a prefix test.
    EXPECT_EQ(heads[0].rfind("GET /ORB3/newest.txt HTTP/1.1\r\n", 0), 0u) << heads[0];
    EXPECT_NE(heads[0].find("User-Agent: TestAgent/1\r\n"), std::string::npos);
    EXPECT_NE(heads[0].find("Cache-Control: no-cache\r\n"), std::string::npos);
    EXPECT_NE(heads[0].find("Pragma: no-cache\r\n"), std::string::npos);
}

TEST_F(HttpGet, KeepsNoMoreThanTheLimit)
{
    // Opening succeeds even for a body that is too long. The reader first gets the bytes within
    // the limit and then the code: 101 bytes with a limit of 100 deliver 100 bytes, then
    // PLAT_HTTP_TOO_LARGE. A body of exactly 100 bytes ends normally.
    struct Case {
        size_t bodySize;
        int maxBytes;
        int last;
    } cases[] = {
        {0, 100, PLAT_HTTP_END},
        {100, 100, PLAT_HTTP_END},
        {101, 100, PLAT_HTTP_TOO_LARGE},
        {200000, 16384, PLAT_HTTP_TOO_LARGE},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bodySize) + " bytes, limit " + std::to_string(c.maxBytes));
        std::string path = "/body" + std::to_string(i++);
        std::string body = makeBody(c.bodySize);
        server.serve(path, body);
        int result = 0;
        PlatHttp* h = open(server.url(path), c.maxBytes, &result);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(result, PLAT_HTTP_OK);
        std::string got;
        EXPECT_EQ(readAll(h, 2048, &got), c.last);
        EXPECT_EQ(got, body.substr(0, static_cast<size_t>(c.maxBytes)));
        char ch;
        EXPECT_EQ(platHttpRead(h, &ch, 1), c.last) << "the end is told again";
        platHttpClose(h);
    }
}

TEST_F(HttpGet, FailuresGiveNoHandle)
{
    server.serve("/list", "127.0.0.1:9030\n");
    // One redirect leads to another path on the same server and is followed; the other leads to a
    // file URL and must be refused, just as a file URL passed directly is.
    server.redirect("/moved", "/list");
    server.redirect("/to-file", "file:///etc/hostname");
    // A port where nothing listens.
    HttpTestServer gone;
    // Starting and stopping a second server yields a port that was just released, so the
    // connection to it should be refused.
    ASSERT_TRUE(gone.start());
    std::string goneUrl = gone.url("/list");
    gone.stop();

    struct Case {
        std::string url;
        int maxBytes;
        int result;
    } cases[] = {
        {server.url("/moved"), 100, PLAT_HTTP_OK},
        {server.url("/missing"), 100, PLAT_HTTP_STATUS},
        {server.url("/to-file"), 100, PLAT_HTTP_FAILED},
        {goneUrl, 100, PLAT_HTTP_FAILED},
        {"file:///etc/hostname", 100, PLAT_HTTP_FAILED},
        {"ftp://127.0.0.1/list", 100, PLAT_HTTP_FAILED},
        {server.url("/list"), 0, PLAT_HTTP_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A value unlike the expected codes shows that the result is written on failure as well as
        // on success.
        int result = 12345;
        PlatHttp* h = open(c.url, c.maxBytes, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(h != nullptr, c.result == PLAT_HTTP_OK);
        if (h != nullptr) {
            std::string got;
            EXPECT_EQ(readAll(h, 64, &got), PLAT_HTTP_END);
            EXPECT_EQ(got, "127.0.0.1:9030\n");
        }
        // Also reached with the null handle of a failed open, which closing has to accept.
        platHttpClose(h);
    }
    int result = 0;
    EXPECT_EQ(platHttpOpen(nullptr, &result), nullptr);
    EXPECT_EQ(result, PLAT_HTTP_FAILED);
}

TEST_F(HttpGet, SilentServerTimesOut)
{
    server.setSilent(true);
    auto t0 = std::chrono::steady_clock::now();
    int result = 0;
    PlatHttp* h = open(server.url("/ORB3/newest.txt"), 16384, &result, 300);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(result, PLAT_HTTP_TIMEOUT);
    // The lower bound shows that the 300 ms were really waited, with some room for timer rounding.
    // The upper one is loose for a slow machine, yet shorter than the 5000 ms used by default.
    EXPECT_GE(ms, 250);
    EXPECT_LT(ms, 3000);
    // The server reads the request in its own thread, at that thread's pace.
    EXPECT_TRUE(runFramesUntil([] {}, [this] { return !server.requests().empty(); }))
        << "the request reached the server";
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpGet, TheConnectionIsNotInheritedByStartedPrograms)
{
    server.setSilent(true);
    int result = 0;
    // Tells the search loop that the transfer is over, so it ends even when no socket was found.
    // The plain result is read only after the join.
    std::atomic<bool> ended{false};
    // The time-out leaves the search time to run however busy the machine.
    std::thread transfer([&] {
        open(server.url("/ORB3/newest.txt"), 16384, &result, 5000);
        ended = true;
    });
    // While the transfer waits for the silent server, find its socket: the
    // one whose peer is the server's port.
    int found = -1;
    int closeOnExec = -1;
    while (found < 0 && !ended) {
        DIR* dir = opendir("/proc/self/fd");
        ASSERT_NE(dir, nullptr);
        while (dirent* entry = readdir(dir)) {
            int fd = atoi(entry->d_name);
            struct stat st;
            sockaddr_in peer{};
            socklen_t len = sizeof peer;
            // The test server lives in this same process, so its sockets are listed too. They do
            // not match: the listener has no peer, and an accepted socket's peer has the client's
            // port. Only the transfer's own end has the server's port as its peer.
            if (entry->d_name[0] == '.' || fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode) ||
                getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0 || peer.sin_family != AF_INET ||
                ntohs(peer.sin_port) != server.port())
                continue;
            found = fd;
            // The flag is read during the scan because the descriptor is open only as long as the
            // transfer runs.
            closeOnExec = (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
        }
        closedir(dir);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    transfer.join();
    ASSERT_GE(found, 0) << "the transfer's socket was seen";
    EXPECT_EQ(closeOnExec, 1);
    // Ending by time-out confirms that the transfer got no answer and was still waiting when its
    // time ran out.
    EXPECT_EQ(result, PLAT_HTTP_TIMEOUT);
}
