#include "raw_client.h"
#include "scripted_server.h"
#include "temp_folder.h"

#include "net/call_stubs.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "plat_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Only a bound on a hang: on a busy machine the server's thread may wait long.
const int WAIT_MS = 60000;

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// In a folder of its own: the line codec the server shares with the client
// writes its system log (a line too long) into the working folder.
class ScriptedServerTest : public TempFolderTest {
protected:
    void startWith(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(server.loadScript(script, &error)) << error;
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect(server.port()));
        ASSERT_TRUE(server.waitForConnections(1, WAIT_MS));
    }

    // Payload field n of text, unescaped as the client reads it.
    static std::string field(const std::string& text, int n, char delim = '|')
    {
        std::vector<char> out(text.size() + 2);
        getStringToken(text.c_str(), delim, n, static_cast<int>(text.size()), out.data());
        return unescapeFieldText(out.data());
    }

    // A row of a table that talks to a script through TK calls: a call
    // and the STK text it must answer, or an entry into the field, or a
    // new connection (both start the per-connection state again).
    enum Step { CALL, ENTER, RECONNECT };
    struct Exchange {
        Step step;
        const char* call;
        const char* reply;
    };

    // Plays the rows in order; each call must be answered with its text.
    template <size_t N>
    void playExchanges(const Exchange (&rows)[N])
    {
        int connections = 1;
        for (const Exchange& c : rows) {
            SCOPED_TRACE(c.call ? c.call : c.step == ENTER ? "entry" : "reconnect");
            if (c.step == ENTER) {
                size_t before = server.receivedCount();
                sendCharLogin(0, 7, 0, 0);
                ASSERT_TRUE(client.sendEncoded());
                ASSERT_TRUE(server.waitForCalls(before + 1, WAIT_MS));
                continue;
            }
            if (c.step == RECONNECT) {
                client.close();
                ASSERT_TRUE(client.connect(server.port()));
                ASSERT_TRUE(server.waitForConnections(++connections, WAIT_MS));
                continue;
            }
            sendTK(0, 1, 2, c.call, 0, 1, 0);
            ASSERT_TRUE(client.sendEncoded());
            ReceivedCall call;
            ASSERT_TRUE(client.readCall(&call, WAIT_MS));
            EXPECT_EQ(call.name, "STK");
            EXPECT_EQ(call.textArg(1), c.reply);
        }
    }

    // An entry into the field; returns once its CP (the entry's last
    // message in the deal scripts) has come.
    void enterForDeals()
    {
        sendCharLogin(0, 7, 0, 0);
        ASSERT_TRUE(client.sendEncoded());
        ReceivedCall call;
        do
            ASSERT_TRUE(client.readCall(&call, WAIT_MS));
        while (call.name != "CP");
    }

    // What a deal sent: the slots its I changed ("slot:name:count" of each
    // group, "" without an I), the gold of its CP ("" without one) and the
    // chat line that ends it.
    struct DealAnswer {
        std::string items, gold, line;
    };
    void readDealAnswer(DealAnswer* out)
    {
        *out = DealAnswer();
        ReceivedCall call;
        for (;;) {
            ASSERT_TRUE(client.readCall(&call, WAIT_MS));
            if (call.name == "I") {
                std::string payload = call.textArg(1);
                for (int first = 1; !field(payload, first).empty(); first += 14)
                    out->items += (out->items.empty() ? "" : " ") + field(payload, first) + ":" +
                                  field(payload, first + 1) + ":" + field(payload, first + 12);
            } else if (call.name == "CP") {
                out->gold = field(call.textArg(1), 2);
            } else {
                break;
            }
        }
        ASSERT_EQ(call.name, "STK");
        out->line = field(call.textArg(1), 1);
    }

    ScriptedServer server;
    RawClient client;
};

} // namespace

TEST_F(ScriptedServerTest, RecordsDecodedCallsAndAnswersWithDecodableLines)
{
    startWith("on ClientLogin * * * \"1010100\": send ClientLogin 0 \"welcome back\" 7\n"
              "on CharList: send CharList 0 fields(\"\\xA5\\x5C|x\", fields(0, 12), \"\", \"\")\n");

    sendClientLogin(0, "hero", "secret pw", "hero", "1010100");
    std::string loginLine = client.takeEncoded();
    ASSERT_TRUE(client.sendBytes(loginLine));
    ReceivedCall reply;
    ASSERT_TRUE(client.readCall(&reply, WAIT_MS));
    EXPECT_EQ(reply.name, "ClientLogin");
    ASSERT_EQ(reply.argCount(), 3u);
    EXPECT_EQ(reply.intArg(1), 0);
    EXPECT_EQ(reply.textArg(2), "welcome back");
    EXPECT_EQ(reply.intArg(3), 7);

    // Two calls in one packet are both recorded, in order.
    sendCharList(0);
    sendEcho(0, "nr");
    ASSERT_TRUE(client.sendEncoded());
    ASSERT_TRUE(client.readCall(&reply, WAIT_MS));
    EXPECT_EQ(reply.name, "CharList");
    EXPECT_EQ(reply.intArg(1), 0);
    // The Big5 character A5 5C ends in a backslash: the line escape and the
    // payload escape both keep it whole.
    EXPECT_EQ(field(reply.textArg(2), 1), "\xA5\x5C|x");
    EXPECT_EQ(field(field(reply.textArg(2), 2), 2), "12");
    EXPECT_EQ(field(reply.textArg(2), 3), "");

    ASSERT_TRUE(server.waitForCalls(3, WAIT_MS));
    std::vector<ReceivedCall> calls = server.received();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "ClientLogin");
    EXPECT_EQ(calls[0].line + "\n", loginLine);
    EXPECT_EQ(calls[0].plain, "ClientLogin hero secret\\Spw hero 1010100 ");
    ASSERT_EQ(calls[0].argCount(), 4u);
    EXPECT_EQ(calls[0].textArg(2), "secret pw");
    EXPECT_EQ(calls[0].textArg(4), "1010100");
    EXPECT_EQ(calls[0].textArg(5), "");
    EXPECT_EQ(calls[1].name, "CharList");
    EXPECT_EQ(calls[1].argCount(), 0u);
    EXPECT_EQ(calls[2].name, "Echo");
    EXPECT_EQ(calls[2].textArg(1), "nr");
    EXPECT_TRUE(server.errors().empty());
}

