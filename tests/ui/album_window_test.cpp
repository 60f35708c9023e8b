// The album's list and page windows: the rows of used records, the arrows
// and 10-step buttons at the ends of the list, a row opening the page, the
// page of a used and of an unused record, the stars of every rating, the
// element bars by piece count, the page buttons and the figure turner.
#include "window_test_table.h"

#include "base/action.h"
#include "base/options.h"
#include "input/mouse.h"
#include "sample_sound.h"
#include "ui/album.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum { LIST_X = 38, LIST_Y = 95, PAGE_X = 357, PAGE_Y = 90 };

class AlbumWindows : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        soundOn = startSampleSound();
        CurrentCharacterSlot = 0;
        initAlbumStartUp();
        resetAlbumWindows();
    }
    static AlbumRecord& record(int index) { return *currentAlbumRecord(index); }
    static void use(int index, const char* name, int graphic = 106002)
    {
        AlbumRecord& r = record(index);
        r.used = 1;
        r.id = index + 1;
        r.graphic = graphic;
        snprintf(r.name, sizeof r.name, "%s", name);
    }
    WindowInstance* open(int id)
    {
        WindowInstance* w = openWindow(id);
        pass();
        return w;
    }
    static ControlInstance& control(WindowInstance* w, int index) { return w->controls[index]; }
    static int graphic(WindowInstance* w, int index)
    {
        return ((ImageControlData*)control(w, index).data)->graphic;
    }
    static std::string text(WindowInstance* w, int index)
    {
        const TextControlData* t = (const TextControlData*)control(w, index).data;
        return t->text != nullptr ? t->text : "";
    }
    void clickAndPass(int x, int y)
    {
        clickAt(x, y);
        pass();
    }
    // The buttons that act on the repeat see it in the frame of the press,
    // before the release.
    void holdAndPass(int x, int y, bool right = false)
    {
        onMouseMove(x, y);
        if (right)
            onRightButtonDown(x, y);
        else
            onLeftButtonDown(x, y);
        pass();
        if (right)
            onRightButtonUp(x, y);
        else
            onLeftButtonUp(x, y);
        pass();
    }
    int sounds(int number)
    {
        if (!soundOn)
            return 0;
        passSoundFrames(6);
        return effectStarts(number);
    }
    // The stars of rating i as text: F full, h half, . off.
    static std::string stars(WindowInstance* w, int first)
    {
        std::string out;
        for (int j = 0; j < 5; ++j) {
            const ControlInstance& c = control(w, first + j);
            out += !c.active ? '.' : graphic(w, first + j) == 244492 ? 'F' : graphic(w, first + j) == 244493 ? 'h' : '?';
        }
        return out;
    }
    bool soundOn = false;
};

} // namespace

TEST_F(AlbumWindows, StarsShowOneHalfStepMoreThanTheRating)
{
    const struct {
        int rating;
        const char* shown;
    } cases[] = {
        {0, "h...."}, {1, "F...."}, {2, "Fh..."}, {3, "FF..."}, {4, "FFh.."}, {5, "FFF.."},
        {6, "FFFh."}, {7, "FFFF."}, {8, "FFFFh"}, {9, "FFFFF"}, {10, "....."}, {-1, "....."},
    };
    use(0, "Slime");
    WindowInstance* page = open(WINDOW_ALBUM_PAGE_WINDOW);
    ASSERT_NE(page, nullptr);
    for (const auto& c : cases) {
        // Every rating row shows its own value: row i holds the case's
        // rating, the others a full row that must not leak into it.
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 5; ++j)
                record(0).ratings[j] = 9;
            record(0).ratings[i] = c.rating;
            pass();
            EXPECT_EQ(stars(page, 53 + 5 * i), c.shown) << "rating " << c.rating << " in row " << i;
            EXPECT_EQ(stars(page, 53 + 5 * ((i + 1) % 5)), "FFFFF");
        }
    }
}

TEST_F(AlbumWindows, PageShowsAUsedRecordAndOnlyTheNumberOfAnUnusedOne)
{
    use(4, "Eagle", 100052);
    AlbumRecord& r = record(4);
    r.badge1 = 1;
    r.badge2 = 2;
    r.race = 3;
    r.headValue = 7;
    r.isNew = 1;
    const int elements[4] = {0, 1, 2, 10};
    for (int e = 0; e < 4; ++e)
        r.elements[e] = elements[e];
    shownAlbumRecord = 4;
    WindowInstance* page = open(WINDOW_ALBUM_PAGE_WINDOW);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, 2), "Eagle");
    EXPECT_EQ(text(page, 3), "  5");
    EXPECT_EQ(text(page, 4), " 7");
    EXPECT_EQ(text(page, 6), "  5/320");
    EXPECT_EQ(graphic(page, 7), 244494);
    EXPECT_EQ(graphic(page, 8), 244497);
    EXPECT_EQ(r.isNew, 0) << "showing the page clears the new mark";
    EXPECT_EQ(albumFigureDirection, 5);
    SpriteControlData* figure = (SpriteControlData*)control(page, 1).data;
    ASSERT_NE(figure->act, nullptr);
    EXPECT_EQ(figure->act->animId, 100052);
    // Bars: the value is the number of pieces; one piece has its own graphic.
    const struct {
        int element;
        std::vector<int> pieces;   // graphic per shown piece, in order
    } bars[] = {
        {0, {}},
        {1, {243156 + 3}},
        {2, {243161, 243161 + 2}},
        {3, {243166, 243167, 243167, 243167, 243167, 243167, 243167, 243167, 243167, 243168}},
    };
    for (const auto& b : bars) {
        std::vector<int> shown;
        for (int k = 0; k < 10; ++k)
            if (control(page, 13 + 10 * b.element + k).active)
                shown.push_back(graphic(page, 13 + 10 * b.element + k));
        EXPECT_EQ(shown, b.pieces) << "element " << b.element;
    }

    // The next record is not used: only its number and the counter.
    holdAndPass(PAGE_X + 90 + 5, PAGE_Y + 261 + 5);
    EXPECT_EQ(shownAlbumRecord, 5);
    EXPECT_EQ(text(page, 3), "  6");
    EXPECT_EQ(text(page, 6), "  6/320");
    // Off: figure, name, head value, race, badges, bars and stars (1-8 but
    // the number and the counter, 13-77).
    for (int index = 1; index < 78; ++index)
        if (index != 3 && index != 6 && (index < 9 || index > 12)) {
            EXPECT_FALSE(control(page, index).active) << "control " << index;
        }
}

