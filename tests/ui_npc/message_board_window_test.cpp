// The message board: the page parser (fields, names, the three lines of a
// post), the window's posts, dates and page buttons, and its replies (write,
// delete, previous, next), each of which closes the board.
#include "npc_window_fixture.h"

#include "input/text_input.h"
#include "net/payload_fields.h"
#include "plat_headless.h"
#include "ui_npc/message_board.h"
#include "ui_npc/server_window_open.h"

#include <string>
#include <vector>

namespace {

// The refreshed page is sent as SEQUENCE + 1, so the recorded sequence shows which of the two
// pages the window state belongs to.
enum { SEQUENCE = 81, OBJECT = 1030 };

// The trail byte 0x40 is also the code of "@", so the pair has to be handled as one character and
// not byte by byte.
const std::string BIG5_CHAR = "\xA5\x40";   // one double-byte character

// The lines vector must hold BOARD_LINES entries, empty ones included, because the test indexes it
// without checking its size.
struct SplitCase {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
};

TEST(MessageBoardText, PostTextsAreCutIntoThreeLinesOfSeventyBytes)
{
    // With 69 bytes before it, a double-byte character would take bytes 70 and 71 and cross the
    // limit; with 68 it takes 69 and 70 and just fits.
    const std::string a69(69, 'a'), a70(70, 'a'), b70(70, 'b');
    // Width and total length are separate rules: a line breaks at 70 bytes, while a text over 2 x
    // 70 = 140 bytes is not cut but shows nothing at all.
    const SplitCase cases[] = {
        {"a carriage return ends a line and is not kept", "abc\rdef", {"abc", "def", ""}},
        {"140 bytes fill two lines", a70 + b70, {a70, b70, ""}},
        {"141 bytes show no lines", a70 + b70 + "c", {"", "", ""}},
        {"a character starting at byte 70 moves whole", a69 + BIG5_CHAR + "z", {a69, BIG5_CHAR + "z", ""}},
        {"a character ending at byte 70 stays", std::string(68, 'a') + BIG5_CHAR + "z",
         {std::string(68, 'a') + BIG5_CHAR, "z", ""}},
        {"a full line's return ends that line only", a70 + "\r" + "x", {a70, "x", ""}},
        {"lines past the third are not shown", "1\r2\r3\r4", {"1", "2", "3"}},
        {"a lead byte that ends the text is dropped", "ab\xA5", {"ab", "", ""}},
        {"an empty text", "", {"", "", ""}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        char lines[BOARD_LINES][BOARD_TEXT_SIZE];
        // The buffer starts full of non-zero bytes, so a line that the splitter leaves unwritten
        // cannot pass for an empty one.
        memset(lines, 'x', sizeof lines);
        splitBoardText(c.text.c_str(), lines);
        for (int k = 0; k < BOARD_LINES; ++k)
            EXPECT_EQ(lines[k], c.lines[k]) << k;
    }
}

// A page text as the server sends it: every field escaped, then the whole.
std::string pageText(const std::vector<std::string>& fields)
{
    std::string joined;
    // One buffer serves every field and then the whole text; each result is copied into a string
    // before the next call overwrites it.
    char escaped[4096];
    for (size_t i = 0; i < fields.size(); ++i) {
        escapeFieldText(fields[i].c_str(), escaped, (int)sizeof escaped);
        // The bar is added after the field is escaped, so a bar inside a field stays distinct from
        // the separator.
        joined += (i ? "|" : "") + std::string(escaped);
    }
    // The second pass covers the separators as well, so a reader has to undo this level before it
    // can split the fields.
    escapeText(joined.c_str(), escaped, (int)sizeof escaped);
    return escaped;
}

// One post's five fields.
std::vector<std::string> post(int look, int date, int deletable, const std::string& name, const std::string& text)
{
    // The order is part of the format: look, date, deletable, name, text, with the numbers written
    // in decimal.
    return {std::to_string(look), std::to_string(date), std::to_string(deletable), name, text};
}

// Builds a flat list: field 0 is the title, and post n starts at field 1 + 5n, so post 2 starts at
// field 11. Posts left out at the end are simply missing fields.
std::vector<std::string> page(std::vector<std::vector<std::string>> posts)
{
    std::vector<std::string> fields = {"Board"};
    for (const auto& p : posts)
        fields.insert(fields.end(), p.begin(), p.end());
    return fields;
}

TEST(MessageBoardText, APageFillsFourPostsAndMissingFieldsShowNothing)
{
    // BoardPage is shared by all tests, so it is emptied first; otherwise old posts could stand in
    // for fields this page lacks.
    clearMessageBoard();
    // The posts sit on both sides of the limits: a name of 17 bytes against one of 16, a text of
    // 141 bytes, a date of 0 and a negative one, and reserved characters in the first post.
    const std::string text = pageText(page({post(100052, 1700000000, 1, "a|b\\c", "x|y\rz"),
                                            post(100053, 0, 0, std::string(17, 'n'), std::string(141, 't')),
                                            post(100054, -5, 0, std::string(16, 'm'), "one")}));
    // 0x30 is 16 + 32, the same bits that the previous and next buttons send back in their
    // replies.
    parseMessageBoard(0x30, text.c_str());
    EXPECT_EQ(BoardPage.flags, 0x30);
    const BoardPost* p = BoardPage.posts;
    EXPECT_EQ(p[0].look, 100052);
    EXPECT_EQ(p[0].date, 1700000000);
    EXPECT_EQ(p[0].deletable, 1);
    EXPECT_STREQ(p[0].name, "a|b\\c") << "escaped twice, read back whole";
    EXPECT_STREQ(p[0].lines[0], "x|y");
    EXPECT_STREQ(p[0].lines[1], "z");
    // A name that is too long is replaced as a whole, not cut to its first 16 bytes.
    EXPECT_STREQ(p[1].name, "???") << "a name of 17 bytes";
    EXPECT_STREQ(p[1].lines[0], "") << "a text of 141 bytes";
    EXPECT_EQ(p[2].name, std::string(16, 'm'));
    EXPECT_EQ(p[2].date, -5);
    // The fourth post was not sent: no name, no lines, no delete button.
    EXPECT_STREQ(p[3].name, "");
    EXPECT_STREQ(p[3].lines[0], "");
    EXPECT_EQ(p[3].deletable, 0) << "a missing field never offers a delete";
    // Any date that is not positive will do for a missing field, so the exact value is left open.
    EXPECT_LE(p[3].date, 0);

    // Clearing must also wipe what the parse above filled in, not only the flags.
    clearMessageBoard();
    EXPECT_EQ(BoardPage.flags, 0);
    EXPECT_STREQ(BoardPage.posts[0].name, "");
    EXPECT_EQ(BoardPage.posts[0].look, 0);
}

// The helpers look the window up again on each call, so no test keeps a pointer to a board that
// has closed or been reopened.
class MessageBoardWindowTest : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        clearMessageBoard();
        // 2026-03-04 05:06:07 on the wall clock.
        platHeadlessSetWallClock(1772600767);
    }
    static WindowInstance* window() { return findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW); }
    static ControlInstance* at(int index) { return windowControl(window(), index); }
    // Each post owns a run of BOARD_POST_CONTROLS controls, so part p of post n lies n whole runs
    // after BOARD_C_POST.
    static ControlInstance* postAt(int n, int part) { return at(BOARD_C_POST + BOARD_POST_CONTROLS * n + part); }
    // A missing control counts as off, so a check that something is off does not prove that the
    // control exists.
    static bool on(ControlInstance* c) { return c != nullptr && c->active == 1; }
    static std::string textOf(ControlInstance* c)
    {
        // An absent control, absent data and absent text all read as "". The cast holds only for
        // text controls, so pass no other kind.
        if (c == nullptr || c->data == nullptr || ((TextControlData*)c->data)->text == nullptr)
            return "";
        return ((TextControlData*)c->data)->text;
    }
    // Returns false if the page is refused or the window does not open in time. One more frame
    // runs after opening, before the tests look at the controls.
    bool open(int flags, const std::string& text)
    {
        if (!openServerWindow(SERVER_TYPE_MESSAGE_BOARD, flags, SEQUENCE, OBJECT, text.c_str()))
            return false;
        if (!passUntilOpen(WINDOW_MESSAGE_BOARD_WINDOW))
            return false;
        pass();
        return true;
    }
    // Control positions are relative to the window, so the window's place is added to get a screen
    // point.
    int cx(ControlInstance* c) { return window()->x + c->x + c->width / 2; }
    int cy(ControlInstance* c) { return window()->y + c->y + c->height / 2; }
    void press(ControlInstance* c) { clickAndPass(cx(c), cy(c)); }
    // The board closed after a reply or a cancel: no window, no type.
    bool closed()
    {
        // Two frames are given for the window to go. Its record must be cleared too, since either
        // one alone could be left behind.
        pass();
        pass();
        return window() == nullptr && ServerWindowState.type < 0;
    }
    std::string standardPage()
    {
        // Post 0 cannot be deleted, post 1 has no date but all three lines, post 2 is 86400
        // seconds (one day) older than post 0, and post 3 has no author or figure.
        return pageText(page({post(100052, 1772600767, 0, "Ann", "hello"), post(100053, 0, 1, "Bob", "l1\rl2\rl3"),
                              post(100054, 1772600767 - 86400, 1, "Cid", "bye"), post(0, 0, 0, "", "")}));
    }
};

