// The reply every server window sends: the player's cell at the moment of
// the reply, the echoed sequence and object, and the formatted text escaped
// as the window's reply row says, within its cap.
#include "field/own_walk.h"
#include "net/line_codec.h"
#include "net/window_reply.h"
#include "sent_lines.h"
#include "ui_npc/catalog_windows.h"
#include "ui_npc/message_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string replyLine(int x, int y, int sequence, int object, int buttons, const std::string& text)
{
    return sentLine("WN", {x, y, sequence, object, buttons}) + formatStringArg(text.c_str());
}

TEST(ServerWindowReply, CarriesTheCurrentCellAndTheTextEscapedAsAsked)
{
    ASSERT_EQ(captureSentLines(), 0);
    ServerWindowState.sequence = 77;
    ServerWindowState.object = 1234;
    WalkState.playerX = 31;   // the player moved since the window opened
    WalkState.playerY = 12;
    const WindowReplyRow text = {"%s", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_CAP_255};
    replyServerWindowRow(0, text, {}, {"8|a|b\\c"});
    replyServerWindowRow(SERVER_REPLY_CANCEL, ButtonOnlyReply, {}, {});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], replyLine(31, 12, 77, 1234, 0, "8\\za\\zb\\yc"));
    EXPECT_EQ(sent[1], replyLine(31, 12, 77, 1234, SERVER_REPLY_CANCEL, ""));
}

struct BuildCase {
    const char* what;
    std::string text;
    int escape;
    int cap;
    std::string expected;
};

TEST(ServerWindowReply, BuildsTheEscapeWithinTheCapInTextBytes)
{
    const std::string x(254, 'x');
    const BuildCase cases[] = {
        {"as formatted", "I|3", REPLY_AS_FORMATTED, REPLY_CAP_255, "I|3"},
        {"escaped once", "0|2|3|1", REPLY_ESCAPED, REPLY_CAP_255, "0\\z2\\z3\\z1"},
        // The cap counts the bytes of the escaped text, the terminator apart.
        {"an escape ending on the cap", x.substr(0, 253) + "|1", REPLY_ESCAPED, REPLY_CAP_255,
         x.substr(0, 253) + "\\z"},
        {"an escape that would pass the cap", x + "|1", REPLY_ESCAPED, REPLY_CAP_255, x},
        {"a cap one byte wider keeps it", x + "|1", REPLY_ESCAPED, REPLY_CAP_256, x + "\\z"},
        {"a double-byte character ending on the cap", x.substr(0, 13) + "\xa4\x40", REPLY_AS_FORMATTED,
         REPLY_CAP_NUMBER, x.substr(0, 13) + "\xa4\x40"},
        {"one that would pass it", x.substr(0, 14) + "\xa4\x40", REPLY_AS_FORMATTED, REPLY_CAP_NUMBER,
         x.substr(0, 14)},
        {"no cap named", std::string(1500, '|'), REPLY_ESCAPED, REPLY_UNCAPPED, times(1500, "\\z")},
        // Half a character ending the text is dropped, escaped or not.
        {"half a character at the end, escaped", "a|\xa4", REPLY_ESCAPED, REPLY_CAP_255, "a\\z"},
        {"half a character at the end, as formatted", "a|\xa4", REPLY_AS_FORMATTED, REPLY_CAP_255, "a|"},
    };
    for (const BuildCase& c : cases) {
        char out[REPLY_ROOM];
        int n = buildWindowReplyText(c.text.c_str(), c.escape, c.cap, out, (int)sizeof out);
        EXPECT_EQ(std::string(out), c.expected) << c.what;
        EXPECT_EQ(n, (int)c.expected.size()) << c.what;
    }
}

// The windows' own reply rows, as the windows use them, filled with what
// the player gave (a row takes only the numbers and texts its format names):
// each text escaped as a field first where the row says, then the whole.
struct RowCase {
    const char* what;
    const WindowReplyRow* row;
    int numbers[2];
    const char* texts[2];
    std::string expected;
};

TEST(ServerWindowReply, WindowRowsWriteTheirTexts)
{
    const std::string bars(200, '|');
    const RowCase cases[] = {
        {"catalog category", &CatalogCategoryReply, {1, 7}, {}, "1\\z7\\z"},
        {"catalog search: the keyword goes escaped twice", &CatalogSearchReply, {2, 3}, {"a|b\\c"},
         "2\\z3\\za\\yzb\\yyc"},
        // 128 escapes of two bytes fill the keyword's 256; each "\\" takes
        // one more byte in the second escape.
        {"catalog search: the keyword's field within 256 bytes", &CatalogSearchReply, {0, 9}, {bars.c_str()},
         "0\\z9\\z" + times(128, "\\yz")},
        {"catalog result row: the first text escaped once", &CatalogResultReply, {12}, {"Bob|x"},
         "12\\zBob\\zx"},
        {"message window: a type-2 heading count", &MessageNumberReply, {-2}, {}, "-2"},
        {"message window: one input line", &MessageInputReply, {}, {"a|b"}, "a\\zb"},
        {"message window: type 35's two lines, each escaped twice", &MessageInputsReply, {}, {"a|b", "c\\d"},
         "a\\yzb\\zc\\yyd"},
    };
    for (const RowCase& c : cases) {
        char out[REPLY_ROOM];
        int n = formatWindowReply(*c.row, {c.numbers[0], c.numbers[1]}, {c.texts[0], c.texts[1]}, out,
                                  (int)sizeof out);
        EXPECT_EQ(std::string(out), c.expected) << c.what;
        EXPECT_EQ(n, (int)c.expected.size()) << c.what;
    }
}

// Records go into a list whole: the first one whose escape would pass the
// cap ends the list, and a shorter one after it stays out too.
TEST(ServerWindowReply, ListsTakeWholeRecordsUpToTheFirstThatWouldPassTheCap)
{
    const WindowReplyRow pairs = {"%d|%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, 16};
    const struct {
        const char* what;
        int records[3][2];
        const char* expected;   // the list before its escape
    } cases[] = {
        {"all fit, the last on the cap", {{1, 2}, {3, 4}, {5, 6}}, "1|2|3|4|5|6"},
        {"the third would pass the cap", {{1, 100}, {2, 3}, {4, 5}}, "1|100|2|3"},
        {"the second would, the third would not", {{1, 100}, {2, 1000000}, {3, 4}}, "1|100"},
        {"the first would", {{123456789, 12345678}, {1, 2}, {3, 4}}, ""},
    };
    for (const auto& c : cases) {
        char text[64];
        WindowReplyList list;
        startWindowReplyList(&list, pairs, text, (int)sizeof text);
        for (const auto& r : c.records)
            addWindowReplyRecord(&list, {r[0], r[1]});
        EXPECT_STREQ(text, c.expected) << c.what;
    }
}

} // namespace
