// The chat line's history (memory and "chathis.dat") with its recall, and
// the chat log ring.
#include "input/chat_bar.h"
#include "input/chat_history.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string historyFile()
{
    return readWholeFile("data/chathis.dat");
}

// Builds the bytes the history file should hold: each text at its record number times the record
// size, and `last` as four bytes at CHAT_HISTORY_INDEX_AT. Each text must fit its record, since
// nothing here cuts it.
std::string image(int last, const std::vector<std::pair<int, std::string>>& records)
{
    // The zero fill ends and pads each short text, so comparing whole images also checks that the
    // unused bytes are zero.
    std::string bytes(CHAT_HISTORY_FILE_SIZE, '\0');
    for (const auto& [i, text] : records)
        bytes.replace((size_t)i * CHAT_HISTORY_RECORD_SIZE, text.size(), text);
    // Low byte first: 63 is stored as 3F 00 00 00. The unsigned cast lets -1 come out as four FF
    // bytes.
    for (int b = 0; b < 4; ++b)
        bytes[CHAT_HISTORY_INDEX_AT + b] = (char)((unsigned)last >> (8 * b));
    return bytes;
}

class Chat : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // The history path lies under "data", so the folder has to be there before a test loads or
        // writes the file.
        std::filesystem::create_directory("data");
        resetChat();
        // Typed text and recall both go to the focused box. The focus comes after resetChat, which
        // gives the chat line its place and size.
        setTextInputFocus(&ChatLineBox);
    }
    void TearDown() override
    {
        setTextInputFocus(nullptr);
        ClientTest::TearDown();
    }
    // Relies on the focus being on the chat line, and does not empty the box first: text already
    // there would be sent along.
    static void send(const char* text)
    {
        insertTextInputString(text);
        submitTextInput();
    }
    // Clearing the table first leaves `vk` as the sole key down, so a modifier set earlier in a
    // test does not carry over. Each call stands for one fresh press followed by one recall step.
    static void press(int vk)
    {
        memset(KeyStateTable, 0, sizeof KeyStateTable);
        KeyStateTable[vk] = KEY_HELD | KEY_PRESSED | KEY_LATCH | KEY_MESSAGE;
        recallChatHistory();
    }
};

TEST_F(Chat, AMissingHistoryFileIsWrittenFromMemory)
{
    loadChatHistory();
    EXPECT_EQ(historyFile(), image(0, {}));
    // Sent lines go to the next record and into the file.
    send("first");
    send("second");
    EXPECT_EQ(LastHistoryIndex, 2);
    // The index names the last record used and moves on before the text is stored. From 0 the
    // first line therefore lands in record 1, and record 0 stays empty.
    EXPECT_EQ(historyFile(), image(2, {{1, "first"}, {2, "second"}}));
}

TEST_F(Chat, EnterTwiceWithTheSameTextStoresOnce)
{
    loadChatHistory();
    send("again");
    send("again");
    EXPECT_EQ(LastHistoryIndex, 1);
    EXPECT_STREQ(ChatHistory[2], "");
    send("other");
    send("again");
    // Only the last record is compared: "again" after "other" is stored a second time, giving
    // records 1, 2 and 3.
    EXPECT_EQ(LastHistoryIndex, 3);
}

TEST_F(Chat, TheHistoryWrapsAfter64Records)
{
    ASSERT_TRUE(writeWholeFile("data/chathis.dat", image(63, {{63, "last"}})));
    loadChatHistory();
    send("wrapped");
    // 63 + 1 = 64 wraps to 0, and record 63 keeps its text.
    EXPECT_EQ(LastHistoryIndex, 0);
    EXPECT_EQ(historyFile(), image(0, {{0, "wrapped"}, {63, "last"}}));
}

// A file of another size or with an index outside the 64 records is
// damaged: it is not read, and written anew from memory.
TEST_F(Chat, ADamagedHistoryFileIsNeverRead)
{
    std::string good = image(5, {{5, "kept"}});
    // One byte short, one byte long, an index one past the last record, a negative index, and an
    // empty file.
    const std::string damaged[] = {
        good.substr(0, CHAT_HISTORY_FILE_SIZE - 1),
        good + "x",
        image(64, {{5, "kept"}}),
        image(-1, {{5, "kept"}}),
        "",
    };
    for (const std::string& bytes : damaged) {
        ASSERT_TRUE(writeWholeFile("data/chathis.dat", bytes));
        loadChatHistory();
        EXPECT_STREQ(ChatHistory[5], "") << bytes.size();
        EXPECT_EQ(LastHistoryIndex, 0);
        EXPECT_EQ(historyFile(), image(0, {}));
    }
    // The undamaged image does load, so it was the size or the index that kept "kept" out of
    // memory above.
    ASSERT_TRUE(writeWholeFile("data/chathis.dat", good));
    loadChatHistory();
    EXPECT_STREQ(ChatHistory[5], "kept");
    EXPECT_EQ(LastHistoryIndex, 5);
    EXPECT_EQ(RecallIndex, -1);
}

