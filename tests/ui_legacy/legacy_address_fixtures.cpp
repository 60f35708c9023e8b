/*
 * Fills the card, mail history and pet tables directly, ties save slot 0 to data/0, and builds the
 * lines a test expects the mail windows to send. useLegacyMailFolder removes old mail files;
 * legacyMailFile later reads back what was written there.
 */
#include "legacy_address_fixtures.h"

#include "sent_lines.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "ui_npc/mail_store.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

const int MAIL_TECHNIQUE = 8900;

} // namespace

void putLegacyCard(int card, const char* name, int server, int level)
{
    AddressCardData& c = AddressCard[card];
    memset(&c, 0, sizeof c);
    c.used = 1;
    c.server = (int16_t)server;
    c.registration = card;
    c.level = level;
    snprintf(c.name, sizeof c.name, "%s", name);
    snprintf(c.title, sizeof c.title, "T%d", card);
}

void putLegacyCards(int count)
{
    char name[17];
    for (int card = 0; card < count; ++card) {
        snprintf(name, sizeof name, "Card%02d", card);
        putLegacyCard(card, name, 1, 10 + card);
    }
}

void useLegacyMailFolder(void)
{
    platMakeDirectory("data");
    platMakeDirectory("data/0");
    // List entry 0, character slot 0 and this folder belong together; putLegacyUnreadMail writes
    // to history slot 0 to match.
    snprintf(SlotFolder[0], SAVE_FOLDER_SIZE, "data\\0");
    SlotList[0] = 0;
    CurrentListIndex = 0;
    CurrentCharacterSlot = 0;
    // A file left by an earlier run could otherwise pass for this run's result. The histories in
    // memory are not cleared here.
    platRemoveFile("data/0/mail.dat");
    platRemoveFile("data/0/guildmail.dat");
}

std::string legacyMailFile(const char* name)
{
    char path[1024];
    std::string joined = std::string("data\\0\\") + name;
    if (!platResolvePath(joined.c_str(), path, sizeof path))
        return "";
    // Binary mode keeps every byte, as tests check the size and fixed offsets. A file that cannot
    // be opened also gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void putLegacyUnreadMail(int card, int entry, const char* text)
{
    MailEntry& e = MailHistory[0][card][entry];
    memset(&e, 0, sizeof e);
    e.unread = 1;
    e.direction = MAIL_RECEIVED;
    // The entry is the last digit of the minutes: entry 5 gives "2023/11/ 1 10:05", 16 characters,
    // so entries stay within 0 to 9.
    snprintf(e.date, sizeof e.date, "2023/11/ 1 10:0%d", entry);
    snprintf(e.text, sizeof e.text, "%s", text);
}

void putLegacyMailPet(int pet, const char* name, int level)
{
    PetRecordData& p = PetRecord[pet];
    memset(&p, 0, sizeof p);
    p.present = 1;
    p.level = level;
    snprintf(p.ownName, sizeof p.ownName, "%s", name);
    p.techniques[0].used = 1;
    p.techniques[0].value2 = MAIL_TECHNIQUE;
    // The pet's order key points at its own row, so place and pet index agree.
    PetOrderKeys[pet].used = 1;
    PetOrderKeys[pet].row = (int16_t)pet;
}

// Each piece is taken in its own statement: the number and text formatters
// answer in buffers of their own that the next call overwrites.
std::string legacyMsgLine(int card, const std::string& escaped)
{
    std::string line = sentLine("MSG", {card});
    line += formatStringArg(escaped.c_str());
    line += encodeBase62(0);
    return line + " ";
}

std::string legacyPetMailLine(int card, int pet, int slot, const std::string& escaped)
{
    // A slot of -1 stands for a mail without an item.
    std::string line = sentLine("PMSG", {card, pet, slot});
    line += formatStringArg(escaped.c_str());
    line += encodeBase62(0);
    return line + " ";
}
