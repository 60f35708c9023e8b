/*
 * Runs server lines through dispatchServerMessage and checks its return value and the handler call
 * it causes. One test walks serverMessageTable, building a line per entry with the client's own
 * line encoder from values that depend only on the argument's position, so the expected values can
 * be computed again after the decoding. The others use handwritten plain lines, encoded on the way
 * in, for names, absent arguments, escapes and number digits. Arguments can be compared only for
 * handlers that record their calls, so hasRealHandler and isIgnored sort out the entries that
 * leave no record.
 */
#include "wire_test_util.h"

#include "base/handler_calls.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"

#include <cstring>
#include <string>

namespace {

// A server line built the way the scripted server builds one: the line
// encoder with the server's message name. Returns the text without its LF.
std::string serverText(const char* name, const char* kinds, int (*intArg)(int), std::string (*textArg)(int))
{
    EXPECT_EQ(beginCallLine(name), 0);
    for (int k = 1; kinds[k - 1]; ++k) {
        if (kinds[k - 1] == 'i')
            appendIntArg(intArg(k));
        else
            appendStringArg(textArg(k).c_str());
    }
    // Emptied so that sentLines[0] below can only be the line this call sends.
    sentLines.clear();
    EXPECT_EQ(sendCallLine(0), 0);
    EXPECT_EQ(sentLines.size(), 1u);
    std::string text = sentLines.empty() ? std::string() : sentLines[0];
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// A different value for each position, so swapped arguments show up. Both signs occur: position 1
// gives -3991, position 4 gives -964 and position 5 gives 45.
int intArg(int k)
{
    return k * 1009 - 5000;
}

// Holds what a line cannot carry bare or may misread: a space, a backslash, a carriage return, and
// a two-byte character whose second byte, 0x5C, equals a backslash.
std::string textArg(int k)
{
    std::string text = "v";
    text += std::to_string(k);
    text += " x\\y\r\xA5\x5C";
    return text;
}

int dispatchPlain(const std::string& plain)
{
    return dispatchServerMessage(2, encodeText(plain).c_str());
}

// The login replies and "Expire" have their real handlers (tested with the
// login requests); every other handler still records its call.
#define REAL_IN_login(name, ...)
#define REAL_IN_own(name, ...) #name,
#define REAL_IN_field(name, ...) #name,
#define REAL_IN_chat(name, ...) #name,
#define REAL_IN_social(name, ...)
// Pastes the group onto REAL_IN_, so each entry of the included list becomes either a quoted name
// with its comma or nothing. A group used in that list needs a REAL_IN_ macro here, or the array
// does not compile.
#define WIRE_RECV(name, group, ...) WIRE_CAT(REAL_IN_, group)(name)
// The own-character, field and chat groups have their real handlers.
const char* const builtGroupNames[] = {
#include "net/wire_messages.def"
};

// The hand-kept list covers messages outside the own, field and chat groups; those three come from
// the generated array. A name found here is expected to leave no handler record.
bool hasRealHandler(const char* name)
{
    for (const char* n : {"ClientLogin", "CreateNewChar", "CharDelete", "CharLogin", "CharList", "CharLogout", "Expire",
                          "GFL", "GPD", "GFLI", "GPDI", "AL", "ALI", "GI", "GT", "GD", "WN", "PRW", "TRPL",
                          "TRS", "TROP", "TRLI", "TRLG", "TRLP", "TRLPS", "TRCL", "TROC", "MSG", "GML", "GC",
                          "AB", "ABG", "ABI", "GM", "GMI", "RGM", "PRE", "PRM", "PRAD"})
        if (strcmp(n, name) == 0)
            return true;
    for (const char* n : builtGroupNames)
        if (strcmp(n, name) == 0)
            return true;
    return false;
}

// Messages the dispatcher accepts with result 0 although their table entry has a null invoke.
bool isIgnored(const char* name)
{
    for (const char* n : {"ALN", "ALO", "S", "ProcGet", "PlayerNumGet", "Echo"})
        if (strcmp(n, name) == 0)
            return true;
    return false;
}

} // namespace

TEST_F(WireTest, EveryServerMessageReachesItsHandlerWithItsArguments)
{
    int handled = 0;
    for (const ServerMessageEntry& entry : serverMessageTable) {
        SCOPED_TRACE(entry.name);
        std::string text = serverText(entry.name, entry.kinds, intArg, textArg);
        // Taken for each entry, since the count keeps growing through the loop.
        int before = handlerCallCount();
        ASSERT_EQ(dispatchServerMessage(6, text.c_str()), 0);
        if (isIgnored(entry.name)) {
            EXPECT_EQ(entry.invoke, nullptr);
            EXPECT_EQ(handlerCallCount(), before) << "accepted and ignored";
            continue;
        }
        // The line has already run through the real handler above; with no record to compare, only
        // the entry's function pointer is checked.
        if (hasRealHandler(entry.name)) {
            EXPECT_NE(entry.invoke, nullptr);
            continue;
        }
        // Must hold before the newest record is read, or that record could belong to an earlier
        // message.
        ASSERT_EQ(handlerCallCount(), before + 1);
        const HandlerCall* call = recentHandlerCall(0);
        EXPECT_STREQ(call->name, entry.name);
        EXPECT_STREQ(call->kinds, entry.kinds);
        EXPECT_EQ(call->connection, strcmp(entry.name, "Expire") == 0 ? 0 : 6);
        // Arguments count from 1 but kinds from 0. Integers and texts share one numbering: with
        // kinds "si" the integer is ints[2], expected as -2982.
        for (int k = 1; k <= call->argCount; ++k) {
            if (call->kinds[k - 1] == 'i')
                EXPECT_EQ(call->ints[k], intArg(k)) << "argument " << k;
            else
                EXPECT_EQ(call->texts[k], textArg(k)) << "argument " << k;
        }
        ++handled;
    }
    EXPECT_EQ(sizeof builtGroupNames / sizeof builtGroupNames[0], 51u);
    // Pins the sum 100 - 6 - 7 - 51 - 4 - 2 - 3 - 2 - 9 - 12 = 4. When a handler stops recording,
    // its name must join hasRealHandler and this number must drop.
    EXPECT_EQ(handled, 4) << "100 messages less the six ignored ones, the seven login handlers, the 51 "
                             "own-character, field and chat ones, the four target-list ones, the two "
                             "album ones, the three family ones, the two server-window ones, the "
                             "nine trade ones and the twelve mail, address-book and roster ones built";
}

TEST_F(WireTest, NamesMatchExactlyAndCaseSensitively)
{
    struct Case {
        const char* line;
        int result;
    } cases[] = {
        {"XYD 1 2 3 ", 0}, {"XYD", 0},      {"xyd 1 2 3 ", -1}, {"XY 1 2 3 ", -1},
        {"XYDD 1 ", -1},   {" XYD 1 ", -1}, {"", -1},           {"Expire 5 ", 0},
        {"expire 5 ", -1}, {"CharList 0 x ", 0}, {"Charlist 0 x ", -1},
    };
    for (const Case& c : cases) {
        clearHandlerCalls();
        EXPECT_EQ(dispatchPlain(c.line), c.result) << c.line;
        std::string name(c.line, strcspn(c.line, " "));
        // One record is due only when the line is accepted and its handler records: "Expire 5 "
        // returns 0 yet leaves none.
        int records = c.result == 0 && !hasRealHandler(name.c_str());
        EXPECT_EQ(handlerCallCount(), records) << c.line;
    }
}

TEST_F(WireTest, MissingArgumentsAreZeroOrTheEmptyText)
{
    ASSERT_EQ(dispatchPlain("PRV "), 0);
    const HandlerCall* call = findHandlerCall("PRV");
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->argCount, 1);
    EXPECT_EQ(call->texts[1], "");