TEST_F(Chat, AHistoryRecordFillingItsBytesIsCutOnACharacter)
{
    // 288 bytes of text and no terminator, a double-byte character last.
    std::string record = std::string(286, 'a') + "\xA5\x5C" + "b";
    // substr keeps the text inside record 3. What is read back is 286 + 2 = 288 bytes, ending with
    // both halves of A5 5C.
    std::string bytes = image(3, {{3, record.substr(0, CHAT_HISTORY_RECORD_SIZE)}});
    ASSERT_TRUE(writeWholeFile("data/chathis.dat", bytes));
    loadChatHistory();
    EXPECT_EQ(std::string(ChatHistory[3]), std::string(286, 'a') + "\xA5\x5C");
}

TEST_F(Chat, ARecordThatCannotBeWrittenStaysInMemory)
{
    loadChatHistory();
    // A folder of the same name cannot be opened as a file, which makes the write fail. The file
    // has to go first, or the folder could not be created.
    std::filesystem::remove("data/chathis.dat");
    std::filesystem::create_directory("data/chathis.dat");
    send("only here");
    EXPECT_STREQ(ChatHistory[1], "only here");
    EXPECT_EQ(writeChatHistoryRecord(1), 0);
    EXPECT_EQ(writeChatHistoryRecord(64), 0);
    EXPECT_EQ(writeChatHistoryRecord(-1), 0);
}

// Up, Up, Down, Down from a fresh recall: the last line, the one before,
// the last again, then an empty line.
TEST_F(Chat, UpAndDownRecallTheHistory)
{
    loadChatHistory();
    send("one");
    send("two");
    // Records 1 and 2 hold "one" and "two" and record 0 is empty. Up goes to 2, then 1, and stops
    // there; Down goes back to 2, and the next Down leaves recall with RecallIndex at -1.
    press(VK_UP);
    EXPECT_STREQ(ChatLineBox.text, "two");
    press(VK_UP);
    EXPECT_STREQ(ChatLineBox.text, "one");
    press(VK_UP);
    EXPECT_STREQ(ChatLineBox.text, "one") << "the empty record before it stops the walk";
    press(VK_DOWN);
    EXPECT_STREQ(ChatLineBox.text, "two");
    press(VK_DOWN);
    EXPECT_STREQ(ChatLineBox.text, "");
    EXPECT_EQ(RecallIndex, -1);
    press(VK_DOWN);
    EXPECT_STREQ(ChatLineBox.text, "") << "Down does nothing while not recalling";
}

TEST_F(Chat, RecallNeedsTheChatLineAndNoModifierOrComposition)
{
    loadChatHistory();
    send("line");
    // Set by hand because press() would clear Ctrl again.
    KeyStateTable[VK_CONTROL] = KEY_HELD;
    KeyStateTable[VK_UP] = KEY_HELD | KEY_MESSAGE;
    recallChatHistory();
    EXPECT_STREQ(ChatLineBox.text, "") << "Ctrl+Up";
    snprintf(CompositionString, sizeof CompositionString, "%s", "\xA4\xA4");
    press(VK_UP);
    EXPECT_STREQ(ChatLineBox.text, "") << "composing";
    // With the composition gone and no modifier down, the focus on another box is the one thing
    // left to stop the recall.
    clearComposition();
    TextInputBox other = {};
    initTextInputBox(&other, 0, 0, 0, 0, 0, nullptr, 1, 40, 0, 0);
    setTextInputFocus(&other);
    press(VK_UP);
    EXPECT_STREQ(other.text, "");
    EXPECT_STREQ(ChatLineBox.text, "");
}