TEST_F(ScriptedServerTest, AnswersTheFirstMatchingRuleAndOnceRulesOncePerConnection)
{
    startWith("once on CharList: send CharList 1 \"OUTOFSERVICE\"\n"
              "on CharList: send CharList 0 \"\"\n"
              "on ClientLogin \"busy\": send ClientLogin 3 \"busy\" 0\n"
              "on ClientLogin: send ClientLogin 0 \"\" 1\n"
              "on CharDelete 5: send CharDelete \"successful\" \"\"\n"
              "on CharDelete: send CharDelete \"failed\" \"\"\n");

    struct Case {
        std::function<void()> call;
        const char* name;
        int code;             // first argument, for replies that start with a number
        const char* status;   // first argument, for replies that start with a text
    };
    const Case cases[] = {
        {[] { sendCharList(0); }, "CharList", 1, nullptr},
        {[] { sendCharList(0); }, "CharList", 0, nullptr},
        {[] { sendCharList(0); }, "CharList", 0, nullptr},
        {[] { sendClientLogin(0, "busy", "pw", "busy", "1010100"); }, "ClientLogin", 3, nullptr},
        {[] { sendClientLogin(0, "hero", "pw", "hero", "1010100"); }, "ClientLogin", 0, nullptr},
        {[] { sendCharDelete(0, 5); }, "CharDelete", 0, "successful"},
        {[] { sendCharDelete(0, 6); }, "CharDelete", 0, "failed"},
    };
    auto runCases = [&](size_t from) {
        for (size_t k = from; k < sizeof cases / sizeof cases[0]; k++) {
            const Case& c = cases[k];
            c.call();
            ASSERT_TRUE(client.sendEncoded());
            ReceivedCall reply;
            ASSERT_TRUE(client.readCall(&reply, WAIT_MS)) << "case " << k;
            EXPECT_EQ(reply.name, c.name) << "case " << k;
            if (c.status)
                EXPECT_EQ(reply.textArg(1), c.status) << "case " << k;
            else
                EXPECT_EQ(reply.intArg(1), c.code) << "case " << k;
        }
    };
    runCases(0);

    // A new connection replaces the old one, and its once rules start anew.
    RawClient second;
    ASSERT_TRUE(second.connect(server.port()));
    ASSERT_TRUE(server.waitForConnections(2, WAIT_MS));
    EXPECT_TRUE(client.waitClosed(WAIT_MS));
    sendCharList(0);
    ASSERT_TRUE(second.sendEncoded());
    ReceivedCall reply;
    ASSERT_TRUE(second.readCall(&reply, WAIT_MS));
    EXPECT_EQ(reply.intArg(1), 1);
    EXPECT_EQ(reply.textArg(2), "OUTOFSERVICE");
}

TEST_F(ScriptedServerTest, AnNthRuleAnswersOnlyTheNthMatchingCall)
{
    // The calls before the second fall through to the later rules; a rule
    // counts every call it matches, also those an earlier rule answered
    // (the third CharList), and only those (CharDelete 5, not 6).
    startWith("once nth 2 on CharList: send CharList 7 \"second\"\n"
              "nth 3 on CharList: send CharList 8 \"third\"\n"
              "on CharList: send CharList 0 \"\"\n"
              "nth 2 on CharDelete 5: send CharDelete \"successful\" \"\"\n"
              "on CharDelete: send CharDelete \"failed\" \"\"\n");
    struct Case {
        std::function<void()> call;
        int code;
        const char* status;
    };
    const Case cases[] = {
        {[] { sendCharList(0); }, 0, nullptr},
        {[] { sendCharList(0); }, 7, nullptr},
        {[] { sendCharList(0); }, 8, nullptr},
        {[] { sendCharList(0); }, 0, nullptr},
        {[] { sendCharDelete(0, 6); }, 0, "failed"},
        {[] { sendCharDelete(0, 5); }, 0, "failed"},
        {[] { sendCharDelete(0, 6); }, 0, "failed"},
        {[] { sendCharDelete(0, 5); }, 0, "successful"},
        {[] { sendCharDelete(0, 5); }, 0, "failed"},
    };
    for (size_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
        cases[k].call();
        ASSERT_TRUE(client.sendEncoded());
        ReceivedCall reply;
        ASSERT_TRUE(client.readCall(&reply, WAIT_MS)) << "case " << k;
        if (cases[k].status)
            EXPECT_EQ(reply.textArg(1), cases[k].status) << "case " << k;
        else
            EXPECT_EQ(reply.intArg(1), cases[k].code) << "case " << k;
    }
}

TEST_F(ScriptedServerTest, AnIfRuleLooksAtTheLatestCallOfItsName)
{
    // CharDelete is answered by what the latest Echo said: nothing yet,
    // then "a", then "b" (the latest, not any earlier one).
    startWith("on CharDelete 1 if Echo \"a\": send CharDelete \"a\" \"\"\n"
              "on CharDelete if Echo \"b\": send CharDelete \"b\" \"\"\n"
              "on CharDelete: send CharDelete \"none\" \"\"\n");
    struct Case {
        const char* echo;  // an Echo sent first (nullptr: none)
        int deleted;       // then CharDelete of it
        const char* status;
    };
    const Case cases[] = {
        {nullptr, 1, "none"}, {"a", 1, "a"}, {nullptr, 2, "none"}, {"b", 1, "b"}, {nullptr, 1, "b"}, {"a", 1, "a"},
    };
    for (size_t k = 0; k < sizeof cases / sizeof cases[0]; k++) {
        if (cases[k].echo != nullptr)
            sendEcho(0, cases[k].echo);
        sendCharDelete(0, cases[k].deleted);
        ASSERT_TRUE(client.sendEncoded());
        ReceivedCall reply;
        ASSERT_TRUE(client.readCall(&reply, WAIT_MS)) << "case " << k;
        EXPECT_EQ(reply.textArg(1), cases[k].status) << "case " << k;
    }
}

