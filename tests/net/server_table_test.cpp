// The server table read from the command line's "IP:" words.
#include "net/server_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Entry {
    int slot;
    const char* host;
    const char* port;
};

// highest is the largest slot number filled, or -1 when no word was read. Slots missing from
// entries must be unused after parsing.
struct TableCase {
    const char* name;
    const char* commandLine;
    int highest;
    std::vector<Entry> entries;   // every used entry
};

void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string LongHost(130, 'h');

// A slot number that is missing or above 11 ends the whole reading, so the valid "IP:1:late:5"
// behind it is ignored. The port is kept as text up to a blank, a tab or the end, which is why
// "7nodelay" counts as a port here.
const TableCase TableCases[] = {
    {"TwoSlots", "updated IP:0:host:9030 IP:11:other:80", 11, {{0, "host", "9030"}, {11, "other", "80"}}},
    {"SlotTwelveStopsTheReading", "IP:0:host:9030 IP:12:x:1 IP:1:late:5", 0, {{0, "host", "9030"}}},
    {"NoSlotNumberStopsTheReading", "IP:0:host:9030 IP:x:1 IP:1:late:5", 0, {{0, "host", "9030"}}},
    {"HostWithoutPort", "IP:3:host", 3, {{3, "host", ""}}},
    {"PortEndsAtBlankOrTab", "IP:2:a.b:9030\tmore IP:4:c:1 rest", 4, {{2, "a.b", "9030"}, {4, "c", "1"}}},
    {"LaterWordReplacesEarlier", "IP:5:first:1 IP:5:second:2", 5, {{5, "second", "2"}}},
    {"WordsAnywhereInTheText", "windowmodeIP:1:h:7nodelay", 1, {{1, "h", "7nodelay"}}},
    {"NoWords", "updated windowmode", -1, {}},
    {"PortCutAt63", "IP:0:h:1234567890123456789012345678901234567890123456789012345678901234567", 0,
     {{0, "h", "123456789012345678901234567890123456789012345678901234567890123"}}},
};

class ServerTableParse : public ::testing::TestWithParam<TableCase> {};

TEST_P(ServerTableParse, FillsTheNamedSlots)
{
    const TableCase& c = GetParam();
    // Slot 6 is filled first to show that each parse starts from an empty table: no case names
    // that slot, so a leftover entry would appear in used.
    parseServerTable("IP:6:stale:1");
    parseServerTable(c.commandLine);
    EXPECT_EQ(ServerTable.highest, c.highest);
    std::vector<int> used;
    for (int slot = 0; slot < MAX_SERVERS; ++slot)
        if (ServerTable.entries[slot].used)
            used.push_back(slot);
    std::vector<int> expected;
    for (const Entry& e : c.entries) {
        expected.push_back(e.slot);
        EXPECT_STREQ(ServerTable.entries[e.slot].host, e.host) << "slot " << e.slot;
        EXPECT_STREQ(ServerTable.entries[e.slot].portText, e.port) << "slot " << e.slot;
    }
    EXPECT_EQ(used, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ServerTableParse, ::testing::ValuesIn(TableCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST(ServerTable, AHostLongerThan127IsCutAndItsNextCharacterSkipped)
{
    // Of the 130 letters 127 are kept and one is skipped. The two left over land in front of ":99"
    // in the port text.
    std::string line = "IP:1:" + LongHost + ":99";
    parseServerTable(line.c_str());
    EXPECT_EQ(std::string(ServerTable.entries[1].host), LongHost.substr(0, 127));
    // The 128th character is skipped; the port takes the rest up to the end.
    EXPECT_STREQ(ServerTable.entries[1].portText, "hh:99");
}

TEST(ServerTable, EntriesGiveHostAndPortOrRefuseSlotsOutsideTheTable)
{
    // The three words cover a plain port, one with a sign, leading zeros and trailing text, and
    // one that is absent. Conversion stops at the first non-digit, so "+0080x" gives 80.
    parseServerTable("IP:0:game.example:9030 IP:5:h:+0080x IP:3:host");
    char host[SERVER_HOST_SIZE] = "unchanged";
    uint16_t port = 1;
    ASSERT_EQ(getServerEntry(0, host, sizeof host, &port), 0);
    EXPECT_STREQ(host, "game.example");
    EXPECT_EQ(port, 9030);
    ASSERT_EQ(getServerEntry(5, host, sizeof host, &port), 0);
    EXPECT_EQ(port, 80) << "the decimal value of \"+0080x\"";
    ASSERT_EQ(getServerEntry(3, host, sizeof host, &port), 0);
    EXPECT_STREQ(host, "host");
    EXPECT_EQ(port, 0) << "an empty port text";
    // An unfilled slot inside the table still succeeds, with an empty host and port 0, so a return
    // of 0 does not prove that a server was named.
    ASSERT_EQ(getServerEntry(7, host, sizeof host, &port), 0);
    EXPECT_STREQ(host, "");
    EXPECT_EQ(port, 0) << "an entry no word filled";

    // The slots just below and just above the table, and a far larger one, are refused. Both
    // outputs must keep their earlier values.
    for (int slot : {-1, 12, 32767}) {
        strcpy(host, "kept");
        port = 5;
        EXPECT_EQ(getServerEntry(slot, host, sizeof host, &port), -1) << slot;
        EXPECT_STREQ(host, "kept");
        EXPECT_EQ(port, 5);
    }
}

} // namespace
