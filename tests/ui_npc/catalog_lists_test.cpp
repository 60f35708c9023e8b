// The catalog's category lists: the entry lookup, keys taken as positions,
// and "category.dat" (missing, short, damaged counts, a read-only file, and
// a round trip that checks every field's offset).
#include "temp_folder.h"

#include "plat_core.h"
#include "ui_npc/catalog_lists.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The path is relative and the tests write the file directly, so SetUp has to create "bin" first.
const char* const PATH = "bin/category.dat";

class CatalogLists : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // The lists and the header are globals that outlive a test, so without this an entry set
        // by one test would still be found by the next.
        clearCatalogLists();
        ASSERT_TRUE(platMakeDirectory("bin"));
    }
};

// Sets everything but the mark, which keeps its old value. The key need not equal the position i.
// A name too long for the field is cut and still gets its terminating zero.
void setEntry(CatalogEntry* list, int i, int key, int value, const char* name)
{
    list[i].used = 1;
    list[i].key = key;
    list[i].value = value;
    snprintf(list[i].name, sizeof list[i].name, "%s", name);
}

TEST_F(CatalogLists, EntryValueSearchesSaleAndDescriptionListsOnly)
{
    setEntry(CatalogListA, 0, 4, 1004, "sale");
    setEntry(CatalogListB, 1, 7, 1007, "only in the buy list");
    setEntry(CatalogListC, 5, 4, 2004, "description");
    // Copied before entry 5 is spoiled, so entry 6 keeps used at 1 and key 4. The search for key 4
    // must pass over entry 5 and return 2005 from entry 6.
    CatalogListC[6] = CatalogListC[5];
    CatalogListC[5].used = 2; // not exactly 1: skipped
    CatalogListC[6].value = 2005;
    struct Case {
        int key, list, value;
    } cases[] = {
        {4, 0, 1004}, {4, 1, 2005}, {4, 2, -1}, {4, -1, -1}, {7, 0, -1}, {7, 1, -1}, {9, 0, -1},
    };
    // List 0 searches A and list 1 searches C, while any other list number tried here gives -1.
    // Key 7 exists only in B, so neither search finds it.
    for (const Case& c : cases)
        EXPECT_EQ(getCatalogEntryValue(c.key, c.list), c.value) << "key " << c.key << " list " << c.list;
}

TEST_F(CatalogLists, KeysNameEntriesOnlyInRangeAndInUse)
{
    setEntry(CatalogListB, 3, 3, 1, "three");
    setEntry(CatalogListB, 99, 99, 1, "last");
    CatalogListB[4].used = 0;
    EXPECT_EQ(catalogEntryAt(1, 3), &CatalogListB[3]);
    EXPECT_EQ(catalogEntryAt(1, 99), &CatalogListB[99]);
    // Entry 4 is in range but free, and the other keys lie outside 0 to 99. A key of 1 << 30 would
    // point far beyond the array if it were used as an index before the range check.
    for (int key : {4, -1, 100, 1 << 30})
        EXPECT_EQ(catalogEntryAt(1, key), nullptr) << key;
    EXPECT_EQ(catalogEntryAt(3, 3), nullptr);
}

