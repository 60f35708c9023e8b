// The profile sent to the server: PRS from the edits or from the stored
// record, the hidden and unset texts, PRO at game entry, and what counts as
// a change.
#include "base/options.h"
#include "net/line_codec.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "temp_folder.h"
#include "ui/character_profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Entry {
    int key;
    const char* text;
};

// Taking the array by reference fixes its length at three, so a call with a braced list cannot
// give more entries than a record has.
std::string prsLine(const Entry (&e)[3], const char* freeText)
{
    std::string s = "PRS ";
    for (const Entry& entry : e) {
        s += formatIntArg(entry.key);
        s += formatStringArg(entry.text);
    }
    s += formatStringArg(freeText);
    return s;
}

std::string proLine(int on)
{
    return std::string("PRO ") + formatIntArg(on);
}

// The icon is worked out from the key, so key 8 gives 246008. The public flag and reservedText are
// left as they were.
void fill(ProfileRecord* r, const Entry (&e)[3], const char* freeText)
{
    for (int i = 0; i < 3; ++i) {
        r->entries[i].key = e[i].key;
        r->entries[i].icon = 246000 + e[i].key;
        snprintf(r->entries[i].text, sizeof r->entries[i].text, "%s", e[i].text);
    }
    snprintf(r->freeText, sizeof r->freeText, "%s", freeText);
}

class ProfileSend : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        CurrentCharacterSlot = 1;
        makeDefaultProfiles();
        // Slot 1 is the current one and slot 0 keeps the defaults, so a write to the wrong slot
        // would show. Entry 1 has key 0 but still has a text, which must not be sent.
        fill(&ProfileStore[1], {{3, "swords"}, {0, "old"}, {9, "about"}}, "stored words");
        ProfileWorkCopy = ProfileStore[1];
    }
};

TEST_F(ProfileSend, SettingSendsTheEditsHiddenOrUnsetAndStoresThem)
{
    const char* unset = BIG5("未設定");
    const char* hidden = BIG5("不公開");
    // One case per entry: key 0 with a text, a key with an empty text, and a text with a separator
    // character in it. The free text is empty as well.
    fill(&ProfileWorkCopy, {{0, "shields"}, {7, ""}, {8, "a|b"}}, "");
    snprintf(ProfileWorkCopy.reservedText, sizeof ProfileWorkCopy.reservedText, "kept");
    ASSERT_EQ(isProfileChanged(), 1);
    sendProfile(PROFILE_SEND_EDITS);
    ASSERT_EQ(sent.size(), 1u);
    // Key 0 puts the hidden words in place of "shields", and the empty texts go out as the unset
    // words. The third text is written here as it is sent, with \z for the |.
    EXPECT_EQ(sent[0], prsLine({{0, hidden}, {7, unset}, {8, "a\\zb"}}, unset));
    const ProfileRecord& stored = ProfileStore[1];
    EXPECT_STREQ(stored.entries[0].text, "shields") << "a hidden entry keeps its description";
    EXPECT_STREQ(stored.entries[1].text, unset);
    EXPECT_STREQ(stored.freeText, unset);
    EXPECT_EQ(stored.entries[2].key, 8);
    EXPECT_EQ(stored.entries[2].icon, 246008);
    // reservedText is not part of the PRS line, yet it must reach the store with the other edits.
    EXPECT_STREQ(stored.reservedText, "kept");
    // The unset words filled in for empty texts must not leave a difference between the store and
    // the edits.
    EXPECT_EQ(isProfileChanged(), 0);
    EXPECT_STREQ(ProfileStore[0].freeText, unset) << "the other slot";
}

TEST_F(ProfileSend, TheStoredProfileIsSentNotTheEdits)
{
    fill(&ProfileWorkCopy, {{4, "edited"}, {5, "edited"}, {6, "edited"}}, "edited");
    sendProfile(PROFILE_SEND_STORED);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], prsLine({{3, "swords"}, {0, BIG5("不公開")}, {9, "about"}}, "stored words"));
    EXPECT_STREQ(ProfileStore[1].entries[0].text, "swords");
    EXPECT_EQ(isProfileChanged(), 1) << "the edits stay unsent";
}

TEST_F(ProfileSend, EnteringTheGameSendsTheStoredProfileThenItsPublicFlag)
{
    // Flag 5 must be sent as 1, as every nonzero value counts as public. The profile goes first
    // here, the reverse of the order used by the page's public toggle.
    for (int flag : {0, 1, 5}) {
        sent.clear();
        ProfileStore[1].publicFlag = flag;
        sendProfileOnEnter();
        ASSERT_EQ(sent.size(), 2u) << flag;
        EXPECT_EQ(sent[0], prsLine({{3, "swords"}, {0, BIG5("不公開")}, {9, "about"}}, "stored words"));
        EXPECT_EQ(sent[1], proLine(flag != 0));
    }
}

TEST_F(ProfileSend, OnlyKeysDescriptionsAndTheFreeTextCountAsChanges)
{
    struct Case {
        const char* name;
        void (*edit)(ProfileRecord*);
        int changed;
    };
    // The comparison minds upper and lower case, as "old" to "Old" is a change. Cutting "stored
    // words" to "store" counts too, but an icon or public flag that differs does not.
    const Case cases[] = {
        {"nothing", [](ProfileRecord*) {}, 0},
        {"a key", [](ProfileRecord* r) { r->entries[2].key = 10; }, 1},
        {"a description", [](ProfileRecord* r) { r->entries[1].text[0] = 'O'; }, 1},
        {"the free text", [](ProfileRecord* r) { r->freeText[5] = 0; }, 1},
        {"an icon", [](ProfileRecord* r) { r->entries[0].icon = 1; }, 0},
        {"the public flag", [](ProfileRecord* r) { r->publicFlag = 1; }, 0},
        {"edited back", [](ProfileRecord* r) { snprintf(r->entries[0].text, 256, "%s", "swords"); }, 0},
    };
    for (const Case& c : cases) {
        // Starting each row from the stored record makes the row's own edit the sole difference.
        ProfileWorkCopy = ProfileStore[1];
        c.edit(&ProfileWorkCopy);
        EXPECT_EQ(isProfileChanged(), c.changed) << c.name;
    }
    // The records are for slots 0 and 1, so with slot 2 current both calls must send nothing at
    // all.
    CurrentCharacterSlot = 2;
    sent.clear();
    sendProfile(PROFILE_SEND_STORED);
    sendProfileOnEnter();
    EXPECT_TRUE(sent.empty()) << "no slot, no profile";
}

}  // namespace
