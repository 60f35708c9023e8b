// The older address book under the harness: the unread page and markers,
// a card's history read and written back, the page wrap, mail to flagged
// cards in CardOrder order, card deletion, the sort order, and the pet
// mail with its carrier pet and item.
#include "legacy_address_fixtures.h"
#include "legacy_harness.h"
#include "legacy_message_fixtures.h"

#include "golden_compare.h"
#include "login_fixture.h"

#include "base/options.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "sent_lines.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_address_book.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/address_sort.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string fieldText(const char* text)
{
    char escaped[LEGACY_MAIL_ESCAPED_BYTES + 1];
    escapeFieldText(text, escaped, sizeof escaped);
    return escaped;
}

// Offsets of an entry's unread byte in "mail.dat" (slot 0).
size_t unreadByte(int card, int entry)
{
    return ((size_t)card * MAIL_HISTORY_DEPTH + (size_t)entry) * MAIL_ENTRY_BYTES;
}

class LegacyAddressBook : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        useLegacyMailFolder();
        savedSortMode = 0;
    }
    void click(int x, int y)
    {
        leftPress(x, y);
        frame();
        mouseAt(5, 470);
    }
    void rowButton(int row, int button) { click(230, 45 + 27 * button + 90 * row); }
    // Frames until the kind's frame box has opened; false when it is not
    // open or did not open within 30 frames.
    bool settled(int kind)
    {
        int row = findWindowKindRow(kind);
        for (int i = 0; i < 30; ++i) {
            if (!isWindowKindOpen(kind))
                return false;
            frame();
            if (isFrameBoxReady(&WindowKindTable[row].frameObject)) {
                frame();   // the first frame the handler runs open
                return true;
            }
        }
        return false;
    }
    void typeText(const char* text)
    {
        insertTextInputString(text);
    }
};

TEST_F(LegacyAddressBook, UnreadMailOpensTheHistoryAtTheOldestAndWritesMailDat)
{
    putLegacyCards(30);
    // Card 21 sits at position 21: page 5, row 1.
    putLegacyUnreadMail(21, 2, "two");
    putLegacyUnreadMail(21, 5, "five");
    putLegacyUnreadMail(21, 7, "seven");
    ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
    mouseAt(5, 470);
    frame();
    EXPECT_EQ(LegacyAddressState.page, 5);
    for (int row = 0; row < LEGACY_ADDRESS_ROWS; ++row) {
        Action* marker = actionFromHandle(LegacyAddressState.newMailMarkers[row]);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ((marker->flags & ACT_FLAG_HIDDEN) == 0, row == 1) << "row " << row;
    }
    EXPECT_TRUE(hasText("Card21"));

    rowButton(1, 1);
    frame();
    ASSERT_TRUE(settled(LEGACY_CARD_HISTORY_KIND));
    EXPECT_EQ(MailHistoryView.contact, 21);
    EXPECT_EQ(MailHistoryView.shown, 7);
    EXPECT_EQ(MailHistory[0][21][7].unread, 0) << "read while shown";
    EXPECT_EQ(MailHistory[0][21][5].unread, 1);
    EXPECT_TRUE(hasText("seven"));
    // The markers went with the address book.
    for (ActionHandle h : LegacyAddressState.newMailMarkers)
        EXPECT_EQ(h, ACTION_HANDLE_NONE);

    // Previous steps to entry 6 and reads nothing else; back closes it and
    // writes the file.
    click(20, 405);
    EXPECT_EQ(MailHistoryView.shown, 6);
    EXPECT_TRUE(legacyMailFile("mail.dat").empty());
    click(180, 405);
    frame();
    EXPECT_TRUE(settled(LEGACY_ADDRESS_KIND));
    std::string file = legacyMailFile("mail.dat");
    ASSERT_EQ(file.size(), (size_t)MAIL_FILE_BYTES);
    EXPECT_EQ(file[unreadByte(21, 7)], 0);
    EXPECT_EQ(file[unreadByte(21, 5)], 1);
    EXPECT_EQ(file[unreadByte(21, 2)], 1);
    // Still unread mail on the card: the book opens on its page again.
    EXPECT_EQ(LegacyAddressState.page, 5);
}

