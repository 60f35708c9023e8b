// The family (guild) tables of the entered character.
#pragma once

// Forgets the family's members, titles and rows.
void resetGuildData(void);
