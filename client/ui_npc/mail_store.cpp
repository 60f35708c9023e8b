/*
 * Keeps the mail histories in memory and moves the card and family ones to and from the account
 * folder's files. The add calls end in pushEntry, which puts the new mail first among its
 * correspondent's ten. Card and family calls work on the current character's half of the images,
 * while a file carries both halves. Adding and clearing change memory only, so a caller has to
 * write the matching file afterwards to keep the change. Both unread queries share one search over
 * cards, members and contacts.
 */
#include "ui_npc/mail_store.h"

#include "base/dbcs_text.h"
#include "base/options.h"
#include "base/save_slots.h"
#include "model/game_model.h"
#include "plat_core.h"

#include <cstdio>
#include <cstring>

MailEntry MailHistory[MAIL_CHARACTER_SLOTS][MAIL_CARDS][MAIL_HISTORY_DEPTH];
GuildMailRow GuildMailHistory[MAIL_CHARACTER_SLOTS][MAIL_GUILD_ROWS];
MiniMailContactData MiniMailContact[MINI_MAIL_CONTACTS];
MailEntry MiniMailHistory[MINI_MAIL_CONTACTS][MAIL_HISTORY_DEPTH];
int MiniMailSequence;
int CardOrder[MAIL_CARDS] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                             20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                             40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
int UnreadContactKind;
int UnreadContactPage;
int LegacyAddressPage;

static const char MAIL_FILE[] = "mail.dat";
static const char GUILD_MAIL_FILE[] = "guildmail.dat";

int MailImagesFolder = -1;

