// The socket layer over real loopback connections.
#include "plat_net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Calls f every millisecond until it returns true or ms have passed (by
// default only a bound on a hang, for a busy machine).
template <class F>
bool waitFor(F f, int ms = 60000)
{
    // The condition is tried before the deadline is looked at, so it runs at least once even with
    // a wait of 0. The steady clock keeps changes of the system time from shortening or stretching
    // the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!f()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A port on the loopback address where nothing listens.
uint16_t closedPort()
{
    // Port 0 lets the system choose a free port. Closing the listener frees it again, so a later
    // connection to that number is refused.
    PlatSocket l = platSocketListen(PLAT_IPV4_LOOPBACK, 0, 1);
    int port = platSocketLocalPort(l);
    platSocketClose(l);
    return static_cast<uint16_t>(port);
}

// A listener and one connection to it, both ends non-blocking.
struct Loopback : ::testing::Test {
    PlatSocket listener = PLAT_INVALID_SOCKET;
    PlatSocket client = PLAT_INVALID_SOCKET;
    PlatSocket server = PLAT_INVALID_SOCKET;

    void SetUp() override
    {
        listener = platSocketListen(PLAT_IPV4_LOOPBACK, 0, 8);
        ASSERT_NE(listener, PLAT_INVALID_SOCKET);
        uint16_t port = static_cast<uint16_t>(platSocketLocalPort(listener));
        ASSERT_GT(port, 0);
        client = platSocketOpenTcp();
        ASSERT_NE(client, PLAT_INVALID_SOCKET);
        // Must come before the connect, which would otherwise wait for the connection instead of
        // reporting it as pending.
        ASSERT_EQ(platSocketSetNonBlocking(client, 1), 1);
        ASSERT_EQ(platSocketSetNoDelay(client, 1), 1);
        int started = platSocketConnect(client, PLAT_IPV4_LOOPBACK, port);
        ASSERT_TRUE(started == PLAT_CONNECT_PENDING || started == PLAT_CONNECT_DONE);
        // The system completes the handshake for a listening socket by itself, so the client can
        // be connected before the accept below has run.
        ASSERT_TRUE(waitFor([&] { return platSocketConnectResult(client) == PLAT_CONNECT_DONE; }));
        uint32_t peerAddr = 0;
        uint16_t peerPort = 0;
        ASSERT_TRUE(waitFor([&] {
            server = platSocketAccept(listener, &peerAddr, &peerPort);
            // Would-block and error codes are negative, so the wait goes on until a real socket
            // arrives.
            return server >= 0;
        }));
        EXPECT_EQ(peerAddr, PLAT_IPV4_LOOPBACK);
        EXPECT_NE(peerPort, 0);
    }

    void TearDown() override
    {
        // Tests that close the server end themselves set it to PLAT_INVALID_SOCKET, so that a
        // number the system may have given out again is not closed here.
        platSocketClose(client);
        platSocketClose(server);
        platSocketClose(listener);
    }

    // Receives until n bytes have come or the peer closed.
    std::string recvBytes(PlatSocket s, size_t n)
    {
        std::string got;
        // TCP keeps no message borders, so the bytes may come in several pieces. Would-block means
        // trying again; a close or an error ends the wait early and returns what has arrived. The
        // result can be longer than n if more bytes were waiting.
        waitFor([&] {
            char buf[4096];
            int r = platSocketRecv(s, buf, sizeof buf);
            if (r > 0)
                got.append(buf, static_cast<size_t>(r));
            return got.size() >= n || r == PLAT_NET_CLOSED || r == PLAT_NET_ERROR;
        });
        return got;
    }
};

} // namespace

TEST_F(Loopback, BytesTravelBothWays)
{
    EXPECT_EQ(platSocketSend(client, "hello\n", 6), 6);
    EXPECT_TRUE(waitFor([&] { return (platSocketPoll(server, 0) & PLAT_READY_READ) != 0; }));
    EXPECT_EQ(recvBytes(server, 6), "hello\n");
    EXPECT_EQ(platSocketSend(server, "ok\n", 3), 3);
    EXPECT_EQ(recvBytes(client, 3), "ok\n");
    EXPECT_NE(platSocketPoll(client, 0) & PLAT_READY_WRITE, 0);
}

