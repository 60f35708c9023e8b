// The own character on the field.
#pragma once

struct Action;
// The own character's Action, null while there is none.
extern Action* ownCharacterAction;

void removeOwnCharacter(void);
