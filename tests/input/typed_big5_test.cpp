// Typed text in Big5, from the input method's committed UTF-8 to the line the
// chat line sends: every typed character is one character of the line, in
// the Windows table's form, a like character's form where the table lacks
// it (£ as ￡), or "?" where it has no form at all; nothing typed vanishes.
#include "core/main_window.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/text_input.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_input.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "temp_folder.h"
#include "ui/chat_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TypedBig5 : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        ASSERT_EQ(platInputCodePage(), CP_BIG5);
        initIme();
        saved = ChatLineSubmitHook;
        ChatLineSubmitHook = sendChatLine;
        setTextInputFocus(&ChatLineBox);
    }
    void TearDown() override
    {
        setTextInputFocus(nullptr);
        ChatLineSubmitHook = saved;
        freeCodecBuffers();
        ClientTest::TearDown();
    }
    // The sent lines after the input method commits utf8 into the chat
    // line and Enter sends it.
    static std::vector<std::string> typeAndSend(const char* utf8)
    {
        sent.clear();
        platHeadlessQueueCommitAt(platTickCount(), utf8);
        platHeadlessAdvanceClock(1);
        PlatMessage m;
        while (platPeekMessage(&m))
            mainWndProc(&m);
        submitTextInput();
        return sent;
    }
    // The line the chat line sends for a text typed as these bytes.
    static std::string sentFor(const std::string& big5)
    {
        sent.clear();
        insertTextInputString(big5.c_str());
        submitTextInput();
        return sent.empty() ? "" : sent[0];
    }
    void (*saved)(const TextInputBox*, int) = nullptr;
};

std::string readBack(const std::string& big5)
{
    char utf8[64];
    if (platConvertText(CP_BIG5, CP_UTF8, big5.data(), (int)big5.size(), utf8, (int)sizeof utf8) < 0)
        return "(does not read)";
    return utf8;
}

TEST_F(TypedBig5, EveryTypedCharacterIsSentAsOne)
{
    struct {
        const char* typed;
        const char* sent;       // the chat line's Big5 bytes
        const char* readBack;   // those bytes read by the client
    } cases[] = {
        // Symbols the table holds only in full width (and • ‾ as the like
        // marks) are sent in those forms.
        {"£5¥3¢•‾學", "\xA2\x47" "5" "\xA2\x44" "3" "\xA2\x46\xA1\x45\xA1\xC2\xBE\xC7", "￡5￥3￠‧¯學"},
        // No Big5 form: a "?" for each, never nothing, and no Hong Kong pair
        // for 学 (89 61), which the server's table does not hold.
        {"x学yÊz", "x?y?z", "x?y?z"},
        {"学", "?", "?"},
        {"a😀b", "a?b", "a?b"},
        // The extension characters keep their usual codes and read back;
        // half-width kana are sent as the full-width ones.
        {"①③", "\xC6\xA1\xC6\xA3", "①③"},
        {"ｱ¬", "\xC7\x7C\xC8\xCD", "ア￢"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> lines = typeAndSend(c.typed);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(std::string("P|") + c.sent + " "), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0], sentFor(c.sent));
        EXPECT_EQ(readBack(c.sent), c.readBack);
    }
}

} // namespace
