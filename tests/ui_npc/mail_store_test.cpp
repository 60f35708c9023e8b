// The mail store: pushes into the three kinds of history, the rows they take
// and free, the unread search and its order, and "mail.dat" and
// "guildmail.dat" read and written in their fixed layout in the account
// folder.
#include "temp_folder.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Pushes mails for cards, family members and mini mail contacts, then reads the history arrays
// directly to see which row and place they took. Card and family histories are kept apart for two
// character slots, and CurrentCharacterSlot picks the one in use. A correspondent has to be marked
// in use before a push, or the mail is dropped. The file tests build on the same setup, where
// CurrentListIndex and SlotList lead to the account folder that holds both files.
class MailStore : public ClientTest {
protected:
    // The parent folder is made before data/3, and slot 3 is then tied to it. The images and
    // contacts are globals, so they are cleared for each test.
    void SetUp() override
    {
        ClientTest::SetUp();
        resetGameModel();
        ASSERT_EQ(platMakeDirectory("data"), 1);
        ASSERT_EQ(platMakeDirectory("data/3"), 1);
        snprintf(SlotFolder[3], SAVE_FOLDER_SIZE, "data\\3");
        SlotList[0] = 3;
        CurrentListIndex = 0;
        CurrentCharacterSlot = 0;
        clearMailImages();
        resetMiniMailContacts();
        // With each card at its own index, the unread search walks the book in table order until a
        // test changes it.
        for (int i = 0; i < MAIL_CARDS; ++i)
            CardOrder[i] = i;
    }
    static void useContact(int row, int key)
    {
        MiniMailContact[row].inUse = 1;
        MiniMailContact[row].key = key;
    }
    // The roster row and the mail row of a member are independent; only the member id links them.
    static void useMember(int row, int id)
    {
        GuildMember[row].used = 1;
        GuildMember[row].memberId = id;
    }
};

TEST_F(MailStore, PushesKeepTheTenNewestAndDropWhatHasNoCorrespondent)
{
    AddressCard[7].used = 1;
    // Eleven mails go into ten places. Place 0 holds the newest, so mail 11 is there, mail 2 is in
    // place 9 and mail 1 has fallen out.
    for (int i = 1; i <= 11; ++i)
        addCardMail(7, i == 11 ? MAIL_SENT : MAIL_RECEIVED, "d", ("mail " + std::to_string(i)).c_str());
    const MailEntry* h = MailHistory[0][7];
    EXPECT_STREQ(h[0].text, "mail 11");
    EXPECT_EQ(h[0].unread, 0) << "a sent mail is read";
    EXPECT_EQ(h[0].direction, MAIL_SENT);
    EXPECT_STREQ(h[1].text, "mail 10");
    EXPECT_EQ(h[1].unread, 1);
    EXPECT_STREQ(h[9].text, "mail 2") << "the first mail is dropped";
    EXPECT_EQ(MailHistory[1][7][0].text[0], 0) << "the other character slot is untouched";

    // Card 8 exists but is not in use, and 60 and -1 lie just outside the book; all three pushes
    // must leave no trace.
    addCardMail(8, MAIL_RECEIVED, "d", "unused card");
    addCardMail(60, MAIL_RECEIVED, "d", "past the book");
    addCardMail(-1, MAIL_RECEIVED, "d", "before the book");
    EXPECT_EQ(MailHistory[0][8][0].text[0], 0);
    EXPECT_FALSE(cardHasUnreadMail(8));
    EXPECT_FALSE(cardHasUnreadMail(60));
    EXPECT_TRUE(cardHasUnreadMail(7));
    clearCardMail(7);
    EXPECT_FALSE(cardHasUnreadMail(7));
    clearCardMail(60);   // refused, no write past the image

    // Family: an unknown member is dropped, a new one takes the lowest free
    // row, the highest row holding an id is the one that counts.
    addGuildMail(55, MAIL_RECEIVED, "d", "stranger");
    EXPECT_EQ(findGuildMailRow(55), -1);
    useMember(4, 55);
    // Row 0 is given to another id, so the lowest free row for member 55 is row 1.
    GuildMailHistory[0][0] = {1, 1, {}};
    addGuildMail(55, MAIL_RECEIVED, "d", "first");
    EXPECT_EQ(findGuildMailRow(55), 1);
    EXPECT_EQ(GuildMailHistory[0][1].memberId, 55);
    // Member 55 now holds rows 1 and 6. The search returns 6, so the next push goes there and row
    // 1 keeps its older mail.
    GuildMailHistory[0][6] = {55, 1, {}};
    EXPECT_EQ(findGuildMailRow(55), 6);
    addGuildMail(55, MAIL_RECEIVED, "d", "second");
    EXPECT_STREQ(GuildMailHistory[0][6].entries[0].text, "second");
    // The argument is a roster row, here 4, and not the member id 55. Rows outside the roster
    // simply have no unread mail.
    EXPECT_TRUE(memberHasUnreadMail(4));
    EXPECT_FALSE(memberHasUnreadMail(-1));
    EXPECT_FALSE(memberHasUnreadMail(200));
    // Only the row that counts is freed, so the older row 1 is found again.
    clearGuildMail(55);
    EXPECT_EQ(GuildMailHistory[0][6].inUse, 0);
    EXPECT_EQ(findGuildMailRow(55), 1);

    // Every mail row in use: a new member's mail is dropped.
    for (int r = 0; r < MAIL_GUILD_ROWS; ++r)
        GuildMailHistory[0][r] = {1000 + r, 1, {}};
    useMember(5, 77);
    addGuildMail(77, MAIL_RECEIVED, "d", "no room");
    EXPECT_EQ(findGuildMailRow(77), -1);
}

