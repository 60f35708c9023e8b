// Palettes: the 256-colour palette of the screen, the numbered palette
// files, timed fades between palettes with the tint that follows them, and
// the pixel tables through which 8-bit graphics become screen pixels.
#pragma once

#include <cstdint>

enum {
    PALETTE_COUNT = 39,           // palette numbers 0-38
    PALETTE_FILE_FIRST = 16,      // a palette file holds entries 16-239
    PALETTE_FILE_COLOURS = 224,
    PALETTE_FILE_SIZE = 672,
    PALETTE_BLACK_ENTRY = 168,    // always black on the screen
    PALETTE_PATH_SIZE = 128,
};

// One colour: red, green, blue and a flag byte (2 or 5).
struct PaletteEntry {
    uint8_t red, green, blue, flags;
};

struct PaletteDef {
    short minEdition;                 // lowest DataEdition that has the file
    char path[PALETTE_PATH_SIZE];     // below the bin folder
};
extern const PaletteDef PaletteDefs[PALETTE_COUNT];
// Target tint of each palette number: blue, green, red (128 unchanged).
extern const uint8_t paletteTintTable[PALETTE_COUNT][3];

// The palette the screen shows; entries 0-15 and 240-255 are fixed.
extern PaletteEntry currentPalette[256];
// currentPalette as palette file 0 left it at start (entry 168 as the file has it).
extern PaletteEntry basePalette[256];
// The palette asked for (0-38), the conversion state counter, and 1 while
// fade steps are applied.
extern int paletteNo;
extern int paletteVersion;
extern int paletteFadeActive;
// The tint (blue, green, red; 128 unchanged) and its per-channel lookup
// tables, entry i = min(255, i x tint >> 7).
extern uint8_t paletteTint[3];
extern uint8_t tintLookup[3][256];

// The pixel tables of currentPalette. Only the one of the screen's depth is
// kept up to date. Entry 0 is 0 (transparent); any other entry whose pixel
// would be 0 holds 1 (24 bits: blue byte 1).
extern uint16_t pixelTable16[256];
extern uint8_t pixelTable24[256 * 3];   // blue, green, red per entry
extern uint32_t pixelTable32[256];      // 0x00RRGGBB

// The screen depth the tables are made for (8, 16, 24 or 32) and, on 16
// bits, each channel's contribution of every 8-bit level; read from the back
// buffer by initPalette (16 bits 565 while there is no display).
extern int PaletteDepth;
struct ChannelLevels {
    uint16_t blue, green, red;
};
extern ChannelLevels PaletteChannelTable[256];
// The screen pixel of a colour at PaletteDepth, written into entry i of a
// table laid out as the pixel tables are (2, 3 or 4 bytes an entry; 8 bits:
// one byte, the index itself). Entry 0 becomes 0, any other 0 becomes 1.
void storeScreenPixel(uint8_t* table, int i, int red, int green, int blue);

// 1, or 0 after its box when palette file 0 cannot be read.
int initPalette(void);
// Everything above and the fade as before the first initPalette of a run:
// no palette file read, no fade started. A program that starts the client
// more than once (the test programs) calls it between the starts.
void resetPaletteState(void);
// Reads palette file number into out: entries 16-239 from the file (flag
// 5), the others copied from currentPalette. 1, or 0 after its box.
int loadPaletteFile(int number, PaletteEntry out[256]);
// Asks for palette number (0-38) with a fade over frames (at least 1).
void requestPalette(int number, int frames);
// One fade step, once a frame.
void updatePaletteFade(void);
// When the display is open, sets its 256 colours from the current palette.
void refreshPaletteObject(void);
