// The local mail histories: ten mails a correspondent, newest first, for
// the 60 address-book cards and up to 200 family members (kept per
// character slot in the account folder's "mail.dat" and "guildmail.dat")
// and for the 20 mini-mail contacts (memory only, emptied at game entry).
#pragma once

#include <stdint.h>

enum {
    MAIL_HISTORY_DEPTH = 10,
    MAIL_DATE_SIZE = 18,          // at most 17 characters and a NUL
    MAIL_TEXT_SIZE = 300,         // at most 299 bytes and a NUL
    MAIL_ENTRY_BYTES = 320,       // one entry in the files
    MAIL_CARDS = 60,
    MAIL_GUILD_ROWS = 200,
    MAIL_CHARACTER_SLOTS = 2,
    GUILD_MAIL_ROW_BYTES = 3208,
    MAIL_FILE_BYTES = MAIL_CHARACTER_SLOTS * MAIL_CARDS * MAIL_HISTORY_DEPTH * MAIL_ENTRY_BYTES,       // 384,000
    GUILD_MAIL_FILE_BYTES = MAIL_CHARACTER_SLOTS * MAIL_GUILD_ROWS * GUILD_MAIL_ROW_BYTES,             // 1,283,200
    MINI_MAIL_CONTACTS = 20,
    MINI_MAIL_NAME_SIZE = 17,
    MINI_MAIL_FAMILY_SIZE = 33,
};

// Mail directions.
enum { MAIL_RECEIVED = 0, MAIL_SENT = 1 };

struct MailEntry {
    uint8_t unread;               // 1 not yet read (received only)
    uint8_t direction;            // MAIL_RECEIVED or MAIL_SENT
    char date[MAIL_DATE_SIZE];    // "%4d/%2d/%2d %02d:%02d"
    char text[MAIL_TEXT_SIZE];
};

struct GuildMailRow {
    int32_t memberId;             // the server's member id
    int32_t inUse;                // 1 in use, 0 free
    MailEntry entries[MAIL_HISTORY_DEPTH];
};

// The "mail.dat" image: [character slot][card][entry].
extern MailEntry MailHistory[MAIL_CHARACTER_SLOTS][MAIL_CARDS][MAIL_HISTORY_DEPTH];
// The "guildmail.dat" image: [character slot][row].
extern GuildMailRow GuildMailHistory[MAIL_CHARACTER_SLOTS][MAIL_GUILD_ROWS];

struct MiniMailContactData {
    int16_t inUse;                // 1 in use, 0 free
    int16_t sequence;             // registration number, for the address book's order
    int32_t key;                  // the contact's player key
    int32_t level;
    int32_t look;
    char name[MINI_MAIL_NAME_SIZE];
    char title[MINI_MAIL_NAME_SIZE];
    char familyName[MINI_MAIL_FAMILY_SIZE];
    char spare[MINI_MAIL_FAMILY_SIZE];
};
extern MiniMailContactData MiniMailContact[MINI_MAIL_CONTACTS];
// Contact row k's history is MiniMailHistory[k].
extern MailEntry MiniMailHistory[MINI_MAIL_CONTACTS][MAIL_HISTORY_DEPTH];
// The next contact's registration number; 0 at game entry.
extern int MiniMailSequence;

// The order in which the unread queries walk the cards (a permutation of
// 0..59, 0..59 at start); sortCards keeps it in the saved sort mode.
extern int CardOrder[MAIL_CARDS];

// What the last selectFirstUnreadContact found, for the older address book:
// kind 0 none, 1 card, 2 family member, 3 mini-mail contact, and the page
// (position / 4) of the hit; with no hit the page is LegacyAddressPage.
extern int UnreadContactKind;
extern int UnreadContactPage;
// The older address book's current page, reset to 0 with the images.
extern int LegacyAddressPage;

// ---- images and files (the current account folder)

// Zeroes both images and resets the older address book's page.
void clearMailImages(void);
// Reads both files into the images (short files fill from the start); a
// file that cannot be opened is written at once from its image.
void readMailFiles(void);
// Write the whole image; a file that cannot be opened is not written.
void writeMailFile(void);
void writeGuildMailFile(void);
// The account folder whose files the images hold, -1 none yet.
extern int MailImagesFolder;
// 1 once the images hold the current account folder's files (read or
// written in this run); the character screen reads them first otherwise.
int mailImagesLoaded(void);

// ---- card histories (card = row of AddressCard)

void addCardMail(int card, int direction, const char* date, const char* text);
void clearCardMail(int card);
void clearCardMailSlot(void);
int cardHasUnreadMail(int card);

// ---- family histories

// The first roster row in use with this member id, -1 none.
int findGuildMember(int memberId);
// The highest mail row of the current slot in use with this id, -1 none.
int findGuildMailRow(int memberId);
void addGuildMail(int memberId, int direction, const char* date, const char* text);
void clearGuildMail(int memberId);
void clearGuildMailSlot(void);
// Frees the mail rows of the current slot whose member is not in the roster.
void freeGuildMailOfLeftMembers(void);
int memberHasUnreadMail(int rosterRow);

// ---- mini-mail contacts

int findMiniMailContact(int key);
int findFreeMiniMailContact(void);
void pushMailHistory(int row, int direction, const char* date, const char* text);
void clearMiniMailContact(int row);
int miniMailContactHasUnread(int row);
// Every contact free, every history entry empty, the sequence back to 0.
void resetMiniMailContacts(void);

// ---- dates and queries

// The local time as "%4d/%2d/%2d %02d:%02d" (16 characters); out holds at
// least MAIL_DATE_SIZE bytes.
void formatMailDate(char* out);
// 1 when any correspondent has unread mail (cards in CardOrder, family
// members by roster row, then mini-mail contacts); records the hit's kind
// and page for the older address book.
int selectFirstUnreadContact(void);
// The first unread correspondent in the same order: list 0 card index,
// 1 roster row, 2 contact row; -1 and -1 when none.
void findFirstUnreadMail(int* list, int* index);
