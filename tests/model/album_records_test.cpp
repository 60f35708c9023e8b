// The monster album's records: the AL bit list and the ALI records through
// the dispatcher, the slot clear, and album.dat's reading and writing checked
// byte for byte against images laid out here by offset.
#include "payload_builder.h"
#include "sent_lines.h"
#include "temp_folder.h"
#include "unreadable_file.h"

#include "base/byte_scrambler.h"
#include "base/options.h"
#include "model/album_records.h"
#include "net/line_codec.h"
#include "plat_core.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;

enum { IMAGE = 81932, RECORD = 128, SLOT_BYTES = 320 * RECORD };
const char* const AlbumPath = "data/album.dat";

int recordAt(int slot, int number)
{
    return 12 + SLOT_BYTES * slot + RECORD * (number - 1);
}

void putInt(Bytes& b, int at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (char)((uint32_t)v >> (8 * i));
}

// A fresh image: zeros and the magic.
Bytes freshImage(void)
{
    Bytes b(IMAGE, 0);
    memcpy(&b[0], "VDA", 4);
    return b;
}

Bytes scrambled(const Bytes& image)
{
    std::vector<unsigned char> out(image.size() * 2 + 2);
    int length = 0;
    scrambleData((const unsigned char*)image.data(), (int)image.size(), 0, out.data(), &length, (int)out.size());
    return Bytes((const char*)out.data(), (size_t)length);
}

Bytes unscrambled(const Bytes& file)
{
    std::vector<unsigned char> out(file.size() + 1);
    int length = 0;
    unscrambleData((const unsigned char*)file.data(), (int)file.size(), 0, out.data(), &length, (int)out.size());
    return Bytes((const char*)out.data(), (size_t)(length > 0 ? length : 0));
}

Bytes memoryImage(void)
{
    return Bytes((const char*)&AlbumImage, sizeof AlbumImage);
}

class Album : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        ASSERT_EQ(captureSentLines(), 0);
        ASSERT_TRUE(platMakeDirectory("data"));
        CurrentCharacterSlot = 1;
        initAlbumStartUp();
    }
    void TearDown() override
    {
        freeCodecBuffers();
        ClientTest::TearDown();
    }
    static std::vector<std::string> requests(void)
    {
        std::vector<std::string> out;
        for (const std::string& line : sent)
            out.push_back(line);
        sent.clear();
        return out;
    }
    static void storeRecord(int id, const char* description = "Bites.", const char* name = "Slime")
    {
        dispatchLine("ALI", {id, 110000 + id, 1, 2, 3, 0, 1, 8, 9, 10, 1, 0, 0, 10, 42, description, name});
    }
};

} // namespace

TEST_F(Album, BitListAsksForMissingAndOlderRecordsAndMarksTheRestUnused)
{
    // Records 2 and 40 are held at stamp 5: 2 is dropped by a clear bit,
    // 40 stays without a request while the stamp does not grow.
    for (int n : {2, 40})
        currentAlbumRecord(n - 1)->used = 1;
    currentAlbumRecord(1)->graphic = 7;
    *currentAlbumStamp() = 5;
    AlbumImage.stamps[0] = 9;

    dispatchLine("AL", {5, Payload().dec(5).dec(128).str()});
    EXPECT_EQ(requests(), (std::vector<std::string>{sentLine("ALI", {1}), sentLine("ALI", {3})}));
    EXPECT_EQ(currentAlbumRecord(1)->used, 0);
    EXPECT_EQ(currentAlbumRecord(1)->graphic, 7) << "a clear bit keeps the record's other bytes";
    EXPECT_EQ(currentAlbumRecord(39)->used, 1);
    EXPECT_EQ(*currentAlbumStamp(), 5);
    EXPECT_EQ(AlbumImage.stamps[0], 9) << "only the current slot";
    EXPECT_FALSE(platFileExists(AlbumPath)) << "the bit list writes no file";

    // The answers arrive; the same message again asks for nothing.
    storeRecord(1);
    storeRecord(3);
    dispatchLine("AL", {5, Payload().dec(5).dec(128).str()});
    EXPECT_TRUE(requests().empty());

    // A newer stamp asks again for every set bit; bit 31 of field 2 is
    // record 64; fewer than ten fields apply what is there.
    dispatchLine("AL", {6, Payload().dec(4).dec(-2147483647 - 1).str()});
    EXPECT_EQ(requests(), (std::vector<std::string>{sentLine("ALI", {3}), sentLine("ALI", {64})}));
    EXPECT_EQ(currentAlbumRecord(0)->used, 0);
    EXPECT_EQ(currentAlbumRecord(39)->used, 0);
    EXPECT_EQ(*currentAlbumStamp(), 6);

    // An empty bit list changes nothing but the stamp.
    currentAlbumRecord(2)->used = 1;
    dispatchLine("AL", {2, ""});
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(currentAlbumRecord(2)->used, 1);
    EXPECT_EQ(*currentAlbumStamp(), 2);
}

