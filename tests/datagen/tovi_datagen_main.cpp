// tovi-datagen: writes test data in the client's formats.
//
//   tovi-datagen sample FOLDER [--edition N]
//       writes the sample data set below FOLDER (the client's working
//       folder); N is the data edition -1 to 4, default 4
//   tovi-datagen words
//       prints the launcher's data-file words, which make the client use the
//       sample set's file names
//   tovi-datagen seeds FOLDER
//       writes seed inputs for the fuzz targets, FOLDER/<target>/<seed>
//   tovi-datagen map DESCRIPTION OUTFILE [--received X1 Y1 X2 Y2]...
//       writes the map of a text description (see datagen/dg_map.h) as a
//       map cache file, whole or with only the given rectangles received
//   tovi-datagen mapcrc DESCRIPTION X1 Y1 X2 Y2 [MODE]
//       prints the three region checksums the server sends for the region

#include "datagen/datagen.h"
#include "datagen/dg_map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>
#include <string>

static int usage(void)
{
    fprintf(stderr,
            "usage: tovi-datagen sample FOLDER [--edition N]\n"
            "       tovi-datagen words\n"
            "       tovi-datagen seeds FOLDER\n"
            "       tovi-datagen map DESCRIPTION OUTFILE [--received X1 Y1 X2 Y2]...\n"
            "       tovi-datagen mapcrc DESCRIPTION X1 Y1 X2 Y2 [MODE]\n");
    return 2;
}

static bool parseEdition(const char* text, int* edition)
{
    char* end = nullptr;
    long v = strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < -1 || v > 4)
        return false;
    *edition = static_cast<int>(v);
    return true;
}

static int writeSample(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const char* folder = argv[2];
    int edition = 4;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "--edition") == 0 && i + 1 < argc && parseEdition(argv[i + 1], &edition))
            i++;
        else
            return usage();
    }
    std::string error;
    if (!dgWriteSampleSet(dgMakeSampleSet(edition), folder, &error)) {
        fprintf(stderr, "tovi-datagen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

static bool parseInt(const char* text, int* out)
{
    char* end = nullptr;
    long v = strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < -1000000 || v > 1000000)
        return false;
    *out = static_cast<int>(v);
    return true;
}

static bool readMap(const char* path, DgMap* map)
{
    FILE* f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "tovi-datagen: cannot read %s\n", path);
        return false;
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    try {
        *map = dgParseMap(text);
    } catch (const std::exception& e) {
        fprintf(stderr, "tovi-datagen: %s: %s\n", path, e.what());
        return false;
    }
    return true;
}

static int writeMap(int argc, char** argv)
{
    if (argc < 4)
        return usage();
    DgMap map;
    if (!readMap(argv[2], &map))
        return 1;
    std::vector<DgRect> received;
    for (int i = 4; i < argc; i += 5) {
        DgRect r;
        if (strcmp(argv[i], "--received") != 0 || i + 4 >= argc || !parseInt(argv[i + 1], &r.x1) ||
            !parseInt(argv[i + 2], &r.y1) || !parseInt(argv[i + 3], &r.x2) || !parseInt(argv[i + 4], &r.y2))
            return usage();
        received.push_back(r);
    }
    std::string error;
    if (!dgWriteFile(argv[3], argc > 4 ? dgMapCacheFile(map, received) : dgMapCacheFile(map), &error)) {
        fprintf(stderr, "tovi-datagen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

static int printMapCrc(int argc, char** argv)
{
    DgRect r;
    int mode = 0;
    if (argc < 7 || argc > 8 || !parseInt(argv[3], &r.x1) || !parseInt(argv[4], &r.y1) || !parseInt(argv[5], &r.x2) ||
        !parseInt(argv[6], &r.y2) || (argc == 8 && !parseInt(argv[7], &mode)))
        return usage();
    DgMap map;
    if (!readMap(argv[2], &map))
        return 1;
    DgRegionCrc crc = dgRegionCrc(map, r, mode);
    printf("%u %u %u\n", crc.ground, crc.objects, crc.attrs);
    return 0;
}

static int writeSeeds(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    std::string error;
    if (!dgWriteFuzzSeeds(argv[2], &error)) {
        fprintf(stderr, "tovi-datagen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    try {
        if (strcmp(argv[1], "sample") == 0)
            return writeSample(argc, argv);
        if (strcmp(argv[1], "seeds") == 0)
            return writeSeeds(argc, argv);
        if (strcmp(argv[1], "map") == 0)
            return writeMap(argc, argv);
        if (strcmp(argv[1], "mapcrc") == 0)
            return printMapCrc(argc, argv);
        if (strcmp(argv[1], "words") == 0 && argc == 2) {
            printf("%s\n", dgLauncherDataWords().c_str());
            return 0;
        }
    } catch (const std::exception& e) {
        fprintf(stderr, "tovi-datagen: %s\n", e.what());
        return 1;
    }
    return usage();
}
