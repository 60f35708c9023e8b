/*
 * Builds the paths of the data files and checks each file's version and size against the known
 * rows. buildBinFilePaths has to run before checkBinFiles, which loads the rows and then reads the
 * stored paths. A failed check shows a message box and the checking goes on.
 */
#include "gfx/graphic_data.h"

#include "base/main_window_state.h"
#include "plat_core.h"
#include "plat_game_name.h"
#include "plat_text.h"

#include <cstdio>
#include <cstring>

BinPath BinFilePaths[BIN_KIND_COUNT][BIN_SLOT_COUNT];

void buildBinFilePaths(void)
{
    for (int kind = 0; kind < BIN_KIND_COUNT; ++kind)
        for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot)
            snprintf(BinFilePaths[kind][slot], BIN_PATH_SIZE, "%s\\%s", BinFolder, BinFileNames[kind][slot]);
}

int getBinFileVersion(const char* path)
{
    if (!path)
        return 0;
    const char* p = strrchr(path, '_');
    p = p ? p + 1 : path;
    long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        if (v > 0x7FFFFFFF)
            return 0x7FFFFFFF;
        p++;
    }
    return (int)v;
}

static void showCheckBox(const char* format, int codePage, const char* path, uint32_t size, uint32_t newest)
{
    char text[768];
    // All three values are passed for every format; the version messages use only the path and
    // ignore the rest.
    snprintf(text, sizeof text, format, path, size, newest);
    showMainWindowBox(text, codePage, BIG5(TOVI_GAME_NAME), CP_BIG5, PLAT_MB_OK | PLAT_MB_ICONERROR);
}

int checkBinFile(const char* path, int row)
{
    FILE* f = platOpenFile(path, "rb");
    if (!f)
        return 1;
    // A size that cannot be read stays -1, which no 32-bit known size equals, so the size check
    // below fails.
    long long size = -1;
    if (fseeko(f, 0, SEEK_END) == 0)
        size = (long long)ftello(f);
    fclose(f);
    if (row < 0 || row >= BIN_SIZE_ROWS || BinFileSizes[row].versions <= 0)
        return 1;
    int versions = BinFileSizes[row].versions;
    uint32_t newest = BinFileSizes[row].newestSize;
    int v = getBinFileVersion(path);
    // With 5 known versions, 3 is too old and 7 too new, while 5, or 0 for a name without a
    // number, goes on to the size check.
    if (v > 0 && v < versions) {
        showCheckBox(CP949("%s 는 최신 버젼이 아닙니다. "), CP_949, path, 0, 0);
        return 0;
    }
    if (v > versions) {
        showCheckBox(CP949("%s 의 버젼이 이상합니다. "), CP_949, path, 0, 0);
        return 0;
    }
    if (size != (long long)newest) {
        showCheckBox(BIG5("客戶端的 %s 文件大小是： %u \n 與服務器端的所設定的文件大小： %u 不相等。"), CP_BIG5, path,
                     (uint32_t)size, newest);
        return 0;
    }
    return 1;
}

int checkBinFiles(void)
{
    loadBinFileSizes();
    int ok = 1;
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot)
        for (int kind = 0; kind < BIN_KIND_COUNT; ++kind)
            if (!checkBinFile(BinFilePaths[kind][slot], binSizeRow(slot, kind)))
                ok = 0;
    return ok;
}