TEST_F(Album, StoredRecordLandsAtItsOffsetsAndIsWritten)
{
    const char* description = "A blob of jelly that bites anyone who walks by the pond. It hides.";
    storeRecord(300, description, "Slime");

    Bytes expected = freshImage();
    int o = recordAt(1, 300);
    expected[o] = 1;
    expected[o + 1] = 1;
    expected[o + 2] = 2;
    expected[o + 3] = 3;
    putInt(expected, o + 4, 300);
    putInt(expected, o + 8, 110300);
    const int numbers[10] = {0, 1, 8, 9, 10, 1, 0, 0, 10, 42};
    for (int i = 0; i < 10; ++i)
        putInt(expected, o + 12 + 4 * i, numbers[i]);
    memcpy(&expected[o + 52], "Slime", 5);
    // Wrapped at 28 bytes; the rest of the description is dropped.
    memcpy(&expected[o + 69], "A blob of jelly that bites a", 28);
    memcpy(&expected[o + 98], "nyone who walks by the pond.", 28);
    expected[o + 127] = 1;
    Bytes memory = memoryImage();
    ASSERT_EQ(memory.size(), expected.size());
    for (int i = o; i < o + RECORD; ++i)
        EXPECT_EQ(memory[i], expected[i]) << "record byte " << i - o;
    EXPECT_EQ(memory, expected);
    EXPECT_EQ(readWholeFile(AlbumPath), scrambled(expected)) << "each stored record writes the file";
}

TEST_F(Album, StoresNamesNewMarksAndIgnoresIdsOutOfRange)
{
    struct Case {
        const char* name;
        const char* stored;
    } names[] = {
        {"Sixteen bytes ok", "Sixteen bytes ok"},
        {"Seventeen bytes!!", "???"},
        {"a\\zb", "a|b"},       // the escape undone first
        {"", ""},
    };
    for (const Case& c : names) {
        storeRecord(5, "", c.name);
        EXPECT_STREQ(currentAlbumRecord(4)->name, c.stored) << c.name;
    }
    // Stored into an unused record: new; into a used one: not new.
    storeRecord(6);
    EXPECT_EQ(currentAlbumRecord(5)->isNew, 1);
    storeRecord(6);
    EXPECT_EQ(currentAlbumRecord(5)->isNew, 0);
    // An empty description leaves both lines empty.
    EXPECT_STREQ(currentAlbumRecord(4)->line1, "");
    EXPECT_STREQ(currentAlbumRecord(4)->line2, "");

    Bytes before = memoryImage();
    for (int id : {0, -1, 321, 100000})
        storeRecord(id);
    EXPECT_EQ(memoryImage(), before);
}

TEST_F(Album, ClearingASlotEmptiesOnlyThatSlotAndWrites)
{
    storeRecord(10);
    *currentAlbumStamp() = 8;
    CurrentCharacterSlot = 0;
    storeRecord(11);
    AlbumImage.stamps[0] = 3;
    CurrentCharacterSlot = 1;
    clearAlbumSlot();
    EXPECT_EQ(AlbumImage.stamps[1], 0);
    EXPECT_EQ(AlbumImage.records[1][9].used, 0);
    EXPECT_EQ(AlbumImage.stamps[0], 3);
    EXPECT_EQ(AlbumImage.records[0][10].used, 1);
    EXPECT_EQ(readWholeFile(AlbumPath), scrambled(memoryImage()));
}

