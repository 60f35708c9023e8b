// Own-palette slots: numbered palettes taken from graphics that carry one,
// each kept as an untinted and a tinted pixel table, rebuilt when the
// palette number or version changes. Drawing parameters name a slot.
#pragma once

#include "base/draw_params.h"

#include <cstdint>

enum { OWN_PALETTE_SLOTS = 1462 };   // slot 0 means none

struct OwnPaletteSlot {
    short paletteNo;        // low 16 bits of paletteNo and paletteVersion
    short paletteVersion;   // at the last build (-1 before the first)
    uint8_t untinted[256 * 4];
    uint8_t tinted[256 * 4];
    uint8_t palette[768];   // blue, green, red
};

// The slots (null until allocOwnPalettes) and the graphic number each slot
// takes its palette from.
extern OwnPaletteSlot* OwnPaletteSlots[OWN_PALETTE_SLOTS];
extern int ownPaletteGraphics[OWN_PALETTE_SLOTS];

void allocOwnPalettes(void);
void freeOwnPalettes(void);
// 2 when the parameters' slot is 0 or out of range (the slot is then set to
// 0); 0 when the slot is up to date; 1 after rebuilding it.
int checkOwnPalette(DrawParams* params);
// Reads the slot's graphic and builds its tables.
void buildOwnPalette(int slot);
