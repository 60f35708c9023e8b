/*
 * Puts the guild tests' starting state straight into the global roster, titles, family details and
 * mail images. resetGuildFixture has to come first, because it wipes what the put functions fill
 * in afterwards. Mail goes in through the mail store, and storedGuildMailText drops the images and
 * reads the files again, so its answer shows what reached the disk.
 */
#include "guild_book_fixtures.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "ui/pet_list_window.h"
#include "ui_npc/mail_store.h"

#include <cstdio>
#include <cstring>

void resetGuildFixture(int ownTitleIndex)
{
    platMakeDirectory("data");
    platMakeDirectory("data/0");
    snprintf(SlotFolder[0], SAVE_FOLDER_SIZE, "data\\0");
    SlotList[0] = 0;
    CurrentListIndex = 0;
    CurrentCharacterSlot = 0;
    // Both mail files go along with the images; otherwise a later readMailFiles would bring back
    // the mail of an earlier test.
    platRemoveFile("data/0/mail.dat");
    platRemoveFile("data/0/guildmail.dat");
    clearMailImages();
    memset(GuildMember, 0, sizeof GuildMember);
    // Zero is a real title index, so the cleared rows need -1 to mean no title and no member id.
    for (GuildMemberData& m : GuildMember) {
        m.memberId = -1;
        m.titleIndex = -1;
    }
    memset(GuildTitle, 0, sizeof GuildTitle);
    memset(&GuildInfo, 0, sizeof GuildInfo);
    GuildInfo.familyId = GUILD_FIXTURE_FAMILY;
    GuildInfo.ownTitleIndex = ownTitleIndex;
    snprintf(GuildInfo.familyName, sizeof GuildInfo.familyName, "Oakhall");
    snprintf(GuildInfo.hallName, sizeof GuildInfo.hallName, "Mossgate");
}

void putGuildTitle(int index, const char* name, int rights)
{
    snprintf(GuildTitle[index].name, sizeof GuildTitle[index].name, "%s", name);
    GuildTitle[index].permissions = rights;
}

void putGuildMember(int row, int memberId, const char* name, int registration, int server, int titleIndex)
{
    GuildMemberData& m = GuildMember[row];
    memset(&m, 0, sizeof m);
    m.used = 1;
    m.memberId = memberId;
    m.registration = registration;
    m.server = (int16_t)server;
    m.level = 10 + row;
    m.titleIndex = titleIndex;
    snprintf(m.name, sizeof m.name, "%s", name);
}

void putGuildMemberMail(int memberId, int direction, const char* text, int unread)
{
    addGuildMail(memberId, direction, "2026/ 1/ 2 03:04", text);
    int row = findGuildMailRow(memberId);
    // A new mail is pushed in at entry 0, so that is the one to flag. Without a row for the member
    // nothing is flagged.
    if (row >= 0)
        GuildMailHistory[0][row].entries[0].unread = (uint8_t)unread;
}

void putMailPet(int index, const char* name, int level)
{
    PetRecordData& p = PetRecord[index];
    memset(&p, 0, sizeof p);
    p.present = 1;
    snprintf(p.ownName, sizeof p.ownName, "%s", name);
    p.level = level;
    p.techniques[0].used = 1;
    p.techniques[0].value2 = 8900;
    fillPetOrderKeys();
}

std::string storedGuildMailText(int memberId, int entry)
{
    clearMailImages();
    readMailFiles();
    int row = findGuildMailRow(memberId);
    // A member without a row gives the same "" as an empty entry.
    if (row < 0)
        return "";
    return GuildMailHistory[0][row].entries[entry].text;
}