// album.dat as read at game entry: what the image and the file are after
// reading a file of each kind, the image in memory holding record 7.
TEST_F(Album, ReadingTakesOnlyAnExactImage)
{
    Bytes memory = freshImage();
    memory[recordAt(1, 7)] = 1;
    memcpy(&memory[recordAt(1, 7) + 52], "Kept", 4);
    Bytes file = freshImage();
    file[recordAt(0, 2)] = 1;
    memcpy(&file[recordAt(0, 2) + 52], "FromFile", 8);
    putInt(file, 4, 12);

    struct Case {
        const char* name;
        Bytes content;
        bool taken;
    } cases[] = {
        {"an exact image", scrambled(file), true},
        {"a byte short", scrambled(file.substr(0, IMAGE - 1)), false},
        {"a byte long", scrambled(file + "x"), false},
        {"cut after reading", scrambled(file).substr(0, 1000), false},
        {"one byte", Bytes(1, 'x'), false},
        {"empty", Bytes(), false},
        {"twice the read limit", Bytes(4 * IMAGE, 'y'), false},
    };
    for (const Case& c : cases) {
        memcpy(&AlbumImage, memory.data(), IMAGE);
        ASSERT_TRUE(writeWholeFile(AlbumPath, c.content)) << c.name;
        readAlbumFile();
        EXPECT_EQ(memoryImage(), c.taken ? file : memory) << c.name;
        EXPECT_EQ(readWholeFile(AlbumPath), scrambled(c.taken ? file : memory))
            << c.name << ": a wrong size is rewritten from memory";
    }

    // Missing or unopenable: written from memory.
    memcpy(&AlbumImage, memory.data(), IMAGE);
    ASSERT_TRUE(platRemoveFile(AlbumPath));
    readAlbumFile();
    EXPECT_EQ(readWholeFile(AlbumPath), scrambled(memory));
    {
        ASSERT_TRUE(writeWholeFile(AlbumPath, scrambled(file)));
        UnreadableFile unreadable(AlbumPath);
        ASSERT_TRUE(unreadable.unreadable());
        readAlbumFile();
        EXPECT_EQ(memoryImage(), memory);
    }
    EXPECT_EQ(readWholeFile(AlbumPath), scrambled(memory));
}

TEST_F(Album, AReadErrorKeepsTheImageAndTheFile)
{
    // A folder in the file's place opens but cannot be read.
    ASSERT_TRUE(platMakeDirectory("data/album.dat"));
    storeRecord(4);
    Bytes memory = memoryImage();
    readAlbumFile();
    EXPECT_EQ(memoryImage(), memory);
    EXPECT_TRUE(platDirectoryExists("data/album.dat"));
    EXPECT_FALSE(platFileExists("data/album.dat.new"));
}

TEST_F(Album, RoundTripEndsEveryTextField)
{
    // Every byte of the file's image set, no NUL in any text.
    Bytes file(IMAGE, 'k');
    ASSERT_TRUE(writeWholeFile(AlbumPath, scrambled(file)));
    readAlbumFile();
    Bytes expected = file;
    for (int slot = 0; slot < 2; ++slot)
        for (int n = 1; n <= 320; ++n)
            for (int end : {52 + 16, 69 + 28, 98 + 28})
                expected[recordAt(slot, n) + end] = 0;
    EXPECT_EQ(memoryImage(), expected);
    EXPECT_EQ(readWholeFile(AlbumPath), scrambled(file)) << "a good file is not rewritten";

    // What is written comes back unchanged.
    EXPECT_EQ(writeAlbumFile(), 1);
    EXPECT_EQ(unscrambled(readWholeFile(AlbumPath)), expected);
    initAlbumStartUp();
    EXPECT_EQ(memoryImage(), freshImage());
    readAlbumFile();
    EXPECT_EQ(memoryImage(), expected);
}