std::vector<uint8_t> readFile(const char* path)
{
    std::string s = readWholeFile(path);
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Puts the value together byte by byte, so neither alignment nor the host's byte order matters.
// The caller must make sure that offset + 3 is inside the vector, which is why the size is
// asserted before the first read.
int32_t at32(const std::vector<uint8_t>& b, size_t offset)
{
    return (int32_t)((uint32_t)b[offset] | (uint32_t)b[offset + 1] << 8 | (uint32_t)b[offset + 2] << 16 |
                     (uint32_t)b[offset + 3] << 24);
}

TEST_F(CatalogLists, FileKeepsEveryFieldAtItsOffsetAndReadsItBack)
{
    CatalogInfo = {11, 12, 2, 1, 300};
    setEntry(CatalogListA, 0, 0, 245001, "Arms");
    setEntry(CatalogListA, 1, 1, 245002, std::string(255, 'a').c_str());
    CatalogListA[1].mark = 1;
    CatalogListB[0] = CatalogListA[0];
    CatalogListB[1] = CatalogListA[1];
    CatalogListB[1].mark = 2;
    setEntry(CatalogListC, 0, -5, 0x12345678, "Me");
    CatalogListC[0].mark = 1;
    writeCategoryDat();
    std::vector<uint8_t> b = readFile(PATH);
    // The header takes 20 bytes and each of the three lists 100 entries of 272 bytes: 20 + 3 *
    // 27200 = 81620. Free entries are written too, so the size does not depend on the counts.
    ASSERT_EQ(b.size(), 81620u);
    const size_t a = 20, bl = 27220, c = 54420, e = 272;
    EXPECT_EQ(at32(b, 0), 11);
    EXPECT_EQ(at32(b, 4), 12);
    EXPECT_EQ(at32(b, 8), 2);
    EXPECT_EQ(at32(b, 12), 1);
    EXPECT_EQ(at32(b, 16), 300);
    EXPECT_EQ(b[a], 1);
    EXPECT_EQ(at32(b, a + 8), 245001);
    EXPECT_EQ(std::string((const char*)&b[a + 12]), "Arms");
    EXPECT_EQ(at32(b, a + e + 4), 1);
    // The name field is 256 bytes: 255 letters fill positions 0 to 254 and the terminating zero
    // takes the last one.
    EXPECT_EQ(b[a + e + 12 + 254], 'a');
    EXPECT_EQ(b[a + e + 12 + 255], 0);
    EXPECT_EQ(b[a + e + 268], 1);
    EXPECT_EQ(b[bl + e + 268], 2);
    EXPECT_EQ(b[bl + 2 * e], 0) << "entry 2 free";
    EXPECT_EQ(b[c], 1);
    EXPECT_EQ(at32(b, c + 4), -5);
    EXPECT_EQ(b[c + 8], 0x78) << "little-endian";
    EXPECT_EQ(b[c + 11], 0x12);
    EXPECT_EQ(std::string((const char*)&b[c + 12]), "Me");
    EXPECT_EQ(b[c + 268], 1);
    // These are the filler bytes after the one-byte used and mark fields. They have to be zero, or
    // stray memory would reach the file.
    for (size_t pad : {a + 1, a + 2, a + 3, a + 269, a + 270, a + 271})
        EXPECT_EQ(b[pad], 0) << pad;

    // Copied before the clear, since afterwards only this copy still holds what was written.
    const CatalogHeader written = CatalogInfo;
    clearCatalogLists();
    readCategoryDat();
    EXPECT_EQ(memcmp(&CatalogInfo, &written, sizeof written), 0);
    EXPECT_STREQ(CatalogListA[1].name, std::string(255, 'a').c_str());
    EXPECT_EQ(CatalogListB[1].mark, 2);
    EXPECT_EQ(CatalogListC[0].key, -5);
    EXPECT_EQ(CatalogListC[0].value, 0x12345678);
    EXPECT_EQ(getCatalogEntryValue(-5, 1), 0x12345678);
    // Written again, the same bytes.
    writeCategoryDat();
    EXPECT_EQ(readFile(PATH), b);
}

TEST_F(CatalogLists, MissingShortAndDamagedFiles)
{
    // Missing: the lists stay as they are.
    setEntry(CatalogListA, 0, 0, 1, "kept");
    CatalogInfo.versionAB = 9;
    readCategoryDat();
    EXPECT_EQ(CatalogInfo.versionAB, 9);
    EXPECT_EQ(CatalogListA[0].used, 1);

    // Short: what is there fills from the start, the rest empty.
    std::string shortFile(20 + 272 + 12, '\0');
    // The file is 304 bytes long: the header, entry 0 of list A, and entry 1 up to the end of its
    // value. Entry 1 loads as used although countAB is 1, so the count does not limit what is
    // read.
    shortFile[0] = 3;
    shortFile[8] = 1;
    shortFile[20] = 1;
    shortFile[20 + 272] = 1;
    shortFile[20 + 272 + 8] = 7;
    ASSERT_TRUE(writeWholeFile(PATH, shortFile));
    readCategoryDat();
    EXPECT_EQ(CatalogInfo.versionAB, 3);
    EXPECT_EQ(CatalogInfo.countAB, 1);
    EXPECT_EQ(CatalogListA[0].used, 1);
    EXPECT_STREQ(CatalogListA[0].name, "");
    EXPECT_EQ(CatalogListA[1].used, 1);
    EXPECT_EQ(CatalogListA[1].value, 7);
    EXPECT_EQ(CatalogListA[2].used, 0);

    // Counts of 500 and -1, names without their end: the lists stay sound.
    std::string damaged(81620, 'x');
    // The counts lie at offsets 8 and 12. On reading, 500 is lowered to 100, the size of a list,
    // and -1 is raised to 0.
    const int32_t big = 500, negative = -1;
    memcpy(&damaged[8], &big, 4);
    memcpy(&damaged[12], &negative, 4);
    ASSERT_TRUE(writeWholeFile(PATH, damaged));
    readCategoryDat();
    EXPECT_EQ(CatalogInfo.countAB, 100);
    EXPECT_EQ(CatalogInfo.countC, 0);
    EXPECT_EQ(catalogListCount(0), 100);
    EXPECT_EQ(catalogListCount(2), 0);
    EXPECT_EQ(strlen(CatalogListC[99].name), 255u);
}

// A file the process may read but not write, also as root.
class ReadOnlyFile {
public:
    // For an ordinary user the mode alone stops writing. Root passes over mode bits through
    // CAP_DAC_OVERRIDE, so that capability is taken out of the effective set. If a system call
    // fails, the file stays writable and the test has to check canWrite itself.
    explicit ReadOnlyFile(const char* path) : path_(path)
    {
        chmod(path, 0444);
        if (!canWrite())
            return;
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // Only the effective bit is cleared. The permitted set keeps it, which lets the destructor
        // raise it again.
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~ReadOnlyFile()
    {
        if (lowered_)
            syscall(SYS_capset, &header_, saved_);
        chmod(path_, 0644);
    }
    bool canWrite() const
    {
        // "rb+" asks for write access without creating or truncating the file, so the probe leaves
        // its bytes as they are.
        FILE* f = fopen(path_, "rb+");
        if (f != nullptr)
            fclose(f);
        return f != nullptr;
    }

private:
    const char* path_;
    __user_cap_header_struct header_ = {};
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
};

TEST_F(CatalogLists, ReadOnlyFileStillLoadsAndIsNotWritten)
{
    setEntry(CatalogListC, 2, 2, 42, "desc");
    CatalogInfo.countC = 3;
    CatalogInfo.versionC = 5;
    writeCategoryDat();
    const std::vector<uint8_t> before = readFile(PATH);
    clearCatalogLists();
    ReadOnlyFile readOnly(PATH);
    ASSERT_FALSE(readOnly.canWrite());
    readCategoryDat();
    EXPECT_EQ(CatalogInfo.versionC, 5);
    EXPECT_EQ(getCatalogEntryValue(2, 1), 42);
    // Changed so that a write that did get through would alter the file and fail the comparison
    // below.
    CatalogInfo.versionC = 6;
    writeCategoryDat(); // skipped silently
    EXPECT_EQ(readFile(PATH), before);
}

} // namespace
