// The older guild book under the harness: the member order as a strict weak
// order, the book's paging, markers and picture, a member's history and its
// unread entries, mail to marked members and pet mail under the member ids
// (lines and "guildmail.dat"), expulsion with and without the right, the
// title choice and the family details with their 500 ms spacing.
#include "legacy_harness.h"
#include "guild_book_fixtures.h"

#include "golden_compare.h"

#include "base/key_states.h"
#include "base/options.h"
#include "ui/frame_box.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/payload_fields.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui_legacy/guild_book_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// Builds the expected line in wire order: the name and leading numbers from sentLine, then the
// text as a string argument, then the trailing numbers in base 62 with a space after each. For
// instance line("PGML", {1005, 2, 9}, "for you", {0}) puts the 0 behind the text. Text that needs
// escaping is escaped by the caller, as the compose test does.
std::string line(const char* name, std::initializer_list<int> numbers, const char* text = nullptr,
                 std::initializer_list<int> after = {})
{
    std::string s = sentLine(name, numbers);
    if (text != nullptr)
        s += formatStringArg(text);
    for (int a : after)
        s += std::string(encodeBase62(a)) + " ";
    return s;
}

// Starts each book test with three members whose roster rows differ from their places in the book.
// Registrations 10, 20 and 30 put rows 3, 0 and 5 at places 0, 1 and 2, so a test that mixes up
// row, place and member id fails. The own title is 0, which holds both rights; tests of lesser
// members change GuildInfo.ownTitleIndex before they open a window.
class GuildBook : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        resetGuildFixture(0);
        putGuildTitle(0, "Head", GUILD_RIGHT_JOIN | GUILD_RIGHT_EXPEL);
        putGuildTitle(1, "Scout", GUILD_RIGHT_JOIN);
        putGuildTitle(2, "Cook", 0);
        // Registration order: Bram (row 3), Ada (row 0), Cid (row 5).
        putGuildMember(0, 1001, "Ada", 20, 2, 1);
        putGuildMember(3, 1003, "Bram", 10, 0, 2);
        putGuildMember(5, 1005, "Cid", 30, 1);
        mouseAt(0, 470);
    }
    void click(int x, int y)
    {
        // The frame between the two mouse calls lets the open window act on the press, so callers
        // can check its effect straight away.
        leftPress(x, y);
        frame();
        mouseAt(x, y);
    }
    // Frames until the kind's frame box is ready and its window has run.
    bool ready(int kind)
    {
        // Gives up after 30 frames and returns false, so a window that never comes fails the
        // caller's ASSERT instead of looping forever. The table row's frame object is looked at
        // once the kind is open, and one more frame then lets the window run with its finished box
        // before a test clicks in it.
        int row = findWindowKindRow(kind);
        for (int i = 0; i < 30; ++i) {
            frame();
            if (isWindowKindOpen(kind) && isFrameBoxReady(&WindowKindTable[row].frameObject)) {
                frame();
                return true;
            }
        }
        return false;
    }
    void type(TextInputBox* box, const char* text)
    {
        // The text joins what the box already holds: "s" typed into "Oakhall" gives "Oakhalls".
        setTextInputFocus(box);
        insertTextInputString(text);
    }
    // A running total, so tests take it before and after a press. With sound off the difference is
    // expected to be 0, hence the soundOn ? 1 : 0 in the checks.
    int refusals() { return soundCount(LEGACY_REFUSE_SOUND); }
    int chatLines() { return ChatLogWritePos; }
};

// ------------------------------------------------------------ member order

struct OrderCase {
    int mode;
    std::vector<int> expected;   // the rows in use, in order
};

class GuildOrder : public ::testing::TestWithParam<OrderCase> {};