TEST_F(ScriptedServerTest, PushesAtATimeAndAfterAnEvent)
{
    int64_t start = nowMs();
    startWith("at 150: send Expire 30\n"
              "connect: send IP \"127.0.0.1\"\n"
              "on CharList: wait 250; send CharList 0 \"late\"\n");

    ReceivedCall call;
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.name, "IP");
    EXPECT_EQ(call.textArg(1), "127.0.0.1");
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.name, "Expire");
    EXPECT_EQ(call.intArg(1), 30);
    EXPECT_GE(nowMs() - start, 150);

    int64_t asked = nowMs();
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.name, "CharList");
    EXPECT_EQ(call.textArg(2), "late");
    EXPECT_GE(nowMs() - asked, 250);
}

// "after" rules count from the latest call of their name on the server's
// clock; a rule's sent-time texts take the call's arguments and the name of
// the character entered.
TEST_F(ScriptedServerTest, AfterRulesRestartWithTheirCallAndAnswersEchoTheCall)
{
    server.useTestClock(0);
    startWith("account 0 \"Hero\" 1 1 0 7 1 \"\" 0\n"
              "after CharLogin 1000: send Expire 1\n"
              "on TK: send TK 1000 concat(fields(\"P\", charname), \":\", arg(3, 2)) 0 0\n");

    sendCharLogin(0, 7, 0, 0);
    ASSERT_TRUE(client.sendEncoded());
    ASSERT_TRUE(server.waitForCalls(1, WAIT_MS));
    server.setTestTime(900);
    sendCharLogin(0, 7, 0, 0);
    ASSERT_TRUE(client.sendEncoded());
    ASSERT_TRUE(server.waitForCalls(2, WAIT_MS));
    // 1,500 ms: past the first entry's time, not the second's; the echo
    // answered now comes first.
    server.setTestTime(1500);
    sendTK(0, 1, 2, "P|hi\\zthere", 0, 1, 0);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall call;
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.name, "TK");
    EXPECT_EQ(call.intArg(1), 1000);
    EXPECT_EQ(call.textArg(2), "P|Hero:hi\\zthere");
    EXPECT_EQ(field(call.textArg(2), 2), "Hero:hi|there") << "an escaped \"|\" stays in its field";
    server.setTestTime(1900);
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.name, "Expire") << "once, 1,000 ms after the second entry";
    EXPECT_TRUE(server.errors().empty());
}

// plainarg reads a reply that was escaped whole as one payload field, as
// the item moves send "I|from|to|amount".
TEST_F(ScriptedServerTest, PlainArgumentsUndoThePayloadEscapes)
{
    startWith("on TK: send TK 1000 concat(plainarg(3, 2), \"/\", plainarg(3, 4), \"/\", plainarg(3)) 0 0\n");
    sendTK(0, 1, 2, "I\\z8\\z100\\z-1", 0, 1, 0);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall call;
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.textArg(2), "8/-1/I|8|100|-1");
    EXPECT_TRUE(server.errors().empty());
}

// The gold counters live per connection: a set, signed adds from it, an
// add with a start while unset, sums held within 32 bits, the kept gold
// apart; each entry and each new connection unsets them.
TEST_F(ScriptedServerTest, GoldCountersFollowTheDealsAndStartAgainAtEachEntry)
{
    startWith("on TK * * \"set\": send STK setgold(1000)\n"
              "on TK * * \"buy\": send STK fields(\"a\", gold(-300))\n"
              "on TK * * \"sell\": send STK gold(25)\n"
              "on TK * * \"open\": send STK gold(0, 7)\n"
              "on TK * * \"big\": send STK concat(setgold(2147483600), \"/\", gold(100), \"/\", gold(-2147483648), \"/\", "
              "gold(-2147483648))\n"
              "on TK * * \"bank\": send STK concat(kept(100, 5000), \"/\", gold(-100))\n");
    const Exchange cases[] = {
        {CALL, "sell", "25"},             // unset: from 0
        {CALL, "set", "1000"},
        {CALL, "buy", "a|700"},
        {CALL, "sell", "725"},
        {CALL, "open", "725"},            // set: the start is not used
        {CALL, "bank", "5100/625"},       // the kept gold starts from its own start
        {CALL, "bank", "5200/525"},
        {ENTER, nullptr, nullptr},
        {CALL, "open", "7"},              // unset again at the entry
        {CALL, "bank", "5100/-93"},
        {CALL, "big", "2147483600/2147483647/-1/-2147483648"},
        {CALL, "set", "1000"},
        {RECONNECT, nullptr, nullptr},
        {CALL, "open", "7"},              // a new connection starts unset
        {CALL, "bank", "5100/-93"},
    };
    playExchanges(cases);
    EXPECT_TRUE(server.errors().empty());
}

// A note keeps a text sent-time values made (an escaped payload here) for
// later rules: whole, or a field unescaped and escaped again where it
// stands; nothing noted gives an empty text; each entry and each new
// connection forgets the notes.
TEST_F(ScriptedServerTest, NotesKeepATextUntilTheNextEntry)
{
    startWith("on TK * * \"keep\": note slot fields(2, \"a|b\", arg(3)); note n 7; send STK \"kept\"\n"
              "on TK * * \"show\": send STK concat(noted(slot), \"/\", noted(slot, 2), \"/\", fields(noted(slot, 2), "
              "noted(slot, 3)), \"/\", noted(slot, 9), \"/\", noted(n), \"/\", noted(none))\n");
    const Exchange cases[] = {
        {CALL, "show", "//|///"},
        {CALL, "keep", "kept"},
        {CALL, "show", "2|a\\zb|keep/a|b/a\\zb|keep//7/"},
        {ENTER, nullptr, nullptr},
        {CALL, "show", "//|///"},
        {CALL, "keep", "kept"},
        {RECONNECT, nullptr, nullptr},
        {CALL, "show", "//|///"},
    };
    playExchanges(cases);
    EXPECT_TRUE(server.errors().empty());
}

