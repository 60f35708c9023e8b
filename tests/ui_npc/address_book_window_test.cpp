// The address book window: views, tabs and the clamps of their positions
// (a family of 7 over 100 positions), the sort arrows' wrap, the mini-mail
// order that ignores the sort mode, the family title and delete rules,
// deletion only with Ctrl held and the lines each yes sends, the profile
// requests, the unread blink's period, the server texts, and the buttons
// that open the other mail and family windows.
#include "address_book_fixture.h"

#include "net/payload_fields.h"
#include "ui/family_title_choice.h"
#include "ui_npc/confirm_dialog.h"
#include "ui_npc/mail_target.h"

#include <vector>

namespace {

// Exercises the address book end to end: what its tabs and views show, how far they scroll, which
// buttons appear, and which lines its actions send. Tests fill the tables, open the window, press
// controls and then compare controls, globals and the recorded lines in sent. The deletion tests
// add a second window, the confirm dialog, whose yes counts only while Ctrl is down. View and sort
// mode live in globals that survive closing, while the tab does not, so loops that reopen the
// window have to restore the view themselves.
TEST_F(AddressBookTest, PositionsClampByTabAndViewAndTheFamilyShowsAtLeastAHundred)
{
    for (int r = 0; r < 7; ++r)
        putMember(r, 100 + r, ("M" + std::to_string(r)).c_str(), -1);
    // Seven members are far fewer than the hundred positions the family tab offers, so the limits
    // below come from that minimum and not from the roster.
    GuildMemberCount = 7;
    putCard(0, "Ann", 1, 1);
    ASSERT_TRUE(open());
    struct Case {
        int tab, view, last;
    };
    // The last first position is the number of positions minus the visible entries, 3 in the
    // detail view and 9 in the list. Cards have 60 positions, giving 57 and 51; the family has
    // 100, giving 97 and 91; contacts have 20, giving 17 and 11.
    const Case cases[] = {
        {AB_TAB_CARDS, 0, 57},    {AB_TAB_CARDS, 1, 51},    {AB_TAB_FAMILY, 0, 97},
        {AB_TAB_FAMILY, 1, 91},   {AB_TAB_CONTACTS, 0, 17}, {AB_TAB_CONTACTS, 1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + " view " + std::to_string(c.view));
        showTab(c.tab);
        // With only two views, either arrow leads to the other one, so the left arrow serves for
        // both directions.
        if (AddressPreviewMode != c.view)
            press(AB_C_VIEW_LEFT);
        ASSERT_EQ(AddressPreviewMode, c.view);
        // Each view keeps its own scroll position, so the checks must follow the one on screen.
        int& first = c.view ? AddressBookState.listFirst : AddressBookState.detailFirst;
        EXPECT_EQ(first, 0) << "a tab or view change starts at the top";
        // Forty pages are more than enough: even at 3 entries a page they cover 120 positions,
        // beyond the largest limit of 97.
        for (int i = 0; i < 40; ++i)
            press(AB_C_PAGE_DOWN);
        EXPECT_EQ(first, c.last);
        int refused = sounds(55);
        hold(AB_C_SCROLL_DOWN);
        EXPECT_EQ(first, c.last);
        // The refusal sound can only be counted when sound is on; the position check above holds
        // either way.
        if (soundOn) {
            EXPECT_EQ(sounds(55), refused + 1) << "the scroll arrow past the end is refused";
        }
        hold(AB_C_SCROLL_UP);
        EXPECT_EQ(first, c.last - 1);
        press(AB_C_PAGE_UP);
        // A page is as long as the view: from 57 the arrow leads to 56 and the page to 53, in the
        // list from 51 to 50 and then 41. The smallest case, contacts in the list, ends at 1, so
        // the clamp at the top never interferes.
        EXPECT_EQ(first, c.last - 1 - (c.view ? 9 : 3));
    }
    // The family's last page in the detail view: positions 97 to 99, empty.
    showTab(AB_TAB_FAMILY);
    // The loop ended in the list view, so one press brings back the detail view.
    press(AB_C_VIEW_LEFT);
    ASSERT_EQ(AddressPreviewMode, 0);
    for (int i = 0; i < 40; ++i)
        press(AB_C_PAGE_DOWN);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(on(card(k, AB_CARD_HISTORY))) << k;
        EXPECT_FALSE(on(card(k, AB_CARD_DELETE))) << k;
        EXPECT_EQ(text(card(k, AB_CARD_NAME)), "") << k;
    }
    // A roster of 150 widens the range to 147.
    GuildMemberCount = 150;
    // The roster grew while the window was open, and the limit must follow without reopening: 150
    // - 3 = 147.
    for (int i = 0; i < 40; ++i)
        press(AB_C_PAGE_DOWN);
    EXPECT_EQ(AddressBookState.detailFirst, 147);
}

