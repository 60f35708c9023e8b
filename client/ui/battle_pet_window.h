// The battle pet window (window 28): the own pets that stand by or fight,
// one row each in the pet order; a click on a standing-by pet summons it,
// the return button recalls the fighting one. Either goes to the server at
// once as the turn's command and the window closes.
#pragma once

#include "ui/window_controls.h"

struct DrawParams;

enum {
    BATTLE_PET_CONTROLS = 8,
    BATTLE_PET_ROWS = 3,
    BATTLE_PET_ROW_FIRST = 2,        // controls 2-4 are the rows
    BATTLE_PET_RETURN_BUTTON = 1,
    BATTLE_PET_RETURN_GRAPHIC = 244342,   // normal; 244343 held, 244344 hovered
    BATTLE_PET_RETURN_ALL = 0xFF,
};

extern const ControlDef BattlePetControls[BATTLE_PET_CONTROLS];

// The PetRecord index of row r: the r-th pet in the pet order among the
// present pets standing by or fighting; -1 for an empty row.
int battlePetAtRow(int r);

int updateBattlePetWindow(int arg);
int handleBattlePetReturn(int controlIndex, unsigned bits);
int handleBattlePetRow(int controlIndex, unsigned bits);

// One pet's row at (x, y): name, level, family, LP and FP of the battle,
// element bars, its state marks and the row frame. Nothing but the marks
// and the frame for a pet that is missing or neither standing by nor
// fighting.
void drawBattlePetRow(int x, int y, int pet, int textRun, int layer, const DrawParams* params);
