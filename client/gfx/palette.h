// Palettes: the current palette, its fades and the colour conversion tables.
#pragma once

// The palette asked for (0-38), the conversion state counter and 1 while a fade runs.
extern int paletteNo;
extern int paletteVersion;
extern int paletteFadeActive;

// 1, or 0 when the palette cannot be started.
int initPalette(void);
// Asks for palette number (0-38) with a fade over frames.
void requestPalette(int number, int frames);
// One fade step, once a frame.
void updatePaletteFade(void);
void allocConvTables(void);
void freeConvTables(void);
void allocOwnPalettes(void);
void freeOwnPalettes(void);
// When the display holds a palette object, sets its 256 entries from the
// current palette (window mode).
void refreshPaletteObject(void);
