// The party's links on the field characters.
#pragma once

#include "field/field_characters.h"
#include "field/own_character_state.h"

struct Action;

// The cell of a character on the field; 0 when it is not known.
int getCharacterCell(const Action* act, int* x, int* y);
// The members from this row on close up toward the cell (x, y).
void chainPartyMembers(int row, int x, int y);
