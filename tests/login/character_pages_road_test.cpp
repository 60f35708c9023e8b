// The character pages from end to end, headless, against the scripted
// server: the bottom bar's pages button opens the status page; the tabs
// switch to the detail page, where a + button sends LVUP and the server's
// answer raises the value, back to the status page, where the back-row
// button sends POS and the server's answer moves the marker, and to the
// titles page, where a title row sends ST with the title's table row. The
// family title chooser opens through the hook the family member list will
// use. Golden pictures show the status, detail and titles pages and the
// chooser.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "login_fixture.h"

#include "model/game_model.h"
#include "ui/character_pages.h"
#include "ui/family_title_choice.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The pages stand at their table place; the bottom bar at (0, 452).
enum { PAGE_X = CHARACTER_PAGE_X, PAGE_Y = CHARACTER_PAGE_Y, PAGES_BUTTON_X = 15, PAGES_BUTTON_Y = 464 };

// The server answers the row switch with the back row, a spent point with
// the raised vitality and the points left.
const char* const PageRules = "on POS: send POS 0\n"
                              "on LVUP 0: send CP fields(mask(5), 16); send LVUP 3\n";

class CharacterPagesRoad : public ClientRoad {
protected:
    void clickAndSettle(int x, int y, int frames = 3)
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(frames);
    }
    bool pageOpen(int id)
    {
        return runUntil([id] { return findOpenWindow(id) != nullptr; });
    }
};

TEST_F(CharacterPagesRoad, PagesSpendAPointSwitchTheRowAndWearATitle)
{
    ASSERT_NO_FATAL_FAILURE(
        startAndEnterField(untimedDemoScript() + PageRules, TOVI_SOURCE_DIR "/tests/server"));
    // Three titles out of id order, four points to spend, some injury.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send TITLE fields(big5\"勇者\", 30, 0, big5\"新手\", 10, 0, "
                                            "big5\"旅人\", 20, 0); send LVUP 4; send CP2 fields(mask(12), 30)"));
    ASSERT_TRUE(runUntil([] { return unspentStatPoints == 4 && PlayerRecord.injury == 30; }));
    // The map-name banner of the entry closes first: it stands over the pages.
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));

    clickAndSettle(PAGES_BUTTON_X, PAGES_BUTTON_Y);
    ASSERT_TRUE(pageOpen(WINDOW_CHARACTER_STATUS_WINDOW));
    runFrames(3);
    expectGolden("character_pages_status.png", presentedFrame());

    // Detail page: the + of vitality.
    clickAndSettle(PAGE_X + 204 + 5, PAGE_Y + 231 + 5);
    ASSERT_TRUE(pageOpen(WINDOW_CHARACTER_DETAIL_WINDOW));
    runFrames(3);
    EXPECT_EQ(findOpenWindow(WINDOW_CHARACTER_STATUS_WINDOW), nullptr);
    expectGolden("character_pages_detail.png", presentedFrame());
    clickAndSettle(PAGE_X + 94 + 5, PAGE_Y + 48 + 5);
    ASSERT_TRUE(runUntilReceived("LVUP"));
    EXPECT_EQ(receivedNamed("LVUP")[0].ints, (std::vector<int32_t>{0}));
    ASSERT_TRUE(runUntil([] { return PlayerRecord.vitality == 16 && unspentStatPoints == 3; }));

    // Status page: the back row.
    ASSERT_EQ(PlayerRecord.battleRow, 1) << "the demo puts the character in the front row";
    clickAndSettle(PAGE_X + 151 + 5, PAGE_Y + 230 + 5);
    ASSERT_TRUE(pageOpen(WINDOW_CHARACTER_STATUS_WINDOW));
    clickAndSettle(PAGE_X + 217 + 5, PAGE_Y + 200 + 5);   // the front row: nothing
    clickAndSettle(PAGE_X + 253 + 5, PAGE_Y + 200 + 5);
    ASSERT_TRUE(runUntilReceived("POS"));
    ASSERT_TRUE(runUntil([] { return PlayerRecord.battleRow == 0; }));
    runFrames(10);
    EXPECT_EQ(receivedNamed("POS").size(), 1u);

    // Titles page: the first sorted title (id 10) stands in table row 1.
    clickAndSettle(PAGE_X + 258 + 5, PAGE_Y + 230 + 5);
    ASSERT_TRUE(pageOpen(WINDOW_CHARACTER_TITLE_WINDOW));
    runFrames(3);
    expectGolden("character_pages_titles.png", presentedFrame());
    clickAndSettle(PAGE_X + 23 + 20, PAGE_Y + 92 + 5);
    ASSERT_TRUE(runUntilReceived("ST"));
    EXPECT_EQ(receivedNamed("ST")[0].ints, (std::vector<int32_t>{1}));

    // The family title chooser for a member whose title is index 2.
    for (int i = 1; i < MAX_GUILD_TITLES; ++i)
        snprintf(GuildTitle[i].name, sizeof GuildTitle[i].name, "Rank %d", i);
    GuildMember[0].memberId = 77;
    strcpy(GuildMember[0].name, "Member");
    ASSERT_NE(openFamilyTitleChoiceFor(0, 2), nullptr);
    runFrames(3);
    expectGolden("character_pages_family_titles.png", presentedFrame());
    clickAndSettle(100 + 206 + 5, 100 + 181 + 5);
    ASSERT_TRUE(runUntilReceived("BGT"));
    EXPECT_EQ(receivedNamed("BGT")[0].ints, (std::vector<int32_t>{77, 2}));
}

} // namespace
