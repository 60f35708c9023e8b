// The guild book's member order and the small member queries its windows
// share: ids, title names, the own rights, the server pictures and where the
// send-mail buttons lead.
#include "ui_legacy/guild_book_windows.h"

#include "base/game_state.h"
#include "model/game_model.h"
#include "ui/pet_list_window.h"
#include "ui/pet_values.h"
#include "ui_legacy/window_kind_table.h"

#include <algorithm>
#include <cstring>

int guildMemberOrder[MAX_GUILD_MEMBERS];
int guildSortMode;

namespace {

int inUse(int row)
{
    return row >= 0 && row < MAX_GUILD_MEMBERS && GuildMember[row].used == 1;
}

int byNumber(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace

// Unused rows go last and are equal among themselves; a negative server
// number counts as offline. Equal keys compare 0, so the sort is a strict
// weak order whatever the table holds.
int compareGuildMembers(int first, int second)
{
    int firstUsed = inUse(first), secondUsed = inUse(second);
    if (!firstUsed || !secondUsed)
        return firstUsed == secondUsed ? 0 : firstUsed ? -1 : 1;
    const GuildMemberData& a = GuildMember[first];
    const GuildMemberData& b = GuildMember[second];
    switch (guildSortMode) {
    case 0:
        return byNumber(a.registration, b.registration);
    case 1: {
        int names = strncmp(a.name, b.name, sizeof a.name);   // byte-wise unsigned
        if (names != 0)
            return names < 0 ? -1 : 1;
        return byNumber(a.memberId, b.memberId);
    }
    default: {
        int aOnline = a.server > 0, bOnline = b.server > 0;
        if (aOnline != bOnline)
            return aOnline ? -1 : 1;
        return byNumber(a.memberId, b.memberId);
    }
    }
}

void sortGuildMembers(void)
{
    for (int r = 0; r < MAX_GUILD_MEMBERS; ++r)
        guildMemberOrder[r] = r;
    // Stable: members equal in the mode keep their roster order.
    std::stable_sort(guildMemberOrder, guildMemberOrder + MAX_GUILD_MEMBERS,
                     [](int a, int b) { return compareGuildMembers(a, b) < 0; });
}

int guildServerPicture(int server)
{
    // Server numbers outside the 17 pictures show the offline one.
    if (server >= 1 && server <= 16)
        return 23120 + server - 1;
    return GUILD_OFFLINE_PICTURE;
}

int guildMemberIdOfRow(int row)
{
    return inUse(row) ? GuildMember[row].memberId : -1;
}

const char* guildMemberTitleName(int row)
{
    if (!inUse(row))
        return "";
    int t = GuildMember[row].titleIndex;
    if (t < 0 || t >= MAX_GUILD_TITLES)
        return "";
    GuildTitle[t].name[sizeof GuildTitle[t].name - 1] = '\0';
    return GuildTitle[t].name;
}

int ownGuildRight(int bit)
{
    // No own title (index -1) or one out of the table gives no right.
    int t = GuildInfo.ownTitleIndex;
    if (t < 0 || t >= MAX_GUILD_TITLES)
        return 0;
    return (GuildTitle[t].permissions & bit) != 0;
}

void openGuildMailFor(int row)
{
    guildMailMember = row;
    guildComposePage = guildBookPage;
    int carrier = 0;
    if (GameMode != GAME_MODE_BATTLE)
        for (int p = 0; p < MAX_PETS; ++p)
            if (PetRecord[p].present && canPetCarryMail(p))
                carrier = 1;
    openWindowKind(carrier ? GUILD_MAIL_KIND_KIND : GUILD_COMPOSE_KIND);
}
