// What the pet windows read of a PetRecord: the server's numbered fields by
// their meaning, and the pet at a pet order position. This is the one place
// that names them, in the record's order:
// race = species, experience and next = values 7-8, five further values and
// loyalty = values 10-15, base stats = K1-K5, ten further values = K10-K15
// then K6-K9, elements = values 16-19, injury = value 25 (the one field
// between the elements and the techniques), watch key = order value,
// walking = marked. The technique slot count is not placed: see below.
#pragma once

#include "model/game_model.h"

enum {
    PET_STATE_NONE = 0,
    PET_STATE_STANDBY = 1,
    PET_STATE_BATTLE = 2,
    PET_STATE_GROUND = 3,
    PET_WALK_REQUEST = 0x10,
    PET_ELEMENTS = 4,
    PET_FIRST_GROUP = 5,    // the five further values after the base stats
    PET_SECOND_GROUP = 10,  // the ten further values of the second message
    PET_BASE_STATS = 5,
    PET_RACE_COUNT = 10,
};

inline int petRace(const PetRecordData& p) { return p.species; }
inline int petExperience(const PetRecordData& p) { return p.values7to8[0]; }
inline int petNextExperience(const PetRecordData& p) { return p.values7to8[1]; }
inline int petFirstGroup(const PetRecordData& p, int i) { return i >= 0 && i < PET_FIRST_GROUP ? p.values10to15[i] : 0; }
inline int petLoyalty(const PetRecordData& p) { return p.values10to15[5]; }
inline int petBaseStat(const PetRecordData& p, int i) { return i >= 0 && i < PET_BASE_STATS ? p.valuesK1toK5[i] : 0; }
// Entries 0-5 come from the second message's fields 10-15, entries 6-9 from
// its fields 6-9.
inline int petSecondGroup(const PetRecordData& p, int i)
{
    if (i >= 0 && i < 6)
        return p.valuesK10toK15[i];
    return i >= 6 && i < PET_SECOND_GROUP ? p.valuesK6toK9[i - 6] : 0;
}
inline int petElement(const PetRecordData& p, int e) { return e >= 0 && e < PET_ELEMENTS ? p.values16to19[e] : 0; }
inline int petInjuryValue(const PetRecordData& p) { return p.value25; }
// A guess: the record has a technique count and a slot count but their
// fields are not known; value 21 (KP field 21) is taken for the slot count.
inline int petTechniqueSlots(const PetRecordData& p) { return p.value21; }
// Set by the second pet message; any change means the pet's data changed.
inline int petWatchKey(const PetRecordData& p) { return p.orderValue; }
inline int petWalking(const PetRecordData& p) { return p.marked; }
// The own name, or the species name when the own name is empty.
inline const char* petCurrentName(const PetRecordData& p) { return p.ownName[0] != '\0' ? p.ownName : p.speciesName; }

// The pet index at pet order position 0-4, -1 when that entry holds no
// present pet.
inline int petAtOrder(int position)
{
    if (position < 0 || position >= MAX_PETS || !PetOrderKeys[position].used)
        return -1;
    int pet = PetOrderKeys[position].row;
    return pet >= 0 && pet < MAX_PETS && PetRecord[pet].present ? pet : -1;
}

// The race name of 0-9; "" for another number.
const char* petRaceName(int race);
// The element bar graphic of piece k (0-9) of element e with value v:
// 0 for a hidden piece.
int petElementPiece(int e, int value, int k);
