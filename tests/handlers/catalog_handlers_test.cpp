// The catalog's receive handlers: PRL and PRA fill the category lists (at
// most 100 entries, names unescaped and cut), PRV stores the mini-mail cost
// and the own key and asks for the lists whose versions differ.
#include "sent_lines.h"
#include "temp_folder.h"

#include "base/options.h"
#include "net/message_dispatch.h"
#include "ui/profile_file.h"
#include "ui_npc/catalog_lists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test begins with emptied category lists and with outgoing lines captured in `sent`.
class CatalogHandlers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        clearCatalogLists();
    }
    void TearDown() override
    {
        freeCodecBuffers();
        ClientTest::TearDown();
    }
};

// Builds a list payload of version 7 with `count` entries; triples(2) gives
// "7|0|245000|Name0|1|245001|Name1".
std::string triples(int count)
{
    std::string s = "7";
    for (int i = 0; i < count; ++i)
        s += "|" + std::to_string(i) + "|" + std::to_string(245000 + i) + "|Name" + std::to_string(i);
    return s;
}

TEST_F(CatalogHandlers, PrlFillsSaleAndBuyListsAndFreesTheRest)
{
    // SetUp left the entries unused, so marking them used first is what lets the loop below show
    // that PRL frees those past its last triple.
    for (int i = 0; i < CATALOG_ENTRY_COUNT; ++i)
        CatalogListA[i].used = CatalogListB[i].used = 1;
    // On the wire the first name is Arms\z\yX, where \z stands for '|' and \y for a backslash. The
    // payload must be split before names are unescaped, or the restored '|' would start a new
    // field.
    recvPRL(1, "7|0|245000|Arms\\z\\yX|1|245001|B|2|245002|Last");
    EXPECT_EQ(CatalogInfo.versionAB, 7);
    EXPECT_EQ(CatalogInfo.countAB, 3);
    EXPECT_STREQ(CatalogListA[0].name, "Arms|\\X") << "names unescaped";
    EXPECT_EQ(CatalogListA[2].value, 245002);
    EXPECT_STREQ(CatalogListB[2].name, "Last");
    EXPECT_EQ(CatalogListB[1].key, 1);
    for (int i = 3; i < CATALOG_ENTRY_COUNT; ++i) {
        ASSERT_EQ(CatalogListA[i].used, 0) << i;
        ASSERT_EQ(CatalogListB[i].used, 0) << i;
    }
    EXPECT_EQ(CatalogListC[0].used, 0) << "PRA's list untouched";

    // 120 triples: the first 100 are kept.
    recvPRL(1, triples(120).c_str());
    EXPECT_EQ(CatalogInfo.countAB, 100);
    // Name99 here shows that the tail is dropped; keeping the last 100 of 120 would put Name119 in
    // this entry.
    EXPECT_STREQ(CatalogListA[99].name, "Name99");
    EXPECT_EQ(CatalogListB[99].value, 245099);

    // A name longer than 255 bytes is cut.
    recvPRL(1, ("1|0|5|" + std::string(300, 'n')).c_str());
    EXPECT_EQ(std::string(CatalogListA[0].name), std::string(255, 'n'));
    EXPECT_EQ(CatalogInfo.countAB, 1);
}

TEST_F(CatalogHandlers, PraFillsTheDescriptionListAlone)
{
    // PRL fills its lists first so that their count of 3 can show PRA leaves them alone.
    recvPRL(1, triples(3).c_str());
    recvPRA(1, "4|0|246100|Quiet|1|246101|Loud");
    EXPECT_EQ(CatalogInfo.versionC, 4);
    EXPECT_EQ(CatalogInfo.countC, 2);
    EXPECT_EQ(getCatalogEntryValue(1, 1), 246101);
    EXPECT_EQ(CatalogInfo.countAB, 3);
    recvPRA(1, "5");
    EXPECT_EQ(CatalogInfo.countC, 0);
    EXPECT_EQ(CatalogListC[0].used, 0);
}

TEST_F(CatalogHandlers, PrvAsksForTheListsWhoseVersionsDiffer)
{
    CurrentCharacterSlot = 1;
    CatalogInfo.versionAB = 3;
    CatalogInfo.versionC = 8;
    struct Case {
        const char* text;
        // Bit 1 asks for the PRL lists and bit 2 for PRA's. A lower version counts as different
        // too: 2|7 against the stored 3|8 asks for both, 1 + 2 = 3.
        int asked;
    } cases[] = {{"3|8|100|55", 0}, {"4|8|100|55", 1}, {"3|9|100|55", 2}, {"2|7|100|55", 3}};
    for (const Case& c : cases) {
        sent.clear();
        ProfileStore[1].catalogNumber = 0;
        CatalogInfo.mailCost = 0;
        recvPRV(1, c.text);
        EXPECT_EQ(CatalogInfo.mailCost, 100) << c.text;
        EXPECT_EQ(ProfileStore[1].catalogNumber, 55) << c.text;
        if (c.asked == 0)
            EXPECT_TRUE(sent.empty()) << c.text;
        else
            EXPECT_EQ(sent, std::vector<std::string>{sentLine("PRV", {c.asked})}) << c.text;
        // Had PRV stored version 4 in the second case, the third would ask for 3 instead of 2.
        EXPECT_EQ(CatalogInfo.versionAB, 3) << "the lists' own messages store the versions";
    }
}

} // namespace
