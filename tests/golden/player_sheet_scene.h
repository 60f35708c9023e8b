// The scene of the player data sheet cases: the character at the field's
// start with the server windows placed by their defaults, one known catalog
// category ("Cloth", picture 246012), and the sheet of player 7001 "Mira"
// opened from a catalog answer.
#pragma once

// The field position, window places and catalog lists; no server window.
void setUpPlayerSheetScene(void);
// Opens Mira's sheet with `freeText` as the player's own text; 1 when the
// window opened (it shows after its opening frames).
int openMirasPlayerSheet(const char* freeText);
