// profile.dat: the defaults, a slot reset, the exact round trip, and files
// of other lengths or without their NULs, compared byte for byte with
// fixtures laid out here by offset.
#include "base/options.h"
#include "base/save_slots.h"
#include "plat_core.h"
#include "plat_text.h"
#include "temp_folder.h"
#include "ui/character_profile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Bytes = std::string;

// Two records lie back to back, so the file is 4176 bytes and the second record starts at byte
// 2088.
enum { FOLDER = 3, RECORD = 2088, FILE_SIZE = 2 * RECORD };
const char* const ProfilePath = "data/3/profile.dat";

// Text fields of a record: offset (size 256 each).
const int TextOffsets[] = {8, 272, 528, 784, 1048, 1312, 1576, 1832};

// Writes the four bytes lowest first. The cast to unsigned lets negative values shift cleanly: -1
// becomes four FF bytes, and 246000 becomes F0 C0 03 00.
void putInt(Bytes& b, int at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (char)((uint32_t)v >> (8 * i));
}

void putText(Bytes& b, int at, const char* text)
{
    // The whole field is cleared first because the files are compared byte for byte, including
    // what follows the NUL. The text must stay under 256 bytes to keep its NUL.
    memset(&b[at], 0, 256);
    memcpy(&b[at], text, strlen(text));
}

// The default record; the first field and the one at 268 are left as they
// were.
void putDefaults(Bytes& b, int record)
{
    int o = record * RECORD;
    putInt(b, o + 4, 0);
    putText(b, o + 8, "");
    putInt(b, o + 264, -1);
    for (int t : {272, 528, 784})
        putText(b, o + t, "");
    // The three entries are 264 bytes apart, a key, an icon and a 256-byte text each. The third
    // has its key at 1568, its icon at 1572 and its text at 1576.
    for (int e = 0; e < 3; ++e) {
        putInt(b, o + 1040 + 264 * e, 0);
        putInt(b, o + 1044 + 264 * e, 246000);
        putText(b, o + 1048 + 264 * e, BIG5("未設定"));
    }
    putText(b, o + 1832, BIG5("未設定"));
}

// A record full of values: every byte numbered, the texts NUL-ended.
Bytes patterned(int seed)
{
    Bytes b(FILE_SIZE, 0);
    // The letters repeat every 26 bytes, but 2088 is no multiple of 26, so the same field differs
    // between the records and swapped slots would show. No byte is zero until the NULs go in
    // below.
    for (int i = 0; i < FILE_SIZE; ++i)
        b[i] = (char)('a' + (i * 7 + seed) % 26);
    for (int r = 0; r < 2; ++r)
        for (int t : TextOffsets) {
            // The early NUL sits at byte 40 in record 0 and 41 in record 1, with letters after it,
            // so a round trip that cleaned up text tails would fail. The NUL at byte 255 means
            // that ending each field there changes nothing.
            b[r * RECORD + t + 40 + r] = 0;
            b[r * RECORD + t + 255] = 0;
        }
    return b;
}

Bytes readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const char* path, const Bytes& b)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the test reads it. A stream makes no folders, so the path must exist already.
    std::ofstream(path, std::ios::binary).write(b.data(), (std::streamsize)b.size());
}

// Where two images first differ, for short failure messages; -1 when equal.
long firstDifference(const Bytes& a, const Bytes& b)
{
    // Compares the common length first. If one image is a prefix of the other, the shorter length
    // is returned, so a file of the wrong size fails too.
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return (long)i;
    return a.size() == b.size() ? -1 : (long)n;
}

Bytes storeBytes(void)
{
    return Bytes((const char*)ProfileStore, sizeof ProfileStore);
}

class ProfileFile : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        makeSaveFolders();
        resetSaveSlots();
        // List entry 0 holds folder 3, the one in ProfilePath. With -1 here instead, the last test
        // expects no reading and no writing.
        SlotList[0] = FOLDER;
        CurrentListIndex = 0;
        CurrentCharacterSlot = 0;
        clearProfileData();
    }
};

struct FileCase {
    const char* name;
    Bytes (*file)();          // what lies on disk before the read
    Bytes (*expected)();      // ProfileStore after the read, and the file written back
};

Bytes roundTripFile()
{
    return patterned(3);
}

Bytes shortFile()
{
    // 2188 bytes: the whole first record and 100 bytes of the second, which ends inside that
    // record's first text field.
    return patterned(5).substr(0, RECORD + 100);
}