TEST_F(Loopback, EachEndNamesItsPeerAndAnUnconnectedSocketNone)
{
    uint32_t addr = 0;
    uint16_t port = 0;
    // The two ends name each other crosswise: the client sees the listener's port, while the
    // accepted socket sees the port the system picked for the client.
    ASSERT_EQ(platSocketPeer(client, &addr, &port), 1);
    EXPECT_EQ(addr, PLAT_IPV4_LOOPBACK);
    EXPECT_EQ(port, platSocketLocalPort(listener));
    ASSERT_EQ(platSocketPeer(server, &addr, &port), 1);
    EXPECT_EQ(addr, PLAT_IPV4_LOOPBACK);
    EXPECT_EQ(port, platSocketLocalPort(client));

    PlatSocket lone = platSocketOpenTcp();
    ASSERT_NE(lone, PLAT_INVALID_SOCKET);
    // Recognisable values, so that the checks below can show a failed call leaves both outputs
    // alone.
    addr = 7;
    port = 7;
    EXPECT_EQ(platSocketPeer(lone, &addr, &port), 0);
    EXPECT_EQ(platNetLastError(), PLAT_NETERR_NOT_CONNECTED);
    EXPECT_EQ(addr, 7u) << "nothing set";
    EXPECT_EQ(port, 7);
    platSocketClose(lone);
}

TEST_F(Loopback, WouldBlockIsToldApartFromCloseAndError)
{
    char buf[16];
    // Nothing has arrived, nobody else is connecting.
    EXPECT_EQ(platSocketPoll(client, 0) & PLAT_READY_READ, 0);
    // Would-block has a return value of its own as well as an error code, so a caller need not ask
    // for the last error to tell it from a close.
    EXPECT_EQ(platSocketRecv(client, buf, sizeof buf), PLAT_NET_WOULDBLOCK);
    EXPECT_EQ(platNetLastError(), PLAT_NETERR_WOULDBLOCK);
    // The peer's address and port are optional outputs; null is passed for both.
    EXPECT_EQ(platSocketAccept(listener, nullptr, nullptr), PLAT_NET_WOULDBLOCK);
    EXPECT_EQ(platNetLastError(), PLAT_NETERR_WOULDBLOCK);

    // The peer's last bytes come first, then its close, as often as asked.
    ASSERT_EQ(platSocketSend(server, "abc", 3), 3);
    // The server has no unread data, so this is an orderly close: the client still gets "abc" and
    // then the end, not a reset.
    platSocketClose(server);
    server = PLAT_INVALID_SOCKET;
    EXPECT_TRUE(waitFor([&] { return (platSocketPoll(client, 0) & PLAT_READY_READ) != 0; }));
    EXPECT_EQ(recvBytes(client, 3), "abc");
    EXPECT_EQ(platSocketRecv(client, buf, sizeof buf), PLAT_NET_CLOSED);
    EXPECT_EQ(platSocketRecv(client, buf, sizeof buf), PLAT_NET_CLOSED);

    // A size of 0 is refused rather than read as a close.
    EXPECT_EQ(platSocketRecv(client, buf, 0), PLAT_NET_ERROR);
}

TEST_F(Loopback, ResetByPeerIsAnError)
{
    // Closing with unread data makes the peer's system reset the connection.
    ASSERT_EQ(platSocketSend(client, "x", 1), 1);
    // The byte has to arrive and stay unread before the close. If the server closed earlier, the
    // client might see an ordinary end first.
    ASSERT_TRUE(waitFor([&] { return (platSocketPoll(server, 0) & PLAT_READY_READ) != 0; }));
    platSocketClose(server);
    server = PLAT_INVALID_SOCKET;
    ASSERT_TRUE(waitFor([&] { return (platSocketPoll(client, 0) & PLAT_READY_ERROR) != 0; }));
    // A reset socket is readable as well as in error, so a caller that only watches for reading
    // still finds the failure on its next receive.
    EXPECT_NE(platSocketPoll(client, 0) & PLAT_READY_READ, 0);
    char buf[16];
    EXPECT_EQ(platSocketRecv(client, buf, sizeof buf), PLAT_NET_ERROR);
    EXPECT_EQ(platNetLastError(), PLAT_NETERR_CONNRESET);
}