TEST_F(ScriptedServerTest, SplitLineArrivesInTwoPackets)
{
    // AT counts bytes from the start, or from the end when negative (-1:
    // everything but the LF first).
    for (int at : {10, -1}) {
        SCOPED_TRACE(at);
        ScriptedServer splitting;
        std::string error;
        ASSERT_TRUE(splitting.loadScript("set splitpause 1000\non CharList: split " + std::to_string(at) +
                                             " CharList 0 \"a text long enough to split\"",
                                         &error))
            << error;
        ASSERT_TRUE(splitting.start());
        RawClient c;
        ASSERT_TRUE(c.connect(splitting.port()));
        sendCharList(0);
        ASSERT_TRUE(c.sendEncoded());

        std::string first = c.readChunk(WAIT_MS);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.find('\n'), std::string::npos);
        if (at > 0) {
            EXPECT_EQ(first.size(), static_cast<size_t>(at));
        }
        EXPECT_EQ(c.readChunk(100), "");  // the rest waits for the pause
        std::string rest = c.readChunk(WAIT_MS);
        ASSERT_FALSE(rest.empty());
        EXPECT_EQ(rest.back(), '\n');
        if (at < 0) {
            EXPECT_EQ(rest, "\n");
        }

        ReceivedCall call;
        decodeClientLine((first + rest).substr(0, first.size() + rest.size() - 1), &call);
        EXPECT_EQ(call.name, "CharList");
        EXPECT_EQ(call.textArg(2), "a text long enough to split");
    }
}

TEST_F(ScriptedServerTest, ConsecutiveSendsLeaveInOnePacket)
{
    startWith("on CharList: send CharList 0 \"a\"; send Expire 5\n");
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    std::string chunk = client.readChunk(WAIT_MS);
    size_t lf = chunk.find('\n');
    ASSERT_NE(lf, std::string::npos);
    ASSERT_EQ(chunk.find('\n', lf + 1), chunk.size() - 1) << "both lines in one receive";
    ReceivedCall a, b;
    decodeClientLine(chunk.substr(0, lf), &a);
    decodeClientLine(chunk.substr(lf + 1, chunk.size() - lf - 2), &b);
    EXPECT_EQ(a.name, "CharList");
    EXPECT_EQ(b.name, "Expire");
    EXPECT_EQ(b.intArg(1), 5);
}

TEST_F(ScriptedServerTest, DropClosesTheConnectionAfterWhatWasGathered)
{
    startWith("on CharLogout: send CharLogout \"successful\" \"\"; drop; send Expire 1\n"
              "on CharList: send CharList 0 \"again\"\n");
    sendCharLogout(0);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall call;
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.name, "CharLogout");
    EXPECT_TRUE(client.waitClosed(WAIT_MS));
    EXPECT_FALSE(client.readCall(&call, 100)) << "nothing after the drop";
    ASSERT_TRUE(server.waitForClosed(1, WAIT_MS));
    EXPECT_FALSE(server.connected());

    // The server still listens: the client can come back.
    ASSERT_TRUE(client.connect(server.port()));
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.textArg(2), "again");
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST_F(ScriptedServerTest, SilentServerRecordsButNeverAnswers)
{
    startWith("on ClientLogin: silent\n"
              "on CharList: send CharList 0 \"\"\n"
              "at 300: send Expire 1\n");
    sendClientLogin(0, "a", "b", "a", "1010100");
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    ASSERT_TRUE(server.waitForCalls(2, WAIT_MS));
    EXPECT_EQ(client.readChunk(600), "");
    EXPECT_EQ(server.bytesSent(), 0u);
    EXPECT_TRUE(server.connected());
}

TEST_F(ScriptedServerTest, DeafServerLetsTheClientsSendsFillUp)
{
    startWith("on CharList: deaf\n");
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    ASSERT_TRUE(server.waitForCalls(1, WAIT_MS));

    // Lines of 100000 bytes until a send goes out only in part or not at all.
    const std::string line = std::string(99999, 'A') + "\n";
    size_t lines = 0;
    std::string rest;
    for (size_t total = 0; rest.empty() && total < 64u * 1024 * 1024; total += line.size()) {
        int n = client.trySend(line);
        if (n == static_cast<int>(line.size())) {
            lines++;
            continue;
        }
        ASSERT_TRUE(n > 0 || n == PLAT_NET_WOULDBLOCK) << n;
        rest = line.substr(n > 0 ? static_cast<size_t>(n) : 0);
    }
    ASSERT_FALSE(rest.empty()) << "every send went out whole";
    // The deaf connection has nothing left that the server will read.
    EXPECT_TRUE(server.waitHandled(client.localPort(), UINT64_MAX, WAIT_MS));
    EXPECT_EQ(server.receivedCount(), 1u);

    // Reading again, the server takes every line, the one cut short too.
    std::string error;
    ASSERT_TRUE(server.push("hear", &error)) << error;
    ASSERT_TRUE(client.sendBytes(rest));
    EXPECT_TRUE(server.waitForCalls(1 + lines + 1, 10000));
    EXPECT_EQ(server.receivedCount(), 1 + lines + 1);
}

