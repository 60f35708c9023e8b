// The older floor's senders of a text escaped as a field: the card and pet
// mails of the address book, the family's mail, pet mail, title and names,
// and the free title. Each text takes at most its cap of bytes once escaped,
// the terminator apart, as every reply's caps count them. The text boxes
// hold fewer bytes than the mail caps, so the senders get their texts here
// directly.
#include "guild_book_fixtures.h"
#include "legacy_address_fixtures.h"
#include "legacy_harness.h"

#include "model/game_model.h"
#include "net/line_codec.h"
#include "sent_lines.h"
#include "ui/title_page.h"
#include "ui_legacy/guild_book_windows.h"
#include "ui_legacy/legacy_address_book.h"
#include "ui_npc/family_settings_window.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class LegacyMailCaps : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        useLegacyMailFolder();
        putLegacyCard(3, "Rin", 1, 10);
        for (int p = 0; p < LEGACY_ADDRESS_CARDS; ++p)
            CardOrder[p] = p;
        LegacyAddressState.recipients[3] = 1;
        LegacyAddressState.currentCard = 3;
        putLegacyMailPet(2, "Pidge", 12);
        LegacyAddressState.carrierPet = 2;
        LegacyMailItemChoice.slot = -1;
        resetGuildFixture(0);
        putGuildMember(0, 1001, "Ada", 1, 1);
        sortGuildMembers();
        guildComposeMarks[0] = 1;
        guildMailMember = 0;
        guildMailPet = 2;
        petMailItem = -1;
    }
};

// The text that fills the cap exactly goes whole, one more character is
// left out whole, a double-byte character never in half.
TEST_F(LegacyMailCaps, EachTextFillsItsCapAndLeavesTheNextCharacterOutWhole)
{
    const std::string zero = std::string(encodeBase62(0)) + " ";
    const struct {
        const char* what;
        std::string head, tail;   // the line around its text field
        int cap;
        std::function<void(const char*)> send;
    } senders[] = {
        {"card mail", sentLine("MSG", {3}), zero, LEGACY_MAIL_ESCAPED_BYTES,
         [](const char* t) { ASSERT_EQ(sendLegacyCardMail(t), 1); }},
        {"pet mail to a card", sentLine("PMSG", {3, 2, -1}), zero, LEGACY_MAIL_ESCAPED_BYTES,
         [](const char* t) { ASSERT_EQ(sendLegacyPetMail(t), 1); }},
        {"family mail", sentLine("GML", {1001}), zero, GUILD_MAIL_ESCAPED_BYTES,
         [](const char* t) { ASSERT_EQ(sendGuildComposedMail(t), 1); }},
        {"pet mail to a member", sentLine("PGML", {1001, 2, -1}), zero, GUILD_MAIL_ESCAPED_BYTES,
         [](const char* t) { ASSERT_EQ(sendGuildPetMail(t), 1); }},
        {"family title", sentLine("GT", {4, GUILD_RIGHT_JOIN}), "", GUILD_NAME_ESCAPED_BYTES,
         [](const char* t) { sendFamilyTitle(4, GUILD_RIGHT_JOIN, t, GUILD_NAME_ESCAPED_BYTES); }},
        {"hall name", sentLine("GI", {3}), "", GUILD_NAME_ESCAPED_BYTES,
         [](const char* t) { sendFamilyName(3, t, GUILD_NAME_ESCAPED_BYTES); }},
        {"free title", sentLine("FT", {}), "", TITLE_FT_BYTES, [](const char* t) { sendFreeTitle(t); }},
    };
    for (const auto& s : senders) {
        for (const EscapedCapCase& k : escapedCapCases(s.cap)) {
            SCOPED_TRACE(std::string(s.what) + ": " + k.what);
            takeReceived();
            s.send(k.text.c_str());
            std::vector<std::string> lines = takeReceived();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], s.head + formatStringArg(k.field.c_str()) + s.tail);
        }
    }
}

} // namespace
