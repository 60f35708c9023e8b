// The mail messages: MSG, GML, AB, ABG, ABI, GM, GMI, PRE, PRM and PRAD with
// the input's payloads, GC and RGM by the set-up bytes, each encoded as the
// server sends it and run through the client's dispatcher, in the order of
// the set-up bytes' choice; then the unread queries and both files written.
// Input: eleven parts (fuzz_harness.h): the ten payloads in the order above
// and the set-up bytes (which messages go and how often, the card index,
// member id and contact key of the messages with an integer, the character
// slot, the receive gate, the history window's contact, kind and shown
// mail, the saved sort mode and the own key).
#include "fuzz_harness.h"

#include "base/options.h"
#include "base/save_slots.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/profile_file.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The line as the server sends it, then encoded and dispatched.
void dispatch(const char* name, const std::vector<int>& before, const std::string* text, const std::vector<int>& after)
{
    std::string plain = std::string(name) + " ";
    for (int value : before)
        plain += formatIntArg(value);
    if (text != nullptr) {
        const char* piece = formatStringArg(text->c_str());
        if (piece == nullptr)
            return;
        plain += piece;
    }
    for (int value : after)
        plain += formatIntArg(value);
    fuzzDispatchPlainLine(plain);
}

void requireEnds(const char* text, size_t size)
{
    if (memchr(text, 0, size) == nullptr)
        abort();
}

void requireEntries(const MailEntry* entries, int count)
{
    for (int i = 0; i < count; ++i) {
        requireEnds(entries[i].date, sizeof entries[i].date);
        requireEnds(entries[i].text, sizeof entries[i].text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool started = false;
    if (!started) {
        fuzzStartClient();
        makeSaveFolders();
        started = true;
    }
    if (!lineCodecReady() && initLineCodec(fuzzDiscardWrite, RPC_WORK_LENGTH) != 0)
        abort();
    std::vector<std::string> p = fuzzSplitParts(data, size, 11);
    unsigned char setup[16] = {};
    for (size_t k = 0; k < sizeof setup && k < p[10].size(); ++k)
        setup[k] = (unsigned char)p[10][k];

    resetSaveSlots();
    SlotList[0] = 0;
    CurrentListIndex = (setup[0] & 0x80) ? -1 : 0;
    CurrentCharacterSlot = (int16_t)((setup[0] & 0x40) ? (int8_t)setup[1] : setup[1] & 1);
    receiveSuspended = setup[0] & 0x20 ? 1 : 0;
    MailHistoryView = {(int8_t)setup[2], setup[3] % 4, (int8_t)setup[4]};
    savedSortMode = (int8_t)setup[5];
    int card = (setup[6] & 0x80) ? (int8_t)setup[6] : setup[6] % 60;
    int member = (int8_t)setup[7];
    int key = (int8_t)setup[8];
    if (ProfileRecord* own = currentStoredProfile())
        own->catalogNumber = (int8_t)setup[9];

    // Messages in the order of setup[10..15], three bits each: which one.
    for (int round = 0; round < 12; ++round) {
        int pick = setup[10 + round % 6] >> (round / 6 * 4) & 0xf;
        switch (pick) {
        case 0: dispatch("MSG", {card}, &p[0], {0}); break;
        case 1: dispatch("GML", {member}, &p[1], {0}); break;
        case 2: dispatch("AB", {}, &p[2], {}); break;
        case 3: dispatch("ABG", {}, &p[3], {}); break;
        case 4: dispatch("ABI", {card}, &p[4], {}); break;
        case 5: dispatch("GM", {}, &p[5], {}); break;
        case 6: dispatch("GMI", {0}, &p[6], {}); break;
        case 7: dispatch("PRE", {}, &p[7], {}); break;
        case 8: dispatch("PRM", {key}, &p[8], {0}); break;
        case 9: dispatch("PRAD", {}, &p[9], {}); break;
        case 10: dispatch("GC", {}, nullptr, {}); break;
        case 11: dispatch("RGM", {member}, nullptr, {}); break;
        default: break;
        }
    }

    for (int s = 0; s < MAIL_CHARACTER_SLOTS; ++s) {
        for (int c = 0; c < MAIL_CARDS; ++c)
            requireEntries(MailHistory[s][c], MAIL_HISTORY_DEPTH);
        for (int r = 0; r < MAIL_GUILD_ROWS; ++r)
            requireEntries(GuildMailHistory[s][r].entries, MAIL_HISTORY_DEPTH);
    }
    for (int r = 0; r < MINI_MAIL_CONTACTS; ++r) {
        requireEntries(MiniMailHistory[r], MAIL_HISTORY_DEPTH);
        requireEnds(MiniMailContact[r].name, sizeof MiniMailContact[r].name);
        requireEnds(MiniMailContact[r].title, sizeof MiniMailContact[r].title);
        requireEnds(MiniMailContact[r].familyName, sizeof MiniMailContact[r].familyName);
    }
    for (const AddressCardData& c : AddressCard) {
        requireEnds(c.name, sizeof c.name);
        requireEnds(c.familyName, sizeof c.familyName);
        requireEnds(c.groupText, sizeof c.groupText);
    }
    // CardOrder stays a permutation of the cards.
    int seen[MAIL_CARDS] = {};
    for (int position = 0; position < MAIL_CARDS; ++position) {
        int c = CardOrder[position];
        if (c < 0 || c >= MAIL_CARDS || seen[c]++)
            abort();
    }
    if (GuildMemberCount < 0 || GuildMemberCount > MAX_GUILD_MEMBERS)
        abort();
    if (MailHistoryView.shown > 9 && (int8_t)setup[4] <= 9)
        abort();
    int list = 0, index = 0;
    selectFirstUnreadContact();
    findFirstUnreadMail(&list, &index);
    if (list < -1 || list > 2)
        abort();
    writeMailFile();
    writeGuildMailFile();

    // The next input starts from nothing.
    receiveSuspended = 0;
    resetGameModel();
    clearMailImages();
    resetMiniMailContacts();
    for (int i = 0; i < MAIL_CARDS; ++i)
        CardOrder[i] = i;
    return 0;
}
