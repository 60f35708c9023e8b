// Creating a character clears its slot's half of "mail.dat" and
// "guildmail.dat" and keeps the other character's mail, whether the game was
// not yet entered in this run or another account's mail fills the images.
#include "character_screen_fixture.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "plat_core.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The account's file, resolved.
std::string accountFile(const char* name)
{
    char path[1024];
    std::string joined = std::string(SlotFolder[SlotList[CurrentListIndex]]) + "\\" + name;
    if (!platResolvePath(joined.c_str(), path, sizeof path))
        return "";
    return path;
}

// A received mail's text at a byte offset of a file image.
void putText(std::string& bytes, size_t entry, const char* text)
{
    bytes[entry] = 1;
    memcpy(&bytes[entry + 20], text, strlen(text));
}

size_t cardEntry(int slot, int card)
{
    return (size_t)(slot * MAIL_CARDS + card) * MAIL_HISTORY_DEPTH * MAIL_ENTRY_BYTES;
}

size_t guildRow(int slot, int row)
{
    return (size_t)(slot * MAIL_GUILD_ROWS + row) * GUILD_MAIL_ROW_BYTES;
}

class SlotMailClear : public CharacterScreenTest {
protected:
    // Both files of the account: character 0 and character 1 each with a
    // card mail and a family mail row.
    void writeAccountFiles()
    {
        if (CurrentListIndex < 0 || SlotList[CurrentListIndex] < 0) {
            // The screens reached without the login form: account folder 2.
            ASSERT_EQ(platMakeDirectory("data"), 1);
            ASSERT_EQ(platMakeDirectory("data/2"), 1);
            snprintf(SlotFolder[2], SAVE_FOLDER_SIZE, "data\\2");
            SlotList[0] = 2;
            CurrentListIndex = 0;
        }
        std::string mail(MAIL_FILE_BYTES, '\0');
        putText(mail, cardEntry(0, 3), "slot0 card");
        putText(mail, cardEntry(1, 4), "slot1 card");
        std::string guild(GUILD_MAIL_FILE_BYTES, '\0');
        for (int s = 0; s < 2; ++s) {
            size_t row = guildRow(s, 2);
            guild[row] = (char)(40 + s);
            guild[row + 4] = 1;
            putText(guild, row + 8, s == 0 ? "slot0 family" : "slot1 family");
        }
        ASSERT_TRUE(writeWholeFile(accountFile("mail.dat"), mail));
        ASSERT_TRUE(writeWholeFile(accountFile("guildmail.dat"), guild));
    }
    // The create button of the free slot 1.
    void createInSlot1()
    {
        clickAt(325 + 119 + 4, 321 + 4);
        gameFrame();
        ASSERT_EQ(GameMode, GAME_MODE_CHARACTER_CREATE);
        ASSERT_EQ(CurrentCharacterSlot, 1);
    }
    void expectSlot1ClearedAndSlot0Kept()
    {
        std::string mail = readWholeFile(accountFile("mail.dat"));
        std::string guild = readWholeFile(accountFile("guildmail.dat"));
        ASSERT_EQ(mail.size(), (size_t)MAIL_FILE_BYTES);
        ASSERT_EQ(guild.size(), (size_t)GUILD_MAIL_FILE_BYTES);
        EXPECT_STREQ(mail.c_str() + cardEntry(0, 3) + 20, "slot0 card");
        EXPECT_EQ(mail[cardEntry(0, 3)], 1) << "still unread";
        EXPECT_EQ(mail.substr(MAIL_FILE_BYTES / 2), std::string(MAIL_FILE_BYTES / 2, '\0'))
            << "character 1's half is empty";
        EXPECT_EQ(guild[guildRow(0, 2)], 40);
        EXPECT_STREQ(guild.c_str() + guildRow(0, 2) + 8 + 20, "slot0 family");
        EXPECT_EQ(guild.substr(GUILD_MAIL_FILE_BYTES / 2), std::string(GUILD_MAIL_FILE_BYTES / 2, '\0'));
    }
};

TEST_F(SlotMailClear, ACharacterCreatedBeforeGameEntryKeepsTheOtherSlotsMail)
{
    logIn(DemoAccount);
    ASSERT_NO_FATAL_FAILURE(writeAccountFiles());
    ASSERT_FALSE(mailImagesLoaded()) << "nothing read in this run";
    ASSERT_NO_FATAL_FAILURE(createInSlot1());
    expectSlot1ClearedAndSlot0Kept();
    EXPECT_TRUE(mailImagesLoaded());
}

TEST_F(SlotMailClear, ACharacterCreatedAfterAnotherAccountPlayedKeepsThisAccountsMail)
{
    logIn(DemoAccount);
    ASSERT_NO_FATAL_FAILURE(writeAccountFiles());
    // Another account's game left its mail in the images.
    MailImagesFolder = SlotList[CurrentListIndex] == 0 ? 1 : 0;
    strcpy(MailHistory[0][3][0].text, "other account");
    MailHistory[0][3][0].unread = 1;
    GuildMailHistory[0][9] = {77, 1, {}};
    ASSERT_FALSE(mailImagesLoaded());
    ASSERT_NO_FATAL_FAILURE(createInSlot1());
    expectSlot1ClearedAndSlot0Kept();
    std::string guild = readWholeFile(accountFile("guildmail.dat"));
    EXPECT_EQ(guild[guildRow(0, 9)], 0) << "nothing of the other account reaches the file";
}

} // namespace
