// The older album windows under the harness: the record window's stepping
// with its wrapping, the list's pages and rows, the hand-over between the
// two kinds, the file written on closing, and the record window's picture.
#include "legacy_harness.h"

#include "golden_compare.h"

#include "base/options.h"
#include "ui_legacy/legacy_figures.h"
#include "model/album_records.h"
#include "plat_core.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

class AlbumWindows : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        CurrentCharacterSlot = 0;
        mkdir("data", 0755);
        useRecord(0, "Slime", 2);
        useRecord(16, "Wolf", 6);
        AlbumImage.records[0][16].isNew = 1;
    }
    void useRecord(int index, const char* name, int race)
    {
        AlbumRecord& r = AlbumImage.records[0][index];
        memset(&r, 0, sizeof r);
        r.used = 1;
        r.id = index + 1;
        r.graphic = 100500;
        r.race = (int8_t)race;
        r.badge1 = 1;
        r.badge2 = 2;
        for (int i = 0; i < ALBUM_RATINGS; ++i)
            r.ratings[i] = 2 * i;
        for (int e = 0; e < ALBUM_ELEMENTS; ++e)
            r.elements[e] = 3 + e;
        r.headValue = 12;
        snprintf(r.name, sizeof r.name, "%s", name);
        snprintf(r.line1, sizeof r.line1, "Line one");
        snprintf(r.line2, sizeof r.line2, "Line two");
    }
    // A button of the record window at its hit box's middle.
    void pressRecordButton(int hitX, int hitW)
    {
        leftPress(hitX + hitW / 2, 418);
        frame();
        mouseAt(0, 470);
    }
};

TEST_F(AlbumWindows, TheRecordWindowStepsWithWrapping)
{
    albumIndex = 3;
    ASSERT_TRUE(openKind(24));
    frame();
    struct Step {
        int hitX, hitW;
        int from, to;
    } steps[] = {
        {92, 20, 3, 313},     // back 10
        {244, 20, 313, 3},    // forward 10
        {120, 20, 0, 319},    // previous from the first
        {216, 20, 319, 0},    // next from the last
        {244, 20, 315, 5},    // forward 10 past the end
    };
    for (const Step& s : steps) {
        albumIndex = s.from;
        pressRecordButton(s.hitX, s.hitW);
        EXPECT_EQ(albumIndex, s.to) << s.from;
        frames(5);   // the step's sound is past its cooldown
    }
    if (soundOn) {
        EXPECT_EQ(soundCount(51), 5);
    }
    // Ctrl+X and Ctrl+Z step as the buttons do.
    albumIndex = 319;
    holdKey(VK_CONTROL, true);
    pressKey('X');
    frame();
    EXPECT_EQ(albumIndex, 0);
    pressKey('Z');
    frame();
    EXPECT_EQ(albumIndex, 319);
    holdKey(VK_CONTROL, false);
}

TEST_F(AlbumWindows, ShowsTheRecordAndClearsItsNewMark)
{
    albumIndex = 16;
    ASSERT_TRUE(openKind(24));
    mouseAt(0, 470);
    frame();
    EXPECT_EQ(AlbumImage.records[0][16].isNew, 0);
    Action* figure = heldFigure(&albumFigure);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->animId, 100500);
    EXPECT_EQ(figure->flags & ACT_FLAG_HIDDEN, 0);
    frames(2);
    expectGolden("legacy_album_record.png", presentedFrame());
    // An unused record hides the figure.
    albumIndex = 40;
    frame();
    EXPECT_NE(figure->flags & ACT_FLAG_HIDDEN, 0);
    // Closing writes the file and drops the figure.
    remove("data/album.dat");
    ASSERT_EQ(closeWindowKind(24), 1);
    frame();
    FILE* f = fopen("data/album.dat", "rb");
    EXPECT_NE(f, nullptr) << "album.dat written on closing";
    if (f)
        fclose(f);
    EXPECT_EQ(heldFigure(&albumFigure), nullptr);
}

TEST_F(AlbumWindows, TheListPagesAndHandsOverToTheRecord)
{
    // From the record window the list opens on the record's page.
    albumIndex = 40;
    ASSERT_TRUE(openKind(24));
    leftPress(48, 418);
    frame();
    EXPECT_EQ(albumFromRecord, 1);
    EXPECT_EQ(mainKind, 23);
    mouseAt(0, 470);
    ASSERT_TRUE(framesUntil([] { return albumListPage == 2; }, 20));
    frames(12);
    // Previous page from 2 to 1; the row of record 16 (row 1 of page 1)
    // opens the record window on it.
    leftPress(64 + 14, 413);
    frame();
    EXPECT_EQ(albumListPage, 1);
    leftPress(100, 39 + 24 * 1 + 10);
    frame();
    EXPECT_EQ(albumIndex, 16);
    EXPECT_EQ(mainKind, 24);
    // Opened on its own, the list starts on page 0 and wraps backwards.
    frames(2);
    albumFromRecord = 0;
    ASSERT_EQ(openWindowKind(23), 1);
    mouseAt(0, 470);
    frames(14);
    EXPECT_EQ(albumListPage, 0);
    leftPress(64 + 14, 413);
    frame();
    EXPECT_EQ(albumListPage, 20);
    leftPress(175 + 14, 413);
    frame();
    EXPECT_EQ(albumListPage, 0);
    // An unused row takes no click.
    leftPress(100, 39 + 24 * 5 + 10);
    frame();
    EXPECT_EQ(mainKind, 23);
}

} // namespace
