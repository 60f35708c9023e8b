// The connection's queues and the per-pass pump against the scripted server
// over real loopback sockets: whole-line dispatch, the eighth-pass rhythm,
// partial sends, the keep-alive, errors and emptying the queues on stop.
#include "net_fixture.h"

#include "base/game_state.h"
#include "handler_calls.h"
#include "login/login_requests.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/line_codec.h"
#include "plat_headless.h"
#include "plat_net.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// A server message encoded as the scripted server sends it (text and LF),
// made with a codec of its own thread.
std::string serverLine(const std::string& name, const std::vector<ScriptValue>& values)
{
    std::string text;
    std::thread([&] {
        // A failed ASSERT leaves just this lambda, so the caller then gets an empty text. The
        // tests that cut the line check its length first for that reason.
        ASSERT_TRUE(startServerCodec());
        EXPECT_TRUE(encodeServerMessage(name, values, &text));
        stopServerCodec();
    }).join();
    return text;
}

ScriptValue intValue(int v)
{
    ScriptValue value;
    value.number = v;
    return value;
}

ScriptValue textValue(const char* text)
{
    ScriptValue value;
    value.kind = ScriptValue::TEXT;
    value.text = text;
    return value;
}

int countLogLines(const std::string& log, const std::string& line)
{
    // This counts occurrences of the text anywhere in the log and not whole lines, so a message
    // can be found by its fixed beginning.
    int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++n;
    return n;
}

// ------------------------------------------------------------ queues

class Queues : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // No socket is opened here. The flag alone makes the queue functions work, as they answer
        // -100 while it is 0.
        Connection.connected = 1;
    }
    // Gives the line itself, or the failure code in angle brackets, so one comparison covers both:
    // -1 reads as "<-1>".
    std::string take()
    {
        char line[64];
        int r = takeReceivedLine(line, sizeof line);
        if (r == 0)
            return line;
        std::string code = "<";
        code += std::to_string(r);
        code += ">";
        return code;
    }
};

TEST_F(Queues, HoldUpToTheirSizeAndRefuseWhileNotConnected)
{
    // One byte short of full, so that two more bytes are refused as a whole and a single one still
    // fits exactly.
    std::string block(SEND_BUFFER_SIZE - 1, 'x');
    ASSERT_EQ(queueSendBytes(0, block.data(), (int)block.size()), 0);
    EXPECT_EQ(queueSendBytes(0, "ab", 2), -1) << "two bytes more do not fit: nothing is queued";
    EXPECT_EQ(SendBuffer.count, SEND_BUFFER_SIZE - 1);
    EXPECT_EQ(queueSendBytes(0, "a", 1), 0);
    EXPECT_EQ(SendBuffer.count, SEND_BUFFER_SIZE);
    // Asking to consume more than is held changes nothing; the count is still full for the next
    // call.
    EXPECT_EQ(consumeSendBuffer(SEND_BUFFER_SIZE + 1), -1);
    EXPECT_EQ(consumeSendBuffer(SEND_BUFFER_SIZE - 1), 0);
    EXPECT_EQ(SendBuffer.count, 1);
    EXPECT_EQ(SendBuffer.bytes[0], 'a') << "the rest moves to the front";

    // Not connected is told apart from a full or short queue: -100 against -1. It is checked
    // first, so even consuming 0 bytes is refused.
    Connection.connected = 0;
    EXPECT_EQ(queueSendBytes(0, "a", 1), -100);
    EXPECT_EQ(appendRecvBuffer("a", 1), -100);
    EXPECT_EQ(consumeSendBuffer(1), -100);
    EXPECT_EQ(consumeRecvBuffer(0), -100);
    char line[8];
    EXPECT_EQ(takeReceivedLine(line, sizeof line), -100);
}

