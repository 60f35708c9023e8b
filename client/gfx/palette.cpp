#include "gfx/palette.h"

#include "core/stand_in_calls.h"

int paletteNo;
int paletteVersion;
int paletteFadeActive;

// Stand-in until palettes are built: nothing to load.
int initPalette(void)
{
    noteStandInCall("initPalette");
    return standInResult("initPalette", 1);
}

// Stand-in until palettes are built: the palette is taken at once, so every
// fade is done as soon as it is asked for.
void requestPalette(int number, int frames)
{
    noteStandInCall("requestPalette");
    (void)frames;
    if (number < 0 || number > 38)
        return;
    paletteNo = number;
    paletteFadeActive = 0;
}

// Stand-in: no fade runs.
void updatePaletteFade(void)
{
    noteStandInCall("updatePaletteFade");
}

// Stand-in: no conversion cache.
void allocConvTables(void)
{
    noteStandInCall("allocConvTables");
}

// Stand-in: nothing to do yet.
void freeConvTables(void)
{
    noteStandInCall("freeConvTables");
}

// Stand-in: no own palettes.
void allocOwnPalettes(void)
{
    noteStandInCall("allocOwnPalettes");
}

// Stand-in: nothing to do yet.
void freeOwnPalettes(void)
{
    noteStandInCall("freeOwnPalettes");
}

// Stand-in: there is no palette object.
void refreshPaletteObject(void)
{
    noteStandInCall("refreshPaletteObject");
}
