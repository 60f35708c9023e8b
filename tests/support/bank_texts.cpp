/*
 * Builds the bank texts a server would send, in the field order the client reads them. Two group
 * writers put one item or one pet into a Payload, and the public functions add the kind letter in
 * front and the gold or the closing row behind. The order of the calls is the format: moving one
 * shifts every field after it.
 */
#include "bank_texts.h"

#include "payload_builder.h"

namespace {

void itemGroup(Payload& p, const BankItemGroup& g)
{
    p.dec(g.graphic).dec(g.count).dec(g.flags).text(g.name).text(g.secondName).text(g.description);
}

// Writes 33 fields for any pet, also an empty one: 14 single values and stats up to the graphic, 5
// values, 4 elements and 10 techniques.
void petGroup(Payload& p, const BankPetGroup& g)
{
    p.text(g.name).dec(g.level).dec(g.race).dec(g.maxLp).dec(g.maxFp);
    for (int s : g.stats)
        p.dec(s);
    p.dec(g.loyalty).dec(g.extra).text(g.speciesName).dec(g.graphic);
    for (int v : g.values)
        p.dec(v);
    for (int e : g.elements)
        p.dec(e);
    // Missing techniques become empty fields, so the field count stays fixed; those past the tenth
    // are dropped.
    for (size_t i = 0; i < 10; ++i)
        p.text(i < g.techniques.size() ? g.techniques[i] : "");
}

} // namespace

std::string bankAllText(const std::vector<BankItemGroup>& items, const std::vector<BankPetGroup>& pets, int gold)
{
    Payload p;
    p.text("A");
    // Short lists are filled up with default groups. 1 + 20 * 6 + 5 * 33 + 1 gives the 287 fields.
    for (size_t r = 0; r < 20; ++r)
        itemGroup(p, r < items.size() ? items[r] : BankItemGroup{});
    for (size_t i = 0; i < 5; ++i)
        petGroup(p, i < pets.size() ? pets[i] : BankPetGroup{});
    p.dec(gold);
    return p.str();
}

std::string bankGoldText(int gold)
{
    return Payload().text("G").dec(gold).str();
}

std::string bankItemsText(const std::vector<std::pair<int, BankItemGroup>>& rows)
{
    Payload p;
    p.text("I");
    for (const auto& r : rows) {
        p.dec(r.first);
        itemGroup(p, r.second);
    }
    // The row number -1 ends the list, so no count is sent.
    p.dec(-1);
    return p.str();
}

std::string bankPetsText(const std::vector<std::pair<int, BankPetGroup>>& pets)
{
    Payload p;
    p.text("P");
    for (const auto& r : pets) {
        p.dec(r.first);
        petGroup(p, r.second);
    }
    p.dec(-1);
    return p.str();
}