TEST_F(Queues, LinesAreTakenWholeWithoutTheirLineEnd)
{
    std::string bytes = "one\ntwo\r\nthree\rx\r\npart";
    ASSERT_EQ(appendRecvBuffer(bytes.data(), (int)bytes.size()), 0);
    EXPECT_EQ(take(), "one");
    EXPECT_EQ(take(), "two");
    EXPECT_EQ(take(), "three\rx") << "a line holding a CR ends at its last CR";
    EXPECT_EQ(take(), "<-1>") << "no LF yet";
    // An unfinished line stays queued, so the single LF added next completes "part".
    EXPECT_EQ(RecvBuffer.count, 4);
    EXPECT_EQ(appendRecvBuffer("\n", 1), 0);
    EXPECT_EQ(take(), "part");
    EXPECT_EQ(RecvBuffer.count, 0);

    // Only the first size - 1 bytes are searched.
    ASSERT_EQ(appendRecvBuffer("abcdef\n", 7), 0);
    char small[7];
    // The LF is the seventh byte, but a buffer of 7 lets only 6 be searched. The failed call
    // leaves the line in the queue, and the larger buffer below still gets it.
    EXPECT_EQ(takeReceivedLine(small, sizeof small), -1);
    char enough[8];
    EXPECT_EQ(takeReceivedLine(enough, sizeof enough), 0);
    EXPECT_STREQ(enough, "abcdef");
}

// ------------------------------------------------------------ the pump

class Pump : public NetTest {};

TEST_F(Pump, WorksOnEveryEighthPass)
{
    startLoggedIn();
    clearHandlerCalls();
    push("send PRD \"2\" 1");
    // The frames run without the pump, which would otherwise read the message while the test
    // waits. When the counting starts, the bytes are already at the socket.
    ASSERT_TRUE(runFramesUntil([] {}, [] { return (platSocketPoll(Connection.socket, 0) & PLAT_READY_READ) != 0; }));
    // The login leaves the counter at some value below PUMP_PASSES. From 3, for example, it takes
    // 8 - 3 = 5 passes to reach the next working one, and from 0 all 8 that the loop allows.
    int before = Connection.pumpCounter;
    int passes = 0;
    while (handlerCallCount() == 0 && passes < 8) {
        pumpNetwork();
        ++passes;
    }
    EXPECT_EQ(passes, PUMP_PASSES - before) << "the pass that brings the counter back to 0 works";
    EXPECT_EQ(handlerCallCount(), 1);
}

TEST_F(Pump, TheBytesHandedToTheSocketAreCountedAndTheServersReaderWaitsForThem)
{
    startLoggedIn();
    const uint64_t before = Connection.sentBytes;
    EXPECT_GT(before, 0u) << "the login";
    for (int i = 0; i < 100; ++i)
        sendEcho(Connection.socket, "nr");
    // The stubs only queue their lines, so the amount has to be noted here, before the pump
    // empties the queue.
    const int queued = SendBuffer.count;
    ASSERT_TRUE(pumpUntil([] { return SendBuffer.count == 0; }));
    EXPECT_EQ(Connection.sentBytes, before + (uint64_t)queued);
    // Read at once: the server's thread has handled them all by then.
    EXPECT_EQ(receivedNamed("Echo").size(), 100u);
    // The next socket counts from 0.
    closeGameSocket();
    EXPECT_EQ(Connection.sentBytes, 0u);
}

TEST_F(Pump, ALineSplitAcrossPacketsIsDispatchedOnceWhenItsEndArrives)
{
    std::string line = serverLine("PRD", {textValue("2"), intValue(1)});
    // The LF is dropped next, so more than 11 bytes guarantees that both the first 10 and the
    // remainder have something in them.
    ASSERT_GT(line.size(), 11u);
    line.pop_back();
    startLoggedIn();
    clearHandlerCalls();
    // The second part leaves only once the first has been read, however
    // slowly the threads run.
    push("raw \"" + line.substr(0, 10) + "\"");
    ASSERT_TRUE(pumpUntil([] { return RecvBuffer.count > 0; })) << "the first part arrives";
    EXPECT_EQ(handlerCallCount(), 0) << "no line without its end";
    // The raw push adds no line end of its own, so the LF cut off above is put back as a script
    // escape.
    push("raw \"" + line.substr(10) + "\\n\"");
    ASSERT_TRUE(pumpUntil([] { return handlerCallCount() > 0; }));
    // One call is already in. Waiting for the pushes and running one more working pass gives a
    // second, wrong dispatch the chance to show up before the count is checked.
    ASSERT_TRUE(server.waitPushesSent(NET_WAIT_MS));
    pumpWorkingPass();
    ASSERT_EQ(handlerCallCount(), 1);
    const HandlerCall* call = findHandlerCall("PRD");
    ASSERT_NE(call, nullptr);
    // Arguments are indexed by their position in the call from 1, whatever their type, so the
    // number after the text is at 2.
    EXPECT_EQ(call->texts[1], "2");
    EXPECT_EQ(call->ints[2], 1);
    EXPECT_EQ(RecvBuffer.count, 0);
}