// Runs compareGuildMembers over all triples of the first ten roster rows, five in use (1, 2, 4, 6,
// 8) and five not, and then checks the order that sortGuildMembers builds. Sorting depends on
// these laws: if a came before b and b before c but not a before c, the result would depend on the
// order in which rows were compared.
TEST_P(GuildOrder, IsAStrictWeakOrderWithUnusedRowsLast)
{
    memset(GuildMember, 0, sizeof GuildMember);
    // Servers -1, 0 and 2 and unused rows between them; rows 1 and 6 share
    // a registration number, rows 2 and 4 a name.
    struct Row {
        int row, id, registration, server;
        const char* name;
    } rows[] = {{1, 40, 7, -1, "Eve"}, {2, 30, 5, 0, "Dan"}, {4, 20, 9, 2, "Dan"}, {6, 10, 7, 2, "\xB1\x41"},
                {8, 50, 3, 0, "Abe"}};
    for (const Row& r : rows) {
        GuildMember[r.row].used = 1;
        GuildMember[r.row].memberId = r.id;
        GuildMember[r.row].registration = r.registration;
        GuildMember[r.row].server = (int16_t)r.server;
        snprintf(GuildMember[r.row].name, sizeof GuildMember[r.row].name, "%s", r.name);
    }
    // Id 5 and server 9 would put row 7 ahead of the used rows in mode 2 if the comparison looked
    // at them before the used flag.
    GuildMember[7].memberId = 5;   // unused rows keep whatever they hold
    GuildMember[7].server = 9;
    guildSortMode = GetParam().mode;
    const int n = 10;
    for (int a = 0; a < n; ++a) {
        EXPECT_EQ(compareGuildMembers(a, a), 0) << "irreflexive at " << a;
        for (int b = 0; b < n; ++b) {
            // Expects exact negatives, so the comparison has to return mirrored values and not
            // just opposite signs.
            EXPECT_EQ(compareGuildMembers(a, b), -compareGuildMembers(b, a)) << a << " " << b;
            for (int c = 0; c < n; ++c) {
                int ab = compareGuildMembers(a, b), bc = compareGuildMembers(b, c), ac = compareGuildMembers(a, c);
                if (ab < 0 && bc < 0) {
                    EXPECT_LT(ac, 0) << "transitive " << a << b << c;
                }
                // Rows that compare equal must form groups; two different unused rows may well
                // give 0 here.
                if (ab == 0 && bc == 0) {
                    EXPECT_EQ(ac, 0) << "equivalence transitive " << a << b << c;
                }
            }
        }
    }
    sortGuildMembers();
    std::vector<int> used(guildMemberOrder, guildMemberOrder + 5);
    EXPECT_EQ(used, GetParam().expected);
    // Sorting a copy of the order must give 0, 1, 2 and so on; a row listed twice or lost would
    // break the sequence.
    std::vector<int> all(guildMemberOrder, guildMemberOrder + MAX_GUILD_MEMBERS);
    std::sort(all.begin(), all.end());
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r)
        ASSERT_EQ(all[r], r) << "the order is a permutation";
    // The five used rows take places 0 to 4, so place 5 goes to row 0, the lowest unused one.
    EXPECT_EQ(guildMemberOrder[5], 0) << "unused rows follow in roster order";
}

// Mode 0 reads registrations 3, 5, 7, 7, 9, where rows 1 and 6 tie on 7 and the lower row wins. In
// mode 1 the two Dans are rows 4 and 2, with id 20 before id 30. In mode 2 servers 0 and -1 rank
// alike as offline, so row 1 with id 40 stays ahead of row 8 with id 50.
INSTANTIATE_TEST_SUITE_P(Modes, GuildOrder,
                         ::testing::Values(OrderCase{0, {8, 2, 1, 6, 4}},      // registration, ties by row
                                           OrderCase{1, {8, 4, 2, 1, 6}},      // name, then member id; Big5 last
                                           OrderCase{2, {6, 4, 2, 1, 8}},      // online first, then member id
                                           OrderCase{7, {6, 4, 2, 1, 8}}));    // any other mode as 2

TEST(GuildServerPicture, OutOfRangeServersShowOffline)
{
    // Servers 1 to 16 have pictures of their own, counted up from 23120: server 16 gives 23120 +
    // 15 = 23135. Anything outside that range, 0 and negative numbers included, falls back to
    // 23110. The cases sit on both sides of each limit.
    const int cases[][2] = {{0, 23110}, {1, 23120}, {16, 23135}, {17, 23110}, {-1, 23110}, {32767, 23110}};
    for (const auto& c : cases)
        EXPECT_EQ(guildServerPicture(c[0]), c[1]) << c[0];
}