TEST_F(ScriptedServerTest, WaitHandledReturnsOnceEverythingSentIsRecordedOrWillNotBeRead)
{
    startWith("on CharLogout: deaf\n");
    const uint16_t port = client.localPort();
    // Many calls in one send: all of them are recorded when the wait returns.
    for (int i = 0; i < 200; ++i)
        sendEcho(0, "nr");
    const std::string calls = client.takeEncoded();
    ASSERT_TRUE(client.sendBytes(calls));
    ASSERT_TRUE(server.waitHandled(port, calls.size(), WAIT_MS));
    EXPECT_EQ(server.receivedCount(), 200u);

    // What follows a "deaf" stays unread: nothing is left to wait for.
    sendCharLogout(0);
    sendEcho(0, "unread");
    const std::string more = client.takeEncoded();
    ASSERT_TRUE(client.sendBytes(more));
    EXPECT_TRUE(server.waitHandled(port, calls.size() + more.size(), WAIT_MS));
    EXPECT_EQ(server.receivedCount(), 201u);

    // A connection the client has closed counts once it has been read to
    // its end, whatever the port asked about.
    ASSERT_TRUE(client.connect(server.port()));
    ASSERT_TRUE(server.waitForConnections(2, WAIT_MS));
    for (int i = 0; i < 100; ++i)
        sendEcho(0, "last");
    ASSERT_TRUE(client.sendEncoded());
    client.close();
    EXPECT_TRUE(server.waitHandled(0, 0, WAIT_MS));
    EXPECT_EQ(server.receivedCount(), 301u);
}

TEST_F(ScriptedServerTest, OversizedAndRawLinesGoOutAsWritten)
{
    startWith("on CharList: oversized 20000; raw \"not\\x01a line\\n\"; send CharList 0 \"after\"\n");
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    std::string line;
    ASSERT_TRUE(client.readLine(&line, WAIT_MS));
    EXPECT_EQ(line, std::string(19999, 'A'));
    ASSERT_TRUE(client.readLine(&line, WAIT_MS));
    EXPECT_EQ(line, "not\x01" "a line");
    ReceivedCall call;
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.name, "CharList");
    EXPECT_EQ(call.textArg(2), "after");
}

TEST_F(ScriptedServerTest, MessageTooLongForALineIsReportedAndSkipped)
{
    startWith("on CharList: send STK repeat(\"x\", 70000); send Expire 2\n");
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall call;
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.name, "Expire");
    std::vector<std::string> errors = server.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("STK does not fit"), std::string::npos) << errors[0];
}

TEST_F(ScriptedServerTest, OverlongClientLineIsDiscardedUpToItsEnd)
{
    startWith("on CharList: send CharList 0 \"ok\"\n");
    ASSERT_TRUE(client.sendBytes(std::string(ScriptedServer::MAX_CLIENT_LINE + 5000, 'Q') + "\n"));
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall call;
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    EXPECT_EQ(call.textArg(2), "ok");
    std::vector<ReceivedCall> calls = server.received();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "CharList");
    ASSERT_EQ(server.errors().size(), 1u);
}

TEST_F(ScriptedServerTest, PushesFromTheTest)
{
    std::string error;
    ASSERT_TRUE(server.start());
    // Before any connection there is no one to push to.
    EXPECT_FALSE(server.push("send Expire 1", &error));
    EXPECT_EQ(error, "no connection");
    ASSERT_TRUE(client.connect(server.port()));
    ASSERT_TRUE(server.waitForConnections(1, WAIT_MS));

    // Three pushes of two lines each: once waitPushesSent returns, every
    // line has left the server, so the client reads them without waiting.
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(server.push("send CharLogout \"successful\" \"\"; send Expire " + std::to_string(i), &error))
            << error;
    ASSERT_TRUE(server.waitPushesSent(WAIT_MS));
    for (int i = 0; i < 3; i++) {
        ReceivedCall call;
        ASSERT_TRUE(client.readCall(&call, 0)) << i;
        EXPECT_EQ(call.name, "CharLogout");
        EXPECT_EQ(call.textArg(1), "successful");
        ASSERT_TRUE(client.readCall(&call, 0)) << i;
        EXPECT_EQ(call.intArg(1), i);
    }

    EXPECT_FALSE(server.push("send Expire \"nine\"", &error));
    EXPECT_NE(error.find("must be an integer"), std::string::npos) << error;
}

TEST_F(ScriptedServerTest, LogNamesCallsButNeverThePassword)
{
    std::vector<std::string> lines;
    std::mutex linesMutex;
    server.setLogger([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.push_back(line);
    });
    startWith("on ClientLogin: send ClientLogin 0 \"\" 0\n");
    sendClientLogin(0, "hero", "hunter2", "hero", "1010100");
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall call;
    ASSERT_TRUE(client.readCall(&call, WAIT_MS));
    server.stop();

    std::lock_guard<std::mutex> lock(linesMutex);
    bool named = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        named = named || line == "received ClientLogin \"hero\" *** \"hero\" \"1010100\"";
    }
    EXPECT_TRUE(named);
    // The recording for tests keeps the argument.
    EXPECT_EQ(server.received()[0].textArg(2), "hunter2");
}

