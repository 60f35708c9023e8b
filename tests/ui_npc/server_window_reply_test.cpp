// The reply every server window sends: the player's cell at the moment of
// the reply, the echoed sequence and object, and the formatted text escaped
// as often as the window's reply says, each escape within its cap.
#include "field/own_walk.h"
#include "net/line_codec.h"
#include "net/window_reply.h"
#include "sent_lines.h"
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
    replyServerWindow(0, "8|a|b\\c", REPLY_ESCAPED, REPLY_CAP_255);
    replyServerWindow(SERVER_REPLY_CANCEL, "", REPLY_AS_FORMATTED, REPLY_CAP_255);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], replyLine(31, 12, 77, 1234, 0, "8\\za\\zb\\yc"));
    EXPECT_EQ(sent[1], replyLine(31, 12, 77, 1234, SERVER_REPLY_CANCEL, ""));
}

struct BuildCase {
    const char* what;
    std::string text;
    int escapes;
    int cap;
    std::string expected;
};

TEST(ServerWindowReply, BuildsEachEscapeWithinTheCap)
{
    const std::string x254(254, 'x');
    const BuildCase cases[] = {
        {"as formatted", "I|3", REPLY_AS_FORMATTED, REPLY_CAP_255, "I|3"},
        {"escaped once", "0|2|3|1", REPLY_ESCAPED, REPLY_CAP_255, "0\\z2\\z3\\z1"},
        {"escaped twice", "a|b\\c", REPLY_ESCAPED_TWICE, REPLY_CAP_255, "a\\yzb\\yyc"},
        // The cap counts the escaped bytes: 254 bytes and the terminator fill
        // 255, so the escape of the "|" after them no longer fits.
        {"cap on the escaped text", x254 + "|1", REPLY_ESCAPED, REPLY_CAP_255, x254},
        {"cap one byte wider", x254 + "|1", REPLY_ESCAPED, REPLY_CAP_256, x254},
        {"cap of 257 keeps the escape", x254 + "|1", REPLY_ESCAPED, 257, x254 + "\\z"},
        {"unescaped text cut on a whole character", x254.substr(0, 13) + "\xa4\x40", REPLY_AS_FORMATTED,
         REPLY_CAP_NUMBER, x254.substr(0, 13)},
    };
    for (const BuildCase& c : cases) {
        char out[REPLY_CAP_MAX];
        int n = buildWindowReplyText(c.text.c_str(), c.escapes, c.cap, out, (int)sizeof out);
        EXPECT_EQ(std::string(out), c.expected) << c.what;
        EXPECT_EQ(n, (int)c.expected.size()) << c.what;
    }
}

} // namespace
