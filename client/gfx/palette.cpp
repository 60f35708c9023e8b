/*
 * Keeps the 256 screen colours, fades them between numbered palette files and turns them into
 * pixel values of the screen's depth. initPalette fills currentPalette from palette file 0, reads
 * the screen format and builds the pixel table, so it has to run before the tables are used.
 * requestPalette merely notes a number and a length. updatePaletteFade, called once a frame, sees
 * that the number differs from StartedPaletteNo, reads the file and then moves colours and tint
 * one step a call. The fade leaves the display's own 256 colours alone; refreshPaletteObject sends
 * those.
 */
#include "gfx/palette.h"

#include "base/main_window_state.h"
#include "base/options.h"
#include "gfx/color_conv.h"
#include "gfx/data_edition.h"
#include "plat_core.h"
#include "plat_text.h"
#include "plat_video.h"

#include <cstdio>
#include <cstring>

// Indexed by palette number, in step with paletteTintTable. Numbers 32 to 38 name the files of 10,
// 6, 8, 4, 14, 15 and 31 again, with the same tints; as the number decides whether a fade starts,
// going from 10 to 32 still runs one.
const PaletteDef PaletteDefs[PALETTE_COUNT] = {
    {0, "pal\\palet_00.qmp"},     {0, "pal\\palet_01.qmp"},     {0, "pal\\palet_02.qmp"},
    {0, "pal\\palet_03.qmp"},     {0, "pal\\palet_04.qmp"},     {0, "pal\\palet_05.qmp"},
    {0, "pal\\palet_06.qmp"},     {0, "pal\\palet_07.qmp"},     {0, "pal\\palet_08.qmp"},
    {0, "pal\\palet_09.qmp"},     {0, "pal\\palet_10.qmp"},     {0, "pal\\palet_11.qmp"},
    {0, "pal\\palet_12.qmp"},     {0, "pal\\palet_13.qmp"},     {0, "pal\\palet_14.qmp"},
    {0, "pal\\palet_15.qmp"},     {0, "pal\\palet_opA.qmp"},    {0, "pal\\palet_opB.qmp"},
    {0, "pal\\palet_opC.qmp"},    {0, "pal\\palet_black.qmp"},  {0, "pal\\palet_white.qmp"},
    {0, "pal\\palet_logo00.qmp"}, {0, "pal\\palet_logo01.qmp"}, {1, "pal\\palet_logo02.qmp"},
    {1, "pal\\palet_opAex.qmp"},  {1, "pal\\palet_opBex.qmp"},  {1, "pal\\palet_ld2.qmp"},
    {2, "pal\\palet_ssv2.qmp"},   {1, "pal\\palet_tiex.qmp"},   {2, "pal\\palet_tiv2_1.qmp"},
    {2, "pal\\palet_tiv2_2.qmp"}, {0, "pal\\palet_e_s.qmp"},    {0, "pal\\palet_10.qmp"},
    {0, "pal\\palet_06.qmp"},     {0, "pal\\palet_08.qmp"},     {0, "pal\\palet_04.qmp"},
    {0, "pal\\palet_14.qmp"},     {0, "pal\\palet_15.qmp"},     {0, "pal\\palet_e_s.qmp"},
};

// A value of 255 nearly doubles a channel, 100 x 255 >> 7 being 199, while 0, as for number 19,
// turns it black at every level.
const uint8_t paletteTintTable[PALETTE_COUNT][3] = {
    {128, 128, 128}, {90, 120, 150},  {128, 86, 86},   {128, 120, 120}, {128, 160, 128}, {160, 160, 128},
    {160, 128, 128}, {160, 128, 160}, {128, 128, 160}, {96, 144, 160},  {128, 160, 160}, {128, 160, 144},
    {112, 112, 112}, {96, 96, 96},    {128, 192, 255}, {255, 255, 255}, {128, 192, 255}, {128, 128, 128},
    {128, 128, 128}, {0, 0, 0},       {255, 255, 255}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128},
    {128, 128, 128}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128},
    {128, 128, 128}, {128, 128, 128}, {128, 160, 160}, {160, 128, 128}, {128, 128, 160}, {128, 160, 128},
    {128, 192, 255}, {255, 255, 255}, {128, 128, 128},
};