TEST_F(MailStore, MiniMailContactsKeepTheirOwnHistories)
{
    // Contacts 4 and 6 surround 5, so a clear that reaches too far in either direction shows up in
    // their texts.
    useContact(4, 40);
    useContact(5, 50);
    useContact(6, 60);
    useContact(19, 190);
    for (int r : {4, 5, 6, 19})
        pushMailHistory(r, MAIL_RECEIVED, "d", ("to " + std::to_string(r)).c_str());
    pushMailHistory(7, MAIL_RECEIVED, "d", "free row");
    pushMailHistory(20, MAIL_RECEIVED, "d", "past the table");
    // A failed contact lookup returns -1, so a push has to accept that value and do nothing.
    pushMailHistory(-1, MAIL_RECEIVED, "d", "not found");
    EXPECT_EQ(MiniMailHistory[7][0].text[0], 0);
    EXPECT_EQ(findMiniMailContact(50), 5);
    EXPECT_EQ(findMiniMailContact(51), -1);
    EXPECT_EQ(findFreeMiniMailContact(), 0);

    clearMiniMailContact(5);
    EXPECT_EQ(MiniMailContact[5].inUse, 0);
    EXPECT_EQ(MiniMailHistory[5][0].text[0], 0);
    EXPECT_STREQ(MiniMailHistory[4][0].text, "to 4");
    EXPECT_STREQ(MiniMailHistory[6][0].text, "to 6");
    EXPECT_EQ(findMiniMailContact(50), -1);

    // Contact 19, the table's last: its clear stays inside the table.
    MiniMailSequence = 33;
    clearMiniMailContact(19);
    clearMiniMailContact(-1);
    clearMiniMailContact(20);
    EXPECT_EQ(MiniMailContact[19].inUse, 0);
    EXPECT_EQ(MiniMailHistory[19][0].text[0], 0);
    EXPECT_EQ(MiniMailSequence, 33) << "the counter after the table is untouched";
    EXPECT_STREQ(MiniMailHistory[6][0].text, "to 6");
    EXPECT_FALSE(miniMailContactHasUnread(19));
    EXPECT_TRUE(miniMailContactHasUnread(4));
    EXPECT_FALSE(miniMailContactHasUnread(20));
}

