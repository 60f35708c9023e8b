// The party's links on the field characters.
#pragma once

#include "field/field_characters.h"
#include "field/own_character_state.h"

struct Action;

// The cell of a character on the field; 0 when it is not known.
int getCharacterCell(const Action* act, int* x, int* y);
// The Action of a used party row (the own character's for its own row),
// looked up anew: a row's stored pointer may name an Action that went with
// the action list. Null for an unused row or a member out of view.
Action* partyRowAction(int row);
// 1 when the Action stands on its target cell.
int actionStandsOnTarget(const Action* a);
// The members from this row on close up toward the cell (x, y).
void chainPartyMembers(int row, int x, int y);