PaletteEntry currentPalette[256];
PaletteEntry basePalette[256];
int paletteNo;
int paletteVersion;
int paletteFadeActive;
uint8_t paletteTint[3] = {128, 128, 128};
uint8_t tintLookup[3][256];
uint16_t pixelTable16[256];
uint8_t pixelTable24[256 * 3];
uint32_t pixelTable32[256];
int PaletteDepth = 16;
ChannelLevels PaletteChannelTable[256];

namespace {

// The 32 fixed entries: 0-15 and 240-255, red, green, blue, flags.
const PaletteEntry FixedLow[16] = {
    {0, 0, 0, 2},       {128, 0, 0, 2},     {0, 128, 0, 2},     {128, 128, 0, 2},
    {0, 0, 128, 2},     {128, 0, 128, 2},   {0, 128, 128, 2},   {192, 192, 192, 2},
    {192, 220, 192, 2}, {166, 202, 240, 2}, {222, 0, 0, 5},     {255, 95, 0, 5},
    {255, 255, 160, 5}, {0, 95, 210, 5},    {80, 210, 255, 5},  {40, 225, 40, 5},
};
const PaletteEntry FixedHigh[16] = {
    {245, 195, 150, 5}, {225, 160, 95, 5},  {195, 125, 70, 5},  {155, 85, 30, 5},
    {70, 65, 55, 5},    {40, 35, 30, 5},    {255, 251, 240, 2}, {160, 160, 164, 2},
    {128, 128, 128, 2}, {255, 0, 0, 2},     {0, 255, 0, 2},     {255, 255, 0, 2},
    {0, 0, 255, 2},     {255, 0, 255, 2},   {0, 255, 255, 2},   {255, 255, 255, 2},
};

int PaletteFileLoaded;       // palette file 0 was read once
int PaletteObjectMade;       // the display palette was set by initPalette

// Fade state.
int FadeFrames;
// -1 matches no palette number, so the first updatePaletteFade starts a fade even for palette 0.
int StartedPaletteNo = -1;
int FadeRunning;
int FadeFrame;
int VersionStepCount;
// Entries 0-15 and 240-255 stay zero, as a file covers just 16-239; the fade does not copy them to
// currentPalette.
PaletteEntry FadeTarget[256];
// Kept as floats so that steps below one level add up: 10 to 20 over 40 frames moves 0.25 a step,
// and the byte in currentPalette changes on every fourth one.
float FadeColour[256][3];    // blue, green, red
float FadeStep[256][3];
float TintColour[3];
float TintStep[3];

// Channel packing of the screen format.
int LossRed, LossGreen, LossBlue;
int ShiftRed, ShiftGreen, ShiftBlue;

void writeFixedEntries(void)
{
    memcpy(&currentPalette[0], FixedLow, sizeof FixedLow);
    memcpy(&currentPalette[240], FixedHigh, sizeof FixedHigh);
}

// Has to follow a read whose colours go to the screen, since the file may hold another colour
// there. loadPaletteFile leaves the entry as read.
void forceBlackEntry(PaletteEntry* palette)
{
    palette[PALETTE_BLACK_ENTRY].red = 0;
    palette[PALETTE_BLACK_ENTRY].green = 0;
    palette[PALETTE_BLACK_ENTRY].blue = 0;
}

void buildPaletteFilePath(int number, char* out, int outSize)
{
    snprintf(out, (size_t)outSize, "%s\\%s", BinFolder, PaletteDefs[number].path);
}

// Reads the 224 colours of palette file number into entries 16-239 of out
// (flag 5); colours past a short file's end are black. 0 when it cannot be
// opened.
int readPaletteColours(int number, PaletteEntry* out)
{
    // Two bytes more than folder and path, for the backslash and the closing zero.
    char path[(int)FOLDER_NAME_SIZE + (int)PALETTE_PATH_SIZE + 2];
    buildPaletteFilePath(number, path, (int)sizeof path);
    FILE* f = platOpenFile(path, "rb");
    if (!f)
        return 0;
    uint8_t bytes[PALETTE_FILE_SIZE] = {};
    size_t got = fread(bytes, 1, sizeof bytes, f);
    fclose(f);
    memset(bytes + got, 0, sizeof bytes - got);
    for (int i = 0; i < PALETTE_FILE_COLOURS; ++i) {
        PaletteEntry* e = &out[PALETTE_FILE_FIRST + i];
        // The file stores blue first while PaletteEntry starts with red, so the order is turned
        // round here. Entry 168, for example, is i = 152 and comes from bytes 456 to 458.
        e->blue = bytes[3 * i];
        e->green = bytes[3 * i + 1];
        e->red = bytes[3 * i + 2];
        e->flags = 5;
    }
    return 1;
}

void showPaletteFileBox(void)
{
    showMainWindowBox(BIG5("請放入星淵文件夾下使用登陸器運行! "), CP_BIG5, BIG5("錯誤!"), CP_BIG5,
                      PLAT_MB_OK | PLAT_MB_ICONERROR);
}

// The screen format: the back buffer's, or 16 bits 565 without a display.
void readScreenFormat(void)
{
    PlatPixelFormat format;
    PlatSurface* back = platDisplayBackBuffer();
    if (back)
        platSurfaceFormat(back, &format);
    else
        platDefaultPixelFormat(16, &format);
    PaletteDepth = format.bitsPerPixel;
    int blueBits = platCountBits(format.blueMask);
    int greenBits = platCountBits(format.greenMask);
    int redBits = platCountBits(format.redMask);
    // With 565 the losses are 3, 2, 3 and the shifts 0, 5, 11 for blue, green, red. The shifts
    // take the channels as packed without gaps, blue lowest.
    LossBlue = 8 - blueBits;
    LossGreen = 8 - greenBits;
    LossRed = 8 - redBits;
    ShiftBlue = 0;
    ShiftGreen = blueBits;
    ShiftRed = blueBits + greenBits;
    // On 565, level 255 gives blue 31, green 63 << 5 = 0x07E0 and red 31 << 11 = 0xF800, so or-ing
    // the three makes white 0xFFFF. Other depths do not use this table and leave it as it was.
    if (PaletteDepth == 16) {
        for (int i = 0; i < 256; ++i) {
            PaletteChannelTable[i].blue = (uint16_t)((i >> LossBlue) << ShiftBlue);
            PaletteChannelTable[i].green = (uint16_t)((i >> LossGreen) << ShiftGreen);
            PaletteChannelTable[i].red = (uint16_t)((i >> LossRed) << ShiftRed);
        }
    }
}

// Both first and last are included. At 8 bits there is no table to fill, as the pixel is the
// palette index itself.
void buildPixelTable(int first, int last)
{
    uint8_t* table = PaletteDepth == 16   ? (uint8_t*)pixelTable16
                     : PaletteDepth == 24 ? pixelTable24
                     : PaletteDepth == 32 ? (uint8_t*)pixelTable32
                                          : nullptr;
    if (!table)
        return;
    for (int i = first; i <= last; ++i)
        storeScreenPixel(table, i, currentPalette[i].red, currentPalette[i].green, currentPalette[i].blue);
}

void buildTintLookup(void)
{
    for (int c = 0; c < 3; ++c) {
        int t = paletteTint[c];
        for (int i = 0; i < 256; ++i) {
            // A tint of 192 turns 100 into 150; 200 would become 300 and is held at 255.
            int v = t == 128 ? i : (i * t) >> 7;
            tintLookup[c][i] = (uint8_t)(v > 255 ? 255 : v);
        }
    }
}

void setDisplayColours(void)
{
    uint8_t rgb[256 * 3];
    for (int i = 0; i < 256; ++i) {
        rgb[3 * i] = currentPalette[i].red;
        rgb[3 * i + 1] = currentPalette[i].green;
        rgb[3 * i + 2] = currentPalette[i].blue;
    }
    platSetDisplayPalette(rgb);
}

// Starts the fade to paletteNo; 0 when its file is not there yet.
int startFade(void)
{
    // Returning 0 leaves StartedPaletteNo unchanged, so updatePaletteFade tries again on its next
    // call and the colours stay as they are meanwhile.
    if (PaletteDefs[paletteNo].minEdition > DataEdition)
        return 0;
    if (!readPaletteColours(paletteNo, FadeTarget))
        return 0;
    forceBlackEntry(FadeTarget);
    // The fade sets out from the colours reached so far, so a request in the middle of another
    // fade carries on without a jump.
    const PaletteEntry* cur = currentPalette;
    for (int i = PALETTE_FILE_FIRST; i < PALETTE_FILE_FIRST + PALETTE_FILE_COLOURS; ++i) {
        const float current[3] = {(float)cur[i].blue, (float)cur[i].green, (float)cur[i].red};
        const float target[3] = {(float)FadeTarget[i].blue, (float)FadeTarget[i].green, (float)FadeTarget[i].red};
        for (int c = 0; c < 3; ++c) {
            FadeColour[i][c] = current[c];
            // From 40 to 100 over 30 frames is 2.0 a step. While FadeFrames is still 0, before any
            // request, the steps are 0 and applyFadeStep goes straight to the target.
            FadeStep[i][c] = FadeFrames > 0 ? (float)((double)(target[c] - current[c]) / FadeFrames) : 0.0f;
        }
    }
    FadeRunning = 1;
    paletteVersion = 1;
    VersionStepCount = 0;
    StartedPaletteNo = paletteNo;
    for (int c = 0; c < 3; ++c) {
        TintColour[c] = (float)paletteTint[c];
        TintStep[c] = FadeFrames > 0 ? (float)((double)(paletteTintTable[paletteNo][c] - paletteTint[c]) / FadeFrames)
                                     : 0.0f;
    }
    FadeFrame = 0;
    return 1;
}

// Added steps may drift past either end, and converting a float that does not fit uint8_t is
// undefined, so both ends are held first. Fractions are dropped: 99.9 gives 99.
uint8_t truncateToByte(float v)
{
    if (v <= 0.0f)
        return 0;
    if (v >= 255.0f)
        return 255;
    return (uint8_t)v;
}

// A fade over n frames takes n + 1 calls: n steps, then one that copies the exact target and so
// clears away what truncation and float rounding left. With 1 frame the first call makes the whole
// move and the second settles it.
void applyFadeStep(void)
{
    FadeFrame++;
    if (FadeFrame <= FadeFrames) {
        for (int i = PALETTE_FILE_FIRST; i < PALETTE_FILE_FIRST + PALETTE_FILE_COLOURS; ++i) {
            for (int c = 0; c < 3; ++c)
                FadeColour[i][c] += FadeStep[i][c];
            currentPalette[i].blue = truncateToByte(FadeColour[i][0]);
            currentPalette[i].green = truncateToByte(FadeColour[i][1]);
            currentPalette[i].red = truncateToByte(FadeColour[i][2]);
        }
        for (int c = 0; c < 3; ++c) {
            TintColour[c] += TintStep[c];
            paletteTint[c] = truncateToByte(TintColour[c]);
        }
        paletteFadeActive = 1;
    } else {
        for (int i = PALETTE_FILE_FIRST; i < PALETTE_FILE_FIRST + PALETTE_FILE_COLOURS; ++i)
            currentPalette[i] = FadeTarget[i];
        memcpy(paletteTint, paletteTintTable[StartedPaletteNo], sizeof paletteTint);
        FadeRunning = 0;
        paletteFadeActive = 0;
        paletteVersion += 10;
    }
}

} // namespace