TEST_F(AddressBookTest, ViewArrowSwapsTheControlsAndIsSavedWithTheLayout)
{
    putCard(3, "Bo", 1, 2);
    ASSERT_TRUE(open());
    EXPECT_TRUE(on(AB_C_CARD_BACK));
    EXPECT_FALSE(on(AB_C_ROW_AREA));
    EXPECT_EQ(graphic(AB_C_VIEW_LABEL), 243218);
    EXPECT_EQ(text(card(0, AB_CARD_NAME)), "Bo");
    // The level is padded on the left to three characters.
    EXPECT_EQ(text(card(0, AB_CARD_LEVEL)), " 10");
    EXPECT_EQ(text(card(0, AB_CARD_FAMILY)), "Fam3");
    EXPECT_EQ(at(card(0, AB_CARD_FAMILY))->x, 141) << "the family line sits 24 pixels left outside the family tab";
    press(AB_C_VIEW_RIGHT);
    EXPECT_EQ(AddressPreviewMode, 1);
    EXPECT_FALSE(on(AB_C_CARD_BACK));
    EXPECT_TRUE(on(AB_C_ROW_AREA));
    EXPECT_EQ(graphic(AB_C_VIEW_LABEL), 243217);
    EXPECT_EQ(text(row(0, AB_ROW_NAME)), "Bo");
    EXPECT_TRUE(on(row(0, AB_ROW_HISTORY)));
    EXPECT_FALSE(on(row(1, AB_ROW_HISTORY))) << "rows not in use show no buttons";
    // The view survives closing; the tab does not.
    showTab(AB_TAB_CONTACTS);
    // This only asks for the close; the window is gone after the next pass.
    requestWindowClose(WINDOW_ADDRESS_BOOK_WINDOW);
    pass();
    ASSERT_EQ(window(), nullptr);
    ASSERT_TRUE(open());
    EXPECT_EQ(AddressBookState.tab, AB_TAB_CARDS);
    EXPECT_TRUE(on(AB_C_ROW_AREA));
}

// There are five modes, 0 to 4. Starting from 0, the left arrow wraps to 4 and the right arrow
// wraps back to 0, and each step writes the new mode to the saved option as well.
TEST_F(AddressBookTest, SortArrowsWrapAndSetTheSavedModeAndTheLabel)
{
    ASSERT_TRUE(open());
    struct Step {
        int arrow, mode, cardLabel;
    };
    const Step steps[] = {
        {AB_C_SORT_LEFT, 4, 243219}, {AB_C_SORT_RIGHT, 0, 243212}, {AB_C_SORT_RIGHT, 1, 243213},
        {AB_C_SORT_RIGHT, 2, 243215}, {AB_C_SORT_RIGHT, 3, 243216},
    };
    for (const Step& s : steps) {
        press(s.arrow);
        EXPECT_EQ(AddressBookState.sortMode, s.mode);
        EXPECT_EQ(savedSortMode, s.mode);
        EXPECT_EQ(graphic(AB_C_SORT_LABEL), s.cardLabel);
    }
    // Two steps back from mode 3 reach mode 1, whose label on the family tab differs from the
    // 243213 it has on the cards tab.
    press(AB_C_SORT_LEFT);
    press(AB_C_SORT_LEFT);
    ASSERT_EQ(savedSortMode, 1);
    showTab(AB_TAB_FAMILY);
    EXPECT_EQ(graphic(AB_C_SORT_LABEL), 243214) << "mode 1 orders members by title";
}