// ------------------------------------------------------------ the book

TEST_F(GuildBook, OpensSortedOnTheUnreadPageWithItsMarkerAndWrapsPages)
{
    // Page 1 holds the fifth member in registration order.
    putGuildMember(10, 1010, "Dora", 40, 0);
    // Registration 50 puts Egil at place 4. With four rows to a page that is the top row of page
    // 1, so the first marker is the one that must show.
    putGuildMember(11, 1011, "Egil", 50, 0);
    putGuildMemberMail(1011, MAIL_RECEIVED, "hi", 1);
    guildSortMode = 0;
    ASSERT_TRUE(openKind(GUILD_BOOK_KIND));
    EXPECT_EQ(guildMemberOrder[0], 3);
    EXPECT_EQ(guildBookPage, 1) << "the page of the member with unread mail";
    frame();
    for (int u = 0; u < GUILD_BOOK_ROWS; ++u) {
        Action* marker = actionFromHandle(guildUnreadMarkers[u]);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ((marker->flags & ACT_FLAG_HIDDEN) == 0, u == 0) << "marker " << u;
    }
    // Ctrl+Z turns back a page, and it is pressed twice: from page 1 to 0, then from 0 round to
    // 49. Ctrl goes down after the first key press but before the frame, so the book sees both
    // together.
    pressKey('Z');
    holdKey(VK_CONTROL, true);
    frame();
    pressKey('Z');
    frame();
    holdKey(VK_CONTROL, false);
    EXPECT_EQ(guildBookPage, GUILD_BOOK_PAGES - 1) << "page 0 goes back to 49";
    leftHeldRepeat(240, 405);
    frame();
    EXPECT_EQ(guildBookPage, 0) << "page 49 goes on to 0";
    Action* first = actionFromHandle(guildUnreadMarkers[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->flags & ACT_FLAG_HIDDEN) << "page 0 has no unread member";
    // The frames after the close let the window finish. The handles are then looked up afresh,
    // since an Action pointer kept from before the close must not be used any more.
    closeWindowKind(GUILD_BOOK_KIND);
    frame();
    frame();
    for (int u = 0; u < GUILD_BOOK_ROWS; ++u)
        EXPECT_EQ(actionFromHandle(guildUnreadMarkers[u]), nullptr) << "closing kills the markers";
}

TEST_F(GuildBook, Picture)
{
    // Gives the picture its special cases: an own title without the expel right, a member on
    // server 17, which shows as offline, and a member with unread mail. The pointer rests on the
    // send button of the first row.
    GuildInfo.ownTitleIndex = 1;
    putGuildMember(6, 1006, "Dora", 40, 17);
    putGuildMemberMail(1001, MAIL_RECEIVED, "hi", 1);
    ASSERT_TRUE(openKind(GUILD_BOOK_KIND));
    mouseAt(230, 45);
    frames(2);
    expectGolden("legacy_guild_book.png", presentedFrame());
}

TEST_F(GuildBook, SortMenuSetsTheModeAndReturns)
{
    ASSERT_TRUE(openKind(GUILD_SORT_KIND));
    // The menu's entries are 30 pixels apart from y 50, so y 80 picks mode 1. By name Ada in row 0
    // leads the book, while registration order would put row 3 there.
    click(100, 50 + 30 * 1);
    EXPECT_EQ(guildSortMode, 1);
    click(90, 215);
    ASSERT_TRUE(ready(GUILD_BOOK_KIND));
    EXPECT_EQ(guildMemberOrder[0], 0) << "Ada first by name";
}

// ------------------------------------------------------------ history

TEST_F(GuildBook, HistoryOpensAtTheOldestUnreadEntryAndWritesTheFileOnClose)
{
    // The unread flag is set at entry 0 and moves down with its mail as later ones are pushed in.
    // After five mails, mail k sits at entry 4 - k: mail 0 at 4 and mail 3 at 1.
    for (int k = 0; k < 5; ++k)
        putGuildMemberMail(1001, MAIL_RECEIVED, ("mail " + std::to_string(k)).c_str(), k == 0 || k == 3);
    // Pushes put the newest first: entries 1 and 4 are unread.
    ASSERT_TRUE(openKind(GUILD_BOOK_KIND));
    ASSERT_EQ(guildMemberOrder[1], 0);
    click(230, 65 + 90 * 1);   // Ada, second by registration
    ASSERT_TRUE(ready(GUILD_HISTORY_KIND));
    // Entries run from newest to oldest, so the oldest unread one has the highest index. Showing
    // it clears its flag and leaves the newer unread entry 1 alone.
    EXPECT_EQ(guildHistoryPage, 4);
    int row = findGuildMailRow(1001);
    EXPECT_EQ(GuildMailHistory[0][row].entries[4].unread, 0) << "the shown entry is read";
    EXPECT_EQ(GuildMailHistory[0][row].entries[1].unread, 1);
    closeWindowKind(GUILD_HISTORY_KIND);
    frames(2);
    // Dropping the images first makes the checks below depend on what the close wrote to the file.
    // The member's row is looked up again, as an index from before the reload need not hold.
    clearMailImages();
    readMailFiles();
    row = findGuildMailRow(1001);
    ASSERT_GE(row, 0);
    EXPECT_EQ(GuildMailHistory[0][row].entries[4].unread, 0);
    EXPECT_EQ(GuildMailHistory[0][row].entries[1].unread, 1);
    EXPECT_STREQ(GuildMailHistory[0][row].entries[4].text, "mail 0");

    // A member without unread mail opens at entry 0.
    putGuildMemberMail(1003, MAIL_RECEIVED, "old", 0);
    // This is a roster row, not a member id: row 3 is Bram, member 1003.
    guildHistoryMember = 3;
    ASSERT_TRUE(openKind(GUILD_HISTORY_KIND));
    EXPECT_EQ(guildHistoryPage, 0);
}

// ------------------------------------------------------------ compose

TEST_F(GuildBook, ComposeToTwoMarkedMembersSendsOneLineEachInBookOrder)
{
    guildSortMode = 0;   // Bram (1003), Ada (1001), Cid (1005)
    ASSERT_TRUE(openKind(GUILD_BOOK_KIND));
    click(230, 45 + 90 * 1);   // Ada's send button: no pet carries mail
    ASSERT_TRUE(ready(GUILD_COMPOSE_KIND));
    // Marks are kept by roster row, so Ada's is at 0 although she stands second in the book.
    EXPECT_EQ(guildComposeMarks[0], 1);
    EXPECT_EQ(FocusedTextBox, &guildComposeBox);
    int refused = refusals();
    click(60, 195);
    EXPECT_EQ(refusals() - refused, soundOn ? 1 : 0) << "empty text";
    click(100, 45);   // Bram
    // A marked member in use whose id the server never gave gets nothing.
    putGuildMember(7, -1, "Dee", 40, 1);
    // The mark is set by hand, which leaves the id of -1 as the reason why no third line goes out.
    guildComposeMarks[7] = 1;
    type(&guildComposeBox, "Meet|at dawn");
    // Empties the list of received lines, so that the next call returns just what the press sends.
    takeReceived();
    click(60, 195);
    Lines sent = takeReceived();
    ASSERT_EQ(sent.size(), 2u);
    char escaped[64];
    // The '|' in the text has to be escaped on the wire. The mail store keeps the text as it was
    // typed, which is why the later checks compare with the plain form.
    escapeFieldText("Meet|at dawn", escaped, sizeof escaped);
    // Ada was marked first, yet Bram's line comes first: the lines follow the book's order, not
    // the order of marking.
    EXPECT_EQ(sent[0], line("GML", {1003}, escaped, {0}));
    EXPECT_EQ(sent[1], line("GML", {1001}, escaped, {0}));
    EXPECT_EQ(guildComposeBox.text[0], '\0');
    ASSERT_TRUE(ready(GUILD_BOOK_KIND));
    EXPECT_EQ(storedGuildMailText(1003, 0), "Meet|at dawn");
    EXPECT_EQ(storedGuildMailText(1001, 0), "Meet|at dawn");
    EXPECT_EQ(storedGuildMailText(1005, 0), "");
    EXPECT_EQ(FocusedTextBox, &ChatLineBox) << "the chat line has the keyboard again";
}

TEST_F(GuildBook, ComposeWithNoMarkedMemberRefuses)
{
    // With no member handed over, the window opens without a mark. The text is filled in, so the
    // missing mark is what causes the refusal, and the window stays open for another try.
    guildMailMember = -1;
    ASSERT_TRUE(openKind(GUILD_COMPOSE_KIND));
    type(&guildComposeBox, "hello");
    int refused = refusals();
    click(60, 195);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(refusals() - refused, soundOn ? 1 : 0);
    EXPECT_TRUE(isWindowKindOpen(GUILD_COMPOSE_KIND));
}

// ------------------------------------------------------------ pet mail

TEST_F(GuildBook, PetMailCarriesTheItemAsPgmlAndTheTwoWindowsCloseTogether)
{
    putMailPet(2, "Pidge", 12);
    putItem(9, "Herb", 0, 3, 1, 0x01);
    putItem(10, "Ring", 0, 1, 1, 0);   // cannot be sent
    guildSortMode = 0;
    ASSERT_TRUE(openKind(GUILD_BOOK_KIND));
    click(230, 45 + 90 * 2);   // Cid
    ASSERT_TRUE(ready(GUILD_MAIL_KIND_KIND));
    click(95, 95);
    ASSERT_TRUE(ready(GUILD_PET_CHOICE_KIND));
    click(100, 50 + 28 * 2);   // pet 2 is third in the display order
    ASSERT_TRUE(ready(GUILD_PET_MAIL_KIND));
    ASSERT_TRUE(ready(GUILD_PET_ITEM_KIND));
    EXPECT_EQ(guildMailPet, 2);
    // Centre of an item cell: slots start at 8, five to a row, 52 pixels apart across and 53 down.
    // Slot 9 is column 1 of row 0, so x = 368 + 8 + 52 + 20 = 448 and y = 36 + 20 = 56.
    auto cell = [](int slot) { return std::pair<int, int>(368 + 8 + 52 * ((slot - 8) % 5) + 20, 36 + 53 * ((slot - 8) / 5) + 20); };
    leftDouble(cell(10).first, cell(10).second);
    frame();
    EXPECT_EQ(petMailItem, -1) << "an item without the send flag";
    leftDouble(cell(9).first, cell(9).second);
    frame();
    EXPECT_EQ(petMailItem, 9);
    leftDouble(cell(9).first, cell(9).second);
    frame();
    EXPECT_EQ(petMailItem, -1) << "a second double click clears the choice";
    // The item is chosen once more, because the double click before it cleared the choice and the
    // line must carry slot 9.
    leftDouble(cell(9).first, cell(9).second);
    frame();
    type(&petMailBox, "for you");
    takeReceived();
    click(60, 195);
    Lines sent = takeReceived();
    ASSERT_EQ(sent.size(), 1u);
    // The numbers ahead of the text are the member id, the pet's index and the item's slot.
    EXPECT_EQ(sent[0], line("PGML", {1005, 2, 9}, "for you", {0}));
    frames(3);
    EXPECT_FALSE(isWindowKindOpen(GUILD_PET_ITEM_KIND)) << "the item choice closes with the text";
    EXPECT_EQ(storedGuildMailText(1005, 0), "for you");

    // The item choice's close button closes the text window too.
    ASSERT_TRUE(openKind(GUILD_PET_MAIL_KIND));
    ASSERT_TRUE(openKind(GUILD_PET_ITEM_KIND));
    // Takes the button's position from the frame itself, a little inside its corner, so the click
    // follows the button if the layout moves.
    const LegacyImageButton& close = GuildPetItemFrame.closeButton;
    click(close.hitX + 2, close.hitY + 2);
    frames(3);
    EXPECT_FALSE(isWindowKindOpen(GUILD_PET_ITEM_KIND));
    EXPECT_FALSE(isWindowKindOpen(GUILD_PET_MAIL_KIND));
}

// ------------------------------------------------------------ expulsion

struct ExpelCase {
    const char* name;
    int ownTitle;
    bool sent;
};

// GuildBook already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base in a second time.
class GuildExpel : public GuildBook, public ::testing::WithParamInterface<ExpelCase> {};

TEST_P(GuildExpel, NeedsTheOwnTitlesExpelRight)
{
    const ExpelCase& c = GetParam();
    GuildInfo.ownTitleIndex = c.ownTitle;
    putGuildMemberMail(1005, MAIL_RECEIVED, "bye", 0);
    guildSortMode = 0;
    ASSERT_TRUE(openKind(GUILD_BOOK_KIND));
    click(230, 106 + 90 * 2);   // Cid
    ASSERT_TRUE(ready(GUILD_REMOVE_KIND));
    // Cid stands at place 2 of the book, but the window is handed roster row 5.
    EXPECT_EQ(guildRemoveMember, 5);
    takeReceived();
    int chat = chatLines();
    click(100, 188);
    Lines sent = takeReceived();
    if (c.sent) {
        EXPECT_EQ(sent, Lines{line("RGM", {1005})});
        EXPECT_EQ(findGuildMailRow(1005), -1) << "the member's mail is cleared";
        frames(2);
        EXPECT_FALSE(isWindowKindOpen(GUILD_REMOVE_KIND));
        // Reads the file again: the mail has to be gone from disk too, not just from the image
        // checked above.
        EXPECT_EQ(storedGuildMailText(1005, 0), "");
    } else {
        // A refusal shows as one new chat line and changes nothing else: no line is sent, the mail
        // stays and the window remains open.
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(chatLines(), chat + 1);
        EXPECT_NE(findGuildMailRow(1005), -1);
        EXPECT_TRUE(isWindowKindOpen(GUILD_REMOVE_KIND));
    }
}

// Besides a title that lacks the right, two indexes name no title at all: -1, and 40, which lies
// past the 32 titles. Both must be refused like a missing right. The last argument turns the
// case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Rights, GuildExpel,
                         ::testing::Values(ExpelCase{"withTheRight", 0, true}, ExpelCase{"joinRightOnly", 1, false},
                                           ExpelCase{"noOwnTitle", -1, false}, ExpelCase{"titleOutOfTable", 40, false}),
                         [](const ::testing::TestParamInfo<ExpelCase>& i) { return std::string(i.param.name); });

