// The connect step with ClientLogin and the requests of the character
// screens against the scripted server: results, failure codes, time-outs,
// late replies, the server's own logout and the play-time notice.
#include "net_fixture.h"
#include "sample_sound.h"

#include "base/game_state.h"
#include "handler_calls.h"
#include "base/stand_in_calls.h"
#include "field/field_mode.h"
#include "login/character_select.h"
#include "login/login_requests.h"
#include "model/character_slots.h"
#include "net/connection.h"
#include "net/server_table.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_net.h"
#include "plat_text.h"
#include "ui_npc/server_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fills the login texts before each test, so that the arguments the server receives can be
// compared with known values. The user name is the same in both of its buffers.
class ConnectStep : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        strcpy(loginUser, "hero");
        strcpy(loginPassword, "pw secret 42");
        strcpy(loginUserAgain, "hero");
    }
};

TEST_F(ConnectStep, LogsInAndReturnsOneOnTheEighteenthCallAfterTheReply)
{
    // The rule answers a login whose fourth argument is 1010100; with another value there it would
    // not match and connectStep would keep returning 0.
    startServer("on ClientLogin * * * \"1010100\": send ClientLogin 0 \"ok\" 7\n");
    nameServer(server.port());
    // The network has to be open before the step is driven: while it is closed, connectStep
    // returns 0 and its state stays at 0.
    ASSERT_EQ(startNetwork(), 1);
    resetConnectStep();
    int calls = 0;
    int replySeenAt = 0;
    int result = 0;
    int highestWaiting = 0;
    int highestReply = 0;
    ASSERT_TRUE(runFramesUntil(
        [&] {
            pumpNetwork();
            // The state before the call is kept so that the move into the tail is noticed once, on
            // the very call that makes it.
            int before = connectStepState;
            result = connectStep();
            ++calls;
            // The states form rising ranges: up to CONNECT_STEP_WAIT_LAST, then up to
            // CONNECT_STEP_REPLY_LAST, then the tail, which goes into neither maximum.
            if (connectStepState <= CONNECT_STEP_WAIT_LAST)
                highestWaiting = std::max(highestWaiting, connectStepState);
            else if (connectStepState <= CONNECT_STEP_REPLY_LAST)
                highestReply = std::max(highestReply, connectStepState);
            if (before != CONNECT_STEP_TAIL_FIRST && connectStepState == CONNECT_STEP_TAIL_FIRST)
                replySeenAt = calls;
        },
        [&] { return result != 0; }));
    EXPECT_EQ(result, 1);
    ASSERT_GT(replySeenAt, 0);
    // Counted from the call that enters the tail: if that is call 40, the result 1 has to come on
    // call 58, neither sooner nor later.
    EXPECT_EQ(calls - replySeenAt, 18);
    EXPECT_LE(highestWaiting, CONNECT_STEP_WAIT_LAST);
    EXPECT_LE(highestReply, CONNECT_STEP_REPLY_LAST);
    EXPECT_EQ(loginResultCode, 7) << "the reply's second number";
    EXPECT_EQ(loginAccepted, 1);
    EXPECT_EQ(requestState, REQUEST_IDLE);
    EXPECT_EQ(Connection.connected, 1);

    ASSERT_TRUE(server.waitForCall("ClientLogin", NET_WAIT_MS));
    ReceivedCall login = receivedNamed("ClientLogin")[0];
    EXPECT_EQ(login.textArg(1), "hero");
    EXPECT_EQ(login.textArg(2), "pw secret 42");
    EXPECT_EQ(login.textArg(3), "hero");
    EXPECT_EQ(login.textArg(4), "1010100");
    std::string log = readWholeFile("systemlog.txt");
    EXPECT_NE(log.find("CONNECT OK\r\n"), std::string::npos);
    // The start of the password is searched for, so a log line holding it whole or cut after
    // "secret" would both be found.
    EXPECT_EQ(log.find("pw secret"), std::string::npos) << "the password never reaches the log";
}

