// The family's receive handlers: GI's fields by mask with its length rule,
// GT's title groups (bits -1 empty a row, indexes outside the 32 titles are
// refused, a count past the payload stops at its end), GD only for the own
// family, and the gate of the first two.
#include "login_fixture.h"
#include "sent_lines.h"

#include "base/stand_in_calls.h"
#include "base/options.h"
#include "model/game_model.h"
#include "net/message_dispatch.h"
#include "ui/window_manager.h"
#include "ui_npc/family_settings_window.h"

#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Returns a std::string so that the encoded value can be joined with + to the rest of a payload.
std::string b62(int value)
{
    return encodeBase62(value);
}

// Each test starts as a member of family 7, "Clan", with one filled title row. Values different
// from the defaults let a test tell a refused message (values stay) from one that empties (0 and
// an empty text).
class FamilyHandlers : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        GuildInfo = GuildInfoData{};
        GuildInfo.familyId = 7;
        snprintf(GuildInfo.familyName, sizeof GuildInfo.familyName, "Clan");
        for (GuildTitleData& t : GuildTitle)
            t = GuildTitleData{};
        // Row 3 is the row the refusal checks look at: 5 and "Old" must survive a message that is
        // not taken.
        GuildTitle[3].permissions = 5;
        snprintf(GuildTitle[3].name, sizeof GuildTitle[3].name, "Old");
    }
    void TearDown() override
    {
        // The flag is global, so it is lowered here too in case a test stops between raising and
        // lowering it.
        receiveSuspended = 0;
        releaseWindows();
        ClientTest::TearDown();
    }
};

TEST_F(FamilyHandlers, GiStoresTheFieldsItsMaskNamesAndKeepsTextsOverFortyBytes)
{
    // One byte over the longest text that is stored, which is 40.
    const std::string long41(41, 'x');
    // Every field: id, name, hall, own title, two unused, 7, 8, three texts, 12.
    recvGI(1, ("1|12|Kin|Keep|2|9|9|70|80|A|" + long41 + "|C|120").c_str());
    // The leading 1 is the mask: with just bit 0 set, twelve fields follow in order, so the 12 is
    // the id and the closing 120 lands in value12.
    EXPECT_EQ(GuildInfo.familyId, 12);
    EXPECT_STREQ(GuildInfo.familyName, "Kin");
    EXPECT_STREQ(GuildInfo.hallName, "Keep");
    EXPECT_EQ(GuildInfo.ownTitleIndex, 2);
    EXPECT_EQ(GuildInfo.value7, 70);
    EXPECT_EQ(GuildInfo.value8, 80);
    EXPECT_STREQ(GuildInfo.texts[0], "A");
    EXPECT_STREQ(GuildInfo.texts[1], "") << "41 bytes leave the old text";
    // The text that was too long is still read past; otherwise "C" would not reach the third
    // place.
    EXPECT_STREQ(GuildInfo.texts[2], "C");
    EXPECT_EQ(GuildInfo.value12, 120);
    // Bits 2 and 4 only: the name and the own title follow each other.
    recvGI(1, (b62((1 << 2) | (1 << 4)) + "|" + std::string(40, 'n') + "|5").c_str());
    // The mask is 4 + 16 = 20 and goes out in base 62, while the number fields are decimal. Only
    // the named fields are in the payload, so the second one is already the own title.
    EXPECT_EQ(std::string(GuildInfo.familyName), std::string(40, 'n')) << "40 bytes are stored";
    EXPECT_EQ(GuildInfo.ownTitleIndex, 5);
    EXPECT_EQ(GuildInfo.familyId, 12) << "a field the mask leaves out stays";
    EXPECT_STREQ(GuildInfo.hallName, "Keep");
}

TEST_F(FamilyHandlers, GtStoresTitleGroupsAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char* what;
        std::string payload;
        // The row checked afterwards, which for a refused index is row 3 and not the one sent.
        int title;
        int bits;
        const char* name;
    };
    // A payload is a count followed by title, bits and name for each group. In
    // "2|1|2|One|31|4|Last" the first group fills row 1 and the second row 31, the last valid one.
    const Case cases[] = {
        {"a group", "1|3|9|Guard", 3, 9, "Guard"},
        {"bits -1 empty the row", "1|3|-1|Ignored", 3, 0, ""},
        {"a name over 40 bytes leaves the row", "1|3|9|" + std::string(41, 'g'), 3, 5, "Old"},
        {"a count below 1 does nothing", "0|3|9|Guard", 3, 5, "Old"},
        {"the second group of two", "2|1|2|One|31|4|Last", 31, 4, "Last"},
        {"a count past the payload stops at its end", "1000|30|6|Near", 30, 6, "Near"},
        {"a title past 31 is refused", "1|32|9|Past", 3, 5, "Old"},
        {"a negative title is refused", "1|-1|9|Neg", 3, 5, "Old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases overwrite or empty row 3, so it is refilled before each message.
        GuildTitle[3].permissions = 5;
        snprintf(GuildTitle[3].name, sizeof GuildTitle[3].name, "Old");
        recvGT(1, c.payload.c_str());
        EXPECT_EQ(GuildTitle[c.title].permissions, c.bits);
        EXPECT_STREQ(GuildTitle[c.title].name, c.name);
    }
}

TEST_F(FamilyHandlers, GdEndsOnlyTheOwnFamilyAndGiGtWaitWhileReceivingIsSuspended)
{
    ASSERT_NE(openWindow(WINDOW_FAMILY_SETTINGS_WINDOW), nullptr);
    // The slot selects whose mail GD empties: slot 1 is in play, and slot 0 gets the same entry as
    // a control.
    CurrentCharacterSlot = 1;
    GuildMailHistory[1][4] = {31, 1, {}};
    GuildMailHistory[0][4] = {31, 1, {}};
    // The id 8 differs from the own 7, so the handler must leave everything alone.
    recvGD(1, 8);
    EXPECT_EQ(GuildInfo.familyId, 7) << "another family's end changes nothing";
    EXPECT_STREQ(GuildTitle[3].name, "Old");
    EXPECT_EQ(GuildMailHistory[1][4].inUse, 1);

    receiveSuspended = 1;
    recvGI(1, "1|12|Kin|Keep|2|9|9|70|80|A|B|C|120");
    recvGT(1, "1|3|9|Guard");
    EXPECT_EQ(GuildInfo.familyId, 7);
    EXPECT_STREQ(GuildTitle[3].name, "Old");
    // The family's end has no gate.
    recvGD(1, 7);
    receiveSuspended = 0;
    EXPECT_EQ(GuildInfo.familyId, -1);
    EXPECT_EQ(GuildInfo.ownTitleIndex, -1);
    EXPECT_STREQ(GuildInfo.familyName, "");
    EXPECT_EQ(GuildTitle[3].permissions, 0);
    EXPECT_STREQ(GuildTitle[3].name, "");
    EXPECT_EQ(GuildMemberCount, 0);
    EXPECT_EQ(GuildMailHistory[1][4].inUse, 0) << "the family mail of the slot is emptied";
    EXPECT_EQ(GuildMailHistory[0][4].inUse, 1) << "the other character's stays";
    // The close is looked for after one upkeep of the window list and one frame, not straight
    // after recvGD.
    maintainWindowList();
    runWindowFrame();
    EXPECT_EQ(findOpenWindow(WINDOW_FAMILY_SETTINGS_WINDOW), nullptr) << "the settings window closes";
}

} // namespace