namespace {

// The character slot every operation works on (0 or 1).
int slot()
{
    // Any value other than 1 counts as slot 0, so the result can index the two-slot images
    // unchecked.
    return CurrentCharacterSlot == 1 ? 1 : 0;
}

// The folder of the account in use, -1 when none.
int currentFolder()
{
    if (CurrentListIndex < 0 || CurrentListIndex >= SAVE_SLOTS)
        return -1;
    // The list position leads to a folder number and that to a folder name; an empty name counts
    // as no account.
    int folder = SlotList[CurrentListIndex];
    if (folder < 0 || folder >= SAVE_SLOTS || SlotFolder[folder][0] == 0)
        return -1;
    return folder;
}

// The resolved path of a file in the account folder; 0 without one.
int mailPath(const char* name, char* out, int outSize)
{
    int folder = currentFolder();
    if (folder < 0)
        return 0;
    char joined[SAVE_FOLDER_SIZE + 32];
    snprintf(joined, sizeof joined, "%s\\%s", SlotFolder[folder], name);
    return platResolvePath(joined, out, outSize);
}

// ---- the fixed file layout, field by field

void putEntry(uint8_t* out, const MailEntry& e)
{
    // An entry takes 320 bytes: unread at 0, direction at 1, date at 2..19, text at 20..319.
    // getEntry has to use the same offsets, and moving one would misread the files already
    // written.
    out[0] = e.unread;
    out[1] = e.direction;
    memcpy(out + 2, e.date, MAIL_DATE_SIZE);
    memcpy(out + 20, e.text, MAIL_TEXT_SIZE);
}

void getEntry(const uint8_t* in, MailEntry* e)
{
    e->unread = in[0];
    e->direction = in[1];
    memcpy(e->date, in + 2, MAIL_DATE_SIZE);
    memcpy(e->text, in + 20, MAIL_TEXT_SIZE);
    // A file may hold texts without their end; the image never does.
    e->date[MAIL_DATE_SIZE - 1] = 0;
    e->text[MAIL_TEXT_SIZE - 1] = 0;
}

void putInt32(uint8_t* out, int32_t v)
{
    // Writing the low byte first fixes the file's byte order whatever the machine's: 1024 becomes
    // 0, 4, 0, 0 and -1 four bytes of 255.
    uint32_t u = (uint32_t)v;
    out[0] = (uint8_t)u;
    out[1] = (uint8_t)(u >> 8);
    out[2] = (uint8_t)(u >> 16);
    out[3] = (uint8_t)(u >> 24);
}

int32_t getInt32(const uint8_t* in)
{
    return (int32_t)((uint32_t)in[0] | ((uint32_t)in[1] << 8) | ((uint32_t)in[2] << 16) | ((uint32_t)in[3] << 24));
}

// One history of the mail file: bytes (slot x 60 + card) x 3200.
void encodeMail(uint8_t* out)
{
    // Slot 1, card 2, entry 3 lands at ((1 x 60 + 2) x 10 + 3) x 320 = 199,360; decodeMail
    // computes the same offset.
    for (int s = 0; s < MAIL_CHARACTER_SLOTS; ++s)
        for (int c = 0; c < MAIL_CARDS; ++c)
            for (int e = 0; e < MAIL_HISTORY_DEPTH; ++e)
                putEntry(out + (((s * MAIL_CARDS + c) * MAIL_HISTORY_DEPTH) + e) * MAIL_ENTRY_BYTES,
                         MailHistory[s][c][e]);
}

void decodeMail(const uint8_t* in)
{
    for (int s = 0; s < MAIL_CHARACTER_SLOTS; ++s)
        for (int c = 0; c < MAIL_CARDS; ++c)
            for (int e = 0; e < MAIL_HISTORY_DEPTH; ++e)
                getEntry(in + (((s * MAIL_CARDS + c) * MAIL_HISTORY_DEPTH) + e) * MAIL_ENTRY_BYTES,
                         &MailHistory[s][c][e]);
}

void encodeGuildMail(uint8_t* out)
{
    for (int s = 0; s < MAIL_CHARACTER_SLOTS; ++s)
        for (int r = 0; r < MAIL_GUILD_ROWS; ++r) {
            // Id and in-use mark take 8 bytes and the entries 10 x 320, so slot 1 starts at 200 x
            // 3208 = 641,600.
            uint8_t* row = out + (s * MAIL_GUILD_ROWS + r) * GUILD_MAIL_ROW_BYTES;
            const GuildMailRow& g = GuildMailHistory[s][r];
            putInt32(row, g.memberId);
            putInt32(row + 4, g.inUse);
            for (int e = 0; e < MAIL_HISTORY_DEPTH; ++e)
                putEntry(row + 8 + e * MAIL_ENTRY_BYTES, g.entries[e]);
        }
}

void decodeGuildMail(const uint8_t* in)
{
    for (int s = 0; s < MAIL_CHARACTER_SLOTS; ++s)
        for (int r = 0; r < MAIL_GUILD_ROWS; ++r) {
            const uint8_t* row = in + (s * MAIL_GUILD_ROWS + r) * GUILD_MAIL_ROW_BYTES;
            GuildMailRow& g = GuildMailHistory[s][r];
            g.memberId = getInt32(row);
            g.inUse = getInt32(row + 4);
            for (int e = 0; e < MAIL_HISTORY_DEPTH; ++e)
                getEntry(row + 8 + e * MAIL_ENTRY_BYTES, &g.entries[e]);
        }
}

// The file's bytes from its start, at most size; a shorter file leaves the
// rest zero. 0 when the file cannot be opened.
int readWhole(const char* name, uint8_t* buf, long size)
{
    char path[1024];
    if (!mailPath(name, path, sizeof path))
        return 0;
    FILE* f = platOpenFile(path, "rb");
    if (f == nullptr)
        return 0;
    // The shared buffer may still hold the other file's bytes; zeroed first, the part past a short
    // file's end decodes as empty entries. A failed open returns earlier and leaves the buffer as
    // it was.
    memset(buf, 0, (size_t)size);
    size_t got = fread(buf, 1, (size_t)size, f);
    (void)got;
    fclose(f);
    return 1;
}

void writeWhole(const char* name, const uint8_t* buf, long size)
{
    char path[1024];
    if (!mailPath(name, path, sizeof path))
        return;
    // Opening with "wb" empties an existing file, so buf has to hold the whole image, not just the
    // changed part.
    FILE* f = platOpenFile(path, "wb");
    if (f == nullptr)
        return;
    fwrite(buf, 1, (size_t)size, f);
    fclose(f);
}

// Scratch for the files' bytes; one at a time, main thread only.
uint8_t fileBytes[GUILD_MAIL_FILE_BYTES];

// Entries 0..8 one place down, the new mail as entry 0. Texts longer than
// their fields are cut on a character boundary so the entry keeps its size.
void pushEntry(MailEntry* history, int direction, const char* date, const char* text)
{
    // The ranges overlap, hence memmove; the tenth and oldest mail is overwritten. Since shifting
    // and clearing come before the copies, date and text must not point into this history.
    memmove(&history[1], &history[0], sizeof(MailEntry) * (MAIL_HISTORY_DEPTH - 1));
    MailEntry& e = history[0];
    memset(&e, 0, sizeof e);
    e.unread = direction == MAIL_RECEIVED ? 1 : 0;
    e.direction = (uint8_t)direction;
    copyCutOnCharacter(e.date, MAIL_DATE_SIZE, date != nullptr ? date : "");
    copyCutOnCharacter(e.text, MAIL_TEXT_SIZE, text != nullptr ? text : "");
}

int hasUnread(const MailEntry* history)
{
    for (int e = 0; e < MAIL_HISTORY_DEPTH; ++e)
        if (history[e].unread)
            return 1;
    return 0;
}

int cardInUse(int card)
{
    return card >= 0 && card < MAIL_CARDS && AddressCard[card].used != 0;
}

int contactInUse(int row)
{
    return row >= 0 && row < MINI_MAIL_CONTACTS && MiniMailContact[row].inUse == 1;
}

} // namespace