TEST_F(GuildBook, ExpelNoReturnsToTheBook)
{
    // The window is opened without the book here, so the member it asks about has to be set by
    // hand.
    guildRemoveMember = 0;
    ASSERT_TRUE(openKind(GUILD_REMOVE_KIND));
    click(200, 188);
    ASSERT_TRUE(ready(GUILD_BOOK_KIND));
    EXPECT_TRUE(takeReceived().empty());
}

// ------------------------------------------------------------ title choice

TEST_F(GuildBook, TitleChoicePagesWrapAndRequestsAreSpaced)
{
    // Titles 8 to 11 fill the upper half of page 1, as a page holds eight. The third row there is
    // title 8 + 2 = 10, which the click further down chooses.
    for (int t = 8; t < 12; ++t)
        putGuildTitle(t, ("T" + std::to_string(t)).c_str(), 0);
    guildTitleMember = 3;   // Bram, member 1003
    ASSERT_TRUE(openKind(GUILD_TITLE_KIND));
    frame();
    EXPECT_EQ(guildEditAllowed, 1);
    click(135, 105);
    EXPECT_EQ(GuildTitleChoice.page, GUILD_TITLE_PAGES - 1) << "page 0 back to 3";
    click(235, 105);
    EXPECT_EQ(GuildTitleChoice.page, 0) << "page 3 on to 0";
    click(235, 105);
    EXPECT_EQ(GuildTitleChoice.page, 1);
    takeReceived();
    int chat = chatLines();
    click(190, 382);
    EXPECT_TRUE(takeReceived().empty()) << "no title chosen";
    EXPECT_EQ(chatLines(), chat + 1);
    click(100, 140 + 30 * 2);   // title 10
    EXPECT_EQ(GuildTitleChoice.chosen, 10);
    // The refused press above sent nothing but still started the 500 ms wait, so this press is
    // dropped even though a title is now chosen.
    click(190, 382);
    EXPECT_EQ(takeReceived(), Lines{}) << "within 500 ms of the refused press";
    platHeadlessAdvanceClock(GUILD_REQUEST_SPACING_MS + 1);
    click(190, 382);
    EXPECT_EQ(takeReceived(), Lines{line("BGT", {1003, 10})});
    // Exactly 500 ms is still too early, because the wait must be exceeded. The extra millisecond
    // further down lets the same press through.
    platHeadlessAdvanceClock(GUILD_REQUEST_SPACING_MS);
    click(60, 380);
    EXPECT_TRUE(takeReceived().empty()) << "500 ms is not yet more than 500";
    platHeadlessAdvanceClock(1);
    click(60, 380);
    // Taking a member's title away uses the same line as giving one, with -1 as the title.
    EXPECT_EQ(takeReceived(), Lines{line("BGT", {1003, -1})});
    click(235, 105);
    EXPECT_EQ(GuildTitleChoice.chosen, -1) << "turning the page drops the choice";
}