TEST_F(AddressBookTest, CardsFollowTheSortModeAndContactsTheirSequenceWhateverTheMode)
{
    putCard(0, "Cy", 3, 0);
    putCard(1, "Ann", 2, 3);
    putCard(2, "Bo", 1, -1);
    // Rows 0, 5 and 9 leave gaps, and the sequences 2, 0, 1 match neither the row order nor the
    // alphabet, so only sorting by sequence gives Amy, Max, Zed.
    putContact(0, 900, "Zed", 2);
    putContact(5, 901, "Amy", 0);
    putContact(9, 902, "Max", 1);
    struct Case {
        int mode;
        const char* names[3];
    };
    // Mode 4: -1 first, then 3, then 0 (offline) last.
    const Case cases[] = {{0, {"Ann", "Bo", "Cy"}}, {3, {"Bo", "Ann", "Cy"}}, {4, {"Bo", "Ann", "Cy"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set before opening, because the window takes its sort mode from the saved one when it
        // opens. Mode 0 sorts by name, and mode 3 by registration, here Bo 1, Ann 2, Cy 3.
        savedSortMode = c.mode;
        ASSERT_TRUE(open());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(text(card(k, AB_CARD_NAME)), c.names[k]) << k;
        showTab(AB_TAB_CONTACTS);
        EXPECT_FALSE(on(AB_C_SORT_LEFT));
        EXPECT_FALSE(on(AB_C_SORT_RIGHT));
        EXPECT_FALSE(on(AB_C_SORT_LABEL));
        EXPECT_FALSE(on(AB_C_GROUP_MAIL));
        EXPECT_TRUE(on(AB_C_MINI_HEADING));
        EXPECT_FALSE(on(card(0, AB_CARD_SERVER)));
        // On the contacts tab the view controls move 110 pixels right and 17 down, into the space
        // of the hidden sort controls.
        EXPECT_EQ(at(AB_C_VIEW_LEFT)->x, 19 + 110);
        EXPECT_EQ(at(AB_C_VIEW_LABEL)->y, 33 + 17);
        const char* sequence[3] = {"Amy", "Max", "Zed"};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(text(card(k, AB_CARD_NAME)), sequence[k]) << k;
        requestWindowClose(WINDOW_ADDRESS_BOOK_WINDOW);
        pass();
    }
    // Back in the cards tab the mini-mail layout is undone.
    ASSERT_TRUE(open());
    EXPECT_EQ(at(AB_C_VIEW_LEFT)->x, 19);
    EXPECT_FALSE(on(AB_C_MINI_HEADING));
}

TEST_F(AddressBookTest, ServerTextsOutsideTheTableShowTheOfflineEntry)
{
    struct Case {
        int server;
        const char* utf8;
        int colour;
    };
    // Servers 3 and 12 have a name of their own, padded with spaces. 0, -1, 13 and -32768, the
    // lowest value the 16-bit field can hold, all fall back to the same text in colour 7.
    const Case cases[] = {
        {0, "離線", 7}, {3, "雙子          ", 3}, {12, "雙魚          ", 6}, {-1, "離線", 7}, {13, "離線", 7},
        {-32768, "離線", 7},
    };
    // The names C0 to C5 are already in alphabetical order, so under sort mode 0 list row i shows
    // card i.
    for (int i = 0; i < 6; ++i)
        putCard(i, ("C" + std::to_string(i)).c_str(), i, cases[i].server);
    GuildInfo.value7 = 3;
    ASSERT_TRUE(open());
    press(AB_C_VIEW_RIGHT);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].server);
        // The controls hold Big5 text, which is converted so it can be compared with the UTF-8
        // literals in this source.
        EXPECT_EQ(utf8Of(text(row(i, AB_ROW_SERVER)).c_str(), CP_BIG5), cases[i].utf8);
        EXPECT_EQ(colour(row(i, AB_ROW_SERVER)), cases[i].colour);
    }
    EXPECT_FALSE(on(AB_C_FAMILY_SERVER)) << "the family's server belongs to the family tab";
    showTab(AB_TAB_FAMILY);
    EXPECT_TRUE(on(AB_C_FAMILY_SERVER));
    EXPECT_EQ(utf8Of(text(AB_C_FAMILY_SERVER).c_str(), CP_BIG5), "在線          ");
    GuildInfo.value7 = 40;
    // The family's server text is refreshed by a pass while the window stays open: 40 has no text,
    // and -1 takes the control away.
    pass();
    EXPECT_EQ(text(AB_C_FAMILY_SERVER), "");
    GuildInfo.value7 = -1;
    pass();
    EXPECT_FALSE(on(AB_C_FAMILY_SERVER));
}

