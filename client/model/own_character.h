// The own character on the field.
#pragma once

#include <cstdint>

struct Action;
// The own character's Action, null while there is none.
extern Action* ownCharacterAction;
// 1 while the own character belongs to a party.
extern int16_t partyActive;

