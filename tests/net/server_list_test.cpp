// The server-list check against a web server on port 80 of a loopback
// address: found over HTTP, the plain-TCP way when HTTP fails or does not
// name the server, the substring rule, the buffer limits and the time-out.
#include "net_fixture.h"

#include "base/options.h"
#include "core/main_window.h"
#include "net/server_list_check.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_net.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const char LIST_PATH[] = "/ORB3/newest.txt";
// The plain-TCP request is HTTP/1.0 with bare line feeds, while the HTTP way sends HTTP/1.1 with
// CRLF. That difference lets a recorded request tell which way was used.
const char FALLBACK_REQUEST[] = "GET /ORB3/newest.txt HTTP/1.0\n\n";

class ServerListCheck : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        createMainWindow();
        ASSERT_TRUE(host.start()) << "no loopback address with a free port 80";
        // Setting the scheme again for every test undoes the "https" that some tests leave in the
        // environment.
        setenv("TOVI_LIST_SCHEME", "http", 1);
        parseServerTable("updated IP:0:game.example:9030 IP:1:10.0.0.7:90");
        chosenServerIndex = 0;
    }
    void TearDown() override
    {
        // Some tests, and runCheck when the connection fails, return without closing the list
        // connection, so it is closed here before the server stops.
        closeListHost();
        host.http.stop();
        ClientTest::TearDown();
    }

    // The whole check as the connect popup runs it, one frame at a time:
    // the download, the plain-TCP connection and request, then the polls.
    int runCheck(int waitMs = NET_WAIT_MS)
    {
        // The result tells which step ended the check: -10 for the preparation, connectListHost's
        // own code for the connection, otherwise the last poll, where 1 means listed, -1 failed
        // and 0 still undecided when the wait ran out.
        if (NewestInitNetWork() != 1)
            return -10;
        int connected = connectListHost();
        if (connected != 1)
            return connected;
        sendListRequest();
        int result = 0;
        runFramesUntil([&] { result = pollListReply(); }, [&] { return result != 0; }, waitMs);
        closeListHost();
        return result;
    }

    int fallbackRequests() const
    {
        // Compares the whole recorded request, so requests made by the HTTP way are not counted.
        int n = 0;
        for (const std::string& head : host.http.requests())
            if (head == FALLBACK_REQUEST)
                ++n;
        return n;
    }

    ListHost host;
};

TEST_F(ServerListCheck, AListNamingTheServerPassesOverHttpAlone)
{
    host.http.serve(LIST_PATH, "other:1\ngame.example:9030\n");
    EXPECT_EQ(NewestInitNetWork(), 1);
    EXPECT_EQ(ServerList.found, 1);
    // Once the download has found the entry, connecting and polling both report success without a
    // socket, so the caller can run the same sequence of calls either way.
    EXPECT_EQ(connectListHost(), 1);
    sendListRequest();
    EXPECT_EQ(pollListReply(), 1);
    closeListHost();
    EXPECT_EQ(ServerList.socket, PLAT_INVALID_SOCKET) << "no plain-TCP connection was opened";
    std::vector<std::string> heads = host.http.requests();
    ASSERT_EQ(heads.size(), 1u) << "nothing was fetched the second way";
    EXPECT_NE(heads[0].find("GET /ORB3/newest.txt HTTP/1.1\r\n"), std::string::npos) << heads[0];
    EXPECT_NE(heads[0].find("User-Agent: QUILLMERE\r\n"), std::string::npos) << heads[0];
}

