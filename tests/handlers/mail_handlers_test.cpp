// The mail, address-book, roster and mini-mail receive handlers: what they
// store, their text limits, their gates, the notices with their sound, the
// files they write, and the history window's shown mail kept in place.
#include "inserted_names.h"
#include "payload_builder.h"
#include "sample_sound.h"
#include "temp_folder.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "handlers/family_roster.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "net/message_dispatch.h"
#include "plat_core.h"
#include "plat_text.h"
#include "ui/profile_file.h"
#include "ui/user_files.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Each test starts from a reset model, chat log and mini-mail table, with save slot 0 mapped to a
// folder made for it, so the mail files the handlers write can be read back from data/0. The
// helpers put cards and members straight into the global tables, which lets a test set up one
// record without going through the handler that would normally deliver it.
class MailHandlers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        resetGameModel();
        resetChat();
        receiveSuspended = 0;
        // The parent folder has to exist before data/0 can be made. A failed assertion here ends
        // SetUp early, and the test body is then not run.
        ASSERT_EQ(platMakeDirectory("data"), 1);
        ASSERT_EQ(platMakeDirectory("data/0"), 1);
        // The slot's folder is stored with a backslash, while the tests read the same folder as
        // data/0. With all three indices at 0, the first index of MailHistory and GuildMailHistory
        // in the checks is 0 as well.
        snprintf(SlotFolder[0], SAVE_FOLDER_SIZE, "data\\0");
        SlotList[0] = 0;
        CurrentListIndex = 0;
        CurrentCharacterSlot = 0;
        clearMailImages();
        resetMiniMailContacts();
        // The fields are contact, kind and shown mail. Contact -1 matches no card, so incoming
        // mail moves the view only in tests that set it themselves.
        MailHistoryView = {-1, MAIL_KIND_CARD, 0};
    }
    void TearDown() override
    {
        // The flag is global, so it is lowered here too, and a test that leaves it raised cannot
        // hold back the handlers in later tests.
        receiveSuspended = 0;
        ClientTest::TearDown();
    }
    // ChatLogWritePos is the slot the next line will take, so the newest line is the one before
    // it. Adding CHAT_LOG_LINES first keeps the index from going negative: at write position 0 the
    // result is the last slot, CHAT_LOG_LINES - 1.
    static const ChatLogLine& lastLine()
    {
        return ChatLog[(ChatLogWritePos + CHAT_LOG_LINES - 1) % CHAT_LOG_LINES];
    }
    // Puts the name's bytes in unchanged, which is right for the ASCII names used with it. Names
    // that need converting to GBK are checked by the inserted-names test instead.
    static std::string notice(const char* format, const char* name)
    {
        char line[256];
        snprintf(line, sizeof line, format, name);
        return line;
    }
    // Sets only these three fields; title, labels and CardOrder keep what they had, so a test that
    // checks the order must call a handler that sorts.
    static void useCard(int card, const char* name, int registration = 0)
    {
        AddressCard[card].used = 1;
        AddressCard[card].registration = registration;
        snprintf(AddressCard[card].name, sizeof AddressCard[card].name, "%s", name);
    }
    // GuildMemberCount is not updated here. The tests look at the count only after a roster
    // handler has run.
    static void useMember(int row, int id, const char* name)
    {
        GuildMember[row].used = 1;
        GuildMember[row].memberId = id;
        snprintf(GuildMember[row].name, sizeof GuildMember[row].name, "%s", name);
    }
};

