// The input method in the client (composition, attributes, cursor, results)
// and in the platform layer (the desktop's compositions and committed text
// as messages, headless scripts of the same, the clipboard, the modifier
// state), and the double-byte text helpers.
#include "base/dbcs_text.h"
#include "core/main_window.h"
#include "input/ime.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_input.h"
#include "plat_input_internal.h"
#include "plat_text.h"
#include "sdl_internal.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lists the message kinds so that a failed count shows what arrived.
std::string kinds(const std::vector<PlatMessage>& got)
{
    std::string s;
    for (const PlatMessage& m : got)
        s += std::to_string(m.kind) + " ";
    return s;
}

// Returns the messages one SDL event turns into, trimmed to the count reported. The translator
// remembers between calls whether a composition is showing, so the order of calls within a test
// matters.
std::vector<PlatMessage> translate(const SDL_Event& e)
{
    std::vector<PlatMessage> out(64);
    out.resize((size_t)sdlTranslateEvent(&e, out.data(), (int)out.size()));
    return out;
}

// `start` and `length` count characters, as SDL gives them, while the messages checked below count
// code page bytes.
SDL_Event editing(const char* utf8, int start, int length)
{
    SDL_Event e = {};
    e.type = SDL_TEXTEDITING;
    snprintf(e.edit.text, sizeof e.edit.text, "%s", utf8);
    e.edit.start = start;
    e.edit.length = length;
    return e;
}

SDL_Event typed(const char* utf8)
{
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

// The desktop's composition: "中文字" with the cursor after two characters
// and the second selected, in Big5 bytes; a character the code page lacks
// shows as "?" and the positions count it.
TEST(ImePlatform, CompositionsArriveInCodePageBytes)
{
    // The last three fields are byte positions, with -1 for no selected clause. In "a认中" a cursor
    // after three characters gives 1 + 1 + 2 = 4, because the replaced character takes one byte.
    // In the last case the start lies past the text: the cursor is brought back to its end at 2,
    // and no clause is left.
    struct Case {
        const char* utf8;
        int start, length;
        std::string text;
        int cursor, clauseStart, clauseEnd;
    } cases[] = {
        {"中文字", 2, 0, "\xA4\xA4\xA4\xE5\xA6\x72", 4, -1, -1},
        {"中文字", 1, 1, "\xA4\xA4\xA4\xE5\xA6\x72", 2, 2, 4},
        {"a认中", 3, 0, "a?\xA4\xA4", 4, -1, -1},
        {"a认中", 1, 1, "a?\xA4\xA4", 1, 1, 2},
        {"zhong", 5, 0, "zhong", 5, -1, -1},
        {"中", 9, 4, "\xA4\xA4", 2, -1, -1},
    };
    for (const Case& c : cases) {
        std::vector<PlatMessage> got = translate(editing(c.utf8, c.start, c.length));
        ASSERT_EQ(got.size(), 1u) << c.utf8;
        EXPECT_EQ(got[0].kind, PM_IME_COMPOSITION);
        EXPECT_EQ(got[0].imeFlags, 1);
        EXPECT_EQ(std::string(got[0].text), c.text) << c.utf8;
        EXPECT_EQ(got[0].codePage, CP_BIG5);
        EXPECT_EQ(got[0].imeCursor, c.cursor) << c.utf8;
        EXPECT_EQ(got[0].imeClauseStart, c.clauseStart) << c.utf8;
        EXPECT_EQ(got[0].imeClauseEnd, c.clauseEnd) << c.utf8;
    }
    // Committed text ends the composition first, then arrives as bytes.
    std::vector<PlatMessage> got = translate(typed("中"));
    // The last case left a composition showing, so an end message precedes the two bytes of 中,
    // each of which is a PM_CHAR of its own.
    ASSERT_EQ(got.size(), 3u) << kinds(got);
    EXPECT_EQ(got[0].kind, PM_IME_ENDCOMPOSITION);
    EXPECT_EQ(got[1].kind, PM_CHAR);
    EXPECT_EQ(got[1].key, 0xA4);
    EXPECT_EQ(got[2].key, 0xA4);
    // Plain typing with no composition showing: characters only.
    EXPECT_EQ(translate(typed("a")).size(), 1u);
    // An emptied composition ends it, once.
    translate(editing("x", 1, 0));
    got = translate(editing("", 0, 0));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, PM_IME_ENDCOMPOSITION);
    // Nothing is showing any more, so a second empty edit yields no message.
    EXPECT_TRUE(translate(editing("", 0, 0)).empty());
}

