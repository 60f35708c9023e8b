// The address book's orders: the window comparator is a strict weak order
// over every pair and triple of a small table (equal names, unused rows,
// servers -1, 0, 3 and 13) in every mode, with the documented orders; and
// CardOrder, the unread search's walk, by the saved sort mode.
#include "temp_folder.h"

#include "base/options.h"
#include "model/game_model.h"
#include "ui_npc/address_sort.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum { ROWS = 9 };

struct Row {
    bool used;
    const char* name;
    const char* familyName;
    int titleIndex;
    int level;
    int registration;
    int server;
};

// Equal names, equal levels, equal registrations, unused rows and the
// servers that matter.
const Row Table[ROWS] = {
    {true, "Bo", "Zz", 3, 10, 5, 3},   {true, "Bo", "Aa", 1, 10, 2, 0},  {false, "Al", "Aa", 0, 1, 1, 1},
    {true, "Al", "Aa", 1, 30, 9, -1},  {true, "Cy", "Mm", 2, 20, 7, 13}, {false, "", "", 0, 0, 0, 0},
    {true, "\xa4\x40", "Zz", 3, 20, 4, 0}, {true, "Bo", "Aa", 1, 10, 5, 3}, {true, "Dee", "Mm", 0, 5, 3, 12},
};

class AddressSort : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        resetGameModel();
        resetMiniMailContacts();
        for (int i = 0; i < ROWS; ++i) {
            const Row& r = Table[i];
            AddressCardData& c = AddressCard[i];
            c.used = r.used ? 1 : 0;
            snprintf(c.name, sizeof c.name, "%s", r.name);
            snprintf(c.familyName, sizeof c.familyName, "%s", r.familyName);
            c.level = r.level;
            c.registration = r.registration;
            c.server = (int16_t)r.server;
            GuildMemberData& m = GuildMember[i];
            m.used = r.used ? 1 : 0;
            snprintf(m.name, sizeof m.name, "%s", r.name);
            m.titleIndex = r.titleIndex;
            m.level = r.level;
            m.registration = r.registration;
            m.server = (int16_t)r.server;
            MiniMailContactData& k = MiniMailContact[i];
            k.inUse = r.used ? 1 : 0;
            k.sequence = (int16_t)(r.level % 3);
            k.key = r.registration;
        }
    }
};

// Checks the four laws of a strict weak order over rows 0..ROWS-1.
void expectStrictWeakOrder(int list, int mode)
{
    auto less = [&](int a, int b) { return addressEntryBefore(list, a, b, mode) != 0; };
    auto equal = [&](int a, int b) { return !less(a, b) && !less(b, a); };
    for (int a = 0; a < ROWS; ++a) {
        EXPECT_FALSE(less(a, a)) << "irreflexive: list " << list << " mode " << mode << " row " << a;
        for (int b = 0; b < ROWS; ++b) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a)) << "asymmetric: list " << list << " mode " << mode << " " << a << "," << b;
            }
            for (int c = 0; c < ROWS; ++c) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << "transitive: list " << list << " mode " << mode << " " << a << ","
                                            << b << "," << c;
                }
                if (equal(a, b) && equal(b, c)) {
                    EXPECT_TRUE(equal(a, c)) << "equivalence: list " << list << " mode " << mode << " " << a
                                             << "," << b << "," << c;
                }
            }
        }
    }
}

std::vector<int> sorted(int list, int mode)
{
    std::vector<int> order;
    for (int i = 0; i < ROWS; ++i)
        order.push_back(i);
    sortAddressEntries(list, order.data(), ROWS, mode);
    return order;
}

TEST_F(AddressSort, TheWindowComparatorIsAStrictWeakOrderInEveryMode)
{
    for (int list : {ADDRESS_CARDS, ADDRESS_MEMBERS, ADDRESS_CONTACTS})
        for (int mode : {-1, 0, 1, 2, 3, 4, 5})
            expectStrictWeakOrder(list, mode);
}

