#include "ui_npc/mail_send.h"

#include "base/dbcs_text.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "net/window_reply.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>
#include <cstring>

namespace {

int cardInRange(int card)
{
    return card >= 0 && card < MAIL_CARDS;
}

// The contact text for the first length bytes of the mail (at most
// CONTACT_TEXT_CAP); 1 when the whole, escaped once more, fits cap. The
// mail's own cap needs no check of its own: the whole holds the mail's
// escape and takes at least its bytes again, so with a cap no wider than
// the mail's the whole's is always reached first.
int joinContactText(int key, const char* escapedName, const char* mail, int length, const char* tail, int cap,
                    char* text, int textSize)
{
    static char prefix[CONTACT_TEXT_CAP + 1];
    static char escapedMail[2 * CONTACT_TEXT_CAP + 1];
    static char whole[3 * CONTACT_MAIL_SIZE];
    memcpy(prefix, mail, (size_t)length);
    prefix[length] = '\0';
    escapeText(prefix, escapedMail, (int)sizeof escapedMail);
    snprintf(text, (size_t)textSize, "%d|%s|%s%s", key, escapedName, escapedMail, tail);
    return escapeText(text, whole, (int)sizeof whole) <= cap;
}

} // namespace

static_assert(CONTACT_MAIL_CAP <= CONTACT_TEXT_CAP, "the whole mail's cap binds before its text's");

int buildContactMailText(int key, const char* name, const char* mail, const char* tail, int cap, char* text,
                         int textSize)
{
    if (mail == nullptr)
        mail = "";
    if (tail == nullptr)
        tail = "";
    char escapedName[CONTACT_NAME_CAP + 1];
    buildWindowReplyText(name, REPLY_ESCAPED, CONTACT_NAME_CAP, escapedName, (int)sizeof escapedName);
    // CONTACT_TEXT_CAP only bounds the buffer: the whole's cap stops every kept mail below it.
    int length = cutTextLength(mail, CONTACT_TEXT_CAP);
    while (!joinContactText(key, escapedName, mail, length, tail, cap, text, textSize) && length > 0)
        length = cutTextLength(mail, length - 1);
    return length;
}

int sendCardMail(int card, const char* text)
{
    if (!cardInRange(card))
        return 0;
    char field[MAIL_TEXT_CAP + 1];
    buildWindowReplyText(text, REPLY_ESCAPED, MAIL_TEXT_CAP, field, (int)sizeof field);
    sendMSG(Connection.socket, card, field, 0);
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    addCardMail(card, MAIL_SENT, date, text);
    return 1;
}

int sendMemberMail(int rosterRow, const char* text)
{
    // A member who left the family while the window was open has no id:
    // nothing goes out to id -1 and nothing is stored.
    int id = mailMemberId(rosterRow);
    if (id < 0)
        return 0;
    char field[MAIL_TEXT_CAP + 1];
    buildWindowReplyText(text, REPLY_ESCAPED, MAIL_TEXT_CAP, field, (int)sizeof field);
    sendGML(Connection.socket, id, field, 0);
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    addGuildMail(id, MAIL_SENT, date, text);
    return 1;
}

int sendContactMail(int contactRow, const char* text)
{
    if (contactRow < 0 || contactRow >= MINI_MAIL_CONTACTS || MiniMailContact[contactRow].inUse != 1)
        return 0;
    const MiniMailContactData& c = MiniMailContact[contactRow];
    // "key|name|text" with name and text escaped as fields, and that whole
    // text escaped once more as the call's one string field.
    char inner[CONTACT_MAIL_SIZE];
    buildContactMailText((int)c.key, c.name, text, "", CONTACT_MAIL_CAP, inner, (int)sizeof inner);
    char field[CONTACT_MAIL_CAP + 1];
    buildWindowReplyText(inner, REPLY_ESCAPED, CONTACT_MAIL_CAP, field, (int)sizeof field);
    sendPRM(Connection.socket, field, 0);
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    pushMailHistory(contactRow, MAIL_SENT, date, text);
    return 1;
}

int sendPetMail(int kind, int index, int pet, int item, const char* text)
{
    if (pet < 0 || pet >= MAX_PETS)
        return 0;
    char date[MAIL_DATE_SIZE];
    if (kind == MAIL_KIND_CARD && cardInRange(index)) {
        char field[PET_MAIL_TEXT_CAP + 1];
        buildWindowReplyText(text, REPLY_ESCAPED, PET_MAIL_TEXT_CAP, field, (int)sizeof field);
        sendPMSG(Connection.socket, index, pet, item, field, 0);
        formatMailDate(date);
        addCardMail(index, MAIL_SENT, date, text);
        return 1;
    }
    int id = kind == MAIL_KIND_MEMBER ? mailMemberId(index) : -1;
    if (id < 0)
        return 0;
    char field[MAIL_TEXT_CAP + 1];
    buildWindowReplyText(text, REPLY_ESCAPED, MAIL_TEXT_CAP, field, (int)sizeof field);
    sendPGML(Connection.socket, id, pet, item, field, 0);
    formatMailDate(date);
    addGuildMail(id, MAIL_SENT, date, text);
    return 1;
}