struct RejectCase {
    const char* name;
    const char* reply;
    int resultCode;
};

// GoogleTest finds this overload by its argument type and prints the case's name in its messages,
// where it would otherwise dump the struct's bytes.
void PrintTo(const RejectCase& c, std::ostream* os)
{
    *os << c.name;
}

class Rejected : public ConnectStep, public ::testing::WithParamInterface<RejectCase> {};

// Every rejection returns the same -7, so the reason can be read only from loginResultCode. The
// socket must be closed on both sides: the client's handle is reset and the server sees the
// connection end.
TEST_P(Rejected, ARejectedLoginClosesTheSocketWithTheReplysCode)
{
    startServer(std::string("on ClientLogin: ") + GetParam().reply + "\n");
    nameServer(server.port());
    EXPECT_EQ(connectAndLogin(), -7);
    EXPECT_EQ(loginResultCode, GetParam().resultCode);
    EXPECT_EQ(loginAccepted, 0);
    EXPECT_EQ(requestState, REQUEST_IDLE);
    EXPECT_EQ(Connection.socket, PLAT_INVALID_SOCKET);
    EXPECT_EQ(Connection.connected, 0);
    EXPECT_TRUE(server.waitForClosed(1, NET_WAIT_MS));
}

// The code is normally the reply's first number: 1 for WrongPassword, although its last number is
// 5. The exact text "busy" replaces it with 1234, so Busy gives 1234 and not 3, while "busy now"
// keeps its 2.
const RejectCase RejectCases[] = {
    {"Busy", "send ClientLogin 3 \"busy\" 0", 1234},
    {"WrongPassword", "send ClientLogin 1 \"\" 5", 1},
    {"Barred", "send ClientLogin 4 \"no\" 0", 4},
    {"BusyOnlyAsTheWholeText", "send ClientLogin 2 \"busy now\" 0", 2},
};

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Table, Rejected, ::testing::ValuesIn(RejectCases),
                         [](const ::testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

TEST_F(ConnectStep, FailuresBeforeTheLoginGiveTheirCodes)
{
    // A port that was free a moment ago: nothing listens there.
    PlatSocket probe = platSocketListen(PLAT_IPV4_LOOPBACK, 0, 1);
    ASSERT_NE(probe, PLAT_INVALID_SOCKET);
    // Listening on port 0 lets the system choose a free port. Its number has to be read before the
    // socket is closed.
    uint16_t closedPort = (uint16_t)platSocketLocalPort(probe);
    platSocketClose(probe);

    nameServer(closedPort);
    // The index is changed after nameServer, so this attempt runs with 12 and ends with -2, a code
    // apart from those for a bad address or a failed connection.
    chosenServerIndex = 12;
    EXPECT_EQ(connectAndLogin(), -2);
    // Stopping after each attempt keeps one case from running on the network opened by the one
    // before.
    stopNetwork();

    // The fields are separated by colons, with the host third and the port fourth; here nothing
    // stands between the second and third colon.
    parseServerTable("IP:0::9030");
    chosenServerIndex = 0;
    EXPECT_EQ(connectAndLogin(), -4) << "an empty host names no address";
    EXPECT_EQ(Connection.socket, PLAT_INVALID_SOCKET);
    stopNetwork();

    nameServer(closedPort);
    int refused = connectAndLogin();
    EXPECT_TRUE(refused == -5 || refused == -6) << refused;
    EXPECT_EQ(Connection.socket, PLAT_INVALID_SOCKET);
    // Only -5 is tied to the log line, so the log is checked only then. 10061 is Winsock's number
    // for a refused connection.
    if (refused == -5) {
        EXPECT_NE(readWholeFile("systemlog.txt").find("CONNECT ERROR=10061"), std::string::npos);
    }
    stopNetwork();

    // This relies on the stopNetwork just before it: with the network closed, the step must not
    // leave the 0 that the reset gave it.
    resetConnectStep();
    EXPECT_EQ(connectStep(), 0) << "nothing happens while the network is not open";
    EXPECT_EQ(connectStepState, 0);
}

TEST_F(ConnectStep, TenMinutesWithoutAReplyEndTheStepButLeaveTheSocketOpen)
{
    // An empty script takes the login but never answers it, which leaves the step waiting for its
    // reply.
    startServer("");
    nameServer(server.port());
    ASSERT_EQ(startNetwork(), 1);
    resetConnectStep();
    int result = 0;
    ASSERT_TRUE(runFramesUntil(
        [&] {
            pumpNetwork();
            result = connectStep();
        },
        [&] { return server.receivedCount() > 0; }));
    EXPECT_EQ(result, 0);
    // Twelve more calls without a reply bring the state to the end of the reply range. It must
    // stay there and not run on into the tail, which would count as a reply.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(connectStep(), 0);
    EXPECT_EQ(connectStepState, CONNECT_STEP_REPLY_LAST) << "the state waits at its last value";
    // The clock goes to 599900 ms and then to 600100 ms, on either side of the 600000 ms limit.
    // The 100 ms of room allows for a little time already spent waiting.
    platHeadlessAdvanceClock(REQUEST_TIMEOUT_MS - 100);
    EXPECT_EQ(connectStep(), 0);
    platHeadlessAdvanceClock(200);
    EXPECT_EQ(connectStep(), -1);
    // Unlike a rejected login, a time-out does not close the socket; that is left to the caller.
    EXPECT_NE(Connection.socket, PLAT_INVALID_SOCKET);
}

// ------------------------------------------------------------ requests

struct RequestCase {
    const char* name;
    // Starts the request and leaves requestState at REQUEST_WAITING.
    void (*request)(void);
    // Gives 0 while the reply is pending, then 1 for success or a negative code. Reading the
    // result sets requestState back to REQUEST_IDLE.
    int (*poll)(void);
    const char* call;      // the call the server receives
    const char* reply;     // the server's actions on it
    int result;            // the poll's result for that reply
};

void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

// CharList is judged by its number first: 0 is success with any text, and only a failure looks at
// the text, where OUTOFSERVICE gives -3 and others -2. The other replies are judged by their text,
// which must be exactly "successful"; the capital S in LogoutFails makes it a failure.
const RequestCase RequestCases[] = {
    {"ListReceived", requestCharList, pollCharList, "CharList", "send CharList 0 fields(\"a\", fields(0), \"\", \"\")", 1},
    {"ListOutOfService", requestCharList, pollCharList, "CharList", "send CharList 1 \"OUTOFSERVICE\"", -3},
    {"ListOtherFailure", requestCharList, pollCharList, "CharList", "send CharList 1 \"closed\"", -2},
    {"ListCodeZeroIsSuccessWhateverTheText", requestCharList, pollCharList, "CharList", "send CharList 0 \"OUTOFSERVICE\"", 1},
    {"EnterSucceeds", requestCharLogin, pollCharLogin, "CharLogin", "send CharLogin \"successful\" \"\"", 1},
    {"EnterFails", requestCharLogin, pollCharLogin, "CharLogin", "send CharLogin \"failed\" \"\"", -2},
    {"LogoutSucceeds", requestCharLogout, pollCharLogout, "CharLogout", "send CharLogout \"successful\" \"\"", 1},
    {"LogoutFails", requestCharLogout, pollCharLogout, "CharLogout", "send CharLogout \"Successful\" \"\"", -2},
    {"CreateSucceeds", requestCreateNewChar, pollCreateNewChar, "CreateNewChar", "send CreateNewChar \"successful\" 77 \"\"", 1},
    {"CreateFails", requestCreateNewChar, pollCreateNewChar, "CreateNewChar", "send CreateNewChar \"name taken\" 0 \"\"", -2},
    {"DeleteSucceeds", requestCharDelete, pollCharDelete, "CharDelete", "send CharDelete \"successful\" \"\"", 1},
    {"DeleteFails", requestCharDelete, pollCharDelete, "CharDelete", "send CharDelete \"failed\" \"\"", -2},
};

class Requests : public NetTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(Requests, ThePollReportsTheReplyOnceThenTheRequestEnds)
{
    const RequestCase& c = GetParam();
    startLoggedIn(std::string("on ") + c.call + ": " + c.reply + "\n");
    c.request();
    EXPECT_EQ(requestState, REQUEST_WAITING);
    // The test has not pumped the network since the request, so no reply can have been taken yet,
    // even if the server has already answered.
    EXPECT_EQ(c.poll(), 0) << "pending";
    int result = 0;
    ASSERT_TRUE(runFramesUntil(
        [&] {
            pumpNetwork();
            result = c.poll();
        },
        [&] { return result != 0; }));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(requestState, REQUEST_IDLE);
    EXPECT_EQ(c.poll(), 0) << "the result is reported once";
    // Polling many times must not send the call again.
    EXPECT_EQ(receivedNamed(c.call).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, Requests, ::testing::ValuesIn(RequestCases),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

class CharacterRequests : public NetTest {
protected:
    // Runs the request until its poll ends it.
    int finish(int (*poll)(void))
    {
        // Stays 0 if the frames run out before the poll ends, since the outcome of runFramesUntil
        // is not passed on; callers therefore compare the return value with the result they
        // expect.
        int result = 0;
        runFramesUntil(
            [&] {
                pumpNetwork();
                result = poll();
            },
            [&] { return result != 0; });
        return result;
    }
};

TEST_F(CharacterRequests, TheListFillsBothSlotsAfterClearingThem)
{
    // The 1 after the name is the slot, so the reply fills slot 1 and says nothing of slot 0. The
    // values then follow in the order in which they are checked below.
    startLoggedIn("on CharList: send CharList 0 fields(big5\"勇者\", fields(1, 240100, 12, 1, 2, 3, 4, 5, 105, 0, -19,"
                  " 30, 12345, 0, 88, \"hello\", 2, 18, 0), \"\", \"\")\n");
    // Leftovers in the slot that the reply does not mention: they can disappear only if the
    // request itself clears the slots.
    strcpy(CharacterSlot[0].name, "old");
    CharacterSlot[0].characterNumber = 3;
    requestCharList();
    EXPECT_EQ(CharacterSlot[0].name[0], '\0') << "cleared when the request starts";
    ASSERT_EQ(finish(pollCharList), 1);
    EXPECT_EQ(isCharacterSlotUsed(0), 0);
    const CharacterSlotData& row = CharacterSlot[1];
    EXPECT_STREQ(row.name, BIG5("勇者"));
    EXPECT_EQ(row.faceGraphic, 240100);
    EXPECT_EQ(row.level, 12);
    EXPECT_EQ(row.fiveValues[4], 5);
    // The four values arrive as tenths and are cut towards zero: 105 gives 10, and -19 gives -1,
    // not -2.
    EXPECT_EQ(row.fourValues[0], 10);
    EXPECT_EQ(row.fourValues[2], -1);
    EXPECT_EQ(row.value13, 12345);
    EXPECT_EQ(row.characterNumber, 88);
    EXPECT_STREQ(row.text, "hello");
    EXPECT_EQ(row.bodyFamily, 2);
    EXPECT_EQ(row.value18, 18);
    EXPECT_EQ(row.value19, 0);
}

TEST_F(CharacterRequests, EnterDeleteAndCreateSendTheChosenSlotsValues)
{
    startLoggedIn("on CreateNewChar: send CreateNewChar \"successful\" 4242 \"\"\n"
                  "on CharLogin: send CharLogin \"successful\" \"\"\n"
                  "on CharDelete: send CharDelete \"successful\" \"\"\n");
    // The requests take their values from the slot chosen here, so it must be set before the first
    // of them.
    CurrentCharacterSlot = 1;
    CharacterSlot[1].characterNumber = 901;
    CharacterSlot[1].bodyFamily = 2;
    CharacterSlot[1].faceGraphic = 241500;
    requestCharLogin();
    ASSERT_EQ(finish(pollCharLogin), 1);
    requestCharDelete();
    ASSERT_EQ(finish(pollCharDelete), 1);

    // Creation comes last because its success overwrites slot 1: the number 901 that the two calls
    // before it had to send becomes 4242, and the body family 2 becomes 1.
    newCharacterArgs = {"Newbie", 106002, 241400, {6, 7, 8, 9, 0}, {10, 0, 0, 0}, 1};
    requestCreateNewChar();
    ASSERT_EQ(finish(pollCreateNewChar), 1);
    EXPECT_EQ(CharacterSlot[1].characterNumber, 4242) << "the reply's character number";
    EXPECT_EQ(CharacterSlot[1].bodyFamily, 1) << "the chosen look flag";

    ReceivedCall login = receivedNamed("CharLogin").at(0);
    EXPECT_EQ(login.ints, (std::vector<int32_t>{901, 2, 241500}));
    EXPECT_EQ(receivedNamed("CharDelete").at(0).ints, (std::vector<int32_t>{901}));
    ReceivedCall create = receivedNamed("CreateNewChar").at(0);
    // Thirteen arguments: a 1, the name, then eleven numbers, which are the two graphics, the five
    // values and the four values.
    ASSERT_EQ(create.argCount(), 13u);
    EXPECT_EQ(create.intArg(1), 1);
    EXPECT_EQ(create.textArg(2), "Newbie");
    std::vector<int32_t> numbers;
    for (size_t k = 3; k <= 13; ++k)
        numbers.push_back(create.intArg(k));
    EXPECT_EQ(numbers, (std::vector<int32_t>{106002, 241400, 6, 7, 8, 9, 0, 10, 0, 0, 0}));
}

TEST_F(CharacterRequests, ATimedOutRequestStillTakesALateReply)
{
    startLoggedIn();
    requestCharList();
    // The call must have reached the server before the clock jumps, so that the time-out falls on
    // a request that is really out.
    ASSERT_TRUE(pumpUntil([this] { return !receivedNamed("CharList").empty(); }));
    platHeadlessAdvanceClock(REQUEST_TIMEOUT_MS);
    EXPECT_EQ(pollCharList(), 0) << "600000 ms are not more than 600000";
    platHeadlessAdvanceClock(1);
    EXPECT_EQ(pollCharList(), -1);
    // A time-out is repeated on each poll and does not end the request. The state stays
    // REQUEST_WAITING, which is what lets a late reply still be accepted.
    EXPECT_EQ(pollCharList(), -1);
    EXPECT_EQ(requestState, REQUEST_WAITING);

    push("send CharList 1 \"OUTOFSERVICE\"");
    ASSERT_TRUE(pumpUntil([] { return requestState == REQUEST_ANSWERED; }));
    // The clock is still past the limit here, so an answered request has to be looked at before
    // the time-out.
    EXPECT_EQ(pollCharList(), -3) << "the late reply is taken";
}

TEST_F(CharacterRequests, EnteringWaitsWhileNotConnected)
{
    startLoggedIn();
    requestCharLogin();
    platHeadlessAdvanceClock(REQUEST_TIMEOUT_MS + 1);
    EXPECT_EQ(pollCharLogin(), -1);
    // With the time-out already reported, losing the connection turns the result back to 0: the
    // connection is checked before the elapsed time.
    Connection.connected = 0;
    EXPECT_EQ(pollCharLogin(), 0);
}

TEST_F(CharacterRequests, RepliesNobodyWaitsForAreIgnored)
{
    startLoggedIn();
    clearHandlerCalls();
    // No request is running, so the state is REQUEST_IDLE when these replies arrive, and they must
    // change neither the slots nor the results.
    push("send CharList 0 fields(\"ghost\", fields(0), \"\", \"\"); send CharDelete \"successful\" \"\";"
         " send CharLogout \"failed\" \"\"; send PRW 1 1 1");
    // PRW comes last: once it is recorded as the server window, every line
    // before it was dispatched.
    ASSERT_TRUE(pumpUntil([] { return ServerWindowState.type == 1 && ServerWindowState.sequence == 1; }));
    EXPECT_EQ(isCharacterSlotUsed(0), 0);
    EXPECT_EQ(charListResult, 0);
    EXPECT_EQ(deleteCharResult, 0);
    EXPECT_EQ(requestState, REQUEST_IDLE);
    EXPECT_EQ(PendingGameMode, -1) << "a failed logout outside a request is no logout";
}

TEST_F(CharacterRequests, TheServersOwnLogoutStartsTheLogoutScreenWithItsSound)
{
    startLoggedIn();
    GameMode = GAME_MODE_FIELD;
    // The sound must be ready first, or the count of effect starts below would have nothing to
    // show.
    ASSERT_TRUE(startSampleSound());
    push("send CharLogout \"successful\" \"\"");
    ASSERT_TRUE(pumpUntil([] { return PendingGameMode != -1; }));
    EXPECT_EQ(PendingGameMode, GAME_MODE_LOGOUT);
    EXPECT_EQ(GameMode, GAME_MODE_FIELD) << "the change waits for the next frame";
    EXPECT_EQ(effectStarts(60), 1);
    // A logout that the server began itself gives 2, while the answer to the client's own request
    // gives 1.
    EXPECT_EQ(pollCharLogout(), 2) << "the logout screen polls without a request";
    EXPECT_EQ(receivedNamed("CharLogout").size(), 0u);
}

TEST_F(CharacterRequests, ThePlayTimeNoticeTakesTheBannerWholeInItsCodePage)
{
    startLoggedIn();
    strcpy(MapName, "Harbour");
    // Moves the clock on so that the banner's time is not 0, the value that the wait below takes
    // as no banner yet.
    platHeadlessAdvanceClock(5000);
    push("send Expire 30");
    ASSERT_TRUE(pumpUntil([] { return MapBannerRequestTime != 0; }));
    EXPECT_EQ(MapBannerRequestTime, platTickCount());
    // The banner holds the whole notice, in its own code page.
    char whole[128];
    formatExpireNotice(30, whole, sizeof whole);
    EXPECT_STREQ(whole, CP949("게임 플레이 시간이 30 분 남았습니다. "));
    EXPECT_STREQ(MapName, whole);
    // MapName now holds CP949 bytes, so the code page has to change together with the text; under
    // another one the same bytes would read as other characters.
    EXPECT_EQ(MapNameCodePage, CP_949);
}

struct NoticeCase {
    // The buffer size in bytes, with the terminating zero counted.
    int size;
    const char* utf8;
};

TEST(ExpireNotice, IsCutOnlyBetweenCharacters)
{
    // In CP949 a Korean character takes two bytes, a space or digit one. The first word needs 4
    // bytes and the zero, hence 5; the space makes 6. The next character needs 8, so 7 gives the
    // same text as 6. At 32 the text fills 31 bytes exactly.
    const NoticeCase cases[] = {
        {1, ""},
        {5, "게임"},
        {6, "게임 "},
        {7, "게임 "},
        {8, "게임 플"},
        {32, "게임 플레이 시간이 30 분 남았습"},
        {128, "게임 플레이 시간이 30 분 남았습니다. "},
    };
    for (const NoticeCase& c : cases) {
        char out[128];
        // Filled with a visible character, so that a missing terminating zero shows up as extra
        // text in the comparison.
        memset(out, 'x', sizeof out);
        formatExpireNotice(30, out, c.size);
        char expected[128];
        ASSERT_GE(platConvertText(CP_UTF8, CP_949, c.utf8, -1, expected, sizeof expected), 0);
        EXPECT_STREQ(out, expected) << "size " << c.size;
        EXPECT_LT(strlen(out), (size_t)c.size);
    }
}

} // namespace