TEST_F(Pump, LinesOfOnePacketAreDispatchedInOnePassInOrder)
{
    startLoggedIn();
    clearHandlerCalls();
    push("send PRD \"5\" 4; send PRL \"after\"");
    ASSERT_TRUE(pumpUntil([] { return handlerCallCount() > 0; }));
    // The wait ends as soon as a call is seen, so finding two here means the pump did not leave
    // the second line for a later pass.
    ASSERT_EQ(handlerCallCount(), 2) << "both in the pass that read them";
    // Index 0 is the latest call and 1 the one before it, so the order reads backwards.
    EXPECT_STREQ(recentHandlerCall(1)->name, "PRD");
    EXPECT_STREQ(recentHandlerCall(0)->name, "PRL");
    EXPECT_EQ(recentHandlerCall(0)->texts[1], "after");
}

TEST_F(Pump, ALineEndingInCrLfReachesTheDispatcherWithoutTheCr)
{
    std::string line = serverLine("PRD", {textValue("8"), intValue(9)});
    ASSERT_FALSE(line.empty());
    // The encoded LF goes away so that the CR can be placed in front of a new one.
    line.pop_back();
    startLoggedIn();
    clearHandlerCalls();
    push("raw \"" + line + "\\r\\n\"");
    ASSERT_TRUE(pumpUntil([] { return handlerCallCount() > 0; }));
    const HandlerCall* call = findHandlerCall("PRD");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->ints[2], 9) << "the last argument is read without a CR";
}

struct LongLineCase {
    const char* name;
    int lineBytes;       // symbols and the LF
    int discardLines;    // log lines about a discarded line
};

