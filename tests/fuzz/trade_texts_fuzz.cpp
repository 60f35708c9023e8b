// The trade's partner texts: one text read as the partner's item groups,
// as a pet and as that pet's technique names, for a pet number the input
// chooses (also outside the five rows); then the own side copied from a bag
// and a pet whose technique order the input fills, and the offer's slot
// maps driven by the input's bytes. Every stored text must end inside its
// field, and the maps, marks and busy counts must agree. Input: two parts
// (fuzz_harness.h): the set-up bytes and the text. Last the same text and
// bytes go through the dispatcher as every trade message, TRPL to TROC,
// with the gates the set-up bytes choose.
#include "fuzz_harness.h"
#include "fuzz_trade_offer.h"

#include "base/options.h"
#include "field/gate_return_pending.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui_npc/trade_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

void expectTerminated(const char* text, size_t size)
{
    if (memchr(text, '\0', size) == nullptr)
        abort();
}

void checkRows(void)
{
    for (const auto& side : TradeItems)
        for (const TradeItemRecord& r : side) {
            expectTerminated(r.name, sizeof r.name);
            expectTerminated(r.secondName, sizeof r.secondName);
            for (const auto& line : r.description)
                expectTerminated(line, sizeof line);
            if (r.pageCount < 0 || r.pageCount > TRADE_DESCRIPTION_LINES / TRADE_DESCRIPTION_PAGE_LINES)
                abort();
        }
    for (const auto& side : TradePets)
        for (const TradePetRecord& p : side) {
            expectTerminated(p.name, sizeof p.name);
            expectTerminated(p.speciesName, sizeof p.speciesName);
            for (const PetTechniqueRecord& t : p.skills)
                expectTerminated(t.name, sizeof t.name);
        }
}

// One argument of a line: a number, or a text when text is set.
struct Arg {
    int number;
    const char* text;
};

// The line as the server sends it, arguments in order, then encoded.
void dispatch(const char* name, std::initializer_list<Arg> args)
{
    std::string plain = std::string(name) + " ";
    for (const Arg& a : args) {
        const char* piece = a.text != nullptr ? formatStringArg(a.text) : formatIntArg(a.number);
        if (piece == nullptr)
            return;
        plain += piece;
    }
    fuzzDispatchPlainLine(plain);
}

void runTradeMessages(const char* text, int pet, int gold, int result, unsigned gates)
{
    receiveSuspended = (gates & 1) != 0;
    fieldSuspended = (gates & 2) != 0;
    watchingBattle = (gates & 4) != 0;
    GateReturnPending = (gates & 8) != 0;
    dispatch("TRPL", {{0, text}});
    dispatch("TRS", {{0, text}, {pet, nullptr}});
    dispatch("TROP", {});
    dispatch("TRLG", {{gold, nullptr}});
    dispatch("TRLI", {{0, text}});
    dispatch("TRLP", {{pet, nullptr}, {0, text}});
    dispatch("TRLPS", {{pet, nullptr}, {0, text}});
    checkRows();
    dispatch("TROC", {{result, nullptr}});
    runWindowFrame();
    dispatch("TRCL", {});
    checkRows();
    receiveSuspended = fieldSuspended = watchingBattle = 0;
    GateReturnPending = 0;
    closeAllWindows();
    runWindowFrame();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> p = fuzzSplitParts(data, size, 2);
    const std::string& setup = p[0];
    auto byte = [&](size_t k) { return k < setup.size() ? (unsigned char)setup[k] : 0; };
    memset(TradeItems, 0, sizeof TradeItems);
    memset(TradePets, 0, sizeof TradePets);
    memset(ItemRecord, 0, sizeof ItemRecord);
    memset(PetRecord, 0, sizeof PetRecord);
    memset(ItemBusyCount, 0, sizeof ItemBusyCount);
    clearTradeSlotMaps();

    const char* text = p[1].c_str();
    int pet = (int)(signed char)byte(0);
    parsePartnerItems(text);
    parsePartnerPet(pet, text);
    parsePartnerPetSkills(pet, text);
    parsePartnerPetSkills(byte(1) % 5, text);
    checkRows();

    // The own side: a bag item per set bit, a pet with the input's order.
    for (int slot = 8; slot < 28; ++slot) {
        if (!((byte(2 + (slot - 8) / 8) >> ((slot - 8) % 8)) & 1))
            continue;
        ItemRecord[slot].used = 1;
        memset(ItemRecord[slot].name, 'n', sizeof ItemRecord[slot].name - 1);
        ItemRecord[slot].flags = (uint16_t)byte(5);
    }
    PetRecordData& own = PetRecord[byte(6) % 5];
    own.present = 1;
    memset(own.ownName, 'p', sizeof own.ownName - 1);
    for (int k = 0; k < 10; ++k) {
        own.techniqueOrder[k].used = (int16_t)(byte(7 + k) & 1);
        own.techniqueOrder[k].row = (int16_t)(signed char)byte(7 + k);
        memset(own.techniques[k].name, 't', sizeof own.techniques[k].name - 1);
    }
    copyBagItemsToTrade(TRADE_OWN);
    copyPetsToTrade(TRADE_OWN);
    swapTradeRows(TRADE_OWN, byte(17), byte(18));
    checkRows();

    // The offer: each byte an operation on a position and a slot.
    for (size_t k = 19; k + 1 < setup.size() && k < 19 + 2 * 64; k += 2) {
        int a = byte(k), b = byte(k + 1);
        switch (a % 3) {
        case 0: assignTradeItemSlot(a / 3 % 24 - 2, b % 32 - 2); break;
        case 1: releaseTradeItemSlot(b % 24 - 2); break;
        default: swapTradeItemSlots(a / 3 % 24 - 2, b % 24 - 2); break;
        }
        fuzzCheckTradeOffer();
    }
    for (int position = 0; position < TRADE_ITEM_ROWS; ++position)
        releaseTradeItemSlot(position);
    fuzzCheckTradeOffer();

    fuzzStartWindows();
    runTradeMessages(text, pet, (int)(byte(1) | byte(2) << 8), (signed char)byte(3), byte(4));
    fuzzCheckTradeOffer();
    return 0;
}
