#include "wire_test_util.h"

#include "net/call_stubs.h"
#include "net/line_codec.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The arguments every stub gets in the generated test, by position: mixed
// signs and sizes, and texts that need the line escapes.
int intArg(int k)
{
    return k % 2 ? k * 100000007 : -k * 77;
}

const char* textArg(int k)
{
    static std::string texts[WIRE_MAX_ARGS + 1];
    std::string text = "t";
    text += std::to_string(k);
    text += " a\\b\n\xA5\x5C";
    texts[k] = text;
    return texts[k].c_str();
}

int stubsChecked;

// The one line sent must carry the name and every argument in order, and
// end with the blank after the last argument.
void checkStub(const char* name, const char* kinds, int result)
{
    SCOPED_TRACE(name);
    ASSERT_LT(stubsChecked, (int)WIRE_CLIENT_CALLS);
    EXPECT_STREQ(clientCallTable[stubsChecked].name, name);
    EXPECT_STREQ(clientCallTable[stubsChecked].kinds, kinds);
    ++stubsChecked;
    EXPECT_EQ(result, 0);
    ASSERT_EQ(sentLines.size(), 1u);
    EXPECT_EQ(sentConnections[0], 11);
    std::vector<char> text(sentLines[0].begin(), sentLines[0].end());
    text.push_back(0);
    sentLines.clear();
    sentConnections.clear();
    parseLine(text.data());
    int count = (int)strlen(kinds);
    ASSERT_NE(tokenAt(0), nullptr);
    EXPECT_STREQ(tokenAt(0), name);
    for (int k = 1; k <= count; ++k) {
        ASSERT_NE(tokenAt(k), nullptr) << "argument " << k;
        if (kinds[k - 1] == 'i')
            EXPECT_EQ(tokenToInt(tokenAt(k)), intArg(k)) << "argument " << k;
        else
            EXPECT_STREQ(tokenToString(tokenAt(k)), textArg(k)) << "argument " << k;
    }
    ASSERT_NE(tokenAt(count + 1), nullptr);
    EXPECT_STREQ(tokenAt(count + 1), "") << "the line ends with a blank";
    EXPECT_EQ(tokenAt(count + 2), nullptr);
}

} // namespace

#define TEST_ARG_INT(n) , intArg(n)
#define TEST_ARG_STR(n) , textArg(n)

TEST_F(WireTest, EveryStubSendsItsNameAndArgumentsInOrder)
{
    stubsChecked = 0;
#define WIRE_CALL(name, ...) \
    checkStub(#name, WIRE_KINDS(__VA_ARGS__), send##name(11 WIRE_EACH(TEST_ARG_, __VA_ARGS__)));
#include "net/wire_messages.def"
    EXPECT_EQ(stubsChecked, (int)WIRE_CLIENT_CALLS);
}

TEST_F(WireTest, StubsWriteTheExactCallLine)
{
    struct Case {
        int result;
        const char* line;
    } cases[] = {
        {sendEN(0, 72, 135), "EN 1a 2b "},
        {sendW(0, -1, 62, "ab c"), "W -1 10 ab\\Sc "},
        {sendEcho(0, "nr"), "Echo nr "},
        {sendCharLogin(0, 0, -2147483647 - 1, 2147483647), "CharLogin 0 -2lkCB2 2lkCB1 "},
        {sendTK(0, 1, 2, "", 3, 4, 5), "TK 1 2  3 4 5 "},
        {sendB(0, nullptr), "B  "},
        {sendPOS(0), "POS "},
        {sendCharLoginGate(0), "CharLoginGate "},
    };
    ASSERT_EQ(sentLines.size(), sizeof cases / sizeof cases[0]);
    for (size_t i = 0; i < sentLines.size(); ++i) {
        EXPECT_EQ(cases[i].result, 0);
        EXPECT_EQ(decodeText(sentLines[i]), cases[i].line);
    }
}

TEST_F(WireTest, StubsReturnTheSendQueuesAnswer)
{
    writeResult = -1;
    EXPECT_EQ(sendFC(0), -1);
    writeResult = -100;
    EXPECT_EQ(sendCH(0, 1), -100);
    EXPECT_EQ(sentLines.size(), 2u);
}

TEST_F(WireTest, CallLineThatDoesNotFitIsNotSent)
{
    ScratchFolder folder;
    // "B ", the argument and the closing blank: 65535 characters fit the
    // working length of 65536 with the zero byte, one more does not.
    std::string fits(65532, 'x');
    EXPECT_EQ(sendB(0, fits.c_str()), 0);
    ASSERT_EQ(sentLines.size(), 1u);
    EXPECT_EQ(decodeText(sentLines[0]), "B " + fits + " ");
    sentLines.clear();

    std::string tooLong(65533, 'x');
    EXPECT_EQ(sendB(0, tooLong.c_str()), -1);
    // Escaping doubles every blank: 40000 blanks need 80000 characters.
    std::string blanks(40000, ' ');
    EXPECT_EQ(sendFT(0, blanks.c_str()), -1);
    std::string password(70000, 'p');
    EXPECT_EQ(sendClientLogin(0, "user", password.c_str(), "user", "1010100"), -1);
    EXPECT_TRUE(sentLines.empty());

    std::string log = folder.readFile("systemlog.txt");
    EXPECT_EQ(log,
              "LSRPC: call line too long: B\r\n"
              "LSRPC: call line too long: FT\r\n"
              "LSRPC: call line too long: ClientLogin\r\n");

    // The next call is built afresh.
    EXPECT_EQ(sendFC(0), 0);
    EXPECT_EQ(onlySentLine(), "FC ");
}
