#include "sample_data.h"

#include "generated_files.h"

#include "base/options.h"
#include "gfx/graphic_data.h"
#include "gfx/sprmgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Points the client at the set in the working folder: the sizes file and
// the versioned data-file names the launcher passes.
void useDataSet(const std::string& root)
{
    std::string sizes = root + "/" + DG_DATA_SIZES_FILE;
    setenv("TOVI_DATA_SIZES", sizes.c_str(), 1);
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot)
        for (int kind = 0; kind < BIN_KIND_COUNT; ++kind)
            snprintf(BinFileNames[kind][slot], BIN_NAME_SIZE, "%s", dgReleaseDataFileName(slot, kind).c_str());
    buildBinFilePaths();
}

} // namespace

bool writeDataSet(const DgSampleSet& set)
{
    std::string error;
    std::string root = std::filesystem::current_path().string();
    if (!dgWriteSampleSet(set, root, &error)) {
        ADD_FAILURE() << "cannot write the data set: " << error;
        return false;
    }
    useDataSet(root);
    return true;
}

bool writeSampleData(int edition)
{
    std::string error;
    bool written = copyGeneratedFiles("sample" + std::to_string(edition), [&](const std::string& folder) {
        return dgWriteSampleSet(dgMakeSampleSet(edition), folder, &error);
    }, &error);
    if (!written) {
        ADD_FAILURE() << "cannot write the sample set of edition " << edition << ": " << error;
        return false;
    }
    useDataSet(std::filesystem::current_path().string());
    return true;
}

bool loadSampleGraphics(void)
{
    return allocSpriteTables() == 1 && initSprMgr(BinFilePaths[BIN_GRAPHIC], BinFilePaths[BIN_GRAPHIC_INFO]) == 0;
}