TEST_F(MessageBoardWindowTest, ThePageShowsItsPostsDatesInLocalTimeAndItsPageButtons)
{
    ASSERT_TRUE(open(0x30, standardPage()));
    ASSERT_NE(FocusedTextBox, nullptr);
    EXPECT_EQ(FocusedTextBox->lines, 2) << "the board's box has the keyboard";
    EXPECT_EQ(textOf(postAt(0, BOARD_P_NAME)), "Ann");
    // The seconds (07) are left out of the shown date.
    EXPECT_EQ(textOf(postAt(0, BOARD_P_DATE)), "2026/03/04/05:06");
    EXPECT_EQ(textOf(postAt(2, BOARD_P_DATE)), "2026/03/03/05:06");
    EXPECT_FALSE(on(postAt(1, BOARD_P_DATE))) << "date 0 shows no date";
    EXPECT_EQ(textOf(postAt(1, BOARD_P_LINE + 2)), "l3");
    EXPECT_FALSE(on(postAt(0, BOARD_P_DELETE)));
    EXPECT_TRUE(on(postAt(1, BOARD_P_DELETE)));
    EXPECT_TRUE(on(postAt(0, BOARD_P_LOOK)));
    EXPECT_FALSE(on(postAt(3, BOARD_P_LOOK))) << "no author, no figure";
    EXPECT_TRUE(on(at(BOARD_C_PREVIOUS)));
    EXPECT_TRUE(on(at(BOARD_C_NEXT)));

    // A later page refreshes the open board in place.
    ASSERT_TRUE(openServerWindow(SERVER_TYPE_MESSAGE_BOARD, 0, SEQUENCE + 1, OBJECT,
                                 pageText(page({post(100052, 0, 0, "Dee", "new")})).c_str()));
    ASSERT_TRUE(passUntilOpen(WINDOW_MESSAGE_BOARD_WINDOW));
    pass();
    EXPECT_EQ(ServerWindowState.type, SERVER_TYPE_MESSAGE_BOARD) << "the reopened board stays recorded";
    EXPECT_EQ(ServerWindowState.sequence, SEQUENCE + 1);
    EXPECT_EQ(textOf(postAt(0, BOARD_P_NAME)), "Dee");
    EXPECT_FALSE(on(at(BOARD_C_PREVIOUS)));
    EXPECT_FALSE(on(at(BOARD_C_NEXT)));
    // Neither opening nor refreshing a board counts as a reply.
    EXPECT_TRUE(sent.empty());
}

