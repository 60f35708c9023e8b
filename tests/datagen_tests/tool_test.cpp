// The command-line tool, started as a program of its own.
#include "datagen/dg_map.h"
#include "reference_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

// POSIX leaves this declaration to the program; it is passed on so the tool runs with the test's
// own environment.
extern char** environ;

namespace {

const std::string TOOL = std::string(TOVI_BINARY_DIR) + "/tests/datagen/tovi-datagen";

// Runs the tool with args, standard output into outPath (or discarded);
// returns its exit status, -1 when it did not exit normally.
int runTool(std::vector<std::string> args, const std::string& outPath = "/dev/null")
{
    // The program's own path has to be argv[0]. It goes in before the pointers are collected,
    // because inserting into args afterwards could move the strings and leave argv dangling.
    args.insert(args.begin(), TOOL);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions are carried out in the child, so the test's own standard output stays
    // untouched. O_TRUNC drops what an earlier run left in the same file.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, TOOL.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, so any value but 0 means there is no child to
    // wait for.
    if (rc != 0)
        return -1;
    int status = 0;
    // A tool killed by a signal has no exit status. It yields -1, which matches neither the 0 nor
    // the 2 the tests expect, so a crash never counts as a refusal.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST(DatagenTool, WritesTheSampleSetPrintsTheWordsAndRefusesBadArguments)
{
    RefTempFolder temp;
    const std::string root = temp.path() + "/run";
    ASSERT_EQ(runTool({"sample", root, "--edition", "2"}), 0);
    bool ok = false;
    DgBytes info = refReadFile(root + "/Bin/graphicinfov2_6.bin", &ok);
    ASSERT_TRUE(ok);
    std::vector<RefInfo> records;
    ASSERT_TRUE(refReadInfoFile(info, &records));
    bool titleFound = false;
    // The whole list is searched, so the test does not depend on where in the info file the record
    // stands.
    for (const RefInfo& r : records)
        titleFound = titleFound || r.graphicNo == 22311;
    EXPECT_TRUE(titleFound) << "edition 2's title graphic lives in slot 2";
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/" + DG_DATA_SIZES_FILE));

    const std::string words = temp.path() + "/words.txt";
    ASSERT_EQ(runTool({"words"}, words), 0);
    DgBytes printed = refReadFile(words, &ok);
    EXPECT_EQ(std::string(printed.begin(), printed.end()), dgLauncherDataWords() + "\n");

    ASSERT_EQ(runTool({"seeds", temp.path() + "/seeds"}), 0);
    // The decoder target's seeds: a byte that picks its output size, then
    // the record.
    DgBytes seed = refReadFile(temp.path() + "/seeds/fuzz_rd_decode/runs_palette.rd", &ok);
    ASSERT_TRUE(ok);
    ASSERT_GT(seed.size(), 1u);
    // The leading byte is skipped, as it belongs to the fuzz target's input and not to the record;
    // the size shrinks by one with it.
    RefRecord decoded = refDecodeRecord(seed.data() + 1, seed.size() - 1);
    EXPECT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.flags, DG_RD_RUN_LENGTH | DG_RD_OWN_PALETTE);

    // The first entry is an empty argument list, which is why the message below checks for it
    // before taking bad[0]. The others leave out a value, give an unusable edition, add a stray
    // word or name an unknown command; each must end in status 2.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {}, {"sample"}, {"sample", root, "--edition", "5"}, {"sample", root, "--edition"},
             {"sample", root, "--edition", "3x"}, {"words", "extra"}, {"paint"}}) {
        EXPECT_EQ(runTool(bad), 2) << (bad.empty() ? "" : bad[0]);
    }
}

TEST(DatagenTool, WritesMapCacheFilesAndRegionChecksums)
{
    RefTempFolder temp;
    const std::string desc = temp.path() + "/map.txt";
    FILE* f = fopen(desc.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // A map 4 cells wide and 3 high, its layers drawn as text with the top line as y 0. The wall
    // stands at x 2 in the first two lines, and the attribute letter in two opposite corners.
    fputs("size 4 3\nid 0 5\nident 1 2\nlegend ground . 4\nlegend ground # 5\nlegend attrs a 3\n"
          "ground\n..#.\n..#.\n....\nattrs\na...\n....\n...a\n",
          f);
    fclose(f);
    bool ok = false;
    ASSERT_EQ(runTool({"map", desc, temp.path() + "/whole.dat"}), 0);
    DgBytes whole = refReadFile(temp.path() + "/whole.dat", &ok);
    ASSERT_TRUE(ok);
    // A 20-byte header, then three layers of 12 cells at two bytes each: 20 + 72 = 92. Ground
    // starts at 20, objects at 44 and attributes at 68, which the offsets below rely on.
    ASSERT_EQ(whole.size(), 20u + 6u * 12u);
    EXPECT_EQ(std::string(whole.begin(), whole.begin() + 3), "MAP");
    EXPECT_EQ(whole[20 + 2 * 2], 5) << "ground (2, 0) is the wall";
    EXPECT_EQ(whole[20 + 48 + 1], 0xC0) << "a received attribute carries 0xC000";
    // The rectangle from 0, 0 to 1, 1 holds the single cell (0, 0), so its ground 4 is kept while
    // the wall at (2, 0) is left out.
    ASSERT_EQ(runTool({"map", desc, temp.path() + "/part.dat", "--received", "0", "0", "1", "1"}), 0);
    DgBytes part = refReadFile(temp.path() + "/part.dat", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(part[20], 4);
    EXPECT_EQ(part[20 + 2 * 2], 0) << "cells outside the received rectangles stay 0";

    const std::string out = temp.path() + "/crc.txt";
    ASSERT_EQ(runTool({"mapcrc", desc, "0", "0", "4", "3"}, out), 0);
    DgBytes printed = refReadFile(out, &ok);
    // The same description is parsed in the test, so the tool's printed numbers are compared with
    // the library's own result for the full 4 by 3 region.
    DgMap map = dgParseMap(std::string(
        "size 4 3\nid 0 5\nident 1 2\nlegend ground . 4\nlegend ground # 5\nlegend attrs a 3\n"
        "ground\n..#.\n..#.\n....\nattrs\na...\n....\n...a\n"));
    DgRegionCrc crc = dgRegionCrc(map, {0, 0, 4, 3}, 0);
    EXPECT_EQ(std::string(printed.begin(), printed.end()),
              std::to_string(crc.ground) + " " + std::to_string(crc.objects) + " " + std::to_string(crc.attrs) + "\n");
    // Equal output alone would also hold if both sides came out as 0.
    EXPECT_NE(crc.ground, 0);
    // Here the output path, three of the four rectangle numbers and the last region number are
    // left out in turn.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"map", desc}, {"map", desc, "x.dat", "--received", "0"}, {"mapcrc", desc, "0", "0", "4"}}) {
        EXPECT_EQ(runTool(bad), 2) << bad.size();
    }
}
