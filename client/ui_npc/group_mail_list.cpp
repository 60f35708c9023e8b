// Building the group mail picker's list: the card holders and family members
// in the address book's window order, or the family titles in use.
#include "ui_npc/group_mail_window.h"

#include "base/options.h"
#include "model/game_model.h"
#include "ui_npc/address_sort.h"

GroupMailListData GroupMailList;

namespace {

// The records of one table in the address book's order; the sort mode is
// the saved one, and a mode above 4 keeps the table's order.
void addSorted(int list, int tableSize)
{
    int order[GROUP_MAIL_ENTRIES];
    for (int i = 0; i < GROUP_MAIL_ENTRIES; ++i)
        order[i] = i;
    sortAddressEntries(list, order, tableSize, savedSortMode);
    for (int i = 0; i < tableSize; ++i) {
        int index = order[i];
        int used = list == ADDRESS_CARDS ? AddressCard[index].used : GuildMember[index].used;
        if (used == 1)
            GroupMailList.entries[GroupMailList.count++] = index;
    }
}

} // namespace

void buildGroupMailList(int kind)
{
    GroupMailListData& g = GroupMailList;
    if (kind < GROUP_KIND_CARDS || kind > GROUP_KIND_TITLES)
        kind = GROUP_KIND_CARDS;
    g.count = 0;
    g.kind = kind;
    g.first = 0;
    for (int i = 0; i < GROUP_MAIL_ENTRIES; ++i) {
        g.entries[i] = -1;
        g.marks[i] = 0;
    }
    if (kind == GROUP_KIND_CARDS) {
        addSorted(ADDRESS_CARDS, MAX_ADDRESS_CARDS);
    } else if (kind == GROUP_KIND_MEMBERS) {
        addSorted(ADDRESS_MEMBERS, MAX_GUILD_MEMBERS);
    } else {
        // Titles in use, listed without gaps: a title after an unused one
        // stays within the first count positions that scrolling, select all
        // and the sending loop walk.
        for (int t = 0; t < MAX_GUILD_TITLES; ++t)
            if (GuildTitle[t].permissions != 0)
                g.entries[g.count++] = t;
    }
}

void clampGroupMailFirst(void)
{
    GroupMailListData& g = GroupMailList;
    int last = g.count - GROUP_MAIL_ROWS;
    if (g.first > last)
        g.first = last;
    if (g.first < 0)
        g.first = 0;
}