void storeScreenPixel(uint8_t* table, int i, int red, int green, int blue)
{
    switch (PaletteDepth) {
    case 16: {
        // The three levels index the table, so they have to lie within 0 to 255. On 565, dark
        // colours pack to 0 as black does: red 7, green 3, blue 7 lose all their bits and are
        // stored as 1 unless i is 0.
        uint16_t p = (uint16_t)(PaletteChannelTable[red].red | PaletteChannelTable[green].green |
                                PaletteChannelTable[blue].blue);
        if (i == 0)
            p = 0;
        else if (p == 0)
            p = 1;
        // Copied bytewise because a byte table need not be aligned for 16-bit writes.
        memcpy(table + 2 * i, &p, 2);
        break;
    }
    case 24: {
        uint8_t* e = table + 3 * i;
        e[0] = (uint8_t)blue;
        e[1] = (uint8_t)green;
        e[2] = (uint8_t)red;
        if (i == 0)
            e[0] = e[1] = e[2] = 0;
        else if (!e[0] && !e[1] && !e[2])
            e[0] = 1;
        break;
    }
    case 32: {
        uint32_t p = ((uint32_t)red << 16) | ((uint32_t)green << 8) | (uint32_t)blue;
        if (i == 0)
            p = 0;
        else if (p == 0)
            p = 1;
        memcpy(table + 4 * i, &p, 4);
        break;
    }
    default:
        table[i] = (uint8_t)i;
        break;
    }
}

