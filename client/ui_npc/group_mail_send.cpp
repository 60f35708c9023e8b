// The compose window's group mail: every marked entry of the group picker's
// list gets the mail.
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

} // namespace

int sendGroupMail(const char* text)
{
    const GroupMailListData& list = GroupMailList;
    // The walk stays inside the table whatever the count says.
    int count = list.count < GROUP_MAIL_ENTRIES ? list.count : GROUP_MAIL_ENTRIES;
    if (count < 1)
        return 0;
    char field[MAIL_TEXT_CAP + 1];
    buildWindowReplyText(text, REPLY_ESCAPED, MAIL_TEXT_CAP, field, (int)sizeof field);
    char date[MAIL_DATE_SIZE];
    formatMailDate(date);
    for (int p = 0; p < count; ++p) {
        if (list.marks[p] != 1)
            continue;
        int e = list.entries[p];
        if (list.kind == GROUP_KIND_CARDS && e >= 0 && e < MAIL_CARDS) {
            sendMSG(Connection.socket, e, field, 0);
            addCardMail(e, MAIL_SENT, date, text);
        } else if (list.kind == GROUP_KIND_MEMBERS && e >= 0 && e < MAX_GUILD_MEMBERS && GuildMember[e].used == 1 &&
                   GuildMember[e].memberId >= 0) {
            sendGML(Connection.socket, GuildMember[e].memberId, field, 0);
            addGuildMail(GuildMember[e].memberId, MAIL_SENT, date, text);
        } else if (list.kind == GROUP_KIND_TITLES) {
            mailTitle(e, field, date, text);
        }
    }
    return 1;
}
