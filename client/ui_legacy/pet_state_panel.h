// The pet state editor beside the older pet list: a working state per pet
// (0 rest, 1 standby, 2 battle), at most one pet in battle and three pets
// out in all, sent as KS on OK.
#pragma once

#include <cstdint>

enum { PANEL_PETS = 5 };

struct PetStatePanelData {
    uint8_t open;          // the panel flag
    uint8_t lastOpen;      // its value in the last frame
    int16_t working[PANEL_PETS];
    int standby, battle;   // the counts S and B
};
extern PetStatePanelData PetStatePanel;

void petStatePanel(int x, int y);
// A press on a toggle of a present pet: toggle 0 rest, 1 standby, 2
// battle. Returns the sound it plays (0 none).
int pressPetStateToggle(int pet, int toggle);
