/*
 * Builds a small set of graphic files in the current folder and starts the sprite manager on them,
 * so the caller must already be in a folder of its own.
 */
#include "slot_graphics.h"

#include "gfx/graphic_data.h"
#include "gfx/sprmgr.h"

#include "datagen/dg_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A new file (dgWriteFile): the old one may be a hard link into a
// generated set.
void writeSlotFile(const std::string& path, const DgBytes& bytes)
{
    dgWriteFile(path, bytes, nullptr);
}

} // namespace

bool loadSlotGraphics(const std::vector<DgGraphic>& slot0)
{
    DgSlotFiles s0 = dgBuildSlotFiles(slot0), s3 = dgBuildSlotFiles({});
    writeSlotFile("g0.bin", s0.graphic);
    writeSlotFile("i0.bin", s0.info);
    writeSlotFile("g3.bin", s3.graphic);
    writeSlotFile("i3.bin", s3.info);
    static BinPath graphicPaths[BIN_SLOT_COUNT], infoPaths[BIN_SLOT_COUNT];
    for (int s = 0; s < BIN_SLOT_COUNT; ++s) {
        // Each slot gets a name, though only slots 0 and 3 are written here.
        snprintf(graphicPaths[s], BIN_PATH_SIZE, "g%d.bin", s);
        snprintf(infoPaths[s], BIN_PATH_SIZE, "i%d.bin", s);
    }
    EXPECT_EQ(allocSpriteTables(), 1);
    EXPECT_EQ(initSprMgr(graphicPaths, infoPaths), 0);
    // HasFailure covers the whole running test, so an earlier failure also gives false.
    return !::testing::Test::HasFailure();
}