TEST_F(LegacyAddressBook, PagesWrapBothWaysAndRepeatWhileHeld)
{
    putLegacyCards(8);
    ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
    mouseAt(5, 470);
    frame();
    EXPECT_EQ(LegacyAddressState.page, 0);
    click(140, 402);
    EXPECT_EQ(LegacyAddressState.page, 14);
    EXPECT_TRUE(hasText("15/15"));
    click(240, 402);
    EXPECT_EQ(LegacyAddressState.page, 0);
    // Held down, previous repeats with each auto-repeat pulse.
    for (int i = 0; i < 3; ++i) {
        leftHeldRepeat(140, 402);
        frame();
    }
    EXPECT_EQ(LegacyAddressState.page, 12);
    mouseAt(140, 402);
    MouseState.down = MOUSE_LEFT;
    frame();
    EXPECT_EQ(LegacyAddressState.page, 12) << "held without a pulse";
    mouseAt(5, 470);
    // Ctrl+X is next.
    holdKey(VK_CONTROL, true);
    pressKey('X');
    frame();
    pressKey('X');
    frame();
    pressKey('X');
    frame();
    holdKey(VK_CONTROL, false);
    EXPECT_EQ(LegacyAddressState.page, 0);
    EXPECT_EQ(LegacyAddressPage, 0);
}

TEST_F(LegacyAddressBook, MailGoesToEachFlaggedCardInCardOrder)
{
    putLegacyCard(0, "Zed", 1, 20);
    putLegacyCard(1, "Amy", 0, 21);
    putLegacyCard(2, "Kim", 3, 22);
    putLegacyCard(3, "Bob", 2, 23);
    savedSortMode = 1;   // by name: Amy, Bob, Kim, Zed
    ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
    mouseAt(5, 470);
    frame();
    ASSERT_EQ(CardOrder[0], 1);
    ASSERT_EQ(CardOrder[3], 0);
    // Mail from Zed's row (row 3); no pet can carry mail, so kind 46.
    rowButton(3, 0);
    frame();
    ASSERT_TRUE(settled(LEGACY_CARD_MAIL_KIND));
    EXPECT_EQ(LegacyAddressState.currentCard, 0);
    EXPECT_EQ(LegacyAddressState.recipients[0], 1);
    EXPECT_EQ(FocusedTextBox, &MailTextBox);
    // Amy (row 0) and Kim (row 2) on, Bob (row 1) on and off again.
    click(100, 45);
    click(100, 45 + 54);
    click(100, 45 + 27);
    click(100, 45 + 27);
    EXPECT_EQ(LegacyAddressState.recipients[3], 0);
    takeReceived();
    // An empty text is refused.
    click(60, 195);
    EXPECT_TRUE(takeReceived().empty());
    typeText("Hi all");
    click(60, 195);
    const std::string escaped = fieldText("Hi all");
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{legacyMsgLine(1, escaped), legacyMsgLine(2, escaped),
                                                        legacyMsgLine(0, escaped)}));
    for (int card : {0, 1, 2}) {
        const MailEntry& e = MailHistory[0][card][0];
        EXPECT_EQ(e.direction, MAIL_SENT) << card;
        EXPECT_STREQ(e.text, "Hi all") << "stored unescaped";
        EXPECT_EQ(strlen(e.date), 16u);
    }
    EXPECT_EQ(MailHistory[0][3][0].direction, 0);
    EXPECT_EQ(MailHistory[0][3][0].text[0], 0);
    EXPECT_EQ(MailTextBox.text[0], 0) << "emptied after sending";
    frame();
    EXPECT_TRUE(settled(LEGACY_ADDRESS_KIND));
    EXPECT_EQ(legacyMailFile("mail.dat").size(), (size_t)MAIL_FILE_BYTES);

    // No recipient left: refused, nothing sent.
    rowButton(3, 0);
    frame();
    ASSERT_TRUE(settled(LEGACY_CARD_MAIL_KIND));
    click(100, 45 + 81);   // Zed off
    typeText("again");
    int refusals = soundCount(55);
    click(60, 195);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_TRUE(isWindowKindOpen(LEGACY_CARD_MAIL_KIND));
    if (soundOn) {
        EXPECT_EQ(soundCount(55), refusals + 1);
    }
    EXPECT_STREQ(MailTextBox.text, "again") << "the text stays";
    // The recipient pages wrap too.
    click(85, 155);
    EXPECT_EQ(LegacyAddressState.recipientPage, 14);
    click(185, 155);
    EXPECT_EQ(LegacyAddressState.recipientPage, 0);
}