    // Two tokens for thirteen parameters: the call still carries all thirteen, the rest filled by
    // kind.
    ASSERT_EQ(dispatchPlain("PRD s1 5"), 0);
    call = findHandlerCall("PRD");
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->argCount, 13);
    EXPECT_EQ(call->texts[1], "s1");
    EXPECT_EQ(call->ints[2], 5);
    for (int k : {6, 7, 9, 11})
        EXPECT_EQ(call->ints[k], 0) << k;
    for (int k : {3, 4, 5, 8, 10, 12, 13})
        EXPECT_EQ(call->texts[k], "") << k << ": never a null pointer";

    // A malformed integer reads as 0; a line of a different message does
    // not leave its tokens behind.
    ASSERT_EQ(dispatchPlain("PRD 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k "), 0);
    // The line before filled every argument, so a leftover token would show in texts[3] or
    // ints[6]. "1-" must give 0, not the 1 it starts with.
    ASSERT_EQ(dispatchPlain("PRD 2 1- "), 0);
    call = findHandlerCall("PRD");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->texts[1], "2");
    EXPECT_EQ(call->ints[2], 0);
    EXPECT_EQ(call->texts[3], "");
    EXPECT_EQ(call->ints[6], 0);
}

TEST_F(WireTest, MixedSignaturesAreDecodedByPosition)
{
    ASSERT_EQ(dispatchPlain("PRD name\\Sone 2 \\\\path s4 s5 6 -7 s8 9 s10 b s12 s\\S13 "), 0);
    const HandlerCall* call = findHandlerCall("PRD");
    ASSERT_NE(call, nullptr);
    EXPECT_STREQ(call->kinds, "sisssiisisiss");
    EXPECT_EQ(call->texts[1], "name one");
    EXPECT_EQ(call->ints[2], 2);
    EXPECT_EQ(call->texts[3], "\\path");
    EXPECT_EQ(call->texts[5], "s5");
    EXPECT_EQ(call->ints[7], -7);
    EXPECT_EQ(call->texts[8], "s8");
    EXPECT_EQ(call->ints[11], 11);
    EXPECT_EQ(call->texts[13], "s 13");

    // The bytes are A5 5C 5C 53. The first 5C belongs to the two-byte character, so the escape
    // starts at the second one and gives a space; read byte by byte, the two would pass for an
    // escaped backslash followed by S. Z is the digit 61.
    ASSERT_EQ(dispatchPlain("PRD \xA5\x5C\\S Z "), 0);
    call = findHandlerCall("PRD");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->texts[1], "\xA5\x5C ");
    EXPECT_EQ(call->ints[2], 61);
}

TEST_F(WireTest, LongStringArgumentArrivesWhole)
{
    // 12003 bytes in one argument, with a space and a two-byte character at the very end, where a
    // cut would lose them.
    std::string text(12000, 'q');
    text += " \xA5\x7C";
    ASSERT_EQ(beginCallLine("PRL"), 0);
    appendStringArg(text.c_str());
    ASSERT_EQ(sendCallLine(0), 0);
    std::string line = sentLines.back();
    // Drops the LF that ends a sent line, as serverText does.
    line.pop_back();
    ASSERT_EQ(dispatchServerMessage(0, line.c_str()), 0);
    const HandlerCall* call = findHandlerCall("PRL");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->texts[1], text);
}
