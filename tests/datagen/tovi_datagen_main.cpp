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

#include "datagen/datagen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static int usage(void)
{
    fprintf(stderr,
            "usage: tovi-datagen sample FOLDER [--edition N]\n"
            "       tovi-datagen words\n"
            "       tovi-datagen seeds FOLDER\n");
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