TEST_F(LegacyAddressBook, HistoryEntriesWrapAndTheSendHintFollowsTheFlags)
{
    putLegacyCards(2);
    ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
    mouseAt(5, 470);
    frame();
    rowButton(1, 1);
    frame();
    ASSERT_TRUE(settled(LEGACY_CARD_HISTORY_KIND));
    EXPECT_EQ(MailHistoryView.shown, 0) << "nothing unread";
    click(20, 405);
    EXPECT_EQ(MailHistoryView.shown, 9);
    click(120, 405);
    EXPECT_EQ(MailHistoryView.shown, 0);
    // To the mail window from the history (no pet: straight to kind 46).
    click(50, 132);
    frame();
    ASSERT_TRUE(settled(LEGACY_CARD_MAIL_KIND));
    EXPECT_EQ(LegacyAddressState.currentCard, 1);
    mouseAt(60, 195);
    frame();
    EXPECT_EQ(utf8Hint(), "선택한 명함 교환 상대에게 메일을 보냅니다. ");
    click(100, 45 + 27);   // card 1 off
    mouseAt(60, 195);
    frame();
    EXPECT_EQ(utf8Hint(), "송신 상대를 선택해 주세요. ");
    mouseAt(100, 45);
    frame();
    EXPECT_EQ(utf8Hint(), "寄送郵件給此名片的主人。");
}

TEST_F(LegacyAddressBook, DeletingACardSendsDabAndForgetsItsMail)
{
    putLegacyCards(3);
    putLegacyUnreadMail(1, 0, "bye");
    ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
    mouseAt(5, 470);
    frame();
    takeReceived();
    // No goes back to the book.
    rowButton(1, 2);
    frame();
    ASSERT_TRUE(settled(LEGACY_DELETE_CARD_KIND));
    EXPECT_TRUE(hasText("Card01"));
    click(195, 188);
    frame();
    EXPECT_TRUE(settled(LEGACY_ADDRESS_KIND));
    EXPECT_EQ(MailHistory[0][1][0].unread, 1);
    rowButton(1, 2);
    frame();
    ASSERT_TRUE(settled(LEGACY_DELETE_CARD_KIND));
    click(90, 188);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("DAB", {1})});
    EXPECT_EQ(MailHistory[0][1][0].unread, 0);
    EXPECT_EQ(MailHistory[0][1][0].text[0], 0);
    EXPECT_FALSE(isWindowKindOpen(LEGACY_DELETE_CARD_KIND));
    std::string file = legacyMailFile("mail.dat");
    ASSERT_EQ(file.size(), (size_t)MAIL_FILE_BYTES);
    EXPECT_EQ(file[unreadByte(1, 0)], 0);
}

TEST_F(LegacyAddressBook, SortOrderIsStoredAndUsedWhenTheBookOpens)
{
    putLegacyCard(0, "Zed", 1, 20);
    putLegacyCard(1, "Amy", 0, 21);
    ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
    mouseAt(5, 470);
    frame();
    EXPECT_EQ(CardOrder[0], 0);
    click(40, 402);
    frame();
    ASSERT_TRUE(settled(LEGACY_SORT_ORDER_KIND));
    click(60, 80);   // the second row: by name
    EXPECT_EQ(savedSortMode, 1);
    click(70, 218);
    frame();
    EXPECT_TRUE(settled(LEGACY_ADDRESS_KIND));
    EXPECT_EQ(CardOrder[0], 1);
    EXPECT_EQ(CardOrder[1], 0);
}

TEST_F(LegacyAddressBook, ServerIconsStayInsideTheirTable)
{
    struct {
        int server, icon;
    } cases[] = {{0, 23110}, {1, 23120}, {16, 23135}, {17, 23110}, {-1, 23110}, {-32768, 23110}, {300, 23110}};
    for (const auto& c : cases)
        EXPECT_EQ(legacyServerIcon(c.server), c.icon) << c.server;
}

TEST_F(LegacyAddressBook, DrawsTheBook)
{
    putLegacyCard(0, "Zed", 1, 20);
    putLegacyCard(1, "Amy", 0, 130);
    putLegacyCard(2, "Kim", 17, 7);
    ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
    mouseAt(230, 45);
    frames(3);
    EXPECT_EQ(utf8Hint(), "寄送郵件給此名片的主人。");
    expectGolden("legacy_address_book.png", presentedFrame());
}