TEST_F(MailStore, TheUnreadSearchTakesCardsThenFamilyThenMiniMail)
{
    // Both start at 9 so that the -1 values below must have been written by the search.
    int list = 9, index = 9;
    LegacyAddressPage = 4;
    findFirstUnreadMail(&list, &index);
    EXPECT_EQ(list, -1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(selectFirstUnreadContact(), 0);
    EXPECT_EQ(UnreadContactKind, 0);
    EXPECT_EQ(UnreadContactPage, 4) << "no hit keeps the older book's page";

    useContact(3, 30);
    pushMailHistory(3, MAIL_RECEIVED, "d", "mini");
    useMember(7, 70);
    // The mail row 12 differs from the roster row 7, so the test can tell which of the two the
    // search reports.
    GuildMailHistory[0][12] = {70, 1, {}};
    addGuildMail(70, MAIL_RECEIVED, "d", "family");
    findFirstUnreadMail(&list, &index);
    EXPECT_EQ(list, 1) << "family before mini mail";
    EXPECT_EQ(index, 7) << "the roster row, not the mail row";
    EXPECT_EQ(selectFirstUnreadContact(), 1);
    // The kind is the list number plus one: family is list 1 and kind 2, and 0 is left to mean no
    // hit.
    EXPECT_EQ(UnreadContactKind, 2);
    EXPECT_EQ(UnreadContactPage, 1);

    // Cards go first, in CardOrder.
    AddressCard[10].used = 1;
    AddressCard[20].used = 1;
    addCardMail(10, MAIL_RECEIVED, "d", "x");
    addCardMail(20, MAIL_RECEIVED, "d", "y");
    // Swapping the two places keeps each card in the order once. Card 20 now comes first, so it is
    // found before card 10 although its index is higher.
    CardOrder[0] = 20;
    CardOrder[20] = 0;
    findFirstUnreadMail(&list, &index);
    EXPECT_EQ(list, 0);
    EXPECT_EQ(index, 20);
    selectFirstUnreadContact();
    EXPECT_EQ(UnreadContactKind, 1);
    EXPECT_EQ(UnreadContactPage, 0);

    // Sent mail and read mail do not count; mini mail alone is found last.
    clearCardMail(10);
    clearCardMail(20);
    // Only the flag is cleared and the text stays, which shows that the search goes by the flag.
    GuildMailHistory[0][12].entries[0].unread = 0;
    findFirstUnreadMail(&list, &index);
    EXPECT_EQ(list, 2);
    EXPECT_EQ(index, 3);
    // A character slot's images are its own.
    CurrentCharacterSlot = 1;
    // This mail belongs to character slot 0 while slot 1 is current, so it must not be found
    // although it is unread again.
    GuildMailHistory[0][12].entries[0].unread = 1;
    useContact(3, 30);
    MiniMailHistory[3][0].unread = 0;
    findFirstUnreadMail(&list, &index);
    EXPECT_EQ(list, -1);
}

// ---------------------------------------------------------------- files

class MailFiles : public MailStore {
protected:
    static std::string file(const char* name) { return std::string("data/3/") + name; }
};

TEST_F(MailFiles, MissingFilesAreWrittenFromTheEmptyImages)
{
    // Cleared images do not count as loaded; reading the files makes them so, even when the files
    // had to be created first.
    ASSERT_FALSE(mailImagesLoaded());
    readMailFiles();
    EXPECT_EQ(readWholeFile(file("mail.dat")), std::string(MAIL_FILE_BYTES, '\0'));
    EXPECT_EQ(readWholeFile(file("guildmail.dat")), std::string(GUILD_MAIL_FILE_BYTES, '\0'));
    EXPECT_TRUE(mailImagesLoaded());
    // Being loaded holds for one account only, so changing the slot behind the current list index
    // ends it.
    SlotList[0] = 4;   // another account
    EXPECT_FALSE(mailImagesLoaded());
}

TEST_F(MailFiles, AWrittenEntryLandsAtItsFixedOffsets)
{
    CurrentCharacterSlot = 1;
    AddressCard[3].used = 1;
    addCardMail(3, MAIL_RECEIVED, "2026/ 1/ 2 03:04", "card three");
    // Four different bytes in the id make its byte order visible in the file.
    useMember(0, 0x01020304);
    // Rows 0 and 1 are taken by another id, so the mail lands in row 2, whose offset is checked
    // below.
    GuildMailHistory[1][0] = {9, 1, {}};
    GuildMailHistory[1][1] = {9, 1, {}};
    addGuildMail(0x01020304, MAIL_SENT, "d", "row two");
    writeMailFile();
    writeGuildMailFile();
    std::string mail = readWholeFile(file("mail.dat"));
    ASSERT_EQ(mail.size(), (size_t)MAIL_FILE_BYTES);
    // Each card takes 3200 bytes, ten entries of 320. Character 1 starts after 60 cards, so card 3
    // begins at 63 * 3200 = 201600. An entry has the unread flag at 0, the direction at 1, the
    // date at 2 and the text at 20.
    const size_t at = (size_t)(1 * 60 + 3) * 3200;
    EXPECT_EQ(mail[at], 1) << "unread";
    EXPECT_EQ(mail[at + 1], 0) << "received";
    EXPECT_EQ(mail.substr(at + 2, 17), std::string("2026/ 1/ 2 03:04\0", 17));
    EXPECT_EQ(mail.substr(at + 20, 11), std::string("card three\0", 11));
    EXPECT_EQ(mail.substr(0, at), std::string(at, '\0'));
    std::string guild = readWholeFile(file("guildmail.dat"));
    ASSERT_EQ(guild.size(), (size_t)GUILD_MAIL_FILE_BYTES);
    // A family row puts 8 bytes of id and in-use flag before its ten entries, hence 3208. Row 2 of
    // character 1 begins at 202 * 3208 = 648016.
    const size_t row = (size_t)(200 + 2) * 3208;
    EXPECT_EQ(guild.substr(row, 8), std::string("\x04\x03\x02\x01\x01\0\0\0", 8)) << "id and in use, little-endian";
    EXPECT_EQ(guild[row + 8], 0) << "sent: read";
    EXPECT_EQ(guild[row + 9], 1) << "sent";
    EXPECT_EQ(guild.substr(row + 8 + 20, 8), std::string("row two\0", 8));

    // Read back into cleared images: the same entries.
    clearMailImages();
    readMailFiles();
    EXPECT_STREQ(MailHistory[1][3][0].text, "card three");
    EXPECT_EQ(findGuildMailRow(0x01020304), 2);
    EXPECT_STREQ(GuildMailHistory[1][2].entries[0].text, "row two");
}

TEST_F(MailFiles, ShortLongAndHalfMissingFilesFillWhatTheyHold)
{
    // Ten bytes: card 0 of character 0 gets a partial first entry.
    ASSERT_TRUE(writeWholeFile(file("mail.dat"), std::string("\x01\x00" "2026/0", 8) + "12"));
    // guildmail.dat missing; then present below.
    readMailFiles();
    EXPECT_EQ(MailHistory[0][0][0].unread, 1);
    EXPECT_STREQ(MailHistory[0][0][0].date, "2026/012");
    EXPECT_EQ(MailHistory[0][0][1].unread, 0);
    EXPECT_EQ(MailHistory[1][59][9].unread, 0);
    EXPECT_EQ(readWholeFile(file("guildmail.dat")).size(), (size_t)GUILD_MAIL_FILE_BYTES)
        << "the missing file is created";
    EXPECT_EQ(readWholeFile(file("mail.dat")).size(), 10u) << "the present one is only read";

    // Oversize files with texts that never end: read to the image size, and
    // every text of the image ends inside its field.
    std::string mail(MAIL_FILE_BYTES + 500, 'x');
    std::string guild(GUILD_MAIL_FILE_BYTES + 500, 'y');
    ASSERT_TRUE(writeWholeFile(file("mail.dat"), mail));
    ASSERT_TRUE(writeWholeFile(file("guildmail.dat"), guild));
    clearMailImages();
    readMailFiles();
    // The file has no zero byte at all, so the last byte of each text field must be turned into
    // the terminator, which leaves one character less than the field size.
    EXPECT_EQ(strlen(MailHistory[1][59][9].text), (size_t)MAIL_TEXT_SIZE - 1);
    EXPECT_EQ(strlen(MailHistory[0][0][0].date), (size_t)MAIL_DATE_SIZE - 1);
    EXPECT_EQ(strlen(GuildMailHistory[1][199].entries[9].text), (size_t)MAIL_TEXT_SIZE - 1);
    // The letter y is 0x79, so the id and the in-use field both read 0x79797979. The row is
    // therefore not in use, although its id matches.
    EXPECT_EQ(GuildMailHistory[0][0].memberId, 0x79797979);
    EXPECT_EQ(findGuildMailRow(0x79797979), -1) << "in use only when exactly 1";

    // mail.dat missing, guildmail.dat present: the family mail of both
    // characters survives.
    platRemoveFile(file("mail.dat").c_str());
    std::string kept(GUILD_MAIL_FILE_BYTES, '\0');
    for (int s = 0; s < 2; ++s) {
        // Row 5 of each character gets id 21 at byte 0, in use at 4, unread at 8 and the first
        // text character at 28. Single bytes are enough because the fields are little-endian and
        // the rest is zero.
        size_t row = (size_t)(s * 200 + 5) * 3208;
        kept[row] = 21;
        kept[row + 4] = 1;
        kept[row + 8] = 1;
        kept[row + 28] = 'k';
    }
    ASSERT_TRUE(writeWholeFile(file("guildmail.dat"), kept));
    clearMailImages();
    readMailFiles();
    for (int s = 0; s < 2; ++s) {
        CurrentCharacterSlot = (int16_t)s;
        EXPECT_EQ(findGuildMailRow(21), 5) << "character " << s;
        EXPECT_STREQ(GuildMailHistory[s][5].entries[0].text, "k");
    }
    EXPECT_EQ(readWholeFile(file("mail.dat")), std::string(MAIL_FILE_BYTES, '\0'));
    // Creating the missing mail.dat must not rewrite the family file from the cleared images.
    EXPECT_EQ(readWholeFile(file("guildmail.dat")), kept);
}

TEST_F(MailFiles, WithoutAnAccountFolderNothingIsReadOrWritten)
{
    // Without a current list entry there is no account folder, but pushes still work in memory,
    // and the read must not wipe them.
    CurrentListIndex = -1;
    AddressCard[0].used = 1;
    addCardMail(0, MAIL_RECEIVED, "d", "kept in memory");
    readMailFiles();
    writeMailFile();
    EXPECT_STREQ(MailHistory[0][0][0].text, "kept in memory");
    EXPECT_FALSE(mailImagesLoaded());
    EXPECT_FALSE(platFileExists("data/3/mail.dat"));
}

TEST_F(MailFiles, TheMailDateIsSixteenCharactersOfLocalTime)
{
    char date[MAIL_DATE_SIZE];
    // The filler has no zero byte, so a length of 16 proves that the function writes its own
    // terminator.
    memset(date, 'z', sizeof date);
    formatMailDate(date);
    ASSERT_EQ(strlen(date), 16u);
    EXPECT_EQ(date[4], '/');
    EXPECT_EQ(date[7], '/');
    EXPECT_EQ(date[10], ' ');
    EXPECT_EQ(date[13], ':');
}

} // namespace
