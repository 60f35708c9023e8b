// "mail.dat" and "guildmail.dat" of any content and size (either one
// missing) read at game entry into the mail images; every text of the
// images ends inside its field, the unread queries run over what was read,
// a push lands, and both files are written back whole.
// Input: two parts (fuzz_harness.h): mail.dat and guildmail.dat; the first
// byte of the second part says which file is missing (bit 0 mail.dat, bit 1
// guildmail.dat), bit 2 the character slot, and the rest is the file.
#include "fuzz_harness.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "ui_npc/mail_store.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void requireEntries(const MailEntry* entries)
{
    for (int i = 0; i < MAIL_HISTORY_DEPTH; ++i)
        if (memchr(entries[i].date, 0, MAIL_DATE_SIZE) == nullptr || memchr(entries[i].text, 0, MAIL_TEXT_SIZE) == nullptr)
            abort();
}

long fileSize(const char* path)
{
    char resolved[1024];
    if (!platResolvePath(path, resolved, sizeof resolved))
        return -1;
    FILE* f = fopen(resolved, "rb");
    if (f == nullptr)
        return -1;
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fclose(f);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        fuzzStartClient();
        makeSaveFolders();
        started = true;
    }
    std::vector<std::string> p = fuzzSplitParts(data, size, 2);
    unsigned char flags = p[1].empty() ? 0 : (unsigned char)p[1][0];
    std::string guild = p[1].empty() ? std::string() : p[1].substr(1);
    resetSaveSlots();
    SlotList[0] = 0;
    CurrentListIndex = 0;
    CurrentCharacterSlot = (int16_t)((flags >> 2) & 1);
    if (flags & 1)
        fuzzRemoveFile("data\\0\\mail.dat");
    else
        fuzzWriteFile("data\\0\\mail.dat", p[0]);
    if (flags & 2)
        fuzzRemoveFile("data\\0\\guildmail.dat");
    else
        fuzzWriteFile("data\\0\\guildmail.dat", guild);

    resetGameModel();
    clearMailImages();
    readMailFiles();
    for (int s = 0; s < MAIL_CHARACTER_SLOTS; ++s) {
        for (int c = 0; c < MAIL_CARDS; ++c)
            requireEntries(MailHistory[s][c]);
        for (int r = 0; r < MAIL_GUILD_ROWS; ++r)
            requireEntries(GuildMailHistory[s][r].entries);
    }
    // The family mail rows read with the roster that names their ids.
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r) {
        GuildMember[r].used = 1;
        GuildMember[r].memberId = GuildMailHistory[CurrentCharacterSlot][r].memberId;
    }
    AddressCard[0].used = 1;
    int list = 0, index = 0;
    selectFirstUnreadContact();
    findFirstUnreadMail(&list, &index);
    if (list < -1 || list > 2)
        abort();
    addCardMail(0, MAIL_RECEIVED, "d", "t");
    addGuildMail(GuildMember[0].memberId, MAIL_RECEIVED, "d", "t");
    freeGuildMailOfLeftMembers();
    writeMailFile();
    writeGuildMailFile();
    if (fileSize("data\\0\\mail.dat") != MAIL_FILE_BYTES || fileSize("data\\0\\guildmail.dat") != GUILD_MAIL_FILE_BYTES)
        abort();
    return 0;
}