// The cases run in order against one history and are not reset between them, so three mails pile
// up on card 5 and the checks after the loop find the first one at index 2.
TEST_F(MailHandlers, MsgStoresAnnouncesWritesAndKeepsTheShownMail)
{
    ASSERT_TRUE(startSampleSound());
    useCard(5, "Ann");
    // The three view values are set before the mail arrives, and shownAfter is what the shown
    // index must be afterwards. A case can have stored false and still have a format: the notice
    // and the file do not depend on the mail being stored.
    struct Case {
        const char* what;
        int card;
        std::string payload;
        int viewKind, viewContact, viewShown;
        bool stored;
        const char* format;       // null: no notice
        int shownAfter;
    };
    // New mail goes in at index 0 and pushes the older ones down, so a view of card 5 at index 2
    // must move to 3 to show the same mail. A view at 9 stays at 9, and a view of another kind
    // with the same index is left alone. The payload's last field picks the notice: -1 for plain
    // mail, 2 here for a pet's. Cards 60 and -1 lie just outside the book's 0 to 59.
    const Case cases[] = {
        {"a mail", 5, Payload().text("2026/ 1/ 2 03:04").text("hi|there").dec(-1), MAIL_KIND_CARD, 5, 2, true,
         GBK("收到从 %s 发来的邮件！ "), 3},
        {"a pet's mail", 5, Payload().text("d").text("pet").dec(2), MAIL_KIND_CARD, 5, 9, true,
         GBK("由 %s 送来的宠物邮件。"), 9},
        {"the view shows a member with that index", 5, Payload().text("d").text("x").dec(-1), MAIL_KIND_MEMBER, 5,
         2, true, GBK("收到从 %s 发来的邮件！ "), 2},
        {"an unused card stores nothing", 6, Payload().text("d").text("x").dec(-1), MAIL_KIND_CARD, 6, 2, false,
         GBK("收到从 %s 发来的邮件！ "), 2},
        {"a card past the book is refused", 60, Payload().text("d").text("x").dec(-1), MAIL_KIND_CARD, 60, 2, false,
         nullptr, 2},
        {"a negative card is refused", -1, Payload().text("d").text("x").dec(-1), MAIL_KIND_CARD, -1, 2, false,
         nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first means that the checks on it below can only see what this case
        // wrote, not what an earlier one left.
        platRemoveFile("data/0/mail.dat");
        MailHistoryView = {c.viewContact, c.viewKind, c.viewShown};
        int lines = ChatLogWritePos;
        int sounds = effectStarts(63);
        // The copy lets a refused mail be checked byte for byte. For a card outside the table an
        // empty entry is used, so the test does not index past the array.
        MailEntry before = c.card >= 0 && c.card < 60 ? MailHistory[0][c.card][0] : MailEntry{};
        recvMSG(1, c.card, c.payload.c_str(), 0);
        if (c.stored) {
            EXPECT_EQ(MailHistory[0][c.card][0].unread, 1);
            EXPECT_EQ(MailHistory[0][c.card][0].direction, MAIL_RECEIVED);
        } else if (c.card >= 0 && c.card < 60) {
            EXPECT_EQ(memcmp(&before, &MailHistory[0][c.card][0], sizeof before), 0);
        }
        EXPECT_EQ(MailHistoryView.shown, c.shownAfter);
        if (c.format == nullptr) {
            EXPECT_EQ(ChatLogWritePos, lines);
            EXPECT_EQ(effectStarts(63), sounds);
            EXPECT_FALSE(platFileExists("data/0/mail.dat"));
            continue;
        }
        EXPECT_EQ(lastLine().text, notice(c.format, AddressCard[c.card].name));
        EXPECT_EQ(lastLine().colour, 4);
        EXPECT_EQ(lastLine().kind, 3);
        EXPECT_EQ(lastLine().codePage, CP_GBK);
        EXPECT_EQ(effectStarts(63), sounds + 1);
        EXPECT_EQ(readWholeFile("data/0/mail.dat").size(), (size_t)MAIL_FILE_BYTES) << "written even unchanged";
        // Lets frames pass before the next case, which again expects exactly one more start of
        // sound 63.
        passSoundFrames(5);
    }
    EXPECT_STREQ(MailHistory[0][5][2].text, "hi|there") << "the first mail, unescaped, two pushes down";
    EXPECT_STREQ(MailHistory[0][5][2].date, "2026/ 1/ 2 03:04");
    EXPECT_EQ(UnreadContactKind, 1) << "the unread card is selected";
}

TEST_F(MailHandlers, MailTextsAreCutToTheirLimitsAndTheEntrySize)
{
    useCard(0, "A");
    const std::string date(40, '1');
    const std::string text(400, 't');
    recvMSG(1, 0, Payload().text(date).text(text).dec(-1).str().c_str(), 0);
    // Overlong texts are shortened, not refused: 40 date bytes become 17 and 400 text bytes become
    // 299.
    EXPECT_EQ(std::string(MailHistory[0][0][0].date), std::string(17, '1'));
    EXPECT_EQ(std::string(MailHistory[0][0][0].text), std::string(299, 't'));
    // A double-byte character across the cut is dropped whole.
    std::string big5Text = std::string(298, 'a') + "\xa4\x40";
    // The text is 300 bytes long: 298 letters and one two-byte character. A plain cut at 299 would
    // keep the lead byte 0xa4 alone, so the stored text has to stop at 298.
    recvMSG(1, 0, Payload().text("d").text(big5Text).dec(-1).str().c_str(), 0);
    EXPECT_EQ(std::string(MailHistory[0][0][0].text), std::string(298, 'a'));

    resetMiniMailContacts();
    // The contact's fields are key, look, level, name, family, title, sender number, date and
    // text. The first mail comes along with the contact, and its text has the same 299-byte limit.
    recvPRAD(1, Payload().dec(77).dec(1).dec(1).text("N").text("F").text("T").dec(5).text("x")
                    .text(std::string(1200, 'm')).str().c_str());
    ASSERT_EQ(MiniMailContact[0].inUse, 1);
    EXPECT_EQ(strlen(MiniMailHistory[0][0].text), 299u);
    // PRM names the contact by its key, 77, and brings only date and text. The new mail takes
    // index 0, so the same entry is checked again.
    recvPRM(1, 77, Payload().text(date).text(std::string(600, 'p')).str().c_str(), 0);
    EXPECT_EQ(std::string(MiniMailHistory[0][0].text), std::string(299, 'p'));
    EXPECT_EQ(strlen(MiniMailHistory[0][0].date), 17u);
}

TEST_F(MailHandlers, GmlStoresForListedMembersAndAnnouncesEveryMail)
{
    ASSERT_TRUE(startSampleSound());
    // The member sits in roster row 3, but mail rows are a separate table looked up by member id,
    // so the first mail for id 41 opens mail row 0.
    useMember(3, 41, "Bo");
    int sounds = effectStarts(63);
    recvGML(1, 41, Payload().text("d1").text("family").dec(-1).str().c_str(), 0);
    int row = findGuildMailRow(41);
    ASSERT_EQ(row, 0) << "the lowest free row";
    EXPECT_STREQ(GuildMailHistory[0][row].entries[0].text, "family");
    EXPECT_EQ(lastLine().text, notice(GBK("您收到来自家族 %s 的家族信件。"), "Bo"));
    EXPECT_EQ(effectStarts(63), sounds + 1);
    std::string bytes = readWholeFile("data/0/guildmail.dat");
    ASSERT_EQ(bytes.size(), (size_t)GUILD_MAIL_FILE_BYTES);
    // The row begins with the member id and the in-use flag as little-endian 32-bit numbers: 0x29
    // is 41, then 1. The first mail's text starts 20 bytes after these 8.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x29\0\0\0\x01\0\0\0", 8));
    EXPECT_EQ(bytes.substr(8 + 20, 7), std::string("family\0", 7));

    passSoundFrames(5);
    // Nothing is stored for id 99, yet the notice and the sound still come, and the last field, 3,
    // selects the pet wording.
    recvGML(1, 99, Payload().text("d").text("stranger").dec(3).str().c_str(), 0);
    EXPECT_EQ(findGuildMailRow(99), -1) << "a member not in the roster has no mail row";
    EXPECT_EQ(lastLine().text, notice(GBK("%s  的宠物邮件。"), "")) << "the notice has no name";
    EXPECT_EQ(effectStarts(63), sounds + 2);
}

TEST_F(MailHandlers, GatedHandlersWaitWhileReceivingIsSuspendedAndMailDoesNot)
{
    useCard(2, "C");
    useMember(0, 9, "M");
    // The row is placed by hand at 7 for member 9. The family mail received below must find it by
    // id and not open the lowest free row.
    GuildMailHistory[0][7] = {9, 1, {}};
    recvPRAD(1, "50|1|1|K|F|T|5|d|first");
    ASSERT_EQ(findMiniMailContact(50), 0);

    // While the flag is up, each of the roster and address-book calls below must leave its table
    // as it was; the mail calls after them must work all the same.
    receiveSuspended = 1;
    recvGC(1);
    EXPECT_EQ(GuildMailHistory[0][7].inUse, 1) << "GC";
    recvAB(1, "0|x|y|1|1|1|1");
    EXPECT_EQ(AddressCard[0].used, 0);
    EXPECT_EQ(AddressCard[2].used, 1) << "AB";
    recvABG(1, "Fam|Grp");
    EXPECT_STREQ(AddressCard[0].familyName, "") << "ABG";
    recvABI(1, 2, "0");
    EXPECT_EQ(AddressCard[2].used, 1) << "ABI";
    recvGM(1, "");
    EXPECT_EQ(GuildMember[0].used, 1) << "GM";
    recvGMI(1, 0, "1|10|N|1|1|1|1|1");
    EXPECT_EQ(findGuildMember(10), -1) << "GMI";
    recvRGM(1, 9);
    EXPECT_EQ(GuildMember[0].used, 1) << "RGM";

    // No gate for the mail itself.
    recvMSG(1, 2, "d|card|-1", 0);
    EXPECT_STREQ(MailHistory[0][2][0].text, "card");
    recvGML(1, 9, "d|member|-1", 0);
    EXPECT_STREQ(GuildMailHistory[0][7].entries[0].text, "member");
    recvPRM(1, 50, "d|mini", 0);
    EXPECT_STREQ(MiniMailHistory[0][0].text, "mini");
    // Key 50 still holds row 0, so the second contact lands in row 1. PRE then removes key 50,
    // which shows that adding and removing contacts are both ungated.
    recvPRAD(1, "51|1|1|L|F|T|5|d|second");
    EXPECT_EQ(findMiniMailContact(51), 1);
    recvPRE(1, "50");
    EXPECT_EQ(findMiniMailContact(50), -1);
    receiveSuspended = 0;

    // The same call that did nothing under suspension now frees the row and writes the family mail
    // file.
    recvGC(1);
    EXPECT_EQ(GuildMailHistory[0][7].inUse, 0);
    EXPECT_EQ(readWholeFile("data/0/guildmail.dat").size(), (size_t)GUILD_MAIL_FILE_BYTES);
}

TEST_F(MailHandlers, AbFillsTheCardsAndEndsWhereThePayloadEnds)
{
    useCard(1, "Keep");
    snprintf(AddressCard[1].title, sizeof AddressCard[1].title, "OldT");
    useCard(3, "Gone");
    const std::string long17(17, 'n');
    // Cards are filled by position, with seven fields each: flag, name, title, registration,
    // level, server and look. The separator inside "T|a" is escaped by the payload builder and
    // must come back as part of the title.
    std::string payload = Payload()
                              .dec(1).text("Ann").text("T|a").dec(100).dec(20).dec(3).dec(106002)   // card 0
                              .dec(1).text(long17).text(long17).dec(101).dec(21).dec(-1).dec(7)     // card 1
                              .dec(0).text("free").text("x").dec(1).dec(1).dec(1).dec(1)           // card 2
                              .dec(1).text("Last")                                                  // card 3
                              .str();
    recvAB(1, payload.c_str());
    EXPECT_EQ(AddressCard[0].used, 1);
    EXPECT_STREQ(AddressCard[0].name, "Ann");
    EXPECT_STREQ(AddressCard[0].title, "T|a");
    EXPECT_EQ(AddressCard[0].registration, 100);
    EXPECT_EQ(AddressCard[0].level, 20);
    EXPECT_EQ(AddressCard[0].server, 3);
    EXPECT_EQ(AddressCard[0].look, 106002);
    EXPECT_STREQ(AddressCard[1].name, "Keep") << "a name over 16 bytes leaves the old one";
    EXPECT_STREQ(AddressCard[1].title, "OldT");
    // Only the overlong texts are skipped; the numbers of the same card are still taken.
    EXPECT_EQ(AddressCard[1].server, -1);
    // A card with flag 0 still uses up its seven fields. Otherwise card 3 would start reading in
    // the middle of card 2.
    EXPECT_EQ(AddressCard[2].used, 0);
    EXPECT_STREQ(AddressCard[2].name, "");
    EXPECT_EQ(AddressCard[3].used, 1) << "the card whose name ends the payload stays used";
    EXPECT_STREQ(AddressCard[3].name, "Gone") << "and keeps its name";
    EXPECT_EQ(CardOrder[0], 0) << "AB alone does not sort";
}

TEST_F(MailHandlers, AbgAndAbiSetLabelsAndSortTheCards)
{
    savedSortMode = 1;   // by name
    useCard(0, "Zed", 1);
    useCard(1, "Amy", 2);
    // The labels come as family and group pairs, card by card. The limit is 32 bytes, and a label
    // that breaks it is skipped alone: card 1 still gets its group "G1".
    recvABG(1, Payload().text("Fam0").text("G0").text(std::string(33, 'f')).text("G1").text("Only").str().c_str());
    EXPECT_STREQ(AddressCard[0].familyName, "Fam0");
    EXPECT_STREQ(AddressCard[0].groupText, "G0");
    EXPECT_STREQ(AddressCard[1].familyName, "") << "33 bytes leave the old label";
    EXPECT_STREQ(AddressCard[1].groupText, "G1");
    EXPECT_STREQ(AddressCard[2].familyName, "") << "a pair whose first field ends the payload ends the list";
    // CardOrder holds card numbers in display order. By name, Amy on card 1 comes before Zed on
    // card 0.
    EXPECT_EQ(CardOrder[0], 1);
    EXPECT_EQ(CardOrder[1], 0);

    addCardMail(4, MAIL_RECEIVED, "d", "lost");   // card 4 unused: nothing
    useCard(4, "Old");
    addCardMail(4, MAIL_RECEIVED, "d", "kept");
    // The order of the cases matters, since they share one stored mail: the two values that keep
    // it come first, and the one that empties it last. The value 2 shows that only 1 clears, not
    // every nonzero flag.
    struct Case {
        const char* what;
        int clearFlag;
        bool mailKept;
    } cases[] = {{"field 8 of 0 keeps the mail", 0, true}, {"field 8 of 2 keeps the mail", 2, true},
                 {"field 8 of 1 empties it", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recvABI(1, 4, Payload().dec(1).text("Bea").text("Tt").dec(9).dec(30).dec(4).dec(106003).dec(c.clearFlag)
                          .text("FamB").text("GrB").str().c_str());
        EXPECT_EQ(MailHistory[0][4][0].text[0] != 0, c.mailKept);
    }
    EXPECT_STREQ(AddressCard[4].name, "Bea");
    EXPECT_EQ(AddressCard[4].level, 30);
    EXPECT_EQ(AddressCard[4].look, 106003);
    EXPECT_STREQ(AddressCard[4].familyName, "FamB");
    EXPECT_STREQ(AddressCard[4].groupText, "GrB");
    // ABI sorts by itself: Amy, Bea and Zed give cards 1, 4 and 0.
    EXPECT_EQ(CardOrder[0], 1);
    EXPECT_EQ(CardOrder[1], 4) << "Bea sorts after Amy";
    EXPECT_EQ(CardOrder[2], 0);

    // A lone flag of 0 is enough to free the card; no other fields have to follow.
    recvABI(1, 1, "0");
    EXPECT_EQ(AddressCard[1].used, 0);
    EXPECT_STREQ(AddressCard[1].name, "");
    EXPECT_EQ(CardOrder[0], 4) << "the freed card sorts last";
    recvABI(1, 60, "1|Past|x|1|1|1|1|0|a|b");
    recvABI(1, -1, "1|Neg|x|1|1|1|1|0|a|b");
    for (const AddressCardData& card : AddressCard)
        EXPECT_STRNE(card.name, "Past");
}

TEST_F(MailHandlers, GmRebuildsTheRosterAndFreesTheMailOfLeftMembers)
{
    useMember(0, 5, "Old");
    // Member 5 has mail in both character slots and member 6 only in slot 0. The new list contains
    // 6 but not 5, so just one of the three rows may be freed.
    GuildMailHistory[0][0] = {5, 1, {}};
    GuildMailHistory[0][3] = {6, 1, {}};
    GuildMailHistory[1][0] = {5, 1, {}};
    const std::string long17(17, 'q');
    // Each member has a flag, an id, one names field and five numbers. The names field is itself a
    // list of name and title, escaped again as a whole, so the separator in "Tit|le" goes through
    // two rounds of escaping and must survive both.
    std::string payload = Payload()
                              .dec(1).dec(6).text(Payload().text("Six").text("Tit|le").str()).dec(60).dec(16).dec(2)
                              .dec(106004).dec(3)
                              .dec(0).dec(8).text("Eight|x").dec(1).dec(1).dec(1).dec(1).dec(1)
                              .dec(1).dec(9).text(long17 + "|T9").dec(1).dec(1).dec(1).dec(1).dec(1)
                              .dec(1).dec(-1).text("End|x").dec(1).dec(1).dec(1).dec(1).dec(1)
                              .dec(1).dec(11).text("After|x").dec(1).dec(1).dec(1).dec(1).dec(1)
                              .str();
    recvGM(1, payload.c_str());
    EXPECT_EQ(GuildMember[0].memberId, 6);
    EXPECT_STREQ(GuildMember[0].name, "Six");
    EXPECT_STREQ(GuildMember[0].title, "Tit|le");
    EXPECT_EQ(GuildMember[0].registration, 60);
    EXPECT_EQ(GuildMember[0].level, 16);
    EXPECT_EQ(GuildMember[0].server, 2);
    EXPECT_EQ(GuildMember[0].look, 106004);
    EXPECT_EQ(GuildMember[0].titleIndex, 3);
    EXPECT_EQ(GuildMember[1].used, 0) << "flag 0 leaves the row cleared";
    // Id 8 is not kept with flag 0. The position still counts, which is why member 9 is found in
    // row 2.
    EXPECT_EQ(GuildMember[1].memberId, -1);
    // This differs from the address book, where an overlong name leaves the old one in place.
    EXPECT_STREQ(GuildMember[2].name, "") << "a name over 16 bytes is emptied";
    EXPECT_STREQ(GuildMember[2].title, "T9");
    EXPECT_EQ(GuildMember[3].used, 0) << "member id -1 ends the list";
    EXPECT_EQ(GuildMember[4].used, 0);
    EXPECT_EQ(findGuildMember(11), -1);
    // Members 6 and 9 are counted; the flag 0 row and everything from id -1 on are not.
    EXPECT_EQ(GuildMemberCount, 2);
    EXPECT_EQ(GuildMailHistory[0][0].inUse, 0) << "member 5 left: its mail row is free";
    EXPECT_EQ(GuildMailHistory[0][3].inUse, 1);
    EXPECT_EQ(GuildMailHistory[1][0].inUse, 1) << "the other character slot is untouched";
    addGuildMail(9, MAIL_RECEIVED, "d", "takes the freed row");
    EXPECT_EQ(findGuildMailRow(9), 0) << "the freed row is the lowest free one";
    addGuildMail(6, MAIL_RECEIVED, "d", "into row 3");
    EXPECT_STREQ(GuildMailHistory[0][3].entries[0].text, "into row 3");

    // A names field ending the payload ends the list; the row keeps flag and id.
    recvGM(1, "1|12|Tail");
    EXPECT_EQ(GuildMember[0].used, 1);
    EXPECT_EQ(GuildMember[0].memberId, 12);
    EXPECT_STREQ(GuildMember[0].name, "");
    EXPECT_EQ(GuildMemberCount, 1);
}

TEST_F(MailHandlers, GmiFillsOneMemberAndRgmRemovesOne)
{
    useMember(0, 5, "Five");
    // A new member goes into the first row whose id is -1, so row 1 is marked that way by hand.
    GuildMember[1].memberId = -1;
    recvGMI(1, 0, "1|5|Neu|10|11|1|106000|2");
    EXPECT_STREQ(GuildMember[0].name, "Neu") << "the row holding the id";
    EXPECT_EQ(GuildMember[0].level, 11);
    // The second argument is 0 again, but the member goes to row 1: the row is chosen by the id in
    // the payload.
    recvGMI(1, 0, "1|7|Sev|10|11|1|106000|2");
    EXPECT_EQ(findGuildMember(7), 1) << "else the first row with id -1";
    EXPECT_EQ(GuildMemberCount, 2);
    recvGMI(1, 0, "0|7|x");
    EXPECT_EQ(GuildMember[1].used, 0) << "flag 0 clears the row";
    EXPECT_EQ(GuildMember[1].memberId, -1);
    EXPECT_EQ(GuildMemberCount, 1);

    // Two mail rows for one id show which the removal picks. One call clears only row 6, and row 4
    // needs a second call, made after the member has left the roster.
    GuildMailHistory[0][4] = {5, 1, {}};
    GuildMailHistory[0][6] = {5, 1, {}};
    recvRGM(1, 5);
    EXPECT_EQ(GuildMember[0].used, 0);
    EXPECT_EQ(GuildMember[0].memberId, -1);
    EXPECT_EQ(GuildMember[0].titleIndex, -1);
    EXPECT_STREQ(GuildMember[0].name, "");
    EXPECT_EQ(GuildMemberCount, 0);
    EXPECT_EQ(GuildMailHistory[0][6].inUse, 0) << "the highest row holding the id is cleared";
    EXPECT_EQ(GuildMailHistory[0][4].inUse, 1);
    recvRGM(1, 5);
    EXPECT_EQ(GuildMailHistory[0][4].inUse, 0) << "an id no roster row holds still clears its mail";
}

// The notices are GBK texts; the names in them are Big5 fields, put in as
// GBK.
TEST_F(MailHandlers, NoticesPutTheCorrespondentsNameInAsGbk)
{
    ASSERT_TRUE(startSampleSound());
    // 900 is made the player's own number. In the last case the contact arrives with that number
    // and so gives no notice, which means the line checked there comes from the PRM mail.
    currentStoredProfile()->catalogNumber = 900;
    // Each case delivers one kind of mail under a given name. The lambdas capture nothing, so they
    // convert to the plain function pointer.
    struct {
        const char* name;
        const char* notice;   // UTF-8, %s for the name
        void (*receive)(const std::string& big5);
    } cases[] = {
        {"card mail", "收到从 %s 发来的邮件！ ",
         [](const std::string& n) {
             useCard(2, n.c_str());
             recvMSG(1, 2, "d|hi|-1", 0);
         }},
        {"card pet mail", "由 %s 送来的宠物邮件。",
         [](const std::string& n) {
             useCard(2, n.c_str());
             recvMSG(1, 2, "d|hi|1", 0);
         }},
        {"family mail", "您收到来自家族 %s 的家族信件。",
         [](const std::string& n) {
             useMember(3, 41, n.c_str());
             recvGML(1, 41, "d|hi|-1", 0);
         }},
        {"family pet mail", "%s  的宠物邮件。",
         [](const std::string& n) {
             useMember(3, 41, n.c_str());
             recvGML(1, 41, "d|hi|2", 0);
         }},
        {"new mini-mail contact", "提示：您收到了来自 %s 的迷你邮件。",
         [](const std::string& n) {
             // The contacts are reset for every name, so the key is new each time and the table
             // cannot fill up during the loop.
             resetMiniMailContacts();
             recvPRAD(1, Payload().dec(71).dec(1).dec(1).text(n).text("F").text("T").dec(5).text("d").text("hi")
                             .str().c_str());
         }},
        {"mini mail", "提示：您收到了来自 %s 的迷你邮件。",
         [](const std::string& n) {
             resetMiniMailContacts();
             recvPRAD(1, Payload().dec(72).dec(1).dec(1).text(n).text("F").text("T").dec(900).text("d").text("hi")
                             .str().c_str());
             recvPRM(1, 72, "d|again", 0);
         }},
    };
    for (const auto& c : cases)
        for (const InsertedName& n : InsertedNames) {
            SCOPED_TRACE(std::string(c.name) + ", " + n.utf8);
            c.receive(big5Of(n.utf8));
            char expected[256];
            // The expected name is inGbk and not the utf8 spelling that was sent, because the name
            // has gone through a conversion to GBK on its way into the log.
            snprintf(expected, sizeof expected, c.notice, n.inGbk);
            EXPECT_EQ(lastLine().codePage, CP_GBK);
            char shown[256];
            // The log line is turned back into UTF-8 as GBK text. A name left in Big5 bytes would
            // not come out as the expected characters.
            ASSERT_GE(platConvertText(CP_GBK, CP_UTF8, lastLine().text, -1, shown, sizeof shown), 0);
            EXPECT_STREQ(shown, expected);
        }
}

TEST_F(MailHandlers, MiniMailContactsArriveReceiveMailAndLeave)
{
    ASSERT_TRUE(startSampleSound());
    // A contact whose seventh field equals this number comes from the player's own side, so its
    // first mail is stored as sent and read. Any other number, such as the 5 used further down,
    // gives an unread mail with a notice.
    currentStoredProfile()->catalogNumber = 900;
    int sounds = effectStarts(63);
    int lines = ChatLogWritePos;
    // From the own player: kept as sent, no notice.
    recvPRAD(1, Payload().dec(70).dec(106005).dec(44).text(std::string(20, 'n')).text("Fam").text("Tit").dec(900)
                    .text("server date").text("to\\you").str().c_str());
    ASSERT_EQ(MiniMailContact[0].inUse, 1);
    EXPECT_EQ(MiniMailContact[0].key, 70);
    EXPECT_EQ(MiniMailContact[0].look, 106005);
    EXPECT_EQ(MiniMailContact[0].level, 44);
    // Here an overlong name is cut to 16 bytes, while the address book would keep the old name.
    EXPECT_EQ(std::string(MiniMailContact[0].name), std::string(16, 'n'));
    EXPECT_STREQ(MiniMailContact[0].familyName, "Fam");
    EXPECT_STREQ(MiniMailContact[0].title, "Tit");
    EXPECT_EQ(MiniMailContact[0].sequence, 0);
    EXPECT_EQ(MiniMailHistory[0][0].direction, MAIL_SENT);
    EXPECT_EQ(MiniMailHistory[0][0].unread, 0);
    EXPECT_STREQ(MiniMailHistory[0][0].text, "to\\you");
    // The sent date, "server date", has 11 characters, so a length of 16 shows that it was
    // replaced.
    EXPECT_EQ(strlen(MiniMailHistory[0][0].date), 16u) << "the local date, not the server's";
    EXPECT_EQ(ChatLogWritePos, lines);
    EXPECT_EQ(effectStarts(63), sounds);

    recvPRAD(1, "71|1|1|Kim|F|T|5|d|hello");
    ASSERT_EQ(findMiniMailContact(71), 1);
    EXPECT_EQ(MiniMailContact[1].sequence, 1);
    EXPECT_EQ(MiniMailHistory[1][0].unread, 1);
    EXPECT_EQ(lastLine().text, notice(GBK("提示：您收到了来自 %s 的迷你邮件。"), "Kim"));
    EXPECT_EQ(effectStarts(63), sounds + 1);
    passSoundFrames(5);

    // The view names mini-mail contacts by table row. Row 1 holds key 71, so the new mail moves
    // the shown index from 0 to 1; with 71 itself as the contact, further down, it stays at 0.
    MailHistoryView = {1, MAIL_KIND_CONTACT, 0};
    recvPRM(1, 71, "d2|again", 0);
    EXPECT_STREQ(MiniMailHistory[1][0].text, "again");
    EXPECT_STREQ(MiniMailHistory[1][1].text, "hello");
    EXPECT_EQ(MailHistoryView.shown, 1) << "the contact's row, not its key";
    EXPECT_EQ(effectStarts(63), sounds + 2);
    MailHistoryView = {71, MAIL_KIND_CONTACT, 0};
    recvPRM(1, 71, "d3|key", 0);
    EXPECT_EQ(MailHistoryView.shown, 0);
    lines = ChatLogWritePos;
    // Unlike family mail from a stranger, mini mail for an unknown key gives no notice at all.
    recvPRM(1, 72, "d|nobody", 0);
    EXPECT_EQ(ChatLogWritePos, lines) << "an unknown key is ignored";

    // The table fills at 20; the 21st contact is dropped.
    for (int k = 2; k < MINI_MAIL_CONTACTS; ++k)
        recvPRAD(1, (std::to_string(100 + k) + "|1|1|C|F|T|5|d|m").c_str());
    // Keys 102 to 119 have filled rows 2 to 19, and the sequence numbers have so far followed the
    // rows.
    EXPECT_EQ(MiniMailContact[19].sequence, 19);
    recvPRAD(1, "500|1|1|X|F|T|5|d|m");
    EXPECT_EQ(findMiniMailContact(500), -1);
    // The dropped contact used up no number, so the next one accepted will get 20.
    EXPECT_EQ(MiniMailSequence, 20);

    // Removing a contact empties its own row and moves no other, so the rows of the remaining
    // contacts stay valid.
    recvPRE(1, "71");
    EXPECT_EQ(MiniMailContact[1].inUse, 0);
    EXPECT_EQ(MiniMailHistory[1][0].text[0], 0);
    EXPECT_STREQ(MiniMailHistory[0][0].text, "to\\you") << "the neighbours keep their mail";
    EXPECT_STREQ(MiniMailHistory[2][0].text, "m");
    recvPRE(1, "71");   // not found: nothing
    recvPRAD(1, "600|1|1|New|F|T|5|d|m");
    EXPECT_EQ(findMiniMailContact(600), 1) << "the freed row is taken";
    // A reused row gets a fresh number: row 1 now holds the newest contact, so arrival order has
    // to be read from sequence and not from the row.
    EXPECT_EQ(MiniMailContact[1].sequence, 20);

    // Entering the game frees every contact and starts the numbers at 0.
    loadUserFiles();
    for (const MiniMailContactData& c : MiniMailContact)
        EXPECT_EQ(c.inUse, 0);
    EXPECT_EQ(MiniMailHistory[0][0].text[0], 0);
    // With the table empty and the counter back at its start, the next contact takes row 0 and
    // number 0.
    recvPRAD(1, "601|1|1|Fresh|F|T|5|d|m");
    EXPECT_EQ(findMiniMailContact(601), 0);
    EXPECT_EQ(MiniMailContact[0].sequence, 0);
}

} // namespace