TEST(ScriptedServerHttp, ServesTheServerList)
{
    struct Case {
        const char* script;
        const char* path;
        int result;
        const char* body;  // null: the default list naming the game server
    };
    const Case cases[] = {
        {"", "/ORB3/newest.txt", PLAT_HTTP_OK, nullptr},
        {"http /ORB3/newest.txt \"10.0.0.1:1\\n127.0.0.1:9\\n\"", "/ORB3/newest.txt", PLAT_HTTP_OK,
         "10.0.0.1:1\n127.0.0.1:9\n"},
        {"http /other.txt \"x\"", "/other.txt", PLAT_HTTP_OK, "x"},
        {"", "/missing.txt", PLAT_HTTP_STATUS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScriptedServer server;
        std::string error;
        ASSERT_TRUE(server.loadScript(c.script, &error)) << error;
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(server.startHttp());
        std::string url = server.http().url(c.path);
        PlatHttpRequest request{url.c_str(), nullptr, 2000, 5000, 16384};
        int result = 0;
        PlatHttp* http = platHttpOpen(&request, &result);
        EXPECT_EQ(result, c.result);
        std::string body;
        char buf[2048];
        int n;
        while (http && (n = platHttpRead(http, buf, sizeof buf)) > 0)
            body.append(buf, static_cast<size_t>(n));
        platHttpClose(http);
        if (c.result != PLAT_HTTP_OK)
            continue;
        std::string expected = c.body ? c.body : "127.0.0.1:" + std::to_string(server.port()) + "\n";
        EXPECT_EQ(body, expected);
    }
}

TEST_F(ScriptedServerTest, DemoScriptAnswersLoginAndCharacterList)
{
    std::ifstream in(TOVI_SOURCE_DIR "/tests/server/demo.script");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    server.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    startWith(text.str());

    sendClientLogin(0, "anyone", "any password", "anyone", "1010100");
    sendCharList(0);
    ASSERT_TRUE(client.sendEncoded());
    ReceivedCall login, list;
    ASSERT_TRUE(client.readCall(&login, WAIT_MS));
    ASSERT_TRUE(client.readCall(&list, WAIT_MS));
    EXPECT_EQ(login.name, "ClientLogin");
    EXPECT_EQ(login.intArg(1), 0);
    EXPECT_EQ(list.name, "CharList");
    EXPECT_EQ(list.intArg(1), 0);
    // Slot 0 holds a character whose record names slot 0; slot 1 is free.
    std::string payload = list.textArg(2);
    EXPECT_EQ(field(payload, 1), "\xA5\xDC\xBD\x64\xAB\x69\xAA\xCC");
    std::string record = field(payload, 2);
    EXPECT_EQ(getIntegerToken(record.c_str(), '|', 1), 0);
    EXPECT_EQ(getIntegerToken(record.c_str(), '|', 3), 1);
    EXPECT_EQ(field(payload, 3), "");
    EXPECT_EQ(field(payload, 4), "");
}

// The demo's gold follows its deals in whichever order they come: the
// craftsman's repair of the shield the entry's show gives (60) and the
// skill master's lesson (100), each order from a new entry's 1,000.
TEST_F(ScriptedServerTest, DemoScriptGoldFollowsTheDealsInEitherOrder)
{
    server.useTestClock(0);
    server.setScriptFolder(TOVI_SOURCE_DIR "/tests/server");
    startWith(readWholeFile(TOVI_SOURCE_DIR "/tests/server/demo.script"));
    // The next message of that name (those before it skipped).
    auto next = [&](const char* name) {
        ReceivedCall call;
        while (client.readCall(&call, WAIT_MS))
            if (call.name == name)
                return call;
        ADD_FAILURE() << "no " << name;
        return ReceivedCall();
    };
    // The carried gold of the next CP (field 27, after the mask).
    auto nextGold = [&](int field27) { return field(next("CP").textArg(1), field27); };
    const std::vector<int32_t> repair = {21, 15, 504, 1050, 0}, learn = {20, 15, 202, 1008, 0};
    const struct {
        std::vector<int32_t> first, second;
        const char* afterFirst;
    } orders[] = {{repair, learn, "940"}, {learn, repair, "900"}};
    int64_t now = 0;
    for (const auto& order : orders) {
        SCOPED_TRACE(order.afterFirst);
        size_t before = server.receivedCount();
        sendCharLogin(0, 1, 0, 30000);
        ASSERT_TRUE(client.sendEncoded());
        ASSERT_TRUE(server.waitForCalls(before + 1, WAIT_MS));
        // Its answer leaves once the entry's wait has started: then the
        // wait before the CP is run out.
        next("CharLogin");
        server.setTestTime(now += 1500);
        EXPECT_EQ(nextGold(28), "1000") << "the entry's gold (every field present)";
        server.setTestTime(now += 500);  // the shield in the bag
        for (const std::vector<int32_t>* deal : {&order.first, &order.second}) {
            const std::vector<int32_t>& d = *deal;
            sendWN(0, d[0], d[1], d[2], d[3], d[4], d[2] == 504 ? "11" : "1");
            ASSERT_TRUE(client.sendEncoded());
            EXPECT_EQ(nextGold(2), deal == &order.first ? order.afterFirst : "840");
        }
    }
    EXPECT_TRUE(server.errors().empty());
}

TEST_F(ScriptedServerTest, AccountKeepsItsCharactersAcrossCreateAndDelete)
{
    startWith("account 0 \"Hero\" 30000 12 5 77 1 \"Knight\" 1\n"
              "account 1\n"
              "once on CreateNewChar * \"Scripted\": send CreateNewChar \"refused by rule\" 0 \"\"\n");
    auto call = [&](const std::function<void()>& send, ReceivedCall* reply) {
        send();
        ASSERT_TRUE(client.sendEncoded());
        ASSERT_TRUE(client.readCall(reply, WAIT_MS));
    };
    struct Step {
        std::function<void()> send;
        const char* status;   // the reply's status (CreateNewChar, CharDelete)
    };
    const Step steps[] = {
        {[] { sendCreateNewChar(0, 1, "Hero", 0, 240000, 3, 3, 3, 3, 3, 0, 0, 0, 0); }, "failed"},   // a name held
        {[] { sendCreateNewChar(0, 0, "Other", 0, 240000, 3, 3, 3, 3, 3, 0, 0, 0, 0); }, "failed"},  // a used slot
        {[] { sendCreateNewChar(0, 1, "Scripted", 0, 240000, 3, 3, 3, 3, 3, 0, 0, 0, 0); }, "refused by rule"},
        {[] { sendCreateNewChar(0, 1, "Second", 0, 240100, 3, 3, 3, 3, 3, 0, 0, 0, 0); }, "successful"},
        {[] { sendCharDelete(0, 5); }, "failed"},
        {[] { sendCharDelete(0, 77); }, "successful"},
    };
    int32_t created = 0;
    for (const Step& step : steps) {
        ReceivedCall reply;
        call(step.send, &reply);
        EXPECT_EQ(reply.textArg(1), step.status) << reply.name;
        if (reply.name == "CreateNewChar" && std::string(step.status) == "successful")
            created = reply.intArg(2);
    }
    EXPECT_GT(created, 0);
    ReceivedCall list;
    call([] { sendCharList(0); }, &list);
    EXPECT_EQ(list.intArg(1), 0);
    std::string payload = list.textArg(2);
    EXPECT_EQ(field(payload, 1), "") << "slot 0 was deleted";
    EXPECT_EQ(field(payload, 3), "Second");
    std::string record = field(payload, 4);
    EXPECT_EQ(getIntegerToken(record.c_str(), '|', 1), 1) << "the record names its slot";
    EXPECT_EQ(getIntegerToken(record.c_str(), '|', 2), 240100);
    EXPECT_EQ(getIntegerToken(record.c_str(), '|', 15), created);
}

TEST(ScriptedServerCodec, ServerThreadKeepsACodecOfItsOwn)
{
    // The client's codec on this thread stays as it is while the server's
    // thread sets up, uses and frees its own.
    RawClient client;
    sendCharList(0);
    std::string before = client.takeEncoded();
    {
        ScriptedServer server;
        std::string error;
        ASSERT_TRUE(server.loadScript("on CharList: send CharList 0 \"x\"", &error)) << error;
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(client.connect(server.port()));
        sendCharList(0);
        ASSERT_TRUE(client.sendEncoded());
        ReceivedCall reply;
        ASSERT_TRUE(client.readCall(&reply, WAIT_MS));
        server.stop();
    }
    ASSERT_TRUE(lineCodecReady());
    sendCharList(0);
    EXPECT_EQ(client.takeEncoded(), before);
}

namespace {

// A UTF-8 text in Big5, as the server's deal lines come.
std::string big5(const char* utf8)
{
    char out[512];
    int n = platConvertText(CP_UTF8, CP_BIG5, utf8, static_cast<int>(strlen(utf8)), out, static_cast<int>(sizeof out));
    return n < 0 ? std::string("?") : std::string(out, static_cast<size_t>(n));
}

} // namespace

// Deals settle any reply their window can send against the bag the server
// gave and its gold, step after step on the same bag; a reply they cannot
// settle changes nothing, gets a line that says why and ends its rule's
// actions. Each entry starts the bag anew.
TEST_F(ScriptedServerTest, DealsSettleEveryReplyAgainstTheBagAndSayWhyNot)
{
    const char* herb = "fields(\"Herb\", 0, \"\", 27001, 0, 0, 0, 1, 0, 701, 30, 1, \"\")";
    const char* dagger = "fields(\"Dagger\", 1, \"\", 7000, 0, 0, 0, 0, 1, 0, 0, 1, \"\")";
    startWith(std::string("on CharLogin: send IA fields(\"Sword\", 0, \"\", 7000, 0, 0, 0, 0, 1, 0, 0, 1, \"\"); "
                          "send I fields(8, \"Herb\", 0, \"\", 27001, 0, 0, 0, 1, 0, 701, 30, 3, \"\", "
                          "9, \"Potion\", 0, \"\", 27000, 0, 0, 0, 1, 0, 700, 30, 2, \"\", "
                          "11, \"Shield\", 0, \"\", 27005, 0, 0, 0, 0, 1, 0, 0, 1, \"\", "
                          "12, \"Wild\", 0, \"\", 27002, 0, 0, 0, 1, 0, 702, 30, 3, \"\"); "
                          "send CP fields(mask(27), setgold(1000))\n"
                          "on WN * * 1: deal sell \"M:\" 8 5 9 25\n"
                          "on WN * * 2: deal buy \"M:\" 10 10 ") +
              herb + " 300 1 " + dagger + "\n" +
              "on WN * * 3: deal tradein \"C:\" 701 3 1 " + dagger + "\n" +
              "on WN * * 4: deal give \"C:\" 702 3\n"
              "on WN * * 5: deal appraise \"C:\" 8 7000 40 10 7000 40; send STK \"thanks\"\n"
              "on WN * * 6: deal repair \"C:\" 11 27005 60\n"
              "on WN * * 7: deal buy \"M:\" 1000000000 1 " + dagger + "\n");
    ASSERT_NO_FATAL_FAILURE(enterForDeals());
    struct Case {
        int window;         // the rule (the WN's sequence)
        const char* reply;  // as the window sends it, escaped
        const char* items;  // the I's changed slots ("" none)
        const char* gold;   // the CP's gold ("" none)
        const char* line;   // the chat line, UTF-8
        bool then;          // the rule's next action ran
    };
    const Case cases[] = {
        {1, "8\\z1\\z9\\z2", "8:Herb:2 9::0", "1055", "M:收下Herb1個、Potion2個，付你55元。", false},
        {1, "9\\z1", "", "", "M:那一格是空的。", false},
        {1, "8\\z3", "", "", "M:你的Herb只有2個。", false},
        {1, "8\\z1\\z8\\z2", "", "", "M:你的Herb只有1個。", false},   // one slot twice: both count
        {1, "10\\z1", "", "", "M:那一格的東西我不收。", false},
        {1, "8\\zx", "", "", "M:看不懂你的回覆。", false},
        {1, "8", "", "", "M:看不懂你的回覆。", false},
        {1, "8\\z0", "", "", "M:數量不對。", false},
        // Sums past any gold stop the deal before they pass 64 bits.
        {7, "0\\z1000000000\\z0\\z1000000000\\z0\\z1000000000\\z0\\z1000000000\\z0\\z1000000000\\z0\\z1000000000"
            "\\z0\\z1000000000\\z0\\z1000000000\\z0\\z1000000000\\z0\\z1000000000",
         "", "", "M:你的包包放不下了。", false},
        {2, "1\\z4", "", "", "M:你的錢不夠，要1200元。", false},
        {2, "0\\z9", "8:Herb:10 9:Herb:1", "965", "M:賣你Herb9個，收你90元。", false},  // onto the stack, then a free slot
        {2, "2\\z1", "", "", "M:我沒有那樣東西。", false},
        {3, "0\\z1", "8:Herb:7 10:Dagger:1", "", "C:收下Herb3個，換你Dagger1個。", false},
        {3, "0\\z4", "", "", "C:你的Herb只有8個，不夠。", false},
        {4, "1\\z4", "", "", "C:我最多只收3個。", false},
        {4, "1\\z3", "12::0", "", "C:謝謝你的Wild3個。", false},
        {4, "1\\z1", "", "", "C:你身上沒有我要的東西。", false},
        {5, "8", "", "", "C:那一格放的不是我說的東西。", false},
        {5, "10", "", "925", "C:Dagger鑑定好了，鑑定費40元。", true},
        {6, "11", "", "865", "C:Shield修好了，修理費60元。", false},
        {1, "8\\z7", "8::0", "900", "M:收下Herb7個，付你35元。", false},
        {0, nullptr, nullptr, nullptr, nullptr, false},   // a new entry
        {2, "1\\z1", "10:Dagger:1", "700", "M:賣你Dagger1個，收你300元。", false},
    };
    for (const Case& c : cases) {
        if (c.reply == nullptr) {
            ASSERT_NO_FATAL_FAILURE(enterForDeals());
            continue;
        }
        SCOPED_TRACE(std::to_string(c.window) + " " + c.reply);
        sendWN(0, 20, 15, c.window, 1007, 0, c.reply);
        ASSERT_TRUE(client.sendEncoded());
        DealAnswer answer;
        ASSERT_NO_FATAL_FAILURE(readDealAnswer(&answer));
        EXPECT_EQ(answer.line, big5(c.line));
        EXPECT_EQ(answer.items, c.items);
        EXPECT_EQ(answer.gold, c.gold);
        if (c.then) {
            ReceivedCall call;
            ASSERT_TRUE(client.readCall(&call, WAIT_MS));
            EXPECT_EQ(call.textArg(1), "thanks");
        }
    }
    EXPECT_TRUE(server.errors().empty());
}

// A trade settles the offer shown last (TROP) when it is confirmed (TROC
// 1), against the same bag and gold as the shops: the offered slots leave
// the bag whole and the offered gold is paid, and the partner's herb goes
// onto the herb stack, or into the first free bag slot once the herbs are
// sold; an offer it cannot settle changes nothing and says why.
TEST_F(ScriptedServerTest, TradeDealsSettleTheShownOfferAgainstTheBag)
{
    const char* herb = "fields(\"Herb\", 0, \"\", 27001, 0, 0, 0, 1, 0, 701, 30, 1, \"\")";
    startWith(std::string("on CharLogin: send I fields(8, \"Herb\", 0, \"\", 27001, 0, 0, 0, 1, 0, 701, 30, 3, \"\", "
                          "9, \"Potion\", 0, \"\", 27000, 0, 0, 0, 1, 0, 700, 30, 2, \"\", "
                          "11, \"Shield\", 0, \"\", 27005, 0, 0, 0, 0, 1, 0, 0, 0, \"\"); "
                          "send CP fields(mask(27), setgold(1000))\n"
                          "on WN * * 1: deal sell \"M:\" 8 5\n"
                          "on TROC 1: deal trade \"S:\" 50 1 10 ") +
              herb + "; send STK \"thanks\"\n");
    ASSERT_NO_FATAL_FAILURE(enterForDeals());
    struct Case {
        const char* offer;  // the TROP's items ("slot|position|..."); nullptr: herbs sold (WN 1 "8|n")
        int gold;           // the TROP's gold; the herbs sold
        bool shown;         // a TROP goes before the TROC 1
        const char* items;  // the I's changed slots ("" none)
        const char* goldAfter;
        const char* line;   // the chat line, UTF-8
    };
    const Case cases[] = {
        {"", 0, false, "", "", "S:你還沒拿出要換的東西。"},
        {"11|0", 0, true, "8:Herb:4 11::0", "1050", "S:收下Shield1個，換你Herb1個、50元。"},
        {nullptr, 4, false, "8::0", "1070", "M:收下Herb4個，付你20元。"},
        // The herbs all sold: his herb takes the first free slot.
        {"9|0", 30, true, "8:Herb:1 9::0", "1090", "S:收下Potion2個、30元，換你Herb1個、50元。"},
        {"9|0", 0, true, "", "", "S:那一格是空的。"},
        {"8|0|8|1", 0, true, "", "", "S:那一格是空的。"},   // one slot twice
        {"", 1091, true, "", "", "S:你身上沒有那麼多錢。"},
        {"7|0", 0, true, "", "", "S:看不懂你的回覆。"},
        {"28|0", 0, true, "", "", "S:看不懂你的回覆。"},
        {"8", 0, true, "", "", "S:看不懂你的回覆。"},
        {"8|x", 0, true, "", "", "S:看不懂你的回覆。"},
        {"", -1, true, "", "", "S:看不懂你的回覆。"},
        {"", 1090, true, "8:Herb:2", "50", "S:收下1090元，換你Herb1個、50元。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offer ? c.offer : "sale") + " " + std::to_string(c.gold));
        if (c.offer == nullptr)
            sendWN(0, 20, 15, 1, 1007, 0, ("8\\z" + std::to_string(c.gold)).c_str());
        if (c.shown)
            sendTROP(0, c.offer, "", c.gold);
        if (c.offer != nullptr)
            sendTROC(0, 1);
        ASSERT_TRUE(client.sendEncoded());
        DealAnswer answer;
        ASSERT_NO_FATAL_FAILURE(readDealAnswer(&answer));
        EXPECT_EQ(answer.line, big5(c.line));
        EXPECT_EQ(answer.items, c.items);
        EXPECT_EQ(answer.gold, c.goldAfter);
        if (c.offer != nullptr && !answer.items.empty()) {
            ReceivedCall call;
            ASSERT_TRUE(client.readCall(&call, WAIT_MS));
            EXPECT_EQ(call.textArg(1), "thanks") << "the rule goes on after a settled trade";
        }
    }
    EXPECT_TRUE(server.errors().empty());
}