TEST(ImePlatform, LongCompositionsComeWhole)
{
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += "中";
    SDL_Event e = {};
    e.type = SDL_TEXTEDITING_EXT;
    // This event kind carries a pointer instead of an array of its own. It points into `text`,
    // which must stay alive and unchanged until the event is translated.
    e.editExt.text = text.data();
    e.editExt.start = 20;
    std::vector<PlatMessage> got = translate(e);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(strlen(got[0].text), 40u);
    EXPECT_EQ(got[0].imeCursor, 40);
    // Longer than a message holds: whole characters that fit.
    text.clear();
    for (int i = 0; i < 200; ++i)
        text += "中";
    // Growing the string may have moved its buffer, so the pointer is taken again.
    e.editExt.text = text.data();
    e.editExt.start = 200;
    got = translate(e);
    ASSERT_EQ(got.size(), 1u);
    // 200 characters would need 400 bytes. 127 whole ones make 254, and the cursor, which would be
    // at 400, is brought back to the end of what was kept.
    EXPECT_EQ(strlen(got[0].text), 254u);
    EXPECT_EQ(got[0].imeCursor, 254);
}

class ImeHeadless : public ClientTest {};

TEST_F(ImeHeadless, ScriptsComposeAndCommit)
{
    // A load returns 1 when the script is accepted. The two numbers after "compose" are start and
    // length in characters, so 1 1 selects 文, which is bytes 2 to 4.
    ASSERT_EQ(platHeadlessLoadScriptText("at 10 compose 1 1 中文\n"
                                         "at 20 commit 中 文\n"
                                         "at 30 compose 0 0\n",
                                         "ime"),
              1);
    // 40 lies past all three script times, so everything is due at once and comes out in script
    // order.
    platHeadlessAdvanceClock(40);
    std::vector<PlatMessage> got;
    PlatMessage m;
    while (platPeekMessage(&m))
        got.push_back(m);
    // One composition, one end from the commit, five character bytes with the space among them,
    // and one more end from the empty compose.
    ASSERT_EQ(got.size(), 8u) << kinds(got);
    EXPECT_EQ(got[0].kind, PM_IME_COMPOSITION);
    EXPECT_STREQ(got[0].text, "\xA4\xA4\xA4\xE5");
    EXPECT_EQ(got[0].imeClauseStart, 2);
    EXPECT_EQ(got[0].imeClauseEnd, 4);
    EXPECT_EQ(got[1].kind, PM_IME_ENDCOMPOSITION);
    const int bytes[] = {0xA4, 0xA4, ' ', 0xA4, 0xE5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(got[2 + i].kind, PM_CHAR);
        EXPECT_EQ(got[2 + i].key, bytes[i]);
    }
    EXPECT_EQ(got[7].kind, PM_IME_ENDCOMPOSITION);
    // Malformed lines queue nothing.
    for (const char* bad : {"at 1 compose 1\n", "at 1 compose x 0 a\n", "at 1 commit\n", "at 1 compose -1 0 a\n"})
        EXPECT_EQ(platHeadlessLoadScriptText(bad, "bad"), 0) << bad;
    // The bad lines lack a length, have a start that is no number, lack the text to commit, or
    // have a negative start.
    EXPECT_EQ(platHeadlessTimedMessageCount(), 0);
}