TEST_F(GuildBook, TitleChoiceOfANonLeaderSendsNothing)
{
    // Title 1 has the join right, but changing titles is reserved for title 0. Even the click on a
    // row leaves the choice at -1.
    GuildInfo.ownTitleIndex = 1;
    guildTitleMember = 3;
    ASSERT_TRUE(openKind(GUILD_TITLE_KIND));
    click(100, 140 + 30 * 1);
    click(190, 382);
    click(60, 380);
    EXPECT_EQ(GuildTitleChoice.chosen, -1);
    EXPECT_TRUE(takeReceived().empty());
}

// ------------------------------------------------------------ family details

TEST_F(GuildBook, DetailsSendNamesSpacedBy500Ms)
{
    ASSERT_TRUE(openKind(GUILD_DETAILS_KIND));
    frame();
    ASSERT_EQ(guildEditAllowed, 1);
    EXPECT_STREQ(GuildDetails.boxes[0].text, "Oakhall");
    takeReceived();
    // Pressing with an unchanged name sends nothing but still starts the wait, and that is what
    // holds back the hall name's press below.
    click(230, 68);
    EXPECT_TRUE(takeReceived().empty()) << "the family name did not change";
    type(&GuildDetails.boxes[0], "s");
    type(&GuildDetails.boxes[1], "s");
    click(230, 128);
    EXPECT_TRUE(takeReceived().empty()) << "the unchanged press renewed the time";
    platHeadlessAdvanceClock(GUILD_REQUEST_SPACING_MS + 1);
    click(230, 68);
    EXPECT_EQ(takeReceived(), Lines{line("GI", {2}, "Oakhalls")});
    // The wait is shared by the buttons: the family name just sent blocks the hall name until the
    // clock moves on.
    click(230, 128);
    EXPECT_TRUE(takeReceived().empty());
    platHeadlessAdvanceClock(GUILD_REQUEST_SPACING_MS + 1);
    click(230, 128);
    EXPECT_EQ(takeReceived(), Lines{line("GI", {3}, "Mossgates")});
    // The server's answer renews the box.
    snprintf(GuildInfo.familyName, sizeof GuildInfo.familyName, "Elmhall");
    frame();
    EXPECT_STREQ(GuildDetails.boxes[0].text, "Elmhall");
    // A name longer than the box stops at its 16 bytes on a whole character.
    snprintf(GuildInfo.familyName, sizeof GuildInfo.familyName, "A%s", BIG5("家家家家家家家家家"));
    frame();
    // 'A' and seven two-byte characters make 15 bytes. An eighth character would need 17, so the
    // text ends at 15 rather than splitting it at 16.
    EXPECT_EQ(std::string(GuildDetails.boxes[0].text), std::string(GuildInfo.familyName, 15));
}