struct ListCase {
    const char* name;
    const char* list;
    int slot;
    int result;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

// The entry is searched as plain text, case-sensitively and without regard to word ends.
// "game.example:9030" occurs inside "game.example:90305", so that passes, but not inside
// "game.example:09030", so that fails although the port has the same value.
const ListCase ListCases[] = {
    {"Listed", "game.example:9030\n", 0, 1},
    {"InsideALongerText", "xxgame.example:90301yy", 0, 1},
    {"PortIsAPrefixOfALongerPort", "game.example:90305\n", 0, 1},
    {"AnotherNameForTheSameServer", "GAME.example:9030\n", 0, -1},
    {"PortWrittenDifferently", "game.example:09030\n", 0, -1},
    {"HostAlone", "game.example\n9030\n", 0, -1},
    {"DottedAddress", "10.0.0.7:90\n", 1, 1},
    {"EmptyList", "", 0, -1},
};

class ServerListCases : public ServerListCheck, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ServerListCases, TheEntryMustOccurAsHostColonPortText)
{
    const ListCase& c = GetParam();
    host.http.serve(LIST_PATH, c.list);
    chosenServerIndex = (int16_t)c.slot;
    EXPECT_EQ(runCheck(), c.result);
    // The plain-TCP way runs exactly when HTTP did not find the entry.
    EXPECT_EQ(fallbackRequests(), c.result == 1 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ServerListCases, ::testing::ValuesIn(ListCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST_F(ServerListCheck, AServerNoWordNamedIsNeverListed)
{
    // The lone colon would match an entry built from an empty host and an empty port. Slot 5
    // exists but is unfilled, and slot 12 lies outside the table; both must fail.
    host.http.serve(LIST_PATH, ":\n" "game.example:9030\n");
    chosenServerIndex = 5;
    EXPECT_EQ(runCheck(), -1);
    chosenServerIndex = 12;
    EXPECT_EQ(runCheck(), -1);
}

TEST_F(ServerListCheck, ListsUpTo14336BytesAreReadOverHttp)
{
    std::string entry = "game.example:9030\n";
    // The entry takes the last 18 of the 14336 bytes, after 14318 fillers, so it is found only if
    // the list is read to its very end.
    std::string fits = std::string(14336 - entry.size(), '#') + entry;
    host.http.serve(LIST_PATH, fits);
    EXPECT_EQ(NewestInitNetWork(), 1);
    EXPECT_EQ(ServerList.found, 1);
    EXPECT_EQ(ServerList.count, 14336);
    EXPECT_EQ(platHeadlessBoxCount(), 0);
}

TEST_F(ServerListCheck, ALongerListShowsTheOverflowBoxAndFails)
{
    // One byte over the limit, with the entry right at the start: an overlong list fails even
    // though the server is named in it.
    host.http.serve(LIST_PATH, "game.example:9030\n" + std::string(14337 - 18, '#'));
    EXPECT_EQ(NewestInitNetWork(), 0);
    ASSERT_EQ(platHeadlessBoxCount(), 1);
    const PlatHeadlessBox* box = platHeadlessBox(0);
    EXPECT_STREQ(box->text, "newest.txt read 버퍼 오버입니다. ");
    EXPECT_STREQ(box->caption, "NewestInitNetWork");
    EXPECT_EQ(box->style & PLAT_MB_ICONERROR, PLAT_MB_ICONERROR);
    EXPECT_EQ(fallbackRequests(), 0) << "the plain-TCP way is not prepared";
}

TEST_F(ServerListCheck, WhenHttpFailsThePlainWaySendsItsOwnRequest)
{
    // Nothing answers https on this address: the first way fails at once.
    setenv("TOVI_LIST_SCHEME", "https", 1);
    host.http.serve(LIST_PATH, "game.example:9030\n");
    EXPECT_EQ(runCheck(), 1);
    // The https attempt leaves no request on the server, so the single one recorded is the
    // plain-TCP one.
    ASSERT_EQ(host.http.requests().size(), 1u);
    EXPECT_EQ(host.http.requests()[0], FALLBACK_REQUEST) << "the request bytes as they stand";
}

TEST_F(ServerListCheck, AReplyTooLongForTheBufferFails)
{
    setenv("TOVI_LIST_SCHEME", "https", 1);
    // The entry comes first again, so the failure is due to the length alone. The count stops one
    // below the buffer size.
    host.http.serve(LIST_PATH, "game.example:9030\n" + std::string(SERVER_LIST_SIZE, '#'));
    EXPECT_EQ(runCheck(), -1);
    EXPECT_EQ(ServerList.count, SERVER_LIST_SIZE - 1);
}

TEST_F(ServerListCheck, AWebHostThatNeverAnswersTimesOut)
{
    setenv("TOVI_LIST_SCHEME", "https", 1);
    host.http.setSilent(true);
    ASSERT_EQ(NewestInitNetWork(), 1);
    ASSERT_EQ(connectListHost(), 1);
    sendListRequest();
    // The server records the request on its own, so wait for it before moving the clock; the polls
    // then meet a server that has the request but stays silent.
    runFramesUntil([] {}, [this] { return !host.http.requests().empty(); });
    EXPECT_EQ(pollListReply(), 0);
    // The test moves the clock itself, which hits the limit exactly without waiting: at 20000 ms
    // the poll still says pending, and one more millisecond ends it.
    platHeadlessAdvanceClock(SERVER_LIST_FALLBACK_MS);
    EXPECT_EQ(pollListReply(), 0) << "20000 ms are not more than 20000";
    platHeadlessAdvanceClock(1);
    EXPECT_EQ(pollListReply(), -1);
}

TEST_F(ServerListCheck, AWebHostThatCannotBeReachedFailsTheConnection)
{
    setenv("TOVI_LIST_SCHEME", "https", 1);
    host.http.stop();
    // A failed download does not make the preparation fail; it still returns 1 so that the second
    // way can be tried, and the error appears when connecting.
    ASSERT_EQ(NewestInitNetWork(), 1);
    EXPECT_EQ(connectListHost(), -5);
}

} // namespace