// ---------------------------------------------------------------- pet mail

class LegacyPetMail : public LegacyAddressBook {
protected:
    void SetUp() override
    {
        LegacyAddressBook::SetUp();
        putLegacyCards(2);
        putLegacyMailPet(2, "Pip", 12);
        putItem(9, "Gem", 0, 0, 1, 0x01);
        putItem(10, "Rock", 0, 0, 1, 0x00);   // not tradeable
    }
    // From the book to kinds 49 and 50 with the card's row and the pet.
    void openPair(int row)
    {
        if (isWindowKindOpen(LEGACY_ADDRESS_KIND)) {
            ASSERT_TRUE(settled(LEGACY_ADDRESS_KIND));
        } else {
            ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
        }
        mouseAt(5, 470);
        frame();
        rowButton(row, 0);
        frame();
        ASSERT_TRUE(settled(LEGACY_MAIL_KIND_KIND));
        click(50, 90);
        frame();
        ASSERT_TRUE(settled(LEGACY_CARRIER_PET_KIND));
        click(100, 50 + 28 * 2);
        frame();
        ASSERT_TRUE(settled(LEGACY_PET_MAIL_KIND));
        ASSERT_TRUE(isWindowKindOpen(LEGACY_MAIL_ITEM_KIND));
    }
    static int cellX(int cell) { return 368 + 8 + 52 * (cell % 5) + 20; }
    static int cellY(int cell) { return 36 + 53 * (cell / 5) + 20; }
    void doubleClickSlot(int slot)
    {
        leftDouble(cellX(slot - 8), cellY(slot - 8));
        frame();
        mouseAt(5, 470);
    }
};

TEST_F(LegacyPetMail, ASecondDoubleClickClearsTheItemAndTheMailGoesWithout)
{
    openPair(1);
    EXPECT_EQ(LegacyAddressState.carrierPet, 2);
    EXPECT_EQ(FocusedTextBox, &LegacyPetMailBox);
    doubleClickSlot(10);
    EXPECT_EQ(LegacyMailItemChoice.slot, -1) << "not tradeable";
    doubleClickSlot(9);
    EXPECT_EQ(LegacyMailItemChoice.slot, 9);
    frame();
    EXPECT_TRUE(hasText("Gem"));
    doubleClickSlot(9);
    EXPECT_EQ(LegacyMailItemChoice.slot, -1);
    takeReceived();
    click(60, 195);
    EXPECT_TRUE(takeReceived().empty()) << "no text";
    insertTextInputString("Hello");
    click(60, 195);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{legacyPetMailLine(1, 2, -1, "Hello")});
    const MailEntry& e = MailHistory[0][1][0];
    EXPECT_EQ(e.direction, MAIL_SENT);
    EXPECT_STREQ(e.text, "Hello");
    char today[MAIL_DATE_SIZE];
    formatMailDate(today);
    EXPECT_STREQ(e.date, today);
    EXPECT_EQ(LegacyPetMailBox.text[0], 0);
    frame();
    EXPECT_TRUE(settled(LEGACY_ADDRESS_KIND));
    EXPECT_FALSE(isWindowKindOpen(LEGACY_MAIL_ITEM_KIND)) << "closed with the pet mail";
    EXPECT_EQ(legacyMailFile("mail.dat").size(), (size_t)MAIL_FILE_BYTES);
    EXPECT_EQ(legacyMailFile("guildmail.dat").size(), (size_t)GUILD_MAIL_FILE_BYTES);
}

TEST_F(LegacyPetMail, ItemGoesAlongAndTheTextIsEscapedButStoredAsTyped)
{
    openPair(0);
    doubleClickSlot(9);
    insertTextInputString("a b");
    takeReceived();
    click(60, 195);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{legacyPetMailLine(0, 2, 9, fieldText("a b"))});
    EXPECT_STREQ(MailHistory[0][0][0].text, "a b");
}