TEST_F(MessageBoardWindowTest, EachButtonRepliesOnceAndClosesTheBoard)
{
    // The bits tell the server which button was pressed; the text is needed only for a delete,
    // where it is the post's number counted from 0.
    struct Case {
        const char* what;
        int control;
        int bits;
        std::string text;
    };
    const Case cases[] = {
        {"deleting post 2", BOARD_C_POST + BOARD_POST_CONTROLS * 2 + BOARD_P_DELETE, 64, "2"},
        {"the previous page", BOARD_C_PREVIOUS, 16, ""},
        {"the next page", BOARD_C_NEXT, 32, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        // Each reply closes the board, so every case needs a freshly opened one.
        ASSERT_TRUE(open(0x30, standardPage()));
        // The count is taken after opening and before the click, so that only the closing sound of
        // this case is measured.
        const int closeSounds = sounds(57);
        press(at(c.control));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], reply(c.bits, c.text));
        EXPECT_TRUE(closed());
        if (soundOn) {
            EXPECT_EQ(sounds(57), closeSounds + 1);
        }
    }
    // Cancel and close send nothing.
    for (int control : {(int)BOARD_C_CANCEL, (int)BOARD_C_CLOSE}) {
        sent.clear();
        ASSERT_TRUE(open(0, standardPage()));
        press(at(control));
        EXPECT_TRUE(closed()) << control;
        EXPECT_TRUE(sent.empty()) << control;
    }
}

