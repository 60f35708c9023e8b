// Receive handlers of the address book (AB, ABG, ABI) and the family roster
// (GM, GMI, RGM). All of them wait while the account leaves. The cards are
// re-sorted after ABG and ABI; the roster's mail rows follow the roster.
#include "handlers/family_roster.h"

#include "handlers/handler_payload.h"
#include "model/game_model.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "ui_npc/address_sort.h"
#include "ui_npc/mail_store.h"

#include <cstring>

namespace {

enum {
    CARD_NAME_LIMIT = 16,
    CARD_LABEL_LIMIT = 32,
    MEMBER_NAME_LIMIT = 16,
    CARD_FIELDS = 7,
    MEMBER_FIELDS = 8,
};

void storeText(char* field, int limit, const char* data, int n)
{
    char text[PAYLOAD_TEXT_SIZE + 1];
    // A longer text leaves the old one.
    storeNameOrKeep(field, limit, readTextField(data, n, PAYLOAD_TEXT_SIZE, text));
}

void freeCard(AddressCardData& c)
{
    c.used = 0;
    c.name[0] = 0;
    c.title[0] = 0;
}

// The card's four numbers from fields first..first+3: registration, level,
// server, look.
void storeCardValues(AddressCardData& c, const char* data, int first)
{
    c.registration = getIntegerToken(data, '|', first);
    c.level = getIntegerToken(data, '|', first + 1);
    c.server = (int16_t)getIntegerToken(data, '|', first + 2);
    c.look = getIntegerToken(data, '|', first + 3);
}

// Sub-field n of a member's names field, unescaped; a text longer than the
// limit leaves the field empty.
void storeMemberName(char* field, const char* names, int n)
{
    char text[PAYLOAD_TEXT_SIZE + 1];
    getStringToken(names, '|', n, PAYLOAD_TEXT_SIZE, text);
    unescapeFieldText(text);
    if ((int)strlen(text) <= MEMBER_NAME_LIMIT)
        strcpy(field, text);
    else
        field[0] = 0;
}

// Names (field first + 2) and values (first + 3 .. first + 7) of a member
// group starting at field first.
void storeMemberDetails(GuildMemberData& m, const char* data, int first)
{
    char names[PAYLOAD_TEXT_SIZE + 1];
    getStringToken(data, '|', first + 2, PAYLOAD_TEXT_SIZE, names);
    unescapeFieldText(names);
    storeMemberName(m.name, names, 1);
    storeMemberName(m.title, names, 2);
    m.registration = getIntegerToken(data, '|', first + 3);
    m.level = getIntegerToken(data, '|', first + 4);
    m.server = (int16_t)getIntegerToken(data, '|', first + 5);
    m.look = getIntegerToken(data, '|', first + 6);
    m.titleIndex = getIntegerToken(data, '|', first + 7);
}

} // namespace

void clearGuildMember(int row)
{
    if (row < 0 || row >= MAX_GUILD_MEMBERS)
        return;
    GuildMemberData& m = GuildMember[row];
    m = GuildMemberData{};
    m.memberId = -1;
}

int countGuildMembers(void)
{
    int count = 0;
    for (const GuildMemberData& m : GuildMember)
        if (m.used == 1)
            ++count;
    GuildMemberCount = count;
    return count;
}

void parseGuildMember(int row, const char* data)
{
    if (row < 0 || row >= MAX_GUILD_MEMBERS)
        return;
    if (getIntegerToken(data, '|', 1) <= 0) {
        clearGuildMember(row);
        return;
    }
    GuildMemberData& m = GuildMember[row];
    m.used = 1;
    m.memberId = getIntegerToken(data, '|', 2);
    storeMemberDetails(m, data, 1);
}

// ------------------------------------------------------------ address book

void recvAB(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    for (int i = 0; i < MAX_ADDRESS_CARDS; ++i) {
        int first = 1 + CARD_FIELDS * i;
        AddressCardData& c = AddressCard[i];
        if (getIntegerToken(data, '|', first) <= 0) {
            freeCard(c);
            continue;
        }
        c.used = 1;
        // A name field that ends the payload ends the list; the card stays used.
        if (!isFieldFollowed(data, '|', first + 1))
            break;
        storeText(c.name, CARD_NAME_LIMIT, data, first + 1);
        storeText(c.title, CARD_NAME_LIMIT, data, first + 2);
        storeCardValues(c, data, first + 3);
    }
}

void recvABG(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    for (int i = 0; i < MAX_ADDRESS_CARDS; ++i) {
        int first = 1 + 2 * i;
        if (!isFieldFollowed(data, '|', first))
            break;
        storeText(AddressCard[i].familyName, CARD_LABEL_LIMIT, data, first);
        storeText(AddressCard[i].groupText, CARD_LABEL_LIMIT, data, first + 1);
    }
    sortCards();
}

void recvABI(int connection, int card, const char* data)
{
    (void)connection;
    if (receiveSuspended || card < 0 || card >= MAX_ADDRESS_CARDS)
        return;
    AddressCardData& c = AddressCard[card];
    if (getIntegerToken(data, '|', 1) <= 0) {
        freeCard(c);
    } else {
        c.used = 1;
        storeText(c.name, CARD_NAME_LIMIT, data, 2);
        storeText(c.title, CARD_NAME_LIMIT, data, 3);
        storeCardValues(c, data, 4);
        if (getIntegerToken(data, '|', 8) == 1)
            clearCardMail(card);
        storeText(c.familyName, CARD_LABEL_LIMIT, data, 9);
        storeText(c.groupText, CARD_LABEL_LIMIT, data, 10);
    }
    sortCards();
}

// ------------------------------------------------------------ family roster

void recvGM(int connection, const char* data)
{
    (void)connection;
    if (receiveSuspended)
        return;
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r)
        clearGuildMember(r);
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r) {
        int first = 1 + MEMBER_FIELDS * r;
        int used = getIntegerToken(data, '|', first);
        int id = getIntegerToken(data, '|', first + 1);
        // Member id -1 (also a missing group) ends the list.
        if (id == -1)
            break;
        if (used <= 0)
            continue;
        GuildMemberData& m = GuildMember[r];
        m.used = 1;
        m.memberId = id;
        // A names field that ends the payload ends the list; the row keeps
        // its flag and id.
        if (!isFieldFollowed(data, '|', first + 2))
            break;
        storeMemberDetails(m, data, first);
    }
    countGuildMembers();
    freeGuildMailOfLeftMembers();
}

void recvGMI(int connection, int unused, const char* data)
{
    (void)connection;
    (void)unused;
    if (receiveSuspended)
        return;
    int id = getIntegerToken(data, '|', 2);
    int row = -1;
    for (int r = 0; r < MAX_GUILD_MEMBERS && row < 0; ++r)
        if (GuildMember[r].memberId == id)
            row = r;
    for (int r = 0; r < MAX_GUILD_MEMBERS && row < 0; ++r)
        if (GuildMember[r].memberId == -1)
            row = r;
    if (row < 0)
        return;
    parseGuildMember(row, data);
    countGuildMembers();
}

void recvRGM(int connection, int memberId)
{
    (void)connection;
    if (receiveSuspended)
        return;
    for (GuildMemberData& m : GuildMember)
        if (m.memberId == memberId) {
            m.titleIndex = -1;
            m.memberId = -1;
            m.used = 0;
            m.name[0] = 0;
            m.title[0] = 0;
            break;
        }
    countGuildMembers();
    clearGuildMail(memberId);
}