void resetPaletteState(void)
{
    memset(currentPalette, 0, sizeof currentPalette);
    memset(basePalette, 0, sizeof basePalette);
    paletteNo = 0;
    paletteVersion = 0;
    paletteFadeActive = 0;
    memset(paletteTint, 128, sizeof paletteTint);
    memset(tintLookup, 0, sizeof tintLookup);
    memset(pixelTable16, 0, sizeof pixelTable16);
    memset(pixelTable24, 0, sizeof pixelTable24);
    memset(pixelTable32, 0, sizeof pixelTable32);
    PaletteDepth = 16;
    memset(PaletteChannelTable, 0, sizeof PaletteChannelTable);
    // Clearing this makes the next initPalette read file 0 again and, with it, rebuild tintLookup,
    // which is all zero until then.
    PaletteFileLoaded = 0;
    PaletteObjectMade = 0;
    FadeFrames = 0;
    StartedPaletteNo = -1;
    FadeRunning = 0;
    FadeFrame = 0;
    VersionStepCount = 0;
    memset(FadeTarget, 0, sizeof FadeTarget);
    memset(FadeColour, 0, sizeof FadeColour);
    memset(FadeStep, 0, sizeof FadeStep);
    memset(TintColour, 0, sizeof TintColour);
    memset(TintStep, 0, sizeof TintStep);
    LossRed = LossGreen = LossBlue = 0;
    ShiftRed = ShiftGreen = ShiftBlue = 0;
}

