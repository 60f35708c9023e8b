// Data-file paths, versions and the size check with its boxes, against the
// built-in table of the release and against a known-sizes file.
#include "datagen/datagen.h"
#include "generated_files.h"
#include "gfx/graphic_data.h"
#include "plat_headless.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(BinFiles, VersionIsTheNumberAfterTheLastUnderscore)
{
    // The version is the number that directly follows the last underscore of the whole path,
    // folders included. In 12_x\Graphic.bin that underscore is followed by x, so the 12 before it
    // does not count and the result is 0. 7.bin has no underscore and still gives 7. An empty path
    // gives 0.
    const struct {
        const char* path;
        int version;
    } cases[] = {
        {"Bin\\graphic_32.bin", 32},   {"Bin\\ORB2\\graphic_orb2_2.bin", 2}, {"Bin\\Graphic.bin", 0},
        {"Bin\\Graphic_.bin", 0},      {"12_x\\Graphic.bin", 0},             {"7.bin", 7},
        {"Bin\\a_1\\Graphic_V3.bin", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getBinFileVersion(c.path), c.version) << c.path;
}

TEST(BinFiles, RowsOfTheSlotsAndKinds)
{
    // Slot 0 takes rows 0 to 9, with its kinds 4 and 5 moved up to rows 8 and 9. Each later slot
    // takes six rows, so the row is 10 + (slot - 1) * 6 + kind: slot 3, kind 4 gives 10 + 12 + 4 =
    // 26, and slot 6, kind 5 gives 45.
    EXPECT_EQ(binSizeRow(0, 0), 0);
    EXPECT_EQ(binSizeRow(0, 3), 3);
    EXPECT_EQ(binSizeRow(0, 4), 8);
    EXPECT_EQ(binSizeRow(0, 5), 9);
    EXPECT_EQ(binSizeRow(1, 0), 10);
    EXPECT_EQ(binSizeRow(3, 4), 26);
    EXPECT_EQ(binSizeRow(6, 5), 45);
    // Slot 7 and kind 6 are the first values past the valid ranges; both must give -1 and not the
    // row of some other file.
    EXPECT_EQ(binSizeRow(7, 0), -1);
    EXPECT_EQ(binSizeRow(0, 6), -1);
    EXPECT_EQ(ReleaseBinFileSizes[0].versions, 32);
    EXPECT_EQ(ReleaseBinFileSizes[0].newestSize, 627391746u);
    EXPECT_EQ(ReleaseBinFileSizes[27].newestSize, 15191u);
}

// The size table is global and the setting belongs to the process, so each test starts by clearing
// the setting and loading the table again. Otherwise the sizes of an earlier test would decide the
// result.
class BinFileCheck : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        unsetenv("TOVI_DATA_SIZES");
        loadBinFileSizes();
    }
    void TearDown() override
    {
        unsetenv("TOVI_DATA_SIZES");
        ClientTest::TearDown();
    }
    // Creates an empty file and then sets its length, so a size of 627391746 needs no buffer of
    // that size. The contents do not matter to these tests, which look at name and size only.
    void writeFileOfSize(const std::string& name, uintmax_t size)
    {
        ASSERT_TRUE(dgWriteFile(dgHostPath(folder(), name), DgBytes(), nullptr));
        std::filesystem::resize_file(dgHostPath(folder(), name), size);
    }
};