// ---------------------------------------------------------------- files

void clearMailImages(void)
{
    // The mini-mail contacts stay untouched; resetMiniMailContacts empties those. Folder -1 makes
    // mailImagesLoaded answer 0 until the files are read again.
    memset(MailHistory, 0, sizeof MailHistory);
    memset(GuildMailHistory, 0, sizeof GuildMailHistory);
    LegacyAddressPage = 0;
    MailImagesFolder = -1;
}

void readMailFiles(void)
{
    // If the file cannot be opened, whatever the image holds becomes the new file. On a change of
    // account clearMailImages therefore has to come first, or the previous account's mails would
    // land in the new folder.
    if (readWhole(MAIL_FILE, fileBytes, MAIL_FILE_BYTES))
        decodeMail(fileBytes);
    else
        writeMailFile();
    if (readWhole(GUILD_MAIL_FILE, fileBytes, GUILD_MAIL_FILE_BYTES))
        decodeGuildMail(fileBytes);
    else
        writeGuildMailFile();
    MailImagesFolder = currentFolder();
}

void writeMailFile(void)
{
    encodeMail(fileBytes);
    writeWhole(MAIL_FILE, fileBytes, MAIL_FILE_BYTES);
}

void writeGuildMailFile(void)
{
    encodeGuildMail(fileBytes);
    writeWhole(GUILD_MAIL_FILE, fileBytes, GUILD_MAIL_FILE_BYTES);
}

int mailImagesLoaded(void)
{
    // Without an account both numbers can be -1; the first test keeps that match from counting as
    // loaded.
    return MailImagesFolder >= 0 && MailImagesFolder == currentFolder();
}

// ---------------------------------------------------------------- cards

void addCardMail(int card, int direction, const char* date, const char* text)
{
    if (!cardInUse(card))
        return;
    pushEntry(MailHistory[slot()][card], direction, date, text);
}

void clearCardMail(int card)
{
    // Only the range is checked, unlike in addCardMail, so the history of a card no longer in use
    // can still be emptied.
    if (card < 0 || card >= MAIL_CARDS)
        return;
    memset(MailHistory[slot()][card], 0, sizeof MailHistory[0][0]);
}

void clearCardMailSlot(void)
{
    memset(MailHistory[slot()], 0, sizeof MailHistory[0]);
}

int cardHasUnreadMail(int card)
{
    return cardInUse(card) && hasUnread(MailHistory[slot()][card]);
}

// ---------------------------------------------------------------- family

int findGuildMember(int memberId)
{
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r)
        if (GuildMember[r].used == 1 && GuildMember[r].memberId == memberId)
            return r;
    return -1;
}

int findGuildMailRow(int memberId)
{
    // The search runs on after a hit, so the last match wins. Adding, clearing and the unread
    // query all come through here and so agree on one row even if an id appears twice.
    int found = -1;
    for (int r = 0; r < MAIL_GUILD_ROWS; ++r)
        if (GuildMailHistory[slot()][r].inUse == 1 && GuildMailHistory[slot()][r].memberId == memberId)
            found = r;
    return found;
}

void addGuildMail(int memberId, int direction, const char* date, const char* text)
{
    if (findGuildMember(memberId) < 0)
        return;
    int row = findGuildMailRow(memberId);
    if (row >= 0) {
        pushEntry(GuildMailHistory[slot()][row].entries, direction, date, text);
        return;
    }
    // A member's first mail takes the lowest free row, wiped before use. With all 200 rows taken
    // the loop runs out and the mail is not stored.
    for (int r = 0; r < MAIL_GUILD_ROWS; ++r) {
        GuildMailRow& g = GuildMailHistory[slot()][r];
        if (g.inUse != 0)
            continue;
        memset(&g, 0, sizeof g);
        g.memberId = memberId;
        g.inUse = 1;
        pushEntry(g.entries, direction, date, text);
        return;
    }
}

void clearGuildMail(int memberId)
{
    int row = findGuildMailRow(memberId);
    if (row >= 0)
        memset(&GuildMailHistory[slot()][row], 0, sizeof(GuildMailRow));
}

void clearGuildMailSlot(void)
{
    memset(GuildMailHistory[slot()], 0, sizeof GuildMailHistory[0]);
}