TEST_F(GuildBook, DetailsTitlesAndRights)
{
    ASSERT_TRUE(openKind(GUILD_DETAILS_KIND));
    frame();
    takeReceived();
    // A new title takes the first title without a name: its bits, index -1.
    GuildTitle[3].permissions = GUILD_RIGHT_JOIN;
    type(&GuildDetails.boxes[2], "Smith");
    click(230, 190);
    // Titles 0 to 2 are named, so title 3 is the free one that supplies the bits, while the index
    // sent is -1.
    EXPECT_EQ(takeReceived(), Lines{line("GT", {-1, GUILD_RIGHT_JOIN}, "Smith")});
    EXPECT_EQ(GuildDetails.boxes[2].text[0], '\0');
    // A marked row renames its title.
    platHeadlessAdvanceClock(GUILD_REQUEST_SPACING_MS + 1);
    click(100, 268 + 30 * 1);
    EXPECT_EQ(GuildDetails.chosen, 1);
    EXPECT_STREQ(GuildDetails.boxes[2].text, "Scout");
    // Choosing the row has put "Scout" in the box, so typing "er" makes "Scouter". The line now
    // carries the title's own index 1, and sending drops the choice.
    type(&GuildDetails.boxes[2], "er");
    click(230, 190);
    EXPECT_EQ(takeReceived(), Lines{line("GT", {1, GUILD_RIGHT_JOIN}, "Scouter")});
    EXPECT_EQ(GuildDetails.chosen, -1);
    // The expel cell flips the bit at once and sends it.
    platHeadlessAdvanceClock(GUILD_REQUEST_SPACING_MS + 1);
    click(230, 267 + 30 * 2);
    EXPECT_EQ(GuildTitle[2].permissions, GUILD_RIGHT_EXPEL);
    EXPECT_EQ(takeReceived(), Lines{line("GT", {2, GUILD_RIGHT_EXPEL}, "Cook")});
    // The join cell, left of the expel cell, is pressed during the wait. The local bits must stay
    // as they are, or the window would show a right that was never sent.
    click(214, 267 + 30 * 2);
    EXPECT_EQ(GuildTitle[2].permissions, GUILD_RIGHT_EXPEL) << "within 500 ms";
    // With all 32 titles named a new title is refused.
    for (int t = 0; t < MAX_GUILD_TITLES; ++t)
        if (GuildTitle[t].name[0] == '\0')
            putGuildTitle(t, "X", 0);
    // With the wait over, the full table is the sole reason left for the refusal.
    platHeadlessAdvanceClock(GUILD_REQUEST_SPACING_MS + 1);
    type(&GuildDetails.boxes[2], "Bard");
    int refused = refusals();
    click(230, 190);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(refusals() - refused, soundOn ? 1 : 0);
    // Page 6 holds titles 30 and 31 only; pages wrap.
    click(118, 231);
    // Five titles fit on a page, so title 30 starts page 30 / 5 = 6, and going back from page 0
    // lands there.
    EXPECT_EQ(GuildDetails.page, GUILD_DETAILS_PAGES - 1);
    click(195, 231);
    EXPECT_EQ(GuildDetails.page, 0);
}

TEST_F(GuildBook, DetailsOfANonLeaderSendNothing)
{
    GuildInfo.ownTitleIndex = 1;
    ASSERT_TRUE(openKind(GUILD_DETAILS_KIND));
    frame();
    EXPECT_EQ(guildEditAllowed, 0);
    // Changes the family name first, so that the press is not ignored merely because the name is
    // the same as before.
    type(&GuildDetails.boxes[0], "x");
    click(230, 68);
    click(230, 267);
    EXPECT_TRUE(takeReceived().empty());
    // The expel cell of title 0 was pressed too; its bits must not flip locally when the own title
    // may not edit.
    EXPECT_EQ(GuildTitle[0].permissions, GUILD_RIGHT_JOIN | GUILD_RIGHT_EXPEL);
}

} // namespace