TEST_F(Loopback, SendToGonePeerFailsWithoutSigpipe)
{
    // With the default action a SIGPIPE would end this test's process.
    std::signal(SIGPIPE, SIG_DFL);
    platSocketClose(server);
    server = PLAT_INVALID_SOCKET;
    int r = 0;
    // The first sends may still be taken; the reset that answers them makes
    // a later send fail, and every send after that finds the pipe broken.
    EXPECT_TRUE(waitFor([&] {
        r = platSocketSend(client, "ping", 4);
        return r == PLAT_NET_ERROR;
    }));
    // The first failure may come from the reset and later ones from the broken pipe; both must be
    // reported as the same code.
    EXPECT_EQ(platNetLastError(), PLAT_NETERR_CONNRESET);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(platSocketSend(client, "ping", 4), PLAT_NET_ERROR);
        EXPECT_EQ(platNetLastError(), PLAT_NETERR_CONNRESET);
    }
}

TEST_F(Loopback, PartialSendsKeepTheRestInOrder)
{
    // Far more than the system buffers hold, so a send takes only part.
    std::vector<char> data(16 * 1024 * 1024);
    // Multiplying by 7 alone would repeat every 256 bytes; adding i / 251 changes that, so byte 0
    // is 0 and byte 256 is 1. The whole pattern repeats only after 64256 bytes, so losing or
    // swapping a 65536-byte buffer is noticed too.
    for (size_t i = 0; i < data.size(); i++)
        data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    size_t sent = 0;
    bool partial = false;
    bool sawWouldBlock = false;
    std::vector<char> got;
    got.reserve(data.size());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // One thread does both jobs: each round makes one send and one receive, and neither blocks.
    // Trying to send everything first would get stuck once the buffers are full, as nobody would
    // be emptying them.
    while ((sent < data.size() || got.size() < data.size()) && std::chrono::steady_clock::now() < deadline) {
        if (sent < data.size()) {
            int want = static_cast<int>(data.size() - sent);
            int n = platSocketSend(client, data.data() + sent, want);
            if (n > 0) {
                partial = partial || n < want;
                // Only the bytes actually taken are counted, so the next send starts at the first
                // byte left over. Skipping ahead by the amount asked for would leave a hole in the
                // stream.
                sent += static_cast<size_t>(n);
            } else {
                ASSERT_EQ(n, PLAT_NET_WOULDBLOCK);
                sawWouldBlock = true;
            }
        }
        char buf[65536];
        int r = platSocketRecv(server, buf, sizeof buf);
        if (r > 0)
            got.insert(got.end(), buf, buf + r);
        else
            ASSERT_EQ(r, PLAT_NET_WOULDBLOCK);
    }
    // Both outcomes must have occurred, or the transfer would not have tested the partial and
    // refused sends it is meant for.
    EXPECT_TRUE(partial);
    EXPECT_TRUE(sawWouldBlock);
    ASSERT_EQ(got.size(), data.size());
    EXPECT_TRUE(got == data);
}