TEST_F(LegacyPetMail, EachOfThePairClosesTheOther)
{
    openPair(0);
    // The item window's close button.
    const LegacyImageButton& close = LegacyMailItemFrame.closeButton;
    click(close.hitX + close.hitW / 2, close.hitY + close.hitH / 2);
    frames(2);
    EXPECT_FALSE(isWindowKindOpen(LEGACY_MAIL_ITEM_KIND));
    EXPECT_FALSE(isWindowKindOpen(LEGACY_PET_MAIL_KIND));
    openPair(0);
    const LegacyImageButton& closeMail = LegacyPetMailFrame.closeButton;
    click(closeMail.hitX + closeMail.hitW / 2, closeMail.hitY + closeMail.hitH / 2);
    frames(2);
    EXPECT_FALSE(isWindowKindOpen(LEGACY_PET_MAIL_KIND));
    EXPECT_FALSE(isWindowKindOpen(LEGACY_MAIL_ITEM_KIND));
    // The text typed stays for the next opening.
    openPair(0);
    insertTextInputString("kept");
    click(170, 195);   // back
    frames(2);
    openPair(0);
    EXPECT_STREQ(LegacyPetMailBox.text, "kept");
}

} // namespace

namespace {

// A card mail with its history, a card deletion, a pet mail with an item,
// a stamp and a bury reply in one run: every line at the end, in order, and
// the mail file as it was left.
TEST_F(LegacyPetMail, AWholeSessionSendsItsLinesInOrderAndLeavesMailDat)
{
    putLegacyCards(3);
    putLegacyUnreadMail(2, 4, "news");
    ASSERT_TRUE(openKind(LEGACY_ADDRESS_KIND));
    mouseAt(5, 470);
    frame();
    // Card 2's history first: its unread entry is read.
    rowButton(2, 1);
    frame();
    ASSERT_TRUE(settled(LEGACY_CARD_HISTORY_KIND));
    EXPECT_EQ(MailHistoryView.shown, 4);
    // Mail from the history: a pet can carry mail, so the mail kind; normal.
    click(50, 132);
    frame();
    ASSERT_TRUE(settled(LEGACY_MAIL_KIND_KIND));
    click(50, 50);
    frame();
    ASSERT_TRUE(settled(LEGACY_CARD_MAIL_KIND));
    insertTextInputString("Hi");
    click(60, 195);
    frame();
    ASSERT_TRUE(settled(LEGACY_ADDRESS_KIND));
    // Delete card 0.
    rowButton(0, 2);
    frame();
    ASSERT_TRUE(settled(LEGACY_DELETE_CARD_KIND));
    click(90, 188);
    // A pet mail with the gem to card 1.
    openPair(1);
    doubleClickSlot(9);
    insertTextInputString("Gift");
    click(60, 195);
    frame();
    ASSERT_TRUE(settled(LEGACY_ADDRESS_KIND));
    // A stamp on the gem's neighbour with the stamp in slot 8.
    closeWindowKind(LEGACY_ADDRESS_KIND);
    StampChoice.slot = 8;
    putItem(8, "Stamp", 0, 0);
    putItem(11, "Cloak", 0, 0);
    ASSERT_TRUE(openKind(LEGACY_STAMP_KIND));
    doubleClickSlot(11);
    frames(2);
    // A bury reply for slot 11.
    ASSERT_TRUE(openKind(LEGACY_BURY_KIND));
    openLegacyTestWindow(30, 0);
    doubleClickSlot(11);
    frames(2);

    EXPECT_EQ(received(), (std::vector<std::string>{
                              legacyMsgLine(2, "Hi"),
                              sentLine("DAB", {0}),
                              legacyPetMailLine(1, 2, 9, "Gift"),
                              sentLine("IH", {11, 8}),
                              legacyReplyLine(0, "11"),
                          }));
    std::string file = legacyMailFile("mail.dat");
    ASSERT_EQ(file.size(), (size_t)MAIL_FILE_BYTES);
    auto entry = [&](int card, int e) { return file.substr(unreadByte(card, e), MAIL_ENTRY_BYTES); };
    // Card 2: the sent mail on top, the read one below it.
    EXPECT_EQ(entry(2, 0)[1], MAIL_SENT);
    EXPECT_STREQ(entry(2, 0).c_str() + 20, "Hi");
    EXPECT_EQ(entry(2, 5)[0], 0) << "read";
    EXPECT_STREQ(entry(2, 5).c_str() + 20, "news");
    EXPECT_STREQ(entry(1, 0).c_str() + 20, "Gift");
    EXPECT_EQ(entry(0, 0), std::string(MAIL_ENTRY_BYTES, '\0')) << "the deleted card's history";
}

} // namespace