TEST_F(MessageBoardWindowTest, WritingSendsTheBoxEscapedOnceAndAnEmptyBoxIsRefused)
{
    ASSERT_TRUE(open(0, standardPage()));
    const int refused = sounds(55);
    press(at(BOARD_C_WRITE));
    EXPECT_TRUE(sent.empty()) << "an empty box sends nothing";
    EXPECT_NE(window(), nullptr) << "and the board stays";
    if (soundOn) {
        EXPECT_EQ(sounds(55), refused + 1);
    }

    // 140 bars: each escapes to two bytes, so 128 of them fill the reply's
    // 256 bytes exactly.
    ASSERT_NE(FocusedTextBox, nullptr);
    // 140 bytes is what two lines of 70 hold, so the box takes the whole string and any cut
    // happens only when the reply is built.
    insertTextInputString(std::string(140, '|').c_str());
    EXPECT_EQ(FocusedTextBox->length, 140);
    press(at(BOARD_C_WRITE));
    ASSERT_EQ(sent.size(), 1u);
    std::string wire;
    for (int i = 0; i < 128; ++i)
        wire += "\\z";
    ASSERT_EQ(wire.size(), 256u);
    // The last 12 of the 140 bars are dropped. The cut falls between two pairs, so no half escape
    // is sent.
    EXPECT_EQ(sent[0], reply(1, wire));
    EXPECT_TRUE(closed());
    // What the server reads: the post, once unescaped.
    std::string post = wire;
    // The unescape call needs a writable buffer, hence the copy of the expected string.
    EXPECT_EQ(std::string(unescapeText(post.data())), std::string(128, '|'));

    // The box was emptied before the board closed.
    sent.clear();
    // If the old post were still in the box, this second press would send it.
    ASSERT_TRUE(open(0, standardPage()));
    press(at(BOARD_C_WRITE));
    EXPECT_TRUE(sent.empty());
}

TEST_F(MessageBoardWindowTest, WalkingTwoCellsAwayClosesTheBoardWithoutAReply)
{
    ASSERT_TRUE(open(0, standardPage()));
    // The limit is a distance in cells: 1 keeps the board open, 2 closes it.
    standOn(NPC_CELL_X + 1, NPC_CELL_Y);
    pass();
    EXPECT_NE(window(), nullptr) << "one cell away the board stays";
    standOn(NPC_CELL_X + 2, NPC_CELL_Y);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(sent.empty());
}

} // namespace
