// Palette files through their readers: a numbered file read as a whole and
// the same file asked for with a fade, every fade step run. (Palette file 0,
// which the palette's start reads once, is read by the same reader.)
//
// The first byte picks the file: its value modulo 39 is the palette
// number; the rest is the file's bytes.
#include "fuzz_harness.h"

#include "base/options.h"
#include "gfx/data_edition.h"
#include "gfx/palette.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    fuzzStartClient();
    int number = data[0] % PALETTE_COUNT;
    std::string bytes((const char*)data + 1, size - 1);
    char path[(int)FOLDER_NAME_SIZE + (int)PALETTE_PATH_SIZE + 2];
    snprintf(path, sizeof path, "%s\\%s", BinFolder, PaletteDefs[number].path);
    static int started;
    if (!started) {
        started = 1;
        snprintf(path, sizeof path, "%s\\%s", BinFolder, PaletteDefs[0].path);
        fuzzWriteFile(path, std::string(PALETTE_FILE_SIZE, '\x40'));
        DataEdition = 4;
        if (!initPalette())
            abort();
        snprintf(path, sizeof path, "%s\\%s", BinFolder, PaletteDefs[number].path);
    }
    fuzzWriteFile(path, bytes);

    PaletteEntry out[256];
    loadPaletteFile(number, out);
    requestPalette(number, 1 + data[0] % 7);
    for (int frame = 0; frame < 10; ++frame)
        updatePaletteFade();
    if (paletteNo < 0 || paletteNo >= PALETTE_COUNT)
        abort();
    return 0;
}
