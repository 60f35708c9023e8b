// Text input boxes: typing, the line limits, the caret and deletion over
// double-byte characters (Big5 texts whose second bytes are '\' and '|'),
// the editing keys, Enter, paste and the registered words.
#include "base/stand_in_calls.h"
#include "input/chat_log.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/registered_words.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "sample_sound.h"
#include "sound/sound_effects.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Big5: the second byte of 功 is '\', of 弋 '|'; 中 is plain.
const std::string GONG = "\xA5\x5C";
const std::string YI = "\xA4\x7C";
const std::string ZHONG = "\xA4\xA4";

enum Op { TYPE, LEFT, RIGHT, UP, DOWN, BACK, DEL, ENTER, CARET };

struct Step {
    Op op;
    std::string text;   // TYPE: the bytes; CARET: unused
    int value = 0;      // CARET: the position
};

struct EditCase {
    const char* name;
    int lines, bytesPerLine;
    std::vector<Step> steps;
    std::string text;
    int caret;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

const EditCase EditCases[] = {
    {"TypingFillsTheLine", 1, 10, {{TYPE, "ab" + GONG + "c"}}, "ab" + GONG + "c", 5},
    // 77 bytes and a double-byte character over bytes 78 and 79: the lead
    // byte waits alone until its second byte comes, then both go.
    {"ALeadByteAtTheLimitIsDropped", 1, 78, {{TYPE, std::string(77, 'a') + "\xA5"}}, std::string(77, 'a') + "\xA5", 78},
    {"ACharacterOverTheLimitGoesWhole", 1, 78, {{TYPE, std::string(77, 'a') + GONG}}, std::string(77, 'a'), 77},
    {"ControlBytesAreNotTyped", 1, 20, {{TYPE, "a\x01\x08\x1B\x7F" "b"}}, "a\x7F" "b", 3},
    {"TypingBeforeTheCaretEnd", 1, 20, {{TYPE, "ac"}, {LEFT, ""}, {TYPE, YI}}, "a" + YI + "c", 3},
    {"LeftAndRightStepOverWholeCharacters", 1, 20,
     {{TYPE, "a" + GONG + YI}, {LEFT, ""}, {LEFT, ""}, {RIGHT, ""}}, "a" + GONG + YI, 3},
    {"LeftStopsAtTheStart", 1, 20, {{TYPE, GONG}, {LEFT, ""}, {LEFT, ""}}, GONG, 0},
    {"RightStopsAtTheEnd", 1, 20, {{TYPE, "a"}, {RIGHT, ""}}, "a", 1},
    {"DeletingTheOnlyCharacter", 1, 20, {{TYPE, GONG}, {BACK, ""}}, "", 0},
    {"BackspaceTakesBothBytes", 1, 20, {{TYPE, "x" + YI}, {BACK, ""}}, "x", 1},
    {"BackspaceAtTheStartDoesNothing", 1, 20, {{TYPE, "x"}, {LEFT, ""}, {BACK, ""}}, "x", 0},
    {"DeleteTakesTheCharacterAtTheCaret", 1, 20,
     {{TYPE, GONG + "b"}, {LEFT, ""}, {LEFT, ""}, {DEL, ""}}, "b", 0},
    {"DeleteAtTheEndDoesNothing", 1, 20, {{TYPE, "ab"}, {DEL, ""}}, "ab", 2},
    // Two lines of four bytes: the ninth byte is cut.
    {"MultiLineBoxesHoldTheirLines", 2, 4, {{TYPE, "abcdefghij"}}, "abcdefgh", 8},
    // A line that would split 功 ends one byte early.
    {"WrapNeverSplitsACharacter", 2, 4, {{TYPE, "abc" + GONG + "def"}}, "abc" + GONG + "de", 7},
    {"TheCarriageReturnEndingTheLastLineIsCut", 2, 10, {{TYPE, "ab\rcd\r"}}, "ab\rcd", 5},
    {"NoLinesHoldNothing", 0, 10, {{TYPE, "ab"}}, "", 0},
    // Up and Down keep the column; a shorter line takes the caret to its
    // end; a column inside a double-byte character steps back one byte.
    {"UpKeepsTheColumn", 3, 4, {{TYPE, "abcdefg"}, {CARET, "", 6}, {UP, ""}}, "abcdefg", 2},
    {"DownKeepsTheColumn", 3, 4, {{TYPE, "abcdefg"}, {CARET, "", 1}, {DOWN, ""}}, "abcdefg", 5},
    {"UpOnTheFirstLineStays", 3, 4, {{TYPE, "abcdefg"}, {CARET, "", 1}, {UP, ""}}, "abcdefg", 1},
    {"DownOnTheLastLineStays", 3, 4, {{TYPE, "abcdefg"}, {CARET, "", 6}, {DOWN, ""}}, "abcdefg", 6},
    // A full line is followed by an empty one that the caret can reach.
    {"DownToTheLineAfterAFullOne", 3, 4, {{TYPE, "abcdefgh"}, {CARET, "", 6}, {DOWN, ""}}, "abcdefgh", 8},
    {"UpToAShorterLine", 3, 10, {{TYPE, "ab\rcdefg"}, {UP, ""}}, "ab\rcdefg", 2},
    {"UpLandsBeforeADoubleByteCharacter", 3, 10, {{TYPE, "a" + ZHONG + "b\rxyz"}, {CARET, "", 7}, {UP, ""}},
     "a" + ZHONG + "b\rxyz", 1},
    {"UpAndDownOnASingleLineDoNothing", 1, 20, {{TYPE, "abc"}, {CARET, "", 1}, {UP, ""}, {DOWN, ""}}, "abc", 1},
    {"EnterInAnOrdinaryBoxDoesNothing", 3, 10, {{TYPE, "ab"}, {ENTER, ""}}, "ab", 2},
};

class Editing : public ClientTest, public ::testing::WithParamInterface<EditCase> {
protected:
    void TearDown() override
    {
        setTextInputFocus(nullptr);
        ClientTest::TearDown();
    }
};

TEST_P(Editing, LeavesTheTextAndCaret)
{
    const EditCase& c = GetParam();
    TextInputBox box = {};
    initTextInputBox(&box, 0, 0, 0, 0, 0, nullptr, c.lines, c.bytesPerLine, 16, 0);
    setTextInputFocus(&box);
    for (const Step& s : c.steps) {
        switch (s.op) {
        case TYPE:
            for (char ch : s.text)
                insertTextInputChar((unsigned char)ch);
            break;
        case LEFT: moveCaretLeft(); break;
        case RIGHT: moveCaretRight(); break;
        case UP: moveCaretUp(); break;
        case DOWN: moveCaretDown(); break;
        case BACK: deleteCharBeforeCaret(); break;
        case DEL: deleteCharAtCaret(); break;
        case ENTER: submitTextInput(); break;
        case CARET: box.caret = s.value; break;
        }
    }
    EXPECT_EQ(std::string(box.text), c.text);
    EXPECT_EQ(box.length, (int)c.text.size());
    EXPECT_EQ(box.caret, c.caret);
}

INSTANTIATE_TEST_SUITE_P(Table, Editing, ::testing::ValuesIn(EditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

class TextInput : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        initTextInputBox(&box, 0, 0, 0, 0, 0, nullptr, 1, 40, 0, 0);
        setTextInputFocus(&box);
    }
    void TearDown() override
    {
        setTextInputFocus(nullptr);
        ClientTest::TearDown();
    }
    static void keyMessage(int vk) { KeyStateTable[vk] |= KEY_HELD | KEY_MESSAGE; }
    TextInputBox box = {};
};

// A multi-line box may allow more than a text holds: 287 bytes at most.
TEST_F(TextInput, TheTextNeverPassesItsSize)
{
    initTextInputBox(&box, 0, 0, 0, 0, 0, nullptr, 10, 40, 0, 0);
    insertTextInputString(std::string(286, 'a').c_str());
    insertTextInputChar(0xA5);
    EXPECT_EQ(box.length, 287);
    insertTextInputChar(0x5C);   // no room for the second byte: the lead goes too
    EXPECT_EQ(std::string(box.text), std::string(286, 'a'));
    insertTextInputChar('b');
    insertTextInputChar('c');
    EXPECT_EQ(box.length, 287);
    EXPECT_EQ(box.text[286], 'b');
    EXPECT_EQ(box.caret, 287);
    // Typed before the end, the last character makes room.
    box.caret = 0;
    insertTextInputChar('z');
    EXPECT_EQ(box.length, 287);
    EXPECT_EQ(box.text[0], 'z');
    EXPECT_EQ(box.text[286], 'a');
    EXPECT_EQ(box.caret, 1);
}

TEST_F(TextInput, WithoutAFocusedBoxNothingIsTyped)
{
    setTextInputFocus(nullptr);
    insertTextInputString("abc");
    insertTextInputChar('d');
    deleteCharBeforeCaret();
    moveCaretLeft();
    submitTextInput();
    EXPECT_STREQ(box.text, "");
    EXPECT_EQ(setTextInputFocus(&box), &box);
}

TEST_F(TextInput, AnInitialTextIsTypedWithoutTakingTheFocus)
{
    TextInputBox other = {};
    initTextInputBox(&other, 5, 6, 2, 1, 3, std::string(30, 'x').c_str(), 1, 8, 0, 1);
    EXPECT_EQ(std::string(other.text), std::string(8, 'x'));
    EXPECT_EQ(other.caret, 8);
    EXPECT_EQ(other.masked, 1);
    EXPECT_EQ(other.run, 2);
    EXPECT_EQ(FocusedTextBox, &box);
    // Set up again, the box starts empty.
    initTextInputBox(&other, 5, 6, 2, 1, 3, nullptr, 1, 8, 0, 1);
    EXPECT_EQ(other.length, 0);
    EXPECT_EQ(other.caret, 0);
}

// The editing keys act on key messages, so auto-repeat repeats them; arrows
// with Ctrl or Shift held do not move the caret; Ctrl+V pastes once per press.
TEST_F(TextInput, EditingKeysFollowTheKeyTable)
{
    insertTextInputString("abc");
    keyMessage(VK_LEFT);
    handleEditingKeys();
    EXPECT_EQ(box.caret, 2);
    handleEditingKeys();   // an auto-repeat message in the next frame
    EXPECT_EQ(box.caret, 1);
    KeyStateTable[VK_SHIFT] = KEY_HELD;
    handleEditingKeys();
    EXPECT_EQ(box.caret, 1) << "Shift held";
    KeyStateTable[VK_SHIFT] = 0;
    KeyStateTable[VK_CONTROL] = KEY_HELD;
    handleEditingKeys();
    EXPECT_EQ(box.caret, 1) << "Ctrl held";
    clearKeyEvents();
    resetKeyStates();
    keyMessage(VK_DELETE);
    handleEditingKeys();
    EXPECT_STREQ(box.text, "ac");
    clearKeyEvents();
    keyMessage(VK_BACK);
    handleEditingKeys();
    EXPECT_STREQ(box.text, "c");
    clearKeyEvents();

    platHeadlessSetClipboardText("中!");
    KeyStateTable[VK_CONTROL] = KEY_HELD;
    KeyStateTable[(int)'V'] = KEY_HELD | KEY_MESSAGE;   // an auto-repeat: no paste
    handleEditingKeys();
    EXPECT_STREQ(box.text, "c");
    KeyStateTable[(int)'V'] |= KEY_PRESSED;
    handleEditingKeys();
    EXPECT_EQ(std::string(box.text), ZHONG + "!c");
    platHeadlessSetClipboardText(nullptr);
}

// Pasted text arrives as the desktop's plain text: line breaks as CR LF,
// of which the LF is no character to type.
TEST_F(TextInput, PasteTypesTheClipboardsText)
{
    TextInputBox mail = {};
    initTextInputBox(&mail, 0, 0, 2, 0, 0, nullptr, 4, 20, 16, 0);
    setTextInputFocus(&mail);
    platHeadlessSetClipboardText("一\n二\r\nthree");
    pasteClipboardText();
    EXPECT_EQ(std::string(mail.text), "\xA4\x40\r\xA4\x47\rthree");
    // A single line takes no line break; characters Big5 lacks are "?".
    setTextInputFocus(&box);
    platHeadlessSetClipboardText("认a认b\nc");
    pasteClipboardText();
    EXPECT_STREQ(box.text, "?a?bc");
    platHeadlessSetClipboardText(nullptr);
    pasteClipboardText();
    EXPECT_STREQ(box.text, "?a?bc");
}

TEST_F(TextInput, APendingCompositionHoldsTheCaretAndEnter)
{
    insertTextInputString("ab");
    TextInputBox mail = {};
    initTextInputBox(&mail, 0, 0, 2, 0, 0, "xy", 4, 20, 16, 0);
    LineBreakBoxes[0] = &mail;
    setTextInputFocus(&mail);
    snprintf(CompositionString, sizeof CompositionString, "%s", ZHONG.c_str());
    moveCaretLeft();
    submitTextInput();
    EXPECT_EQ(mail.caret, 2);
    EXPECT_STREQ(mail.text, "xy");
    clearComposition();
    submitTextInput();
    EXPECT_STREQ(mail.text, "xy\r") << "Enter breaks the line of a line-break box";
    LineBreakBoxes[0] = nullptr;
}

static std::vector<std::string> submittedChatLines;

static void recordChatLine(const TextInputBox* box, int colour)
{
    submittedChatLines.push_back(std::string(box->text) + "/" + std::to_string(colour));
}

TEST_F(TextInput, EnterSendsTheChatLineAndEmptiesIt)
{
    submittedChatLines.clear();
    void (*saved)(const TextInputBox*, int) = ChatLineSubmitHook;
    ChatLineSubmitHook = recordChatLine;
    setTextInputFocus(&ChatLineBox);
    submitTextInput();
    EXPECT_TRUE(submittedChatLines.empty()) << "an empty line is not sent";
    insertTextInputString("hello");
    submitTextInput();
    ChatLineSubmitHook = saved;
    ASSERT_EQ(submittedChatLines.size(), 1u);
    EXPECT_EQ(submittedChatLines[0].substr(0, 6), "hello/");
    EXPECT_EQ(ChatLineBox.length, 0);
    EXPECT_EQ(ChatLineBox.caret, 0);
    EXPECT_STREQ(ChatLineBox.text, "");
}

// F1..F8, with Ctrl 8 words on, with Shift 16 on (Shift first); of several
// keys in one frame the highest; each word with sound 51.
TEST_F(TextInput, RegisteredWordsByFunctionKey)
{
    for (int i = 0; i < REGISTERED_WORDS; ++i)
        snprintf(RegisteredWordBoxes[i].text, TEXT_INPUT_SIZE, "<%d>", i);
    struct Case {
        std::vector<int> keys;
        bool ctrl, shift;
        const char* typed;
    } cases[] = {
        {{VK_F1}, false, false, "<0>"},
        {{VK_F8}, true, false, "<15>"},
        {{VK_F3}, true, true, "<18>"},
        {{VK_F2, VK_F5}, false, false, "<4>"},
        {{}, true, true, ""},
    };
    ASSERT_TRUE(startSampleSound());
    int sounds = 0;
    for (const Case& c : cases) {
        clearTextInputBox(&box);
        memset(KeyStateTable, 0, sizeof KeyStateTable);
        for (int k : c.keys)
            KeyStateTable[k] = KEY_HELD | KEY_MESSAGE;
        if (c.ctrl)
            KeyStateTable[VK_CONTROL] = KEY_HELD;
        if (c.shift)
            KeyStateTable[VK_SHIFT] = KEY_HELD;
        insertRegisteredWord();
        EXPECT_STREQ(box.text, c.typed);
        if (!c.keys.empty())
            ++sounds;
        EXPECT_EQ(effectStarts(REGISTERED_WORD_SOUND), sounds);
        passSoundFrames(SE_COOLDOWN_FRAMES);
    }
}

} // namespace