TEST(Sockets, ConnectToClosedPortFailsEveryWay)
{
    uint16_t port = closedPort();
    // The lambdas capture nothing, so they convert to plain function pointers. All three ways of
    // connecting must end with the same result and the same error code.
    struct Case {
        const char* name;
        int (*connectIt)(PlatSocket s, uint16_t port);
    } cases[] = {
        {"non-blocking",
         [](PlatSocket s, uint16_t p) {
             platSocketSetNonBlocking(s, 1);
             int r = platSocketConnect(s, PLAT_IPV4_LOOPBACK, p);
             // A refusal can already be known when the connect returns; only a pending connection
             // needs to be polled.
             if (r != PLAT_CONNECT_PENDING)
                 return r;
             waitFor([&] { return (r = platSocketConnectResult(s)) != PLAT_CONNECT_PENDING; });
             return r;
         }},
        {"blocking", [](PlatSocket s, uint16_t p) { return platSocketConnect(s, PLAT_IPV4_LOOPBACK, p); }},
        {"waited", [](PlatSocket s, uint16_t p) { return platSocketConnectWait(s, PLAT_IPV4_LOOPBACK, p, 2000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatSocket s = platSocketOpenTcp();
        ASSERT_NE(s, PLAT_INVALID_SOCKET);
        EXPECT_EQ(c.connectIt(s, port), PLAT_CONNECT_FAILED);
        EXPECT_EQ(platNetLastError(), PLAT_NETERR_CONNREFUSED);
        platSocketClose(s);
    }
}

TEST(Sockets, FailedConnectShowsWritableWithAnError)
{
    PlatSocket s = platSocketOpenTcp();
    ASSERT_NE(s, PLAT_INVALID_SOCKET);
    ASSERT_EQ(platSocketSetNonBlocking(s, 1), 1);
    // On loopback the refusal may come at once or a little later, so both pending and failed are
    // accepted here.
    ASSERT_NE(platSocketConnect(s, PLAT_IPV4_LOOPBACK, closedPort()), PLAT_CONNECT_DONE);
    int mask = 0;
    ASSERT_TRUE(waitFor([&] { return (mask = platSocketPoll(s, 0)) != 0; }));
    // Writable alone does not mean connected: a failed attempt sets that bit too. The connect
    // result tells the two apart.
    EXPECT_NE(mask & PLAT_READY_WRITE, 0);
    EXPECT_NE(mask & PLAT_READY_ERROR, 0);
    EXPECT_EQ(platSocketConnectResult(s), PLAT_CONNECT_FAILED);
    EXPECT_EQ(platNetLastError(), PLAT_NETERR_CONNREFUSED);
    platSocketClose(s);
}

TEST(Sockets, ConnectResultOfAnUnconnectedSocketIsNotDone)
{
    PlatSocket s = platSocketOpenTcp();
    ASSERT_NE(s, PLAT_INVALID_SOCKET);
    // A fresh socket has no error waiting, so the absence of an error must not be taken for a
    // finished connection.
    EXPECT_EQ(platSocketConnectResult(s), PLAT_CONNECT_FAILED);
    platSocketClose(s);
}

TEST(Sockets, WaitedConnectSucceedsAndTimesOut)
{
    // A listener with a full queue that is never accepted from: further
    // connection attempts get no answer.
    PlatSocket l = platSocketListen(PLAT_IPV4_LOOPBACK, 0, 0);
    ASSERT_NE(l, PLAT_INVALID_SOCKET);
    uint16_t port = static_cast<uint16_t>(platSocketLocalPort(l));
    std::vector<PlatSocket> open;
    bool timedOut = false;
    // How many connections a queue of size 0 holds is up to the system, so connections are added
    // until one gets no answer, with 8 as the limit.
    for (int i = 0; i < 8 && !timedOut; i++) {
        PlatSocket s = platSocketOpenTcp();
        ASSERT_NE(s, PLAT_INVALID_SOCKET);
        // The sockets stay open until the end to keep their places in the queue; closing them at
        // once could make room for the next attempt.
        open.push_back(s);
        auto t0 = std::chrono::steady_clock::now();
        int r = platSocketConnectWait(s, PLAT_IPV4_LOOPBACK, port, 300);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        if (i == 0) {
            EXPECT_EQ(r, PLAT_CONNECT_DONE) << "the first connection fits the queue";
        }
        if (r == PLAT_CONNECT_FAILED) {
            EXPECT_EQ(platNetLastError(), PLAT_NETERR_TIMEDOUT);
            // The failure has to take about the 300 ms asked for, which separates a time-out from
            // an immediate refusal.
            EXPECT_GE(ms, 250);
            EXPECT_LT(ms, 3000);
            timedOut = true;
        }
    }
    EXPECT_TRUE(timedOut);
    for (PlatSocket s : open)
        platSocketClose(s);
    platSocketClose(l);
}

TEST(Sockets, WaitedConnectLeavesABlockingSocketBlocking)
{
    PlatSocket l = platSocketListen(PLAT_IPV4_LOOPBACK, 0, 4);
    ASSERT_NE(l, PLAT_INVALID_SOCKET);
    PlatSocket s = platSocketOpenTcp();
    // The socket was not made non-blocking by the test, so whatever the timed connect does inside,
    // it has to hand the socket back in blocking mode.
    ASSERT_EQ(platSocketConnectWait(s, PLAT_IPV4_LOOPBACK, static_cast<uint16_t>(platSocketLocalPort(l)), 2000),
              PLAT_CONNECT_DONE);
    PlatSocket peer = PLAT_INVALID_SOCKET;
    ASSERT_TRUE(waitFor([&] { return (peer = platSocketAccept(l, nullptr, nullptr)) >= 0; }));
    std::thread late([peer] {
        // The delay lets the receive below start before any bytes exist, so a socket left
        // non-blocking would return would-block at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        platSocketSend(peer, "late", 4);
    });
    // A blocking receive waits for the bytes instead of reporting would-block.
    char buf[8];
    int n = platSocketRecv(s, buf, sizeof buf);
    // The thread still uses peer, so it has to finish before that socket is closed.
    late.join();
    EXPECT_EQ(n, 4);
    platSocketClose(peer);
    platSocketClose(s);
    platSocketClose(l);
}

TEST(Sockets, TakenPortCannotBeListenedOn)
{
    PlatSocket a = platSocketListen(PLAT_IPV4_LOOPBACK, 0, 4);
    ASSERT_NE(a, PLAT_INVALID_SOCKET);
    uint16_t port = static_cast<uint16_t>(platSocketLocalPort(a));
    // The first listener is still open, so the same address and port must be refused even though
    // no connection was made.
    EXPECT_EQ(platSocketListen(PLAT_IPV4_LOOPBACK, port, 4), PLAT_INVALID_SOCKET);
    EXPECT_EQ(platNetLastError(), PLAT_NETERR_ADDRESS_IN_USE);
    platSocketClose(a);
    PlatSocket b = platSocketListen(PLAT_IPV4_LOOPBACK, port, 4);
    EXPECT_NE(b, PLAT_INVALID_SOCKET) << "free again once closed";
    platSocketClose(b);
}

TEST(Sockets, ResolvesAddressesAndNames)
{
    struct Case {
        const char* host;
        int ok;
        uint32_t addr;
    } cases[] = {
        {"127.0.0.1", 1, 0x7F000001u},
        {"10.20.30.40", 1, 0x0A141E28u},
        {"localhost", 1, 0x7F000001u},
        {"", 0, 0},
        {nullptr, 0, 0},
        {"no-such-host.invalid", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host ? c.host : "(null)");
        // The start value differs from every expected address, so a success that stored nothing
        // would be noticed.
        uint32_t addr = 0xFFFFFFFFu;
        EXPECT_EQ(platResolveIPv4(c.host, &addr), c.ok);
        if (c.ok) {
            EXPECT_EQ(addr, c.addr);
        } else {
            EXPECT_NE(platNetLastError(), 0);
        }
    }
    uint32_t addr = 0;
    ASSERT_EQ(platResolveIPv4("no-such-host.invalid", &addr), 0);
    // Which code an unknown name gives depends on the machine's resolver, for example on whether
    // it can reach a name server, so any code within the range is accepted.
    EXPECT_GE(platNetLastError(), PLAT_NETERR_HOST_NOT_FOUND);
    EXPECT_LE(platNetLastError(), PLAT_NETERR_NO_IPV4_ADDRESS);
}