TEST_F(AddressBookTest, FamilyTitleArrowsAndDeleteButtonsFollowTheOwnRights)
{
    enum { OWN_ID = 55 };
    // The cases come down to two rules. The title arrow needs the leader bit 0x80 in the own title
    // and a member whose title lacks it. The delete button needs bit 2 in the own title and again
    // a member without the leader bit, or the player's own row, which works even with no title at
    // all.
    struct Case {
        const char* what;
        int ownBits;       // the own title's bits, -1: no own title
        int memberBits;    // the member's title bits, -1: title index -1
        bool ownRow;
        bool arrow, remove;
    };
    const Case cases[] = {
        {"leader over a plain member", 0x80 | 2, 0, false, true, true},
        {"leader over a member without a title", 0x80 | 2, -1, false, true, true},
        {"a leader-titled member: nothing even with bit 2", 0x80 | 2, 0x80, false, false, false},
        {"expel right without the leader bit", 2, 1, false, false, true},
        {"no rights: only the own row", 1, 0, false, false, false},
        {"no rights, own row", 1, 0, true, false, true},
        {"no own title, own row", -1, 0, true, false, true},
        {"no own title, another member", -1, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the rights of the previous case, since the title table is not refilled between
        // rounds.
        for (int t = 0; t < MAX_GUILD_TITLES; ++t)
            GuildTitle[t].permissions = 0;
        // Title 1 is the player's and title 2 the member's; a -1 in the case is expressed through
        // the title index below, not through the bits.
        GuildTitle[1].permissions = c.ownBits < 0 ? 0 : c.ownBits;
        GuildTitle[2].permissions = c.memberBits < 0 ? 0 : c.memberBits;
        GuildInfo.ownTitleIndex = c.ownBits < 0 ? -1 : 1;
        // A row is the player's own when its memberId equals value8, so 56 instead of 55 turns the
        // same row into someone else's.
        GuildInfo.value8 = c.ownRow ? OWN_ID : OWN_ID + 1;
        putMember(0, OWN_ID, "Kay", c.memberBits < 0 ? -1 : 2);
        GuildMemberCount = 1;
        ASSERT_TRUE(open());
        showTab(AB_TAB_FAMILY);
        EXPECT_TRUE(on(AB_C_FAMILY_SETTINGS));
        EXPECT_EQ(at(card(0, AB_CARD_FAMILY))->x, 165);
        EXPECT_EQ(on(AB_C_TITLE_ARROW + 1), c.arrow);
        EXPECT_FALSE(on(AB_C_TITLE_ARROW)) << "the left arrow stays hidden";
        EXPECT_EQ(on(card(0, AB_CARD_DELETE)), c.remove);
        EXPECT_TRUE(on(card(0, AB_CARD_HISTORY)));
        press(AB_C_VIEW_RIGHT);
        EXPECT_EQ(on(row(0, AB_ROW_DELETE)), c.remove) << "the list view follows the same rule";
        EXPECT_FALSE(on(AB_C_TITLE_ARROW + 1)) << "no title arrows in the list view";
        // The view outlives the window, so without this step the next round would open in the list
        // view and its card and arrow checks would fail.
        press(AB_C_VIEW_LEFT);
        requestWindowClose(WINDOW_ADDRESS_BOOK_WINDOW);
        pass();
    }
}

TEST_F(AddressBookTest, TitleArrowAndFamilySettingsButtonOpenTheirWindows)
{
    GuildTitle[1].permissions = 0x80 | 2;
    GuildTitle[4].permissions = 1;
    snprintf(GuildTitle[4].name, sizeof GuildTitle[4].name, "Scout");
    GuildInfo.ownTitleIndex = 1;
    // The member sits in row 3 but is shown at place 0, so the target checked below proves that
    // the place is translated back to the row.
    putMember(3, 77, "Lee", 4);
    GuildMemberCount = 4;
    ASSERT_TRUE(open());
    showTab(AB_TAB_FAMILY);
    EXPECT_EQ(text(card(0, AB_CARD_FAMILY)), "Scout") << "a member's family line is its family title";
    EXPECT_EQ(text(card(0, AB_CARD_TITLE)), "Rank3");
    ASSERT_TRUE(on(AB_C_TITLE_ARROW + 1));
    hold(AB_C_TITLE_ARROW + 1);
    ASSERT_TRUE(passUntilOpen(WINDOW_TITLE_SELECT_WINDOW));
    // Row and id are both kept, so the member asked about can still be told apart if the row gets
    // a new owner.
    EXPECT_EQ(TitleTargetMember.row, 3);
    EXPECT_EQ(TitleTargetMember.memberId, 77);
    EXPECT_EQ(FamilyTitleChoice, 3);
    requestWindowClose(WINDOW_TITLE_SELECT_WINDOW);
    pass();
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(on(AB_C_FAMILY_SETTINGS));
    press(AB_C_FAMILY_SETTINGS);
    EXPECT_TRUE(passUntilOpen(WINDOW_FAMILY_SETTINGS_WINDOW));
}

// Presses the delete button of the first card, waits for the dialog and
// answers yes, with or without Ctrl.
class AddressBookDeletion : public AddressBookTest {
protected:
    // Contains fatal assertions, which leave only this function; a caller that must not go on
    // after a failure wraps it in ASSERT_NO_FATAL_FAILURE.
    void askAndAnswer(bool ctrl)
    {
        ASSERT_TRUE(on(card(0, AB_CARD_DELETE)));
        press(card(0, AB_CARD_DELETE));
        ASSERT_TRUE(passUntilOpen(WINDOW_CONFIRM_DIALOG));
        // Cleared once the dialog is up, so sent holds nothing but what the answer causes.
        sent.clear();
        // The key has to be down before the click, because the answer looks at its state at the
        // moment yes is pressed.
        KeyStateTable[VK_CONTROL] = ctrl ? KEY_HELD : 0;
        WindowInstance* d = findOpenWindow(WINDOW_CONFIRM_DIALOG);
        ASSERT_NE(d, nullptr);
        clickAndPass(d->x + 45 + 33, d->y + 130 + 8);
        pass();
        KeyStateTable[VK_CONTROL] = 0;
    }
    // Reads the dialog's setup data and not its controls, so the question can still be compared
    // after it was answered.
    static std::string utf8Question() { return utf8Of(ConfirmDialogSetup.text, CP_BIG5); }
};

TEST_F(AddressBookDeletion, ACardGoesOnlyWithCtrlHeldAndTakesItsMail)
{
    putCard(7, "Ann", 1, 1);
    addCardMail(7, MAIL_RECEIVED, "2026/ 1/ 2 03:04", "hello");
    ASSERT_TRUE(cardHasUnreadMail(7));
    ASSERT_TRUE(open());
    // Without Ctrl the dialog stays open, so the same question can be answered again below with
    // the key held.
    askAndAnswer(false);
    EXPECT_TRUE(sent.empty()) << "yes without Ctrl sends nothing";
    EXPECT_NE(findOpenWindow(WINDOW_CONFIRM_DIALOG), nullptr);
    EXPECT_EQ(utf8Question(), "\n     確定將 Ann \n從名片中刪除嗎?\n(請按著CTRL鍵選擇是刪除)");
    // The target is the table row 7, although the card was pressed at place 0.
    EXPECT_EQ(AddressBookState.deleteTarget, 7);
    int deleted = sounds(78);
    KeyStateTable[VK_CONTROL] = KEY_HELD;
    WindowInstance* d = findOpenWindow(WINDOW_CONFIRM_DIALOG);
    clickAndPass(d->x + 45 + 33, d->y + 130 + 8);
    KeyStateTable[VK_CONTROL] = 0;
    // The line names the card by its table row, not by its registration, which is 1 here.
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("DAB", {7})});
    EXPECT_FALSE(cardHasUnreadMail(7)) << "the card's mail is cleared at once";
    EXPECT_EQ(MailHistory[0][7][0].text[0], '\0');
    EXPECT_EQ(AddressCard[7].used, 1) << "the card itself goes when the server answers";
    if (soundOn) {
        EXPECT_EQ(sounds(78), deleted + 1);
    }
}

