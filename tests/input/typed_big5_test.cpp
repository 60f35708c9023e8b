// Typed text in Big5, from the input method's committed UTF-8 to the line the
// chat line sends: every character that goes out reads back as the one the
// player typed, and one without such a Big5 form is left out whole.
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

TEST_F(TypedBig5, EverySentCharacterReadsBackAsTyped)
{
    struct {
        const char* typed;
        const char* sent;       // the chat line's Big5 bytes
        const char* readBack;   // those bytes read by the client
    } cases[] = {
        // Simplified forms that only the Hong Kong table holds (at codes the
        // client does not read) are left out whole.
        {"学", nullptr, nullptr},
        {"a学b铁c", "abc", "abc"},
        {"學", "\xBE\xC7", "學"},
        // The extension characters keep their usual codes and read back.
        {"①③", "\xC6\xA1\xC6\xA3", "①③"},
        // Ê and ê have no Big5 form the client reads: left out, with the
        // letters around them.
        {"AÊBêC", "ABC", "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> lines = typeAndSend(c.typed);
        if (c.sent == nullptr) {
            EXPECT_TRUE(lines.empty()) << "nothing is left to send";
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], sentFor(c.sent));
        EXPECT_EQ(readBack(c.sent), c.readBack);
    }
}

} // namespace