TEST_F(BinFileCheck, VersionAndSizeAgainstTheRow)
{
    struct Case {
        const char* name;
        const char* path;
        uintmax_t size;
        int row;
        int result;
        const char* box;   // null: none
    };
    // The first two cases have the right size on purpose: the version alone must fail them, 31 as
    // older than 32 and 33 as unknown. A path without a number has version 0 and goes straight to
    // the size comparison. Row 8 is empty in the built-in table, so a file checked against it
    // passes with any size.
    const Case cases[] = {
        {"older version", "Bin\\graphic_31.bin", 627391746u, 0, 0, "Bin\\graphic_31.bin 는 최신 버젼이 아닙니다. "},
        {"unknown version", "Bin\\graphic_33.bin", 627391746u, 0, 0, "Bin\\graphic_33.bin 의 버젼이 이상합니다. "},
        {"newest version, wrong size", "Bin\\graphic_32.bin", 100, 0, 0,
         "客戶端的 Bin\\graphic_32.bin 文件大小是： 100 \n 與服務器端的所設定的文件大小： 627391746 不相等。"},
        {"newest version and size", "Bin\\graphic_32.bin", 627391746u, 0, 1, nullptr},
        {"unnumbered, by size only", "Bin\\Graphic.bin", 627391746u, 0, 1, nullptr},
        {"unnumbered, wrong size", "Bin\\Graphic.bin", 5, 0, 0,
         "客戶端的 Bin\\Graphic.bin 文件大小是： 5 \n 與服務器端的所設定的文件大小： 627391746 不相等。"},
        {"empty row", "Bin\\Crd_9.bin", 5, 8, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes are numbered from 0, so the count before the call is also the index of the box the
        // call may add.
        int before = platHeadlessBoxCount();
        writeFileOfSize(c.path, c.size);
        EXPECT_EQ(checkBinFile(c.path, c.row), c.result);
        if (!c.box) {
            EXPECT_EQ(platHeadlessBoxCount(), before);
            continue;
        }
        // This has to stop the test on failure, because the lines below read through the box at
        // that index.
        ASSERT_EQ(platHeadlessBoxCount(), before + 1);
        EXPECT_STREQ(platHeadlessBox(before)->text, c.box);
        EXPECT_STREQ(platHeadlessBox(before)->caption, "玳嵐星淵");
        EXPECT_TRUE(platHeadlessBox(before)->style & PLAT_MB_ICONERROR);
    }
    EXPECT_EQ(checkBinFile("Bin\\missing_32.bin", 0), 1) << "a file that cannot be opened passes";
}

TEST_F(BinFileCheck, EveryFileIsCheckedEvenAfterAFailure)
{
    // None of these files is created, and a file that cannot be opened passes, so only the two
    // files written further down can fail.
    for (int slot = 0; slot < BIN_SLOT_COUNT; ++slot)
        for (int kind = 0; kind < BIN_KIND_COUNT; ++kind)
            snprintf(BinFileNames[kind][slot], BIN_NAME_SIZE, "f%d_%d.bin", slot, kind);
    // The paths are derived from the names, so they must be built again after every change to
    // BinFileNames.
    buildBinFilePaths();
    EXPECT_STREQ(BinFilePaths[BIN_ANIME][2], "Bin\\f2_2.bin");
    // Version 1 of the slot-0 graphic (row 0 has 32) and of slot 5's
    // animation information (row 37 has 2): two boxes.
    snprintf(BinFileNames[BIN_GRAPHIC][0], BIN_NAME_SIZE, "g_1.bin");
    snprintf(BinFileNames[BIN_ANIME_INFO][5], BIN_NAME_SIZE, "a_1.bin");
    buildBinFilePaths();
    writeFileOfSize("Bin\\g_1.bin", 10);
    writeFileOfSize("Bin\\a_1.bin", 10);
    int before = platHeadlessBoxCount();
    // The result is 0 after the first failure already, but the check goes on to the later files;
    // the boxes come in slot order.
    EXPECT_EQ(checkBinFiles(), 0);
    ASSERT_EQ(platHeadlessBoxCount(), before + 2);
    EXPECT_STREQ(platHeadlessBox(before)->text, "Bin\\g_1.bin 는 최신 버젼이 아닙니다. ");
    EXPECT_STREQ(platHeadlessBox(before + 1)->text, "Bin\\a_1.bin 는 최신 버젼이 아닙니다. ");
}

TEST_F(BinFileCheck, TheSizesFileReplacesTheBuiltInTable)
{
    ASSERT_TRUE(writeSampleData(4));
    int before = platHeadlessBoxCount();
    EXPECT_EQ(checkBinFiles(), 1) << "the sample set passes against its own sizes";
    EXPECT_EQ(platHeadlessBoxCount(), before);
    EXPECT_EQ(BinFileSizes[0].versions, 32);
    EXPECT_EQ(BinFileSizes[10].versions, 0) << "rows the file does not list are not checked";

    // The sample's slot-0 graphic grows by a byte: its size box.
    std::string graphic = dgHostPath(folder(), BinFilePaths[BIN_GRAPHIC][0]);
    ASSERT_TRUE(unshareFile(graphic));
    std::filesystem::resize_file(graphic, std::filesystem::file_size(graphic) + 1);
    EXPECT_EQ(checkBinFiles(), 0);
    EXPECT_EQ(platHeadlessBoxCount(), before + 1);

    // Without the setting the release's table holds: the sample files all differ.
    unsetenv("TOVI_DATA_SIZES");
    // Nothing reloads the table between clearing the setting and this call, so checkBinFiles has
    // to read the setting itself.
    EXPECT_EQ(checkBinFiles(), 0);
    // One box was already added by the grown graphic, so more than before + 6 means at least six
    // new ones.
    EXPECT_GT(platHeadlessBoxCount(), before + 6);
}

TEST_F(BinFileCheck, AMalformedSizesFileLeavesTheBuiltInTable)
{
    // Each line of a sizes file holds slot, kind, version and size. 4294967296 is 2 to the power
    // of 32, one more than an unsigned 32-bit size can hold.
    const char* const bad[] = {
        "0 0 32\n",                    // a number missing
        "0 0 0 100\n",                 // version 0
        "7 0 1 100\n",                 // slot out of range
        "0 6 1 100\n",                 // kind out of range
        "0 0 1 4294967296\n",          // size too large
        "0 0 1 5\n0 0 2 6\n",          // a file listed twice
        "0 0 1 5 x\n",                 // text after the size
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(writeWholeFile("sizes.txt", text));
        setenv("TOVI_DATA_SIZES", "sizes.txt", 1);
        EXPECT_EQ(loadBinFileSizes(), 0);
        // In the duplicate case the first line is valid by itself, yet row 0 must still show 32
        // and not 1: a bad line discards the whole file, including what was read before it.
        EXPECT_EQ(BinFileSizes[0].versions, 32);
    }
    // Comment lines, empty lines, CRLF ends, leading and trailing blanks and tabs are all
    // accepted. The line for slot 3, kind 4 lands in row 26.
    ASSERT_TRUE(writeWholeFile("sizes.txt", "# comment\r\n\r\n  3 4 2 77 \r\n0\t0\t5\t9\n"));
    EXPECT_EQ(loadBinFileSizes(), 1);
    EXPECT_EQ(BinFileSizes[26].versions, 2);
    EXPECT_EQ(BinFileSizes[26].newestSize, 77u);
    EXPECT_EQ(BinFileSizes[0].versions, 5);
    EXPECT_EQ(BinFileSizes[1].versions, 0);
    setenv("TOVI_DATA_SIZES", "no-such-file.txt", 1);
    EXPECT_EQ(loadBinFileSizes(), 0);
    // The good file above left row 1 at 0, so 32 here shows that a missing file brings back the
    // built-in table and does not keep the last one loaded.
    EXPECT_EQ(BinFileSizes[1].versions, 32);
}

} // namespace