TEST_F(AddressBookDeletion, AMemberIsAskedForByIdAndAContactByItsEscapedName)
{
    GuildTitle[1].permissions = 2;
    GuildInfo.ownTitleIndex = 1;
    putMember(4, 321, "Kay", -1);
    GuildMemberCount = 5;
    // The name holds a separator and a backslash, the characters that would break the line's
    // fields if they were sent unescaped.
    putContact(2, 4444, "a|b\\c", 0);
    ASSERT_TRUE(open());
    showTab(AB_TAB_FAMILY);
    ASSERT_NO_FATAL_FAILURE(askAndAnswer(true));
    // The member goes out under the id 321 and not row 4, so the line stays right even if the
    // server's rows differ.
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("RGM", {321})});
    EXPECT_EQ(utf8Question(),
              "\n     確定將\n　\n　Kay\n　\n從家族會員名單中刪除嗎？\n\n (確定刪除時，請按住\n  CTRL鍵再選擇「是」)");
    EXPECT_EQ(GuildMember[4].used, 1) << "the row goes when the server answers RGM";
    ASSERT_TRUE(open());
    showTab(AB_TAB_CONTACTS);
    ASSERT_NO_FATAL_FAILURE(askAndAnswer(true));
    char escaped[256];
    escapeFieldText("a|b\\c", escaped, (int)sizeof escaped);
    // The contact's line carries the key followed by the escaped name, while the question below
    // shows the name as it was typed.
    EXPECT_EQ(sent, std::vector<std::string>{sentLine("PRE", {4444}) + formatStringArg(escaped)});
    // Here the local row is freed without waiting for an answer, unlike a card or a member.
    EXPECT_EQ(MiniMailContact[2].inUse, 0) << "the contact is cleared at once";
    EXPECT_EQ(utf8Question(),
              "\n     確定將\n﹛\n﹛a|b\\c\n﹛\n從迷你郵刪除嗎？\n\n (確定刪除時，請按住\n  CTRL鍵再選擇「是」)");
}

