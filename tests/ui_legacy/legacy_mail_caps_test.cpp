// The older floor's senders of a text escaped as a field: the card and pet
// mails of the address book and the family's mail and pet mail, whose
// texts go to the senders directly, and the family details' names and
// titles and the status window's free title, sent from their windows. Each
// text takes at most its cap of bytes once escaped, the terminator apart,
// as every reply's caps count them.
#include "guild_book_fixtures.h"
#include "legacy_address_fixtures.h"
#include "legacy_harness.h"
#include "status_skill_fixtures.h"

#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_headless.h"
#include "sent_lines.h"
#include "ui_legacy/guild_book_windows.h"
#include "ui_legacy/legacy_address_book.h"
#include "ui_legacy/status_skill_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_npc/mail_store.h"

#include <gtest/gtest.h>

#include <cstring>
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

// The mail boxes hold fewer bytes than the mail caps, so the senders get
// their texts directly. The text that fills the cap exactly goes whole, one
// more character is left out whole, a double-byte character never in half.
TEST_F(LegacyMailCaps, EachMailFillsItsCapAndLeavesTheNextCharacterOutWhole)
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

// Fills a box past the 16 bytes typing leaves in it, as the windows' own
// presses hand it on.
void fillBox(TextInputBox* box, const std::string& text)
{
    ASSERT_LT(text.size(), sizeof box->text);
    memcpy(box->text, text.c_str(), text.size() + 1);
    box->length = box->caret = (int)text.size();
}

// The family details' names and new title and the status window's nickname
// go from their windows' set buttons, each text escaped into at most 128
// bytes: the text that fills them goes whole, one more character is left
// out whole, a double-byte character never in half.
TEST_F(LegacyMailCaps, TheFamilyNamesTitleAndNicknameFillTheirCapFromTheirWindows)
{
    const int cap = 128;
    putLegacyPlayer();              // the nickname "Nick"
    GuildInfo.ownTitleIndex = 0;    // and the family's leader still
    const struct {
        const char* what;
        int kind, page;      // the window (2 the status window) and its page
        TextInputBox* box;
        int x, y;            // its set button
        std::string head;    // the line before its text field
    } presses[] = {
        {"family name", GUILD_DETAILS_KIND, 0, &GuildDetails.boxes[0], 230, 68, sentLine("GI", {2})},
        {"hall name", GUILD_DETAILS_KIND, 0, &GuildDetails.boxes[1], 230, 128, sentLine("GI", {3})},
        {"new title", GUILD_DETAILS_KIND, 0, &GuildDetails.boxes[2], 230, 190, sentLine("GT", {-1, 0})},
        {"nickname", 2, 2, &titleNameBox, 230, 68, sentLine("FT", {})},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        if (!isWindowKindOpen(p.kind)) {
            ASSERT_TRUE(openKind(p.kind));
            if (p.page > 0) {
                leftPress(7 + 90 * p.page + 30, 416 + 8);
                frame();
            }
            mouseAt(0, 470);
            frame();
        }
        for (const EscapedCapCase& k : escapedCapCases(cap)) {
            SCOPED_TRACE(k.what);
            platHeadlessAdvanceClock(GUILD_REQUEST_SPACING_MS + 1);
            takeReceived();
            ASSERT_NO_FATAL_FAILURE(fillBox(p.box, k.text));
            leftPress(p.x, p.y);
            frame();
            EXPECT_EQ(takeReceived(), std::vector<std::string>{p.head + formatStringArg(k.field.c_str())});
        }
    }
}

} // namespace
