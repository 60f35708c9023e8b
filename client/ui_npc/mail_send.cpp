#include "ui_npc/mail_send.h"

#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/payload_fields.h"
#include "ui_npc/mail_compose_shared.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstdio>

namespace {

enum {
    MAIL_FIELD_BYTES = 1024,
    PET_MAIL_FIELD_BYTES = 600,
    MINI_MAIL_NAME_FIELD = 256,
};

int cardInRange(int card)
{
    return card >= 0 && card < MAIL_CARDS;
}

} // namespace

int sendCardMail(int card, const char* text)
{
    if (!cardInRange(card))
        return 0;
    char field[MAIL_FIELD_BYTES];
    escapeText(text, field, (int)sizeof field);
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
    char field[MAIL_FIELD_BYTES];
    escapeText(text, field, (int)sizeof field);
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
    // Name and text escaped as fields of "key|name|text", and that whole
    // text escaped once more as the call's one string field.
    char name[MINI_MAIL_NAME_FIELD];
    escapeText(c.name, name, (int)sizeof name);
    char body[MAIL_FIELD_BYTES];
    escapeText(text, body, (int)sizeof body);
    char inner[16 + sizeof name + sizeof body];
    snprintf(inner, sizeof inner, "%d|%s|%s", (int)c.key, name, body);
    char field[MAIL_FIELD_BYTES];
    escapeText(inner, field, (int)sizeof field);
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
        char field[PET_MAIL_FIELD_BYTES];
        escapeText(text, field, (int)sizeof field);
        sendPMSG(Connection.socket, index, pet, item, field, 0);
        formatMailDate(date);
        addCardMail(index, MAIL_SENT, date, text);
        return 1;
    }
    int id = kind == MAIL_KIND_MEMBER ? mailMemberId(index) : -1;
    if (id < 0)
        return 0;
    char field[MAIL_FIELD_BYTES];
    escapeText(text, field, (int)sizeof field);
    sendPGML(Connection.socket, id, pet, item, field, 0);
    formatMailDate(date);
    addGuildMail(id, MAIL_SENT, date, text);
    return 1;
}
