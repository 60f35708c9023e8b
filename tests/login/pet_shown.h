// What the pages show of one pet, read from the pet's own record (the pet
// pages and the own rows of the bank and the trade), from a bank row or
// from the trade partner's row: the road tests compare them, so that a pet
// reads the same wherever it shows.
#pragma once

#include "model/game_model.h"
#include "ui/pet_values.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/trade_data.h"

#include <ostream>
#include <string>
#include <vector>

// Holds its own copies of the texts and numbers, so a value taken before a trade or a bank move
// can still be compared after the record it came from has changed.
struct PetShown {
    std::string name, speciesName;
    int level = 0, race = 0, lpMax = 0, fpMax = 0, loyalty = 0, extra = 0, graphic = 0;
    std::vector<int> stats, values, elements;
    std::vector<std::string> techniques;  // by slot, "" for a free slot

    // Compares member by member, and vectors by length as well as content, so two sources match
    // only if they fill equally many entries. A member added here joins the comparison by itself,
    // but each of the three readers below must fill it and PrintTo must list it.
    bool operator==(const PetShown&) const = default;
};

// GoogleTest finds this by argument type and prints both pets when a comparison fails, so it has
// to stay in the namespace of PetShown.
inline void PrintTo(const PetShown& p, std::ostream* os)
{
    // Takes the number lists and the technique names alike. The comma after each entry keeps free
    // slots visible: "Bite", "", "Claw" prints as Bite,,Claw,
    auto list = [os](const auto& v) {
        for (const auto& x : v)
            *os << x << ",";
    };
    *os << "{" << p.name << "/" << p.speciesName << " level " << p.level << " race " << p.race << " lp " << p.lpMax
        << " fp " << p.fpMax << " loyalty " << p.loyalty << " extra " << p.extra << " graphic " << p.graphic
        << " stats ";
    list(p.stats);
    *os << " values ";
    list(p.values);
    *os << " elements ";
    list(p.elements);
    *os << " techniques ";
    list(p.techniques);
    *os << "}";
}

// The index is used unchecked, so the caller must pass a valid one.
inline PetShown ownPetShown(int pet)
{
    const PetRecordData& p = PetRecord[pet];
    PetShown s;
    s.name = petCurrentName(p);
    s.speciesName = p.speciesName;
    s.level = p.level;
    s.race = petRace(p);
    s.lpMax = p.lpMax;
    s.fpMax = p.fpMax;
    s.loyalty = petLoyalty(p);
    s.extra = p.value20;
    s.graphic = p.graphic;
    for (int i = 0; i < PET_FIRST_GROUP; ++i)
        s.stats.push_back(petFirstGroup(p, i));
    for (int i = 0; i < PET_BASE_STATS; ++i)
        s.values.push_back(petBaseStat(p, i));
    for (int e = 0; e < PET_ELEMENTS; ++e)
        s.elements.push_back(petElement(p, e));
    // A free slot still adds an entry, so later techniques keep their position, and a name left in
    // an unused slot is not shown.
    for (const PetTechniqueRecord& t : p.techniques)
        s.techniques.push_back(t.used ? t.name : "");
    return s;
}

inline PetShown storedPetShown(int row)
{
    const StoredPetRecord& p = StoredPets[row];
    PetShown s;
    s.name = p.name;
    s.speciesName = p.speciesName;
    s.level = p.level;
    s.race = p.race;
    s.lpMax = p.maxLp;
    s.fpMax = p.maxFp;
    s.loyalty = p.loyalty;
    s.extra = p.extra;
    s.graphic = p.graphic;
    s.stats.assign(p.stats, p.stats + BANK_PET_STATS);
    s.values.assign(p.values, p.values + BANK_PET_VALUES);
    s.elements.assign(p.elements, p.elements + BANK_PET_ELEMENTS);
    // No used flag is consulted here: a free slot matches the other readers only if its text is
    // empty.
    for (const auto& t : p.techniques)
        s.techniques.push_back(t);
    return s;
}

inline PetShown tradePetShown(int side, int pet)
{
    const TradePetRecord& p = TradePets[side][pet];
    PetShown s;
    s.name = p.name;
    s.speciesName = p.speciesName;
    s.level = p.level;
    s.race = p.race;
    s.lpMax = p.lpMax;
    s.fpMax = p.fpMax;
    s.loyalty = p.loyalty;
    s.extra = p.extra;
    s.graphic = p.graphic;
    // The row values stand for the stats and the detail values for the values, both with the same
    // count.
    s.stats.assign(p.rowValues, p.rowValues + TRADE_PET_VALUES);
    s.values.assign(p.detailValues, p.detailValues + TRADE_PET_VALUES);
    s.elements.assign(p.elements, p.elements + TRADE_PET_ELEMENTS);
    for (const PetTechniqueRecord& t : p.skills)
        s.techniques.push_back(t.used ? t.name : "");
    return s;
}