TEST_F(AddressSort, EachModeKeepsItsDocumentedOrder)
{
    using V = std::vector<int>;
    struct Case {
        int list, mode;
        V order;
    } cases[] = {
        // Names byte-wise unsigned (the Big5 name last), equal names by
        // registration; unused rows last in their index order.
        {ADDRESS_CARDS, 0, V{3, 1, 0, 7, 4, 8, 6, 2, 5}},
        {ADDRESS_CARDS, 1, V{1, 7, 3, 8, 4, 6, 0, 2, 5}},
        {ADDRESS_MEMBERS, 1, V{8, 1, 7, 3, 4, 6, 0, 2, 5}},
        {ADDRESS_CARDS, 2, V{8, 1, 0, 7, 6, 4, 3, 2, 5}},
        {ADDRESS_CARDS, 3, V{1, 8, 6, 0, 7, 4, 3, 2, 5}},
        // Server -1 first, 0 last.
        {ADDRESS_CARDS, 4, V{3, 0, 7, 8, 4, 1, 6, 2, 5}},
        {ADDRESS_MEMBERS, 4, V{3, 0, 7, 8, 4, 1, 6, 2, 5}},
        // A mode outside 0..4 leaves the rows in use in their order.
        {ADDRESS_CARDS, 9, V{0, 1, 3, 4, 6, 7, 8, 2, 5}},
        // Contacts by sequence (level % 3), then key, whatever the mode.
        {ADDRESS_CONTACTS, 0, V{3, 1, 0, 7, 8, 6, 4, 2, 5}},
        {ADDRESS_CONTACTS, 4, V{3, 1, 0, 7, 8, 6, 4, 2, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sorted(c.list, c.mode), c.order) << "list " << c.list << " mode " << c.mode;

    // The documented cases on their own: -1, 3, 0 in mode 4; equal names by
    // registration whichever way compared.
    EXPECT_TRUE(addressEntryBefore(ADDRESS_CARDS, 3, 0, 4));
    EXPECT_TRUE(addressEntryBefore(ADDRESS_CARDS, 0, 1, 4));
    EXPECT_FALSE(addressEntryBefore(ADDRESS_CARDS, 1, 3, 4));
    EXPECT_TRUE(addressEntryBefore(ADDRESS_CARDS, 1, 0, 0));
    EXPECT_FALSE(addressEntryBefore(ADDRESS_CARDS, 0, 1, 0));
    // A server of 0 is last even against the largest server number.
    AddressCard[4].server = 32767;
    EXPECT_TRUE(addressEntryBefore(ADDRESS_CARDS, 4, 1, 4));
    EXPECT_FALSE(addressEntryBefore(ADDRESS_CARDS, 1, 4, 4));
    // Indexes outside a table are rows not in use.
    EXPECT_TRUE(addressEntryBefore(ADDRESS_CARDS, 0, 60, 0));
    EXPECT_FALSE(addressEntryBefore(ADDRESS_CARDS, -1, 0, 0));
    EXPECT_TRUE(addressEntryBefore(ADDRESS_CONTACTS, 0, 20, 0));
}

TEST_F(AddressSort, CardOrderFollowsTheSavedSortMode)
{
    using V = std::vector<int>;
    struct Case {
        int mode;
        V head;   // the first ROWS positions
    } cases[] = {
        {0, V{1, 8, 6, 0, 7, 4, 3}},   // registration
        {1, V{3, 1, 0, 7, 4, 8, 6}},   // name, then registration
        // Online (above 0) first; -1 and 0 are both offline.
        {2, V{8, 0, 7, 4, 1, 6, 3}},
        {3, V{8, 0, 7, 4, 1, 6, 3}},
    };
    for (const Case& c : cases) {
        savedSortMode = c.mode;
        sortCards();
        V head(CardOrder, CardOrder + 7);
        EXPECT_EQ(head, c.head) << "mode " << c.mode;
        V all(CardOrder, CardOrder + MAIL_CARDS);
        std::sort(all.begin(), all.end());
        for (int i = 0; i < MAIL_CARDS; ++i)
            ASSERT_EQ(all[i], i) << "a permutation of the 60 cards";
        EXPECT_EQ(CardOrder[7], 2) << "unused cards after the used ones, by index";
        EXPECT_EQ(CardOrder[8], 5);
    }
}

} // namespace