TEST_F(AlbumWindows, PageButtonsClampAndTheTurnerWraps)
{
    WindowInstance* page = open(WINDOW_ALBUM_PAGE_WINDOW);
    ASSERT_NE(page, nullptr);
    const struct {
        int start, x, expected;
    } steps[] = {
        {0, 18, 0}, {5, 18, 0}, {15, 18, 5}, {0, 38, 0}, {7, 38, 6},
        {318, 90, 319}, {319, 90, 319}, {312, 102, 319}, {100, 102, 110},
    };
    for (const auto& s : steps) {
        shownAlbumRecord = s.start;
        int clicks = sounds(51);
        holdAndPass(PAGE_X + s.x + 5, PAGE_Y + 261 + 5);
        EXPECT_EQ(shownAlbumRecord, s.expected) << s.start << " by the button at " << s.x;
        if (soundOn) {
            EXPECT_EQ(sounds(51), clicks + 1) << "the click plays even when clamped";
        }
    }
    // The turner: left turns on, right back, both wrap.
    albumFigureDirection = 7;
    holdAndPass(PAGE_X + 180, PAGE_Y + 100);
    EXPECT_EQ(albumFigureDirection, 0);
    holdAndPass(PAGE_X + 180, PAGE_Y + 100, true);
    EXPECT_EQ(albumFigureDirection, 7);
}

TEST_F(AlbumWindows, ListArrowsStopAtTheEndsWithTheRefusal)
{
    WindowInstance* list = open(WINDOW_ALBUM_WINDOW);
    ASSERT_NE(list, nullptr);
    const struct {
        int start, x, y, expected, sound;
    } steps[] = {
        {309, 206, 174, 310, 55},   // the step that reaches the end refuses
        {308, 206, 174, 309, 51},
        {310, 206, 174, 310, 55},
        {0, 206, 30, 0, 55},
        {5, 206, 30, 4, 51},
        {305, 170, 189, 310, 51},
        {3, 40, 189, 0, 51},
        {20, 40, 189, 10, 51},
    };
    for (const auto& s : steps) {
        albumTopRow = s.start;
        int before = sounds(s.sound);
        holdAndPass(LIST_X + s.x + 5, LIST_Y + s.y + 5);
        EXPECT_EQ(albumTopRow, s.expected) << "from " << s.start << " at " << s.x << "," << s.y;
        if (soundOn) {
            EXPECT_EQ(sounds(s.sound), before + 1) << "from " << s.start;
        }
    }
}

TEST_F(AlbumWindows, RowsShowUsedRecordsAndOpenTheirPage)
{
    use(11, "Wolf");
    record(11).isNew = 1;
    use(13, "Bat");
    WindowInstance* list = open(WINDOW_ALBUM_WINDOW);
    ASSERT_NE(list, nullptr);
    albumTopRow = 10;
    pass();
    EXPECT_EQ(text(list, 48 + 1), "Wolf");
    EXPECT_EQ(text(list, 48 + 3), "Bat");
    EXPECT_EQ(text(list, 48 + 2), "");
    EXPECT_TRUE(control(list, 38 + 1).active) << "the new mark";
    EXPECT_FALSE(control(list, 38 + 3).active);

    // An unused row opens nothing; a used row opens the page on its record.
    clickAndPass(LIST_X + 100, LIST_Y + 28 + 16 * 2 + 8);
    EXPECT_EQ(findOpenWindow(WINDOW_ALBUM_PAGE_WINDOW), nullptr);
    clickAndPass(LIST_X + 100, LIST_Y + 28 + 16 * 3 + 8);
    EXPECT_EQ(shownAlbumRecord, 13);
    for (int frame = 0; frame < 60 && findOpenWindow(WINDOW_ALBUM_PAGE_WINDOW) == nullptr; ++frame)
        pass();
    ASSERT_NE(findOpenWindow(WINDOW_ALBUM_PAGE_WINDOW), nullptr) << "the page opens after its zoom box";
    // With the page open, another row shows its record with the page sound.
    int pages = sounds(56);
    clickAndPass(LIST_X + 100, LIST_Y + 28 + 16 * 1 + 8);
    EXPECT_EQ(shownAlbumRecord, 11);
    if (soundOn) {
        EXPECT_EQ(sounds(56), pages + 1);
    }
}
