/*
 * Empties the family tables in place: ids and title indexes become -1, names become empty strings
 * and permissions 0. The family settings window is closed last, once the data is gone.
 */
#include "ui_npc/guild_data.h"

#include "model/game_model.h"
#include "ui_npc/family_settings_window.h"

#include <cstring>

void resetGuildData(void)
{
    GuildInfo.familyId = -1;
    GuildInfo.value7 = -1;
    GuildInfo.ownTitleIndex = -1;
    GuildInfo.familyName[0] = '\0';
    GuildInfo.hallName[0] = '\0';
    // Fields such as memberId and server keep their old values; used at 0 is what retires a row,
    // so readers must test it first, as mailTitle does.
    for (GuildMemberData& m : GuildMember) {
        m.titleIndex = -1;
        m.used = 0;
        m.name[0] = '\0';
        m.title[0] = '\0';
    }
    for (GuildTitleData& t : GuildTitle) {
        t.permissions = 0;
        t.name[0] = '\0';
    }
    for (char* text : GuildInfo.texts)
        text[0] = '\0';
    GuildMemberCount = 0;
    closeFamilySettingsWindow();
}