// A recalled line longer than the chat bar shows its end, never half a
// character.
TEST_F(Chat, ARecalledLongLineIsScrolledToItsEnd)
{
    ChatColumns = 12;   // 24 bytes wide
    loadChatHistory();
    send("abcdefghij");
    press(VK_UP);
    EXPECT_EQ(ChatLineBox.scrollOffset, 0);
    // 30 bytes: 'a' then 功 repeated; 30 - 24 = 6 falls inside a character.
    std::string line = "a";
    for (int i = 0; i < 14; ++i)
        line += "\xA5\x5C";
    line += "b";
    // The recalled line is still in the box, and send() would add the new text behind it.
    clearTextInputBox(&ChatLineBox);
    send(line.c_str());
    press(VK_UP);
    EXPECT_EQ(std::string(ChatLineBox.text), line);
    // The pairs start at odd offsets, so byte 6 is the second half of the pair at 5. The offset
    // moves on to 7, which shows 23 bytes instead of 24.
    EXPECT_EQ(ChatLineBox.scrollOffset, 7);
}

TEST_F(Chat, TheChatLogRingKeeps512LinesWithTheirCodePage)
{
    // Colours run from 0 to 11 and kinds from 0 to 12. A line outside these is dropped without
    // moving the write position.
    addChatLogLine("dropped colour", 12, 0);
    addChatLogLine("dropped kind", 0, 13);
    addChatLogLine("dropped negative", -1, 0);
    EXPECT_EQ(ChatLogWritePos, 0);
    EXPECT_EQ(ChatLogCount, 0);

    addChatLogLine("\xC8\xB7\xC8\xCF", 4, 3, CP_GBK);
    EXPECT_STREQ(ChatLog[0].text, "\xC8\xB7\xC8\xCF");
    EXPECT_EQ(ChatLog[0].colour, 4);
    EXPECT_EQ(ChatLog[0].kind, 3);
    EXPECT_EQ(ChatLog[0].codePage, CP_GBK);
    addChatLogLine("big5", 11, 12);
    EXPECT_EQ(ChatLog[1].codePage, CP_BIG5);
    for (int i = 2; i < 520; ++i)
        addChatLogLine(std::to_string(i).c_str(), 0, 0);
    EXPECT_EQ(ChatLogWritePos, 520 % 512);
    // Line i sits in slot i % 512: 519 has replaced 7 in slot 7, while slot 8 still holds the
    // oldest line and is the next to be overwritten.
    EXPECT_STREQ(ChatLog[7].text, "519");
    EXPECT_STREQ(ChatLog[8].text, "8");
    EXPECT_EQ(ChatLogCount, 512);

    addChatLogLine("coloured", 5, 2);
    clearChatLog();
    EXPECT_STREQ(ChatLog[7].text, "");
    EXPECT_STREQ(ChatLog[8].text, "");
    EXPECT_EQ(ChatLog[8].colour, 5) << "colour and kind stay";
    EXPECT_EQ(ChatLog[8].kind, 2);
    EXPECT_EQ(ChatLogCount, 0);
    EXPECT_EQ(ChatScrollOffset, 0);
    EXPECT_EQ(ChatLogWritePos, 9);
}

TEST_F(Chat, ALongLogTextIsCutOnACharacter)
{
    std::string text = std::string(290, 'a') + "\xA5\x5C" + "tail";
    addChatLogLine(text.c_str(), 0, 0);
    // A log text holds at most 291 bytes. The pair would need bytes 291 and 292, so it is left out
    // whole and the text ends at 290.
    EXPECT_EQ(std::string(ChatLog[0].text), std::string(290, 'a'));
    addChatLogLine(std::string(400, 'b').c_str(), 0, 0);
    EXPECT_EQ(strlen(ChatLog[1].text), 291u);
}

TEST_F(Chat, ResetChatStartsAfreshButKeepsTheWritePosition)
{
    addChatLogLine("x", 1, 1);
    insertTextInputString("typing");
    RangeMarkerTimer = 50;
    resetChat();
    EXPECT_STREQ(ChatLog[0].text, "");
    // Unlike clearChatLog, the reset clears the colour too.
    EXPECT_EQ(ChatLog[0].colour, 0);
    EXPECT_EQ(ChatLogWritePos, 1);
    EXPECT_EQ(ChatLineBox.length, 0);
    EXPECT_EQ(ChatLineBox.x, 8);
    EXPECT_EQ(ChatLineBox.y, 440);
    EXPECT_EQ(ChatLineBox.font, 1);
    EXPECT_EQ(ChatLineBox.lines, 1);
    EXPECT_EQ(ChatLineBox.bytesPerLine, 78);
    EXPECT_EQ(RangeMarkerTimer, 0);
}

} // namespace
