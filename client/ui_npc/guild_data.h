// The family (guild) tables of the entered character.
#pragma once

// Forgets the own family, its members' names and titles and the titles, and
// closes the family settings window: the game entry and the family's end.
void resetGuildData(void);
