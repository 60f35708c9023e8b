// Receive handlers of the mail the server forwards: a card's mail (MSG), a
// family member's mail (GML), the family mail's reset (GC), and the mini
// mail: a contact removed (PRE), a contact's mail (PRM) and a new contact
// with its first mail (PRAD). Each mail is kept in its correspondent's
// history, announced in the chat log with a sound, and card and family
// mail is written to the account's files at once.
#include "base/dbcs_text.h"
#include "handlers/handler_payload.h"
#include "input/chat_log.h"
#include "model/game_model.h"
#include "net/message_dispatch.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/profile_file.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    MAIL_NOTICE_SOUND = 63,
    MAIL_DATE_FIELD_LIMIT = 31,
    CARD_MAIL_TEXT_LIMIT = 299,
    MINI_MAIL_TEXT_LIMIT = 511,
    NEW_CONTACT_TEXT_LIMIT = 1023,
    CONTACT_NAME_LIMIT = 16,
    CONTACT_FAMILY_LIMIT = 32,
    NOTICE_SIZE = 256,
};

// The notice naming the correspondent, in the chat log in colour 4 with the
// mail sound.
void announceMail(const char* format, const char* name)
{
    // The notices are GBK texts and the names Big5: the name is put in as
    // GBK, or it would show as other characters or empty boxes.
    char gbkName[NOTICE_SIZE];
    platConvertTextMarked(CP_BIG5, CP_GBK, name, -1, gbkName, (int)sizeof gbkName);
    char line[NOTICE_SIZE];
    snprintf(line, sizeof line, format, gbkName);
    playSe(MAIL_NOTICE_SOUND, 320);
    addChatLogLine(line, 4, 3, CP_GBK);
}

// The date (field 1, as sent) and text (field 2, unescaped) of a mail.
void readMailFields(const char* data, int textLimit, char* date, char* text)
{
    getStringToken(data, '|', 1, MAIL_DATE_FIELD_LIMIT, date);
    getStringToken(data, '|', 2, textLimit, text);
    unescapeFieldText(text);
}

// The history window keeps showing the same mail after a push into the
// correspondent it shows.
void keepShownMail(int kind, int contact)
{
    if (MailHistoryView.kind == kind && MailHistoryView.contact == contact && MailHistoryView.shown < 9)
        ++MailHistoryView.shown;
}

} // namespace

void recvMSG(int connection, int card, const char* data, int unused)
{
    (void)connection;
    (void)unused;
    // A card index outside the address book names no card.
    if (card < 0 || card >= MAX_ADDRESS_CARDS)
        return;
    char date[MAIL_DATE_FIELD_LIMIT + 1];
    char text[CARD_MAIL_TEXT_LIMIT + 1];
    readMailFields(data, CARD_MAIL_TEXT_LIMIT, date, text);
    int kind = getIntegerToken(data, '|', 3);
    int stored = AddressCard[card].used != 0;
    addCardMail(card, MAIL_RECEIVED, date, text);
    writeMailFile();
    selectFirstUnreadContact();
    // Only a mail that was kept moves the shown one.
    if (stored)
        keepShownMail(MAIL_KIND_CARD, card);
    announceMail(kind == -1 ? GBK("收到从 %s 发来的邮件！ ") : GBK("由 %s 送来的宠物邮件。"), AddressCard[card].name);
}

void recvGML(int connection, int memberId, const char* data, int unused)
{
    (void)connection;
    (void)unused;
    char date[MAIL_DATE_FIELD_LIMIT + 1];
    char text[CARD_MAIL_TEXT_LIMIT + 1];
    readMailFields(data, CARD_MAIL_TEXT_LIMIT, date, text);
    int kind = getIntegerToken(data, '|', 3);
    addGuildMail(memberId, MAIL_RECEIVED, date, text);
    int row = findGuildMember(memberId);
    writeGuildMailFile();
    announceMail(kind == -1 ? GBK("您收到来自家族 %s 的家族信件。") : GBK("%s  的宠物邮件。"),
                 row >= 0 ? GuildMember[row].name : "");
}

void recvGC(int connection)
{
    (void)connection;
    if (receiveSuspended)
        return;
    clearGuildMailSlot();
    writeGuildMailFile();
}

void recvPRE(int connection, const char* data)
{
    (void)connection;
    clearMiniMailContact(findMiniMailContact(getIntegerToken(data, '|', 1)));
}

void recvPRM(int connection, int key, const char* data, int unused)
{
    (void)connection;
    (void)unused;
    int row = findMiniMailContact(key);
    if (row < 0)
        return;
    char date[MAIL_DATE_FIELD_LIMIT + 1];
    char text[MINI_MAIL_TEXT_LIMIT + 1];
    readMailFields(data, MINI_MAIL_TEXT_LIMIT, date, text);
    pushMailHistory(row, MAIL_RECEIVED, date, text);
    selectFirstUnreadContact();
    keepShownMail(MAIL_KIND_CONTACT, row);
    announceMail(GBK("提示：您收到了来自 %s 的迷你邮件。"), MiniMailContact[row].name);
}

void recvPRAD(int connection, const char* data)
{
    (void)connection;
    int row = findFreeMiniMailContact();
    if (row < 0)
        return;
    memset(MiniMailHistory[row], 0, sizeof MiniMailHistory[row]);
    MiniMailContactData& c = MiniMailContact[row];
    c.inUse = 1;
    c.key = getIntegerToken(data, '|', 1);
    c.look = getIntegerToken(data, '|', 2);
    c.level = getIntegerToken(data, '|', 3);
    char field[PAYLOAD_TEXT_SIZE + 1];
    copyCutOnCharacter(c.name, CONTACT_NAME_LIMIT + 1, readTextField(data, 4, PAYLOAD_TEXT_SIZE, field));
    copyCutOnCharacter(c.familyName, CONTACT_FAMILY_LIMIT + 1, readTextField(data, 5, PAYLOAD_TEXT_SIZE, field));
    copyCutOnCharacter(c.title, CONTACT_NAME_LIMIT + 1, readTextField(data, 6, PAYLOAD_TEXT_SIZE, field));
    c.sequence = (int16_t)MiniMailSequence;
    ++MiniMailSequence;
    int sender = getIntegerToken(data, '|', 7);
    // Field 8 carries the server's date; the arrival's local time is kept.
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    char text[NEW_CONTACT_TEXT_LIMIT + 1];
    getStringToken(data, '|', 9, NEW_CONTACT_TEXT_LIMIT, text);
    unescapeFieldText(text);
    const ProfileRecord* own = currentStoredProfile();
    if (own != nullptr && sender == own->catalogNumber) {
        // The player's own mail to a new contact: kept as sent, not announced.
        pushMailHistory(row, MAIL_SENT, date, text);
        return;
    }
    pushMailHistory(row, MAIL_RECEIVED, date, text);
    announceMail(GBK("提示：您收到了来自 %s 的迷你邮件。"), c.name);
}