// Shift, Ctrl and Alt are held between their down and up messages; Caps
// Lock toggles on each press, not on its auto-repeat.
TEST_F(ImeHeadless, ModifierStateFollowsTheKeysTaken)
{
    // Queues one key message and takes it straight out again, so the state read afterwards
    // includes it. `repeat` goes into the message's param, where nonzero marks an auto-repeat.
    auto take = [](int kind, int vk, int repeat = 0) {
        PlatMessage m = {};
        m.kind = kind;
        m.key = vk;
        m.param = repeat;
        platHeadlessQueueMessage(&m);
        PlatMessage out;
        ASSERT_EQ(platPeekMessage(&out), 1);
    };
    EXPECT_EQ(platKeyState(VK_SHIFT), 0);
    take(PM_KEYDOWN, VK_SHIFT);
    EXPECT_EQ(platKeyState(VK_SHIFT), 0x80);
    take(PM_KEYUP, VK_SHIFT);
    EXPECT_EQ(platKeyState(VK_SHIFT), 0);
    take(PM_KEYDOWN, VK_CONTROL);
    take(PM_SYSKEYDOWN, VK_MENU);
    EXPECT_EQ(platKeyState(VK_CONTROL), 0x80);
    EXPECT_EQ(platKeyState(VK_MENU), 0x80);
    take(PM_KEYDOWN, VK_CAPITAL);
    // 0x80 means held and 0x01 means toggled on. The repeat below leaves the toggle alone, and the
    // release takes away just 0x80, leaving 0x01.
    EXPECT_EQ(platKeyState(VK_CAPITAL), 0x81);
    take(PM_KEYDOWN, VK_CAPITAL, 1);
    take(PM_KEYUP, VK_CAPITAL);
    EXPECT_EQ(platKeyState(VK_CAPITAL), 0x01) << "on until the next press";
    take(PM_KEYDOWN, VK_CAPITAL);
    take(PM_KEYUP, VK_CAPITAL);
    EXPECT_EQ(platKeyState(VK_CAPITAL), 0);
    EXPECT_EQ(platKeyState('A'), 0);
}

TEST_F(ImeHeadless, ClipboardTextInACodePage)
{
    char out[16];
    // With no text on the clipboard the result is 0, and the buffer still gets its terminator.
    EXPECT_EQ(platGetClipboardText(CP_BIG5, out, sizeof out), 0);
    EXPECT_STREQ(out, "");
    struct Case {
        const char* utf8;
        int codePage;
        int size;
        std::string bytes;
    } cases[] = {
        {"a\nb\r\nc\rd", CP_BIG5, 16, "a\r\nb\r\nc\rd"},
        {"认确", CP_BIG5, 16, "?\xDA\xCC"},
        {"认确", CP_GBK, 16, "\xC8\xCF\xC8\xB7"},
        {"中中中", CP_BIG5, 6, "\xA4\xA4\xA4\xA4"},   // five bytes of room: two whole characters
    };
    for (const Case& c : cases) {
        platHeadlessSetClipboardText(c.utf8);
        int n = platGetClipboardText(c.codePage, out, c.size);
        // The returned length leaves out the terminator, which has to stand right after the text.
        EXPECT_EQ(std::string(out, (size_t)n), c.bytes) << c.utf8;
        EXPECT_EQ(out[n], '\0');
    }
    platHeadlessSetClipboardText(nullptr);
    EXPECT_EQ(platImeConversionMode(), 0);
    EXPECT_EQ(platImeSentenceMode(), 0);
}