void freeGuildMailOfLeftMembers(void)
{
    for (int r = 0; r < MAIL_GUILD_ROWS; ++r) {
        GuildMailRow& g = GuildMailHistory[slot()][r];
        // The roster has to be filled before this runs: against an empty one no id is found and
        // every row in use is freed.
        if (g.inUse == 1 && findGuildMember(g.memberId) < 0)
            memset(&g, 0, sizeof g);
    }
}

int memberHasUnreadMail(int rosterRow)
{
    if (rosterRow < 0 || rosterRow >= MAX_GUILD_MEMBERS || GuildMember[rosterRow].used != 1)
        return 0;
    // Roster rows and mail rows are numbered independently; the member id links them, so a roster
    // row must not index GuildMailHistory directly.
    int row = findGuildMailRow(GuildMember[rosterRow].memberId);
    return row >= 0 && hasUnread(GuildMailHistory[slot()][row].entries);
}

// ---------------------------------------------------------------- mini mail

int findMiniMailContact(int key)
{
    for (int r = 0; r < MINI_MAIL_CONTACTS; ++r)
        if (MiniMailContact[r].inUse == 1 && MiniMailContact[r].key == key)
            return r;
    return -1;
}

int findFreeMiniMailContact(void)
{
    for (int r = 0; r < MINI_MAIL_CONTACTS; ++r)
        if (MiniMailContact[r].inUse == 0)
            return r;
    return -1;
}

void pushMailHistory(int row, int direction, const char* date, const char* text)
{
    if (!contactInUse(row))
        return;
    pushEntry(MiniMailHistory[row], direction, date, text);
}

void clearMiniMailContact(int row)
{
    if (row < 0 || row >= MINI_MAIL_CONTACTS)
        return;
    // Key and names stay in the row, but the lookups test inUse and pass over it. The history is
    // emptied so the next contact given this row does not inherit its mails.
    MiniMailContact[row].inUse = 0;
    memset(MiniMailHistory[row], 0, sizeof MiniMailHistory[0]);
}

int miniMailContactHasUnread(int row)
{
    return contactInUse(row) && hasUnread(MiniMailHistory[row]);
}

void resetMiniMailContacts(void)
{
    memset(MiniMailContact, 0, sizeof MiniMailContact);
    memset(MiniMailHistory, 0, sizeof MiniMailHistory);
    MiniMailSequence = 0;
}

// ---------------------------------------------------------------- queries

void formatMailDate(char* out)
{
    // Month 3 comes out as " 3" and hour 9 as "09"; with its terminator the text takes 17 of the
    // 18 bytes.
    PlatLocalTime t;
    platGetLocalTime(&t);
    // Each field held to its width, so the text is always 16 characters.
    snprintf(out, MAIL_DATE_SIZE, "%4u/%2u/%2u %02u:%02u", (unsigned)t.year % 10000u, (unsigned)t.month % 100u,
             (unsigned)t.day % 100u, (unsigned)t.hour % 100u, (unsigned)t.minute % 100u);
}

// The first unread correspondent: list 0..2 with its index and position in
// the search (card order position, roster row, contact row); -1 none.
static int findUnread(int* index, int* position)
{
    for (int p = 0; p < MAIL_CARDS; ++p) {
        int card = CardOrder[p];
        if (cardHasUnreadMail(card)) {
            *index = card;
            *position = p;
            return 0;
        }
    }
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r)
        if (memberHasUnreadMail(r)) {
            *index = r;
            *position = r;
            return 1;
        }
    for (int r = 0; r < MINI_MAIL_CONTACTS; ++r)
        if (miniMailContactHasUnread(r)) {
            *index = r;
            *position = r;
            return 2;
        }
    *index = -1;
    *position = -1;
    return -1;
}

int selectFirstUnreadContact(void)
{
    int index, position;
    int list = findUnread(&index, &position);
    if (list < 0) {
        UnreadContactKind = 0;
        UnreadContactPage = LegacyAddressPage;
        return 0;
    }
    // Lists count from 0, so adding 1 leaves kind 0 free to mean none. The page comes from the
    // position, not the index: card 7 at place 13 of CardOrder gives page 13 / 4 = 3.
    UnreadContactKind = list + 1;
    UnreadContactPage = position / 4;
    return 1;
}

void findFirstUnreadMail(int* list, int* index)
{
    // Unlike selectFirstUnreadContact, this leaves UnreadContactKind and UnreadContactPage alone.
    // Either pointer may be null when the caller wants only the other value.
    int i, position;
    int l = findUnread(&i, &position);
    if (list != nullptr)
        *list = l;
    if (index != nullptr)
        *index = i;
}