// The steps are written out instead of using askAndAnswer, because the row has to change between
// the opening of the dialog and the answer. Yes with Ctrl must then close the dialog without
// sending anything, since row 0 now belongs to id 999 and not to 321.
TEST_F(AddressBookDeletion, AMemberWhoseRowChangedWhileAskingIsNotRemoved)
{
    GuildTitle[1].permissions = 2;
    GuildInfo.ownTitleIndex = 1;
    putMember(0, 321, "Kay", -1);
    GuildMemberCount = 1;
    ASSERT_TRUE(open());
    showTab(AB_TAB_FAMILY);
    press(card(0, AB_CARD_DELETE));
    ASSERT_TRUE(passUntilOpen(WINDOW_CONFIRM_DIALOG));
    // The server removed Kay and gave the row to someone else meanwhile.
    putMember(0, 999, "Other", -1);
    sent.clear();
    KeyStateTable[VK_CONTROL] = KEY_HELD;
    WindowInstance* d = findOpenWindow(WINDOW_CONFIRM_DIALOG);
    clickAndPass(d->x + 45 + 33, d->y + 130 + 8);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_CONFIRM_DIALOG), nullptr);
    EXPECT_TRUE(sent.empty());
}

// The delete line carries only the row number, so sending it after the swap would remove Bob's
// card in row 0. The two cards differ in name and in registration, 11 against 12.
TEST_F(AddressBookDeletion, ACardWhoseRowChangedWhileAskingIsNotDeleted)
{
    putCard(0, "Ann", 11, 1);
    ASSERT_TRUE(open());
    press(card(0, AB_CARD_DELETE));
    ASSERT_TRUE(passUntilOpen(WINDOW_CONFIRM_DIALOG));
    // Ann's card went and another card took its row meanwhile.
    putCard(0, "Bob", 12, 1);
    sent.clear();
    KeyStateTable[VK_CONTROL] = KEY_HELD;
    WindowInstance* d = findOpenWindow(WINDOW_CONFIRM_DIALOG);
    ASSERT_NE(d, nullptr);
    clickAndPass(d->x + 45 + 33, d->y + 130 + 8);
    pass();
    KeyStateTable[VK_CONTROL] = 0;
    EXPECT_EQ(findOpenWindow(WINDOW_CONFIRM_DIALOG), nullptr);
    EXPECT_TRUE(sent.empty()) << "Bob's card is not the one asked about";
}

