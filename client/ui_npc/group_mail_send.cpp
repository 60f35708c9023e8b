// Mail to many: one loop sends a mail to each recipient of a list and
// stores it as sent for each. The compose window's group mail walks the
// marked entries of the group picker's list; the older guild book's compose
// window walks its marked members through the same loop.
#include "ui_npc/group_mail_list.h"
#include "ui_npc/mail_send.h"

#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "net/window_reply.h"
#include "ui_npc/mail_store.h"

namespace {

enum {
    // A GML to this id plus a title index reaches every holder of the title.
    TITLE_MAIL_BASE = 1024,
};

void mailTitle(int title, const char* field, const char* date, const char* text)
{
    if (title < 0 || title >= MAX_GUILD_TITLES)
        return;
    sendGML(Connection.socket, title + TITLE_MAIL_BASE, field, 0);
    for (int row = 0; row < MAX_GUILD_MEMBERS; ++row)
        if (GuildMember[row].used == 1 && GuildMember[row].titleIndex == title && GuildMember[row].memberId >= 0)
            addGuildMail(GuildMember[row].memberId, MAIL_SENT, date, text);
}

// The group picker's marked entry at a position: a card, a member in use
// with an id, or a title.
MailRecipient markedGroupEntry(int position)
{
    const GroupMailListData& list = GroupMailList;
    MailRecipient none = {MAIL_TO_NONE, -1};
    if (list.marks[position] != 1)
        return none;
    int e = list.entries[position];
    switch (list.kind) {
    case GROUP_KIND_CARDS: return {MAIL_TO_CARD, e};
    case GROUP_KIND_MEMBERS:
        if (e < 0 || e >= MAX_GUILD_MEMBERS || GuildMember[e].used != 1)
            return none;
        return {MAIL_TO_MEMBER, GuildMember[e].memberId};
    case GROUP_KIND_TITLES: return {MAIL_TO_TITLE, e};
    default: return none;
    }
}

} // namespace

void sendMailToEach(const char* text, int cap, int count, MailRecipient (*recipientAt)(int position))
{
    char field[MAIL_TEXT_CAP + 1];
    buildWindowReplyText(text, REPLY_ESCAPED, cap < MAIL_TEXT_CAP ? cap : MAIL_TEXT_CAP, field, (int)sizeof field);
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    for (int p = 0; p < count; ++p) {
        MailRecipient r = recipientAt(p);
        // Nothing goes to a card out of the table or to a member without an id.
        if (r.kind == MAIL_TO_CARD && r.id >= 0 && r.id < MAIL_CARDS) {
            sendMSG(Connection.socket, r.id, field, 0);
            addCardMail(r.id, MAIL_SENT, date, text);
        } else if (r.kind == MAIL_TO_MEMBER && r.id >= 0) {
            sendGML(Connection.socket, r.id, field, 0);
            addGuildMail(r.id, MAIL_SENT, date, text);
        } else if (r.kind == MAIL_TO_TITLE) {
            mailTitle(r.id, field, date, text);
        }
    }
}

int sendGroupMail(const char* text)
{
    // The walk stays inside the table whatever the count says.
    int count = GroupMailList.count < GROUP_MAIL_ENTRIES ? GroupMailList.count : GROUP_MAIL_ENTRIES;
    if (count < 1)
        return 0;
    sendMailToEach(text, MAIL_TEXT_CAP, count, markedGroupEntry);
    return 1;
}
