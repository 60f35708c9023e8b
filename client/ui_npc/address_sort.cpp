#include "ui_npc/address_sort.h"

#include "base/options.h"
#include "model/game_model.h"
#include "ui_npc/mail_store.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The fields the orders read, the same for a card and a family member.
struct SortKeys {
    int inUse;
    int registration;
    int level;
    int server;
    int byMode1;             // title index of a member
    const char* name;
    const char* familyName;  // a card's family name
};

SortKeys keysOf(int list, int index)
{
    SortKeys k = {};
    if (list == ADDRESS_CARDS && index >= 0 && index < MAX_ADDRESS_CARDS) {
        const AddressCardData& c = AddressCard[index];
        k = {c.used != 0, c.registration, c.level, c.server, 0, c.name, c.familyName};
    } else if (list == ADDRESS_MEMBERS && index >= 0 && index < MAX_GUILD_MEMBERS) {
        const GuildMemberData& m = GuildMember[index];
        k = {m.used == 1, m.registration, m.level, m.server, m.titleIndex, m.name, nullptr};
    }
    return k;
}

int textCompare(const char* a, const char* b)
{
    return strcmp(a != nullptr ? a : "", b != nullptr ? b : "");  // strcmp compares as unsigned char
}

// Compares two numbers without the overflow of a difference.
int numberCompare(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The mode's key of two rows in use: <0, 0 or >0.
int modeCompare(int list, const SortKeys& a, const SortKeys& b, int mode)
{
    switch (mode) {
    case 0:
        return textCompare(a.name, b.name);
    case 1:
        return list == ADDRESS_CARDS ? textCompare(a.familyName, b.familyName) : numberCompare(a.byMode1, b.byMode1);
    case 2:
        return numberCompare(a.level, b.level);
    case 3:
        return 0;
    case 4: {
        // A server number of 0 (offline) counts as the largest.
        int64_t sa = a.server == 0 ? (int64_t)INT_MAX : a.server;
        int64_t sb = b.server == 0 ? (int64_t)INT_MAX : b.server;
        return numberCompare(sa, sb);
    }
    default:
        return 0;
    }
}

int contactBefore(int first, int second)
{
    auto inUse = [](int r) { return r >= 0 && r < MINI_MAIL_CONTACTS && MiniMailContact[r].inUse == 1; };
    if (inUse(first) != inUse(second))
        return inUse(first);
    if (!inUse(first))
        return 0;
    const MiniMailContactData& a = MiniMailContact[first];
    const MiniMailContactData& b = MiniMailContact[second];
    if (a.sequence != b.sequence)
        return a.sequence < b.sequence;
    return a.key < b.key;
}

// The order of CardOrder: 1 when card a goes before card b.
bool cardOrderBefore(int a, int b)
{
    SortKeys ka = keysOf(ADDRESS_CARDS, a), kb = keysOf(ADDRESS_CARDS, b);
    if (ka.inUse != kb.inUse)
        return ka.inUse;
    if (!ka.inUse)
        return false;
    int c = 0;
    if (savedSortMode == 1) {
        c = textCompare(ka.name, kb.name);
    } else if (savedSortMode >= 2) {
        // Online (above 0) first; a negative server counts as offline.
        int onA = ka.server > 0, onB = kb.server > 0;
        c = onB - onA;
    }
    if (c != 0)
        return c < 0;
    return ka.registration < kb.registration;
}

} // namespace

int addressEntryBefore(int list, int first, int second, int sortMode)
{
    if (list == ADDRESS_CONTACTS)
        return contactBefore(first, second);
    SortKeys a = keysOf(list, first), b = keysOf(list, second);
    if (a.inUse != b.inUse)
        return a.inUse;
    if (!a.inUse || sortMode < 0 || sortMode > 4)
        return 0;
    int c = modeCompare(list, a, b, sortMode);
    if (c != 0)
        return c < 0;
    return a.registration < b.registration;
}

void sortAddressEntries(int list, int* order, int count, int sortMode)
{
    if (order == nullptr || count <= 0)
        return;
    std::stable_sort(order, order + count,
                     [list, sortMode](int a, int b) { return addressEntryBefore(list, a, b, sortMode) != 0; });
}

void sortCards(void)
{
    for (int i = 0; i < MAIL_CARDS; ++i)
        CardOrder[i] = i;
    std::stable_sort(CardOrder, CardOrder + MAIL_CARDS, cardOrderBefore);
}
