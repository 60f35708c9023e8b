// Map cache files and cut data of any content. The first byte picks the use:
//   0: the rest is a map cache file: rectangles are loaded, checked, stored
//      (bytes 1-8 give the rectangle) and the cache is opened again;
//   1: the rest is a .cut file (and, cut short, a .aut file).
#include "base/action.h"
#include "base/options.h"
#include "base/system_log.h"
#include "field/map_files.h"
#include "field/map_viewport.h"
#include "fuzz_folder.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_core.h"
#include "plat_settings.h"
#include "plat_text.h"
#include "sound/env_sound.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// What the map code calls around it.
char MapFolder[FOLDER_NAME_SIZE] = "map";
ConnectionState Connection;
void writeSystemLog(const char*) {}
void setViewportAttribute(int, int, uint16_t) {}
Action* KillAction(Action* act) { return act; }
void clearEnvEmitters(void) {}
int sendM(int, int, int, int, int, int, int) { return 0; }
const char* resolveCodePageText(CodePageText* entry) { return entry->utf8; }
int platMessageBox(const char*, int, const char*, int, int) { return PLAT_IDOK; }
int platOpenUrl(const char*) { return 1; }
const char* platWebSiteUrl(void) { return "http://127.0.0.1/"; }
void platPostMessage(const PlatMessage*) {}
int platMakeDirectory(const char* path)
{
    std::string p(path);
    for (char& c : p)
        if (c == '\\')
            c = '/';
    mkdir(p.c_str(), 0700);
    return 1;
}
FILE* platOpenFile(const char* path, const char* mode)
{
    std::string p(path);
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return fopen(p.c_str(), mode);
}

static int Started;
static volatile unsigned Sink;

static void writeFile(const char* path, const uint8_t* data, size_t size)
{
    FILE* f = fopen(path, "wb");
    if (!f)
        abort();
    if (size)
        fwrite(data, 1, size, f);
    fclose(f);
}

static int32_t readInt(const uint8_t* p)
{
    return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!Started) {
        Started = 1;
        const std::string& folder = fuzzOwnFolder();
        if (folder.empty() || chdir(folder.c_str()) != 0)
            abort();
        mkdir("map", 0700);
        mkdir("map/0", 0700);
        mkdir("bin", 0700);
        mkdir("bin/ORB2", 0700);
        mkdir("bin/ORB2/cutdat", 0700);
    }
    if (size < 1)
        return 0;
    const uint8_t use = data[0] & 1;
    data++;
    size--;
    if (use == 0) {
        if (size < 8)
            return 0;
        int x1 = (int8_t)data[0] * 3, y1 = (int8_t)data[1] * 3;
        int x2 = x1 + (int8_t)data[2] * 2, y2 = y1 + (int8_t)data[3] * 2;
        int32_t capacity = readInt(data + 4) & 0x3FFF;
        writeFile("map/0/7.dat", data + 8, size - 8);
        CurrentMap = {0, 7, 0, 0, data[2] & 1, 0};
        static uint16_t g[MAP_RECT_CELLS], o[MAP_RECT_CELLS], a[MAP_RECT_CELLS];
        loadMapRect(0, 7, x1, y1, x2, y2, g, o, a);
        checkMapRegion(0, 7, x1, y1, x2, y2, 1, 2, 3);
        static uint16_t values[0x4000];
        storeMapRect(0, 7, x1, y1, x2, y2, values, values, values, capacity);
        // Opening again rewrites a file it cannot keep; only small sizes, so
        // that a run does not write files of many megabytes.
        if (size >= 8 + 20) {
            int w = readInt(data + 8 + 12), h = readInt(data + 8 + 16);
            if ((int64_t)w * h <= 4096)
                openMapCache(0, 0, 7, w, h, 0, 0);
        }
        unlink("map/0/7.dat");
    } else {
        writeFile("bin/ORB2/cutdat/3.cut", data, size);
        writeFile("bin/ORB2/cutdat/3.aut", data, size / 2);
        setMapMode(3, -1, 1);
        const CutRecord* r = cutRecordOfLayerValue(1000 + (int)(size % 60000));
        if (r)
            Sink = Sink + (unsigned)r->graphicNo + (unsigned)r->kind;
    }
    return 0;
}