Bytes shortExpected()
{
    // Everything past the end of the short file is expected to be zero, both in the store and in
    // the full-length file written back.
    Bytes b(FILE_SIZE, 0);
    Bytes head = shortFile();
    memcpy(&b[0], head.data(), head.size());
    b[8 + 255] = 0;   // a cut text field still ends inside its field
    b[RECORD + 8 + 255] = 0;
    return b;
}

Bytes noNulFile()
{
    // No field has an end here. The numbers must come through unchanged, and each text gives up
    // just its last byte.
    return Bytes(FILE_SIZE, 'A');
}

Bytes noNulExpected()
{
    Bytes b = noNulFile();
    for (int r = 0; r < 2; ++r)
        for (int t : TextOffsets)
            b[r * RECORD + t + 255] = 0;
    return b;
}

Bytes longFile()
{
    // Adds 824 bytes after the two records. They must neither reach the store nor come back in the
    // written file.
    return patterned(9) + Bytes(5000 - FILE_SIZE, 'Z');
}

Bytes longExpected()
{
    return patterned(9);
}

const FileCase FileCases[] = {
    {"RoundTrip", roundTripFile, roundTripFile},
    {"ShortFile", shortFile, shortExpected},
    {"NoNuls", noNulFile, noNulExpected},
    {"FiveThousandBytes", longFile, longExpected},
};

class ProfileFileRead : public ProfileFile, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ProfileFileRead, ReadsAsFarAsTheFileGoesAndWritesTheSameRecords)
{
    const FileCase& c = GetParam();
    writeFile(ProfilePath, c.file());
    // The slot is chosen before the read because the read also fills ProfileWorkCopy from the
    // current slot, here the second record.
    CurrentCharacterSlot = 1;
    ASSERT_EQ(readProfileDat(), 1);
    Bytes expected = c.expected();
    EXPECT_EQ(firstDifference(storeBytes(), expected), -1);
    EXPECT_EQ(firstDifference(Bytes((const char*)&ProfileWorkCopy, RECORD), expected.substr(RECORD)), -1) << "the current slot's copy";
    ASSERT_EQ(writeProfileDat(), 1);
    EXPECT_EQ(firstDifference(readFile(ProfilePath), expected), -1);
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileFileRead, ::testing::ValuesIn(FileCases),
                         [](const ::testing::TestParamInfo<FileCase>& i) { return std::string(i.param.name); });

TEST_F(ProfileFile, MissingFileGivesDefaultsForBothSlots)
{
    EXPECT_EQ(readProfileDat(), 0);
    // The failed read does not supply the defaults, so they are made by a separate call. The
    // fields at 0 and 268 are expected as zero, as the store was cleared in SetUp.
    makeDefaultProfiles();
    ASSERT_EQ(writeProfileDat(), 1);
    Bytes expected(FILE_SIZE, 0);
    putDefaults(expected, 0);
    putDefaults(expected, 1);
    EXPECT_EQ(firstDifference(readFile(ProfilePath), expected), -1);
    EXPECT_EQ(firstDifference(Bytes((const char*)&ProfileWorkCopy, RECORD), expected.substr(0, RECORD)), -1);
}

TEST_F(ProfileFile, ResettingSlotOneLeavesSlotZeroAndKeepsTheUnwrittenFields)
{
    Bytes file = patterned(1);
    writeFile(ProfilePath, file);
    CurrentCharacterSlot = 1;
    ASSERT_EQ(readProfileDat(), 1);
    resetProfileSlot(1);
    ASSERT_EQ(writeProfileDat(), 1);
    // In record 1 the letters at 0 and 268 stay in the expected image, since putDefaults skips
    // them. A reset that cleared the whole record would fail here.
    Bytes expected = file;
    putDefaults(expected, 1);
    EXPECT_EQ(firstDifference(readFile(ProfilePath), expected), -1);
    EXPECT_EQ(ProfileWorkCopy.entries[2].icon, 246000) << "the new character's copy";
    // A slot outside the two leaves both records alone.
    resetProfileSlot(2);
    resetProfileSlot(-1);
    EXPECT_EQ(firstDifference(storeBytes(), expected), -1);
}

TEST_F(ProfileFile, NoAccountFolderReadsAndWritesNothing)
{
    SlotList[0] = -1;
    makeDefaultProfiles();
    EXPECT_EQ(readProfileDat(), 0);
    EXPECT_EQ(writeProfileDat(), 0);
    EXPECT_FALSE(platFileExists(ProfilePath));
}

}  // namespace