// Test output then shows the case by its name; without this the framework would print the bytes of
// the struct.
void PrintTo(const LongLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LongLines : public NetTest, public ::testing::WithParamInterface<LongLineCase> {};

TEST_P(LongLines, ALineLongerThanTheQueueIsDiscardedUpToItsEnd)
{
    startLoggedIn();
    clearHandlerCalls();
    push("oversized " + std::to_string(GetParam().lineBytes) + "; send PRD \"2\" 1");
    ASSERT_TRUE(pumpUntil([] { return handlerCallCount() > 0; })) << "the line after it arrives";
    EXPECT_STREQ(recentHandlerCall(0)->name, "PRD");
    // The long line itself reaches no handler, not even when it just fits, so the only call is the
    // one that follows it.
    EXPECT_EQ(handlerCallCount(), 1);
    // The log gets one entry per discarded line and not per chunk: five queue lengths still give
    // 1.
    EXPECT_EQ(countLogLines(readWholeFile("systemlog.txt"), "RECV LINE TOO LONG"), GetParam().discardLines);
    EXPECT_EQ(Connection.disconnected, 0);
}

// The limit includes the LF. A line of exactly RECV_BUFFER_SIZE bytes can be taken from a full
// queue, while one byte more fills the queue with no line end in it.
const LongLineCase LongLineCases[] = {
    {"FillsTheQueueExactly", RECV_BUFFER_SIZE, 0},
    {"OneByteTooLong", RECV_BUFFER_SIZE + 1, 1},
    {"ManyChunksTooLong", 5 * RECV_BUFFER_SIZE, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, LongLines, ::testing::ValuesIn(LongLineCases),
                         [](const ::testing::TestParamInfo<LongLineCase>& info) { return info.param.name; });

TEST_F(Pump, APartialSendKeepsTheRestAtTheFrontOfTheQueue)
{
    // A peer that reads nothing until the system stops taking our bytes.
    PlatSocket listener = platSocketListen(PLAT_IPV4_LOOPBACK, 0, 1);
    ASSERT_NE(listener, PLAT_INVALID_SOCKET);
    // Port 0 let the system choose a free port, so the client has to be told the real one before
    // it connects.
    nameServer((uint16_t)platSocketLocalPort(listener));
    ASSERT_EQ(startNetwork(), 1);
    resetConnectStep();
    ASSERT_TRUE(runFramesUntil([] { connectStep(); }, [] { return Connection.connected != 0; }));
    PlatSocket peer = PLAT_INVALID_SOCKET;
    // The accept is repeated each frame until the connection has come through.
    ASSERT_TRUE(runFramesUntil([&] { peer = platSocketAccept(listener, nullptr, nullptr); },
                               [&] { return peer >= 0; }));

    std::string queued;
    uint32_t serial = 0;
    bool wholeQueueSent = false;
    bool partial = false;
    for (int pass = 0; pass < 20000 && !partial; ++pass) {
        while (SendBuffer.count < SEND_BUFFER_SIZE) {
            // The letters repeat every 23 bytes, so a lost or doubled stretch shifts the pattern
            // unless its length is a multiple of 23. Losing 1000 bytes, for example, shifts it by
            // 11.
            char b = (char)('a' + serial++ % 23);
            ASSERT_EQ(queueSendBytes(0, &b, 1), 0);
            queued += b;
        }
        // This many passes contain exactly one working pass, so the count afterwards shows the
        // result of one send: 0 means all was taken, a full queue nothing, and anything between a
        // partial send.
        for (int i = 0; i < PUMP_PASSES; ++i)
            pumpNetwork();
        if (SendBuffer.count == 0)
            wholeQueueSent = true;
        else if (SendBuffer.count < SEND_BUFFER_SIZE)
            partial = true;
    }
    EXPECT_TRUE(wholeQueueSent) << "a send that takes the whole full queue empties it";
    ASSERT_TRUE(partial) << "the system took only part of the queue at some point";

    // Now the peer reads: everything queued arrives once, in order.
    std::string got;
    ASSERT_TRUE(runFramesUntil(
        [&] {
            // Pumping and reading have to alternate: the rest of the queue can leave only as the
            // peer makes room.
            pumpNetwork();
            char buf[65536];
            int n = platSocketRecv(peer, buf, sizeof buf);
            if (n > 0)
                got.append(buf, (size_t)n);
        },
        [&] { return SendBuffer.count == 0 && got.size() >= queued.size(); }));
    EXPECT_EQ(got.size(), queued.size());
    // Compared inside EXPECT_TRUE so that a failure does not print both very long texts.
    EXPECT_TRUE(got == queued) << "no byte lost or repeated";
    EXPECT_EQ(Connection.disconnected, 0);
    platSocketClose(peer);
    platSocketClose(listener);
}

TEST_F(Pump, OneKeepAliveGoesOutPerThirtySecondsOfSilence)
{
    startLoggedIn();
    auto echoes = [this] { return receivedNamed("Echo").size(); };
    // Each check pumps until an echo the pass queued has left, and the
    // server's reader waits until it has handled what left.
    platHeadlessAdvanceClock(KEEP_ALIVE_MS);
    ASSERT_TRUE(pumpUntilSent());
    EXPECT_EQ(echoes(), 0u) << "30000 ms are not more than 30000";

    platHeadlessAdvanceClock(1);
    ASSERT_TRUE(pumpUntil([&] { return echoes() > 0; }));
    // Pumping on after the first echo would bring out a second one if the timer had not been
    // restarted.
    ASSERT_TRUE(pumpUntilSent());
    ASSERT_EQ(echoes(), 1u);
    EXPECT_EQ(receivedNamed("Echo")[0].textArg(1), "nr");

    platHeadlessAdvanceClock(KEEP_ALIVE_MS - 1);
    ASSERT_TRUE(pumpUntilSent());
    EXPECT_EQ(echoes(), 1u) << "the keep-alive's own send restarted the silence";
    // 29999 + 2 makes 30001 ms since the last echo, again just over the limit.
    platHeadlessAdvanceClock(2);
    ASSERT_TRUE(pumpUntil([&] { return echoes() == 2; }));
}

TEST_F(Pump, ADroppedConnectionSendsTheGameToTheConnectionLostStateOnce)
{
    startLoggedIn();
    // A mode other than the connection-lost one is needed, or the switch could not be seen.
    GameMode = GAME_MODE_FIELD;
    push("drop");
    ASSERT_TRUE(server.waitForClosed(1, NET_WAIT_MS));
    // The close has reached the socket, and a working pass has read it.
    ASSERT_TRUE(pumpUntil([] { return (platSocketPoll(Connection.socket, 0) & PLAT_READY_READ) != 0; }));
    pumpWorkingPass();
    EXPECT_EQ(GameMode, GAME_MODE_FIELD) << "the server's close alone is not noticed";

    // The server's close is noticed when a send fails: the first call still
    // leaves (the peer answers it with a reset), the next one fails.
    sendCharList(Connection.socket);
    ASSERT_TRUE(pumpUntil([] { return SendBuffer.count == 0; }));
    ASSERT_TRUE(pumpUntil([] { return (platSocketPoll(Connection.socket, 0) & PLAT_READY_ERROR) != 0; }))
        << "the peer's reset arrives";
    pumpWorkingPass();
    EXPECT_EQ(GameMode, GAME_MODE_FIELD);
    sendCharList(Connection.socket);
    ASSERT_TRUE(pumpUntil([] { return GameMode == GAME_MODE_CONNECTION_LOST; }));
    EXPECT_EQ(Connection.disconnected, 2);
    EXPECT_EQ(Connection.socket, PLAT_INVALID_SOCKET);
    std::string log = readWholeFile("systemlog.txt");
    // Either the receive or the send may be the one to meet the reset, so the two entries are
    // added up and must make exactly one. The search text has to match the log's own spelling.
    EXPECT_EQ(countLogLines(log, "RECV ERROR=10054") + countLogLines(log, "SNED ERROR=10054"), 1) << log;

    // Another mode is set by hand because a repeated switch would overwrite it in the next working
    // pass.
    GameMode = GAME_MODE_SERVER_SELECT;
    pumpWorkingPass();
    EXPECT_EQ(GameMode, GAME_MODE_SERVER_SELECT) << "the switch happens once";
}

TEST_F(Pump, StoppingEmptiesBothQueuesSoNothingReachesTheNextServer)
{
    startLoggedIn();
    // The call is queued but not pumped, so it is still waiting when the network stops. The nine
    // bytes added below do the same for the receiving side, as a line without its end.
    sendCharList(Connection.socket);
    ASSERT_GT(SendBuffer.count, 0);
    ASSERT_EQ(appendRecvBuffer("half a li", 9), 0);
    stopNetwork();
    EXPECT_EQ(SendBuffer.count, 0);
    EXPECT_EQ(RecvBuffer.count, 0);
    EXPECT_EQ(Connection.open, 0);
    EXPECT_EQ(Connection.connected, 0);
    EXPECT_EQ(Connection.socket, PLAT_INVALID_SOCKET);
    EXPECT_EQ(lineCodecReady(), 0) << "the codec's buffers are freed";

    ClientScriptedServer next;
    std::string error;
    // The new server also has an answer for CharList, so a leftover call would be handled like a
    // normal one and show up in its list of received calls.
    ASSERT_TRUE(next.loadScript("on ClientLogin: send ClientLogin 0 \"\" 0\non CharList: send PRW 1 1 1\n", &error));
    ASSERT_TRUE(next.start());
    nameServer(next.port());
    ASSERT_EQ(connectAndLogin(), 1);
    // Whatever the queue still held has left; the reader waits until the
    // server has handled it.
    ASSERT_TRUE(pumpUntilSent());
    std::vector<ReceivedCall> got = next.received();
    // The login must be the only call. Leftover bytes in the send queue would have gone out ahead
    // of it or along with it.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, "ClientLogin") << "the old server's CharList did not follow";
    next.stop();
}

} // namespace
