// The monster album from end to end, headless, against the scripted server:
// the server announces the album (AL), the client asks with ALI for exactly
// the records it lacks or holds in an older version, stores the answers and
// writes album.dat (compared with an image laid out here by offset); the
// list opens, a row opens the record's page,
// the page buttons step through the album; and after the album is read
// again from the file it holds the stored records. Golden pictures show the
// list and the page.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "login_fixture.h"

#include "base/byte_scrambler.h"
#include "plat_text.h"
#include "ui/album.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum {
    LIST_X = 38,
    LIST_Y = 95,
    PAGE_X = 357,
    PAGE_Y = 90,
};

// Record 4, which only the test's rules answer; the demo script answers
// 1, 2 and 5.
const char* const AlbumRules =
    "on ALI 4: send ALI 4 105027 0 0 9 1 2 3 4 5 1 1 1 1 3 \"Stone.\" big5\"石像\"\n";

using Bytes = std::string;

void putInt(Bytes& b, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (char)((uint32_t)v >> (8 * i));
}

struct Expected {
    int id, graphic, badge1, badge2, race;
    int numbers[10];
    const char* line1;
    const char* line2;
    const char* name;
};

// Slot 0 of the image with the records as the scripts send them, stamp 4.
Bytes expectedImage(void)
{
    const Expected records[] = {
        {1, 106002, 1, 2, 0, {9, 8, 5, 2, 0, 10, 0, 0, 1, 12}, BIG5("黏黏的藍色怪物，喜歡在雨後的"), BIG5("草地上跳來跳去。"),
         BIG5("藍史萊姆")},
        {2, 105027, 0, 1, 6, {3, 3, 4, 7, 1, 0, 6, 2, 0, 24}, BIG5("森林裡的野狼。"), BIG5(""), BIG5("野狼")},
        {4, 105027, 0, 0, 9, {1, 2, 3, 4, 5, 1, 1, 1, 1, 3}, BIG5("Stone."), BIG5(""), BIG5("石像")},
        {5, 100052, 1, 0, 3, {6, 6, 6, 6, 6, 0, 0, 8, 4, 40}, BIG5("在天空中盤旋的大鳥。"), BIG5(""), BIG5("巨鷹")},
    };
    Bytes b(81932, 0);
    memcpy(&b[0], "VDA", 4);
    putInt(b, 4, 4);
    for (const Expected& r : records) {
        size_t o = 12 + 128 * (size_t)(r.id - 1);
        b[o] = 1;
        b[o + 1] = (char)r.badge1;
        b[o + 2] = (char)r.badge2;
        b[o + 3] = (char)r.race;
        putInt(b, o + 4, r.id);
        putInt(b, o + 8, r.graphic);
        for (int i = 0; i < 10; ++i)
            putInt(b, o + 12 + 4 * i, r.numbers[i]);
        std::string name = r.name, line1 = r.line1, line2 = r.line2;
        memcpy(&b[o + 52], name.data(), name.size());
        memcpy(&b[o + 69], line1.data(), line1.size());
        memcpy(&b[o + 98], line2.data(), line2.size());
        // Stored again at stamp 4: no longer new.
        b[o + 127] = 0;
    }
    return b;
}

Bytes unscrambledFile(const std::string& path)
{
    Bytes file = readWholeFile(path);
    std::vector<unsigned char> out(file.size() + 1);
    int length = 0;
    unscrambleData((const unsigned char*)file.data(), (int)file.size(), 0, out.data(), &length, (int)out.size());
    return Bytes((const char*)out.data(), (size_t)(length > 0 ? length : 0));
}

class AlbumRoad : public ClientRoad {
protected:
    void clickAndSettle(int x, int y, int frames = 3)
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(frames);
    }
    // The page buttons act on the repeat of the press frame: the button is
    // held over a few frames before its release.
    void holdAndSettle(int x, int y)
    {
        std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
        script("at 20 down " + at + "at 120 up " + at);
        runFrames(12);
    }
    // The record numbers asked for with ALI so far.
    std::vector<int> asked(void) const
    {
        std::vector<int> out;
        for (const ReceivedCall& call : receivedNamed("ALI"))
            out.push_back(call.ints.empty() ? -1 : call.ints[0]);
        return out;
    }
    // Frames until the records are stored as given, in step with the
    // server, which answers what the client asks (ALI) as it goes.
    bool stored(std::initializer_list<int> numbers, int isNew)
    {
        return runUntilInStep([numbers, isNew] {
            for (int n : numbers) {
                const AlbumRecord* r = currentAlbumRecord(n - 1);
                if (r == nullptr || !r->used || r->isNew != isNew)
                    return false;
            }
            return true;
        });
    }
};

TEST_F(AlbumRoad, AskedForMissingAndOlderRecordsStoredAndPaged)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript() + AlbumRules, TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_EQ(CurrentCharacterSlot, 0);

    // Version 3 with records 1, 2 and 5: all three are missing.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send AL 3 fields(19)"));
    ASSERT_TRUE(stored({1, 2, 5}, 1));
    EXPECT_EQ(asked(), (std::vector<int>{1, 2, 5}));
    // Record 4 added at the same version: only it is asked for.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send AL 3 fields(27)"));
    ASSERT_TRUE(stored({4}, 1));
    // Version 4: every record the server names is older now.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send AL 4 fields(27)"));
    ASSERT_TRUE(stored({1, 2, 4, 5}, 0));
    runFrames(10);
    EXPECT_EQ(asked(), (std::vector<int>{1, 2, 5, 4, 1, 2, 4, 5}));
    Bytes expected = expectedImage();
    Bytes file = unscrambledFile("data/album.dat");
    ASSERT_EQ(file.size(), expected.size());
    EXPECT_EQ(file.substr(0, 12 + 128 * 320), expected.substr(0, 12 + 128 * 320));

    // The map-name banner of the entry closes first: it stands over the list.
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    ASSERT_NE(openWindow(WINDOW_ALBUM_WINDOW), nullptr);
    runFrames(3);
    script("at 20 move 300 440\n");
    runFrames(3);
    expectGolden("album_road_list.png", presentedFrame());

    // Row 0 is record 1; its page opens.
    clickAndSettle(LIST_X + 100, LIST_Y + 28 + 8);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_ALBUM_PAGE_WINDOW) != nullptr; }));
    EXPECT_EQ(shownAlbumRecord, 0);
    script("at 20 move 300 440\n");
    runFrames(3);
    expectGolden("album_road_page.png", presentedFrame());

    // Forward 1 four times reaches record 5; forward 10 the end of the ten.
    for (int k = 0; k < 4; ++k)
        holdAndSettle(PAGE_X + 90 + 5, PAGE_Y + 261 + 5);
    EXPECT_EQ(shownAlbumRecord, 4);
    holdAndSettle(PAGE_X + 102 + 5, PAGE_Y + 261 + 5);
    EXPECT_EQ(shownAlbumRecord, 14);

    // After a restart the album comes from the file.
    initAlbumStartUp();
    EXPECT_EQ(currentAlbumRecord(4)->used, 0);
    readAlbumFile();
    EXPECT_STREQ(currentAlbumRecord(4)->name, BIG5("巨鷹"));
    EXPECT_EQ(unscrambledFile("data/album.dat").substr(0, 12 + 128 * 320), expected.substr(0, 12 + 128 * 320));
}

} // namespace
