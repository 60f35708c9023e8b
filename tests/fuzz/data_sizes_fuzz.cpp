// The known-sizes file named by TOVI_DATA_SIZES through its loader, then
// the start's check of the data files against what it loaded. A few data
// files exist, some named with versions, so rows of every kind are met.
#include "fuzz_harness.h"

#include "base/options.h"
#include "gfx/graphic_data.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static void writeDataFiles(void)
{
    static const struct {
        int kind, slot;
        const char* name;
        size_t size;
    } files[] = {
        {BIN_GRAPHIC, 0, "graphic_3.bin", 100},
        {BIN_GRAPHIC_INFO, 0, "graphicinfo_2.bin", 80},
        {BIN_ANIME, 0, "anime_1.bin", 5},
        {BIN_ANIME_INFO, 0, "AnimeInfo.bin", 12},
        {BIN_GRAPHIC, 3, "GraphicV3.bin", 0},
        {BIN_COORD, 3, "crd_2.bin", 16},
        {BIN_GRAPHIC_INFO, 6, "JD\\GraphicInfo_JD.bin", 40},
    };
    for (const auto& f : files) {
        snprintf(BinFileNames[f.kind][f.slot], BIN_NAME_SIZE, "%s", f.name);
        char path[(int)FOLDER_NAME_SIZE + (int)BIN_NAME_SIZE + 2];
        snprintf(path, sizeof path, "%s\\%s", BinFolder, f.name);
        fuzzWriteFile(path, std::string(f.size, 'x'));
    }
    buildBinFilePaths();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int started;
    if (!started) {
        started = 1;
        fuzzStartClient();
        writeDataFiles();
        setenv("TOVI_DATA_SIZES", "datasizes.txt", 1);
    }
    fuzzWriteFile("datasizes.txt", std::string((const char*)data, size));
    loadBinFileSizes();
    for (const BinFileSizeRow& row : BinFileSizes)
        if (row.versions < 0)
            abort();
    checkBinFiles();

    // The parser alone, on the bytes as they stand (no file in between).
    BinFileSizeRow rows[BIN_SIZE_ROWS];
    int badLine = 0;
    if (!parseBinFileSizes((const char*)data, (long)size, rows, &badLine) && badLine < 1)
        abort();
    return 0;
}