// The order matters: the file's colours go in after the fixed entries, and basePalette is copied
// before entry 168 is blackened. Later calls skip the file and keep the colours that fades have
// reached. After a failed read PaletteFileLoaded stays 0, so another call tries the file again.
int initPalette(void)
{
    writeFixedEntries();
    if (!PaletteFileLoaded) {
        if (!readPaletteColours(0, currentPalette)) {
            showPaletteFileBox();
            return 0;
        }
        memcpy(basePalette, currentPalette, sizeof basePalette);
        PaletteFileLoaded = 1;
        buildTintLookup();
    }
    forceBlackEntry(currentPalette);
    setDisplayColours();
    PaletteObjectMade = 1;
    int depthBefore = PaletteDepth;
    readScreenFormat();
    // A display made again at another depth needs the base table anew.
    if (PaletteDepth != depthBefore)
        baseConvTable.paletteNo = -1;
    buildPixelTable(0, 255);
    paletteFadeActive = 0;
    return 1;
}

// When the file cannot be opened, out is left as it was, since both copies come after the read.
int loadPaletteFile(int number, PaletteEntry out[256])
{
    if (number < 0 || number >= PALETTE_COUNT || !out)
        return 0;
    if (!readPaletteColours(number, out)) {
        showPaletteFileBox();
        return 0;
    }
    memcpy(&out[0], &currentPalette[0], PALETTE_FILE_FIRST * sizeof(PaletteEntry));
    memcpy(&out[240], &currentPalette[240], 16 * sizeof(PaletteEntry));
    return 1;
}

// A refused number leaves the earlier request standing. An accepted one takes effect in the next
// updatePaletteFade, which is where the file is read.
void requestPalette(int number, int frames)
{
    if (number < 0 || number >= PALETTE_COUNT || PaletteDefs[number].minEdition > DataEdition)
        return;
    paletteNo = number;
    FadeFrames = frames > 0 ? frames : 1;
}

void updatePaletteFade(void)
{
    int numberBefore = paletteNo;
    int versionBefore = paletteVersion;
    // Equal numbers mean that the fade to this palette was started: it still has steps to make or
    // is over. A different number starts a new fade, which takes its first step in the same call.
    if (paletteNo == StartedPaletteNo) {
        if (!FadeRunning)
            return;
    } else if (!startFade()) {
        return;
    }
    applyFadeStep();
    // A fade changes entries 16 to 239, so rebuilding those is enough on 16 bits.
    if (PaletteDepth == 16)
        buildPixelTable(PALETTE_FILE_FIRST, PALETTE_FILE_FIRST + PALETTE_FILE_COLOURS - 1);
    else
        buildPixelTable(0, 255);
    if (FadeFrames <= 120) {
        paletteVersion++;
    } else if (++VersionStepCount >= FadeFrames / 20) {
        paletteVersion++;
        VersionStepCount = 0;
    }
    if (paletteNo != numberBefore || paletteVersion != versionBefore)
        buildTintLookup();
}

void refreshPaletteObject(void)
{
    // Before a successful initPalette, currentPalette may still be all zero, so nothing is sent.
    if (PaletteObjectMade && platDisplayIsOpen())
        setDisplayColours();
}