TEST_F(AddressBookTest, ARightPressAsksForTheProfileOfAnEntryInUse)
{
    putCard(5, "Ann", 1, 1);
    putMember(2, 808, "Kay", -1);
    GuildMemberCount = 3;
    putContact(3, 6060, "Max", 0);
    ASSERT_TRUE(open());
    struct Case {
        int tab;
        std::string line;
    };
    // The first number is the kind of entry, the second its identity: a card goes by table row, a
    // member by id and a contact by key.
    const Case cases[] = {
        {AB_TAB_CARDS, sentLine("PRD", {0, 5})},
        {AB_TAB_FAMILY, sentLine("PRD", {1, 808})},
        {AB_TAB_CONTACTS, sentLine("PRD", {2, 6060})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        showTab(c.tab);
        sent.clear();
        rightPress(AB_C_CARD_BACK);
        rightPress(AB_C_CARD_BACK + 1);   // an empty card sends nothing
        // Both presses come before the comparison, so a single line proves that the first card
        // asked and the empty one added nothing.
        EXPECT_EQ(sent, std::vector<std::string>{c.line});
        press(AB_C_VIEW_RIGHT);
        sent.clear();
        rightPress(AB_C_ROW_AREA);
        rightPress(AB_C_ROW_AREA + 1);
        EXPECT_EQ(sent, std::vector<std::string>{c.line}) << "the list rows ask the same";
        // The view carries over to the next tab, and the round starts by expecting the detail
        // view.
        press(AB_C_VIEW_LEFT);
    }
}

TEST_F(AddressBookTest, AnUnreadCardBlinksWithAPeriodOfThirtyTwoFrames)
{
    putCard(0, "Ann", 1, 1);
    // A second card without mail serves as the control: it must hold its picture while the first
    // one blinks.
    putCard(1, "Bo", 2, 1);
    addCardMail(0, MAIL_RECEIVED, "2026/ 1/ 2 03:04", "hello");
    ASSERT_TRUE(open());
    // Keeps the pointer off the buttons, so a hover picture cannot be mistaken for a blink.
    onMouseMove(0, 470);
    std::vector<int> looks;
    // With a change every 16 frames, the 65 steps between 66 pictures contain at least four
    // changes wherever the blink starts.
    for (int i = 0; i < 66; ++i) {
        pass();
        looks.push_back(graphic(card(0, AB_CARD_HISTORY)));
        EXPECT_EQ(graphic(card(1, AB_CARD_HISTORY)), 243015) << "a card without unread mail keeps still";
    }
    std::vector<int> flips;
    for (size_t i = 1; i < looks.size(); ++i)
        if (looks[i] != looks[i - 1])
            flips.push_back((int)i);
    // Fatal, because the next lines index the first three changes.
    ASSERT_GE(flips.size(), 3u);
    // Distances between changes are measured, not frame numbers, as the phase in which the blink
    // starts does not matter.
    EXPECT_EQ(flips[1] - flips[0], 16);
    EXPECT_EQ(flips[2] - flips[0], 32) << "one whole blink takes 32 frames";
    for (int g : looks)
        EXPECT_TRUE(g == 243015 || g == 243017) << g;
    MailHistory[0][0][0].unread = 0;
    // Twenty frames are longer than one half of the blink, so a blink still running would show its
    // other picture at least once.
    for (int i = 0; i < 20; ++i) {
        pass();
        EXPECT_EQ(graphic(card(0, AB_CARD_HISTORY)), 243015) << "read mail stops the blink";
    }
}

TEST_F(AddressBookTest, MailButtonsSetTheTargetsOfTheMailWindows)
{
    // Row 9 is shown at place 0, so the 9 expected below shows that the buttons hand over the
    // table row.
    putCard(9, "Ann", 1, 1);
    putContact(4, 5050, "Max", 0);
    ASSERT_TRUE(open());
    press(card(0, AB_CARD_HISTORY));
    EXPECT_EQ(MailHistoryView.contact, 9);
    EXPECT_EQ(MailHistoryView.kind, MAIL_KIND_CARD);
    press(card(0, AB_CARD_SEND));
    EXPECT_EQ(MailTarget.kind, MAIL_KIND_CARD);
    EXPECT_EQ(MailTarget.index, 9);
    EXPECT_EQ(MailTarget.group, 0);
    // Group mail changes only the group flag and keeps the kind; the next single send has to set
    // the flag back to 0.
    press(AB_C_GROUP_MAIL);
    EXPECT_EQ(MailTarget.group, 1);
    EXPECT_EQ(MailTarget.kind, MAIL_KIND_CARD);
    showTab(AB_TAB_CONTACTS);
    press(AB_C_VIEW_RIGHT);
    press(row(0, AB_ROW_SEND));
    EXPECT_EQ(MailTarget.kind, MAIL_KIND_CONTACT);
    EXPECT_EQ(MailTarget.index, 4);
    EXPECT_EQ(MailTarget.group, 0);
    press(row(0, AB_ROW_HISTORY));
    EXPECT_EQ(MailHistoryView.contact, 4);
    EXPECT_EQ(MailHistoryView.kind, MAIL_KIND_CONTACT);
}

TEST_F(AddressBookTest, ADamagedSavedSortModeShowsTheFirstLabel)
{
    // 200 lies outside the modes 0 to 4 and is taken as 0 on opening. The left arrow then wraps
    // from 0 to 4, which puts a valid mode back into the saved option.
    savedSortMode = 200;
    putCard(0, "Ann", 1, 1);
    ASSERT_TRUE(open());
    EXPECT_EQ(AddressBookState.sortMode, 0);
    EXPECT_EQ(graphic(AB_C_SORT_LABEL), 243212);
    EXPECT_EQ(text(card(0, AB_CARD_NAME)), "Ann");
    press(AB_C_SORT_LEFT);
    EXPECT_EQ(savedSortMode, 4);
}

} // namespace