// Feeds messages straight to the window procedure, without the platform's queue, and looks at the
// composition state and at the focused box.
class Ime : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        initIme();
        initTextInputBox(&box, 0, 0, 0, 0, 0, nullptr, 1, 40, 0, 0);
        setTextInputFocus(&box);
    }
    void TearDown() override
    {
        // The focus points at a member of this fixture, so it must be dropped before the fixture
        // is destroyed.
        setTextInputFocus(nullptr);
        ClientTest::TearDown();
    }
    static void send(const PlatMessage& m) { mainWndProc(&m); }
    // Builds a composition message as the platform layer would: flag 1 for composition text,
    // positions in bytes, and -1, -1 for no clause. Flag 2, used for results further down, marks
    // resultText.
    static PlatMessage composition(const char* text, int cursor, int clauseStart, int clauseEnd)
    {
        PlatMessage m = {};
        m.kind = PM_IME_COMPOSITION;
        m.imeFlags = 1;
        snprintf(m.text, sizeof m.text, "%s", text);
        m.imeCursor = cursor;
        m.imeClauseStart = clauseStart;
        m.imeClauseEnd = clauseEnd;
        m.codePage = CP_BIG5;
        return m;
    }
    TextInputBox box = {};
};

TEST_F(Ime, TheCompositionCarriesAttributesAndCursor)
{
    // A value partway through the blink, so that the check below can tell that the composition
    // restarted it.
    CaretBlink = 3;
    send(composition("zhong", 3, -1, -1));
    EXPECT_STREQ(CompositionString, "zhong");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CompositionAttr[i], IME_ATTR_INPUT);
    EXPECT_EQ(CompositionCursor, 3);
    EXPECT_EQ(CaretBlink, CARET_SHOW_FRAMES) << "the caret shows at once";
    // Converting: the selected clause is the target, the rest converted.
    send(composition("\xA4\xA4\xA4\xE5\xA6\x72", 2, 2, 4));
    // Bytes 2 and 3 are the clause and get 1, the target; the others get 2, converted. Without a
    // clause, as above, the bytes are plain input.
    const int attrs[] = {2, 2, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(CompositionAttr[i], attrs[i]) << i;
    // A cursor outside the text is brought into it.
    send(composition("ab", 9, -1, -1));
    EXPECT_EQ(CompositionCursor, 2);
    send(composition("ab", -4, -1, -1));
    EXPECT_EQ(CompositionCursor, 0);
    EXPECT_STREQ(box.text, "") << "a composition is not typed";
    PlatMessage end = {};
    end.kind = PM_IME_ENDCOMPOSITION;
    send(end);
    EXPECT_STREQ(CompositionString, "");
}

TEST_F(Ime, ResultTextIsTypedAndCut)
{
    PlatMessage m = {};
    m.kind = PM_IME_COMPOSITION;
    m.imeFlags = 2;
    memset(m.resultText, 'r', sizeof m.resultText);   // no terminator at all
    // Ten lines of 40 bytes leave room for more than 255, so the cut comes from the message and
    // not from the box. The box keeps its address, so the focus set in SetUp still holds.
    initTextInputBox(&box, 0, 0, 0, 0, 0, nullptr, 10, 40, 0, 0);
    send(m);
    EXPECT_EQ(box.length, 255);
    // With no focused box the composition stays in memory.
    setTextInputFocus(nullptr);
    send(composition("ab", 1, -1, -1));
    EXPECT_STREQ(CompositionString, "ab");
}

TEST_F(Ime, CommittedTextThroughTheWindowProcedure)
{
    send(composition("\xA4\xA4", 2, -1, -1));
    std::vector<PlatMessage> out(8);
    // The result is the number of messages written to `out`, and only that many are sent.
    int n = platCommitMessages("中a", -1, 1, out.data(), 8);
    for (int i = 0; i < n; ++i)
        send(out[i]);
    EXPECT_STREQ(CompositionString, "");
    // The two bytes of 中 came as separate messages and must stand together in the box. The literal
    // is split because "a" is a hex digit and would be read as part of the escape before it.
    EXPECT_STREQ(box.text, "\xA4\xA4" "a");
}

