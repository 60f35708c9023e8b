// The reply every server window sends: the player's cell at the moment of
// the reply, the echoed sequence and object, and the fields escaped one by
// one and joined by "|".
#include "field/own_walk.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "sent_lines.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string escaped(const char* field)
{
    char out[256];
    escapeFieldText(field, out, sizeof out);
    return out;
}

std::string replyLine(int x, int y, int sequence, int object, int buttons, const std::string& text)
{
    return sentLine("WN", {x, y, sequence, object, buttons}) + formatStringArg(text.c_str());
}

TEST(ServerWindowReply, CarriesTheCurrentCellAndEscapesEachFieldBeforeJoining)
{
    ASSERT_EQ(captureSentLines(), 0);
    ServerWindowState.sequence = 77;
    ServerWindowState.object = 1234;
    WalkState.playerX = 31;   // the player moved since the window opened
    WalkState.playerY = 12;
    const char* fields[] = {"8", "a|b", "c\\d"};
    replyServerWindow(0, fields, 3);
    replyServerWindow(SERVER_REPLY_CANCEL, nullptr, 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], replyLine(31, 12, 77, 1234, 0, "8|" + escaped("a|b") + "|" + escaped("c\\d")));
    EXPECT_EQ(escaped("a|b").find('|'), std::string::npos) << "the separator inside a field is escaped";
    EXPECT_EQ(sent[1], replyLine(31, 12, 77, 1234, SERVER_REPLY_CANCEL, ""));
}

TEST(ServerWindowReply, AFieldThatWouldOverflowEndsTheTextBeforeIt)
{
    ASSERT_EQ(captureSentLines(), 0);
    std::string big(SERVER_REPLY_TEXT_MAX, 'x');
    const char* fields[] = {"1", big.c_str()};
    replyServerWindow(0, fields, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], replyLine(WalkState.playerX, WalkState.playerY, ServerWindowState.sequence,
                                 ServerWindowState.object, 0, "1"));
}

} // namespace
