#include "plat_core.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

struct PathCase {
    const char* written;
    const char* resolved;
};

// A folder as the client's data might stand on disk.
void makeTree(const TempFolder& t)
{
    t.write("Data/Save.dat", "12345");
    t.write("bin/Graphic.bin", "");
    t.write("bin/graphic.bin", "");
    t.write("ORB2/Anime_ORB2.bin", "");
    t.write("Mixed/b", "");
    t.write("Mixed/B", "");
    // A double-byte name whose trail byte (0x6A) is an ASCII letter.
    t.write("big5/\xA4\x6A", "");
}

std::string contents(const TempFolder& t, const std::string& relative)
{
    std::ifstream in(t.path() + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(PlatformPaths, ResolvesWindowsStylePaths)
{
    TempFolder t;
    makeTree(t);
    const PathCase cases[] = {
        {"data\\save.dat", "Data/Save.dat"},
        {"DATA/SAVE.DAT", "Data/Save.dat"},
        {"orb2\\ANIME_orb2.BIN", "ORB2/Anime_ORB2.bin"},
        // An exact match wins over a case-folded one.
        {"bin\\graphic.bin", "bin/graphic.bin"},
        {"bin\\Graphic.bin", "bin/Graphic.bin"},
        // Several folded matches: the first in byte order.
        {"BIN\\GRAPHIC.BIN", "bin/Graphic.bin"},
        {"mixed\\b", "Mixed/b"},
        // The missing rest is kept as written.
        {"data\\New\\File.TXT", "Data/New/File.TXT"},
        {"Nothere\\Sub\\X.bin", "Nothere/Sub/X.bin"},
        {"data\\save.dat\\x", "Data/Save.dat/x"},
        {"data\\", "Data/"},
        {"data\\\\save.dat", "Data/Save.dat"},
        {".\\data\\save.dat", "./Data/Save.dat"},
        {"bin\\..\\data\\save.dat", "bin/../Data/Save.dat"},
        {"/abs\\Path", "/abs/Path"},
        {"", ""},
        // Double-byte names: the trail byte is not folded.
        {"BIG5\\\xA4\x6A", "big5/\xA4\x6A"},
        {"BIG5\\\xA4\x4A", "big5/\xA4\x4A"},
    };
    std::string cwd = std::filesystem::current_path().string();
    for (const PathCase& c : cases) {
        char out[256];
        ASSERT_EQ(platResolvePath(c.written, out, sizeof out), 1) << c.written;
        EXPECT_STREQ(out, c.resolved) << c.written;
    }
    EXPECT_EQ(std::filesystem::current_path().string(), cwd);
}

TEST(PlatformPaths, RefusesWhatDoesNotFit)
{
    TempFolder t;
    makeTree(t);
    char out[14];
    // "Data/Save.dat" takes 13 bytes and the NUL: fits exactly.
    EXPECT_EQ(platResolvePath("data\\save.dat", out, 14), 1);
    EXPECT_STREQ(out, "Data/Save.dat");
    EXPECT_EQ(platResolvePath("data\\save.dat", out, 13), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(platResolvePath(nullptr, out, sizeof out), 0);
    std::string longPath(5000, 'a');
    char big[8192];
    EXPECT_EQ(platResolvePath(longPath.c_str(), big, sizeof big), 0);
}

TEST(PlatformPaths, FileHelpersResolveTheirPaths)
{
    TempFolder t;
    makeTree(t);
    EXPECT_TRUE(platFileExists("DATA\\save.DAT"));
    EXPECT_FALSE(platFileExists("data"));
    EXPECT_TRUE(platDirectoryExists("data"));
    EXPECT_FALSE(platDirectoryExists("data\\save.dat"));
    EXPECT_EQ(platFileSize("data\\SAVE.dat"), 5);
    EXPECT_EQ(platFileSize("data\\none.dat"), -1);
    EXPECT_EQ(platFileSize("data"), -1);

    // A new file keeps the written name below the folder found.
    FILE* f = platOpenFile("DATA\\New.txt", "wb");
    ASSERT_NE(f, nullptr);
    fputs("abc", f);
    fclose(f);
    EXPECT_TRUE(std::filesystem::exists(t.path() + "/Data/New.txt"));
    f = platOpenFile("data\\new.TXT", "rb");
    ASSERT_NE(f, nullptr);
    char buf[8] = {};
    EXPECT_EQ(fread(buf, 1, sizeof buf, f), 3u);
    fclose(f);
    EXPECT_STREQ(buf, "abc");

    EXPECT_EQ(platMakeDirectory("data\\Sub"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(t.path() + "/Data/Sub"));
    EXPECT_EQ(platMakeDirectory("DATA\\SUB"), 1); // exists already
    EXPECT_EQ(platMakeDirectory("data\\save.dat"), 0); // a file
    EXPECT_EQ(platMakeDirectory("none\\deeper"), 0);  // parent missing

    EXPECT_EQ(platRemoveFile("data\\sub"), 0); // a folder is not removed
    EXPECT_EQ(platRemoveFile("DATA\\NEW.TXT"), 1);
    EXPECT_FALSE(platFileExists("data\\new.txt"));
    EXPECT_EQ(platRemoveFile("data\\new.txt"), 0);
}

TEST(PlatformPaths, ReplacingAFileWritesItWholeOrLeavesTheOldOne)
{
    TempFolder t;
    makeTree(t);
    EXPECT_EQ(platReplaceFile("DATA\\save.DAT", "abcdefg", 7), 1);
    EXPECT_EQ(contents(t, "Data/Save.dat"), "abcdefg") << "the file found is replaced, whatever the case written";
    EXPECT_EQ(platReplaceFile("data\\Fresh.dat", "xy", 2), 1);
    EXPECT_EQ(contents(t, "Data/Fresh.dat"), "xy");

    // A folder in the way of the new file: nothing is written, the old file stays.
    std::filesystem::create_directory(t.path() + "/Data/Save.dat.new");
    EXPECT_EQ(platReplaceFile("data\\save.dat", "12", 2), 0);
    EXPECT_EQ(contents(t, "Data/Save.dat"), "abcdefg");
    // Nor can a folder be replaced by a file; the new file does not stay behind.
    EXPECT_EQ(platReplaceFile("bin", "12", 2), 0);
    EXPECT_TRUE(std::filesystem::is_directory(t.path() + "/bin"));
    EXPECT_FALSE(std::filesystem::exists(t.path() + "/bin.new"));
}

TEST(PlatformPaths, ReplacingAFileWithTheBytesItHoldsLeavesItAsItIs)
{
    TempFolder t;
    makeTree(t);
    struct Case {
        const char* bytes;
        bool rewritten;
    };
    // Data/Save.dat holds "12345"; each case follows the one before.
    const Case cases[] = {
        {"12345", false}, {"12346", true}, {"12346", false}, {"1234", true}, {"123456", true}, {"", true}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        struct stat before, after;
        ASSERT_EQ(stat((t.path() + "/Data/Save.dat").c_str(), &before), 0);
        EXPECT_EQ(platReplaceFile("data\\save.dat", c.bytes, (long)strlen(c.bytes)), 1);
        EXPECT_EQ(contents(t, "Data/Save.dat"), c.bytes);
        ASSERT_EQ(stat((t.path() + "/Data/Save.dat").c_str(), &after), 0);
        // A written file is a new one that took the old one's place.
        EXPECT_EQ(after.st_ino != before.st_ino, c.rewritten);
        EXPECT_FALSE(std::filesystem::exists(t.path() + "/Data/Save.dat.new"));
    }
}