TEST_F(Ime, ResetDropsThePendingComposition)
{
    send(composition("ab", 1, -1, -1));
    resetIme();
    EXPECT_STREQ(CompositionString, "");
    // A reset drops the composition but leaves the input method open; endIme is what closes it.
    EXPECT_EQ(isImeOpen(), 1);
    readImeModes();
    EXPECT_EQ(ImeConversionMode, 0);
    endIme();
    EXPECT_EQ(isImeOpen(), 0);
}

TEST(DoubleByteText, KindsBoundariesAndSearch)
{
    // The bytes are 61 A5 5C 62 A4. The literal is split before "b", a hex digit that would
    // otherwise join the escape.
    const std::string t = "a\xA5\x5C" "b\xA4";   // a 功 b and a lone lead byte
    EXPECT_EQ(getCharByteCount(0x41), 1);
    EXPECT_EQ(getCharByteCount(0x80), 2);
    EXPECT_EQ(getCharByteCount(0xA4), 2);
    // 0 is no character, 1 a single byte, 2 a whole double-byte character and 3 a lead byte
    // without its second. The prefix of 2 bytes ends after A5 and gives 3; with 5C added it gives
    // 2.
    const int lastKind[] = {0, 1, 3, 2, 1, 3};   // prefixes of 0..5 bytes
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(getPrefixLastCharKind(t.c_str(), n), lastKind[n]) << n;
    EXPECT_EQ(getLastCharKind(t.c_str()), 3);
    EXPECT_EQ(getLastCharKind(""), 0);
    const int boundary[] = {0, 1, 2, 0, 1, 0};   // byte n: 1 lead, 2 inside
    for (int n = 0; n <= 5; ++n)
        EXPECT_EQ(checkCharBoundary(t.c_str(), n), boundary[n]) << n;
    // '\' and '|' as second bytes are not found as characters of their own.
    EXPECT_EQ(findCharDbcs(t.c_str(), '\\'), nullptr);
    const char* s = "x\xA4\x7C|";
    EXPECT_EQ(findCharDbcs(s, '|'), s + 3);
    // A double-byte match returns the address of its second byte, not of its lead byte.
    EXPECT_EQ(findCharDbcs(s, 0xA47C), s + 2);
    // Bytes 2 and 3 are both 7C, but the first of them belongs to the character before, so the two
    // do not form a pair.
    EXPECT_EQ(findCharDbcs(s, 0x7C7C), nullptr);
    EXPECT_EQ(findCharDbcs(t.c_str(), 'b'), t.c_str() + 3);
}

TEST(DoubleByteText, CopiesAreCutOnACharacterAndTerminated)
{
    // The text copied is limited by srcSize and by dstSize - 1, whichever is smaller. With a
    // destination of 4 there are 3 bytes of room, so "ab" is kept and the pair that would be split
    // is left out; a destination of 5 takes it whole.
    struct Case {
        std::string src;
        int srcSize, dstSize;
        std::string copied;
    } cases[] = {
        {"abcdef", 10, 4, "abc"},
        {"ab\xA5\x5C", 10, 4, "ab"},
        {"ab\xA5\x5C", 10, 5, "ab\xA5\x5C"},
        {"abcdef", 3, 10, "abc"},           // an unterminated field of 3 bytes
        {"a\xA5\x5C", 2, 10, "a"},
        {"", 5, 1, ""},
    };
    for (const Case& c : cases) {
        char dst[16];
        // Filled with a letter so that a missing terminator shows up as extra text.
        memset(dst, 'z', sizeof dst);
        int n = copyTextField(dst, c.dstSize, c.src.c_str(), c.srcSize);
        EXPECT_EQ(std::string(dst), c.copied) << c.src;
        EXPECT_EQ(n, (int)c.copied.size());
    }
    // A lone lead byte is no whole character, so nothing of it is kept.
    EXPECT_EQ(cutTextLength("\xA4", 5), 0);
    EXPECT_EQ(cutTextLength(nullptr, 5), 0);
}

} // namespace
