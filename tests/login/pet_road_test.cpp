// The pet windows from end to end, headless, against the scripted server:
// pets arrive with KP, KP2, PT and PLVUP; the bottom bar's pet button opens
// the list, where the battle button sends KS and the server's answer moves
// the pet into battle, and a right-press drag moves a pet to another row
// (MP). A row click opens the ability page; the name typed in its box goes
// out with KN and comes back; on the detail page a stat button sends
// PLVUP; on the skill page a technique dragged onto another row sends
// PSSW; the ground button sends DP. Golden pictures show the list and the
// three pages.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"
#include "login_fixture.h"

#include "model/game_model.h"
#include "ui/pet_list_window.h"
#include "ui/pet_pages.h"
#include "ui/status_panels.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

enum {
    LIST_X = 3,
    LIST_Y = 85,
    PAGE_X = PET_PAGE_X,
    PAGE_Y = PET_PAGE_Y,
    PET_BUTTON_X = 239 + 30,
    PET_BUTTON_Y = 452 + 17,
};

int rowX(int part_x)
{
    return LIST_X + 15 + part_x;
}
int rowY(int row, int part_y)
{
    return LIST_Y + 28 + 48 * row + part_y;
}

// Two more pets: a cat with three techniques, full loyalty and points to
// spend, and a standby dragon that walks and has no name of its own.
const char* const Pets =
    "send KP 1 fields(mask(0), 100500, 6, 80, 90, 30, 40, 500, 900, 12, 5, 6, 7, 8, 9, 100, 100, 50, 30, 10, 0, 4, "
    "big5\"貓\", big5\"小花\", 0, 30); "
    "send KP2 1 fields(mask(0), 20, 15, 12, 10, 8, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7); "
    "send PT 1 fields(0, 25600, big5\"散步\", big5\"跟著主人散步\", 0, 0, 0, 1, "
    "1, 101, big5\"抓\", big5\"用爪子抓傷敵人\", 5, 0, 0, 2, 2, 102, big5\"咬\", big5\"咬一口\", 8, 0, 0, 3, \"\"); "
    "send PLVUP 1 3; "
    "send KP 2 fields(mask(0), 100501, 1, 40, 40, 10, 10, 10, 20, 5, 1, 2, 3, 4, 5, 50, 10, 100, 0, 20, 0, 2, "
    "big5\"龍\", \"\", 17, 80)";

// The server takes the cat into battle, gives it the new name and answers
// a spent point with the raised stat and the points left.
const char* const PetRules = "on KS: send KP 1 fields(mask(24), 2)\n"
                             "on KN: send KP 1 fields(mask(23), \"Rex\")\n"
                             "on PLVUP: send KP2 1 fields(mask(1), 21); send PLVUP 1 2\n";

class PetRoad : public ClientRoad {
protected:
    void clickAndSettle(int x, int y, int frames = 3, const char* how = "click")
    {
        script(std::string("at 20 ") + how + " " + std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(frames);
    }
    // The HUD's pending-points icon blinks by frame count, which the
    // server's timing moves: each picture starts the blink afresh.
    void settleForPicture(void)
    {
        script("at 20 move 630 300\n");
        runFrames(2);
        HudBlinkCounter = 0;
        runFrames(1);
    }
    bool open(int id)
    {
        return runUntil([id] { return findOpenWindow(id) != nullptr; });
    }
};

TEST_F(PetRoad, ListStatesMoveRenamePointsTechniquesAndGround)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript() + PetRules, TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(Pets));
    ASSERT_TRUE(runUntil([] { return PetRecord[2].present == 1 && PetRecord[1].unspentPoints == 3; }));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));

    // The list: the wolf of the demo, the cat and the walking dragon.
    clickAndSettle(PET_BUTTON_X, PET_BUTTON_Y);
    ASSERT_TRUE(open(WINDOW_PET_LIST_WINDOW));
    settleForPicture();
    expectGolden("pet_road_list.png", presentedFrame());

    // Battle for the cat: the dragon keeps its standby and its walk.
    clickAndSettle(rowX(244 + 10), rowY(1, 6 + 8));
    ASSERT_TRUE(runUntilReceived("KS"));
    EXPECT_EQ(receivedNamed("KS")[0].ints, (std::vector<int32_t>{0, 2, 17, 0, 0}));
    ASSERT_TRUE(runUntil([] { return PetRecord[1].state == 2; }));

    // The wolf picked up by the right button and put on the dragon's row 2
    // (an empty row asks for nothing).
    clickAndSettle(rowX(100), rowY(0, 20), 3, "rclick");
    clickAndSettle(rowX(100), rowY(2, 20), 3, "rclick");
    ASSERT_TRUE(runUntilReceived("MP"));
    EXPECT_EQ(receivedNamed("MP")[0].ints, (std::vector<int32_t>{0, 2}));

    // The cat's ability page, opened by its row.
    clickAndSettle(rowX(100), rowY(1, 20));
    ASSERT_TRUE(open(WINDOW_PET_ABILITY_WINDOW));
    EXPECT_EQ(selectedPetRow, 1);
    settleForPicture();
    expectGolden("pet_road_ability.png", presentedFrame());

    // A new name typed into the box and sent; the server's answer shows.
    clickAndSettle(PAGE_X + 66 + 10, PAGE_Y + 31 + 5);
    ASSERT_TRUE(runUntil([] { return FocusedTextField != nullptr; }));
    script("at 20 key 8\nat 40 key 8\nat 60 key 8\nat 80 key 8\nat 100 char 82\nat 120 char 101\nat 140 char 120\n");
    ASSERT_TRUE(runUntil([] { return strcmp(PetShownName, "Rex") == 0; }));
    clickAndSettle(PAGE_X + 187 + 10, PAGE_Y + 28 + 8);
    ASSERT_TRUE(runUntilReceived("KN"));
    EXPECT_EQ(receivedNamed("KN")[0].ints[0], 1);
    EXPECT_EQ(receivedNamed("KN")[0].texts[1], "Rex");
    ASSERT_TRUE(runUntil([] { return strcmp(PetRecord[1].ownName, "Rex") == 0; }));

    // The detail page: the first stat button spends a point.
    clickAndSettle(PAGE_X + 133 + 10, PAGE_Y + 276 + 10);
    ASSERT_TRUE(open(WINDOW_PET_DETAIL_WINDOW));
    EXPECT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PET_ABILITY_WINDOW) == nullptr; }));
    settleForPicture();
    expectGolden("pet_road_detail.png", presentedFrame());
    clickAndSettle(PAGE_X + 61 + 5, PAGE_Y + 113 + 5);
    ASSERT_TRUE(runUntilReceived("PLVUP"));
    EXPECT_EQ(receivedNamed("PLVUP")[0].ints, (std::vector<int32_t>{1, 0}));
    ASSERT_TRUE(runUntil([] { return PetRecord[1].unspentPoints == 2 && PetRecord[1].valuesK1toK5[0] == 21; }));

    // The skill page: the first technique dragged onto the third row.
    clickAndSettle(PAGE_X + 186 + 10, PAGE_Y + 275 + 10);
    ASSERT_TRUE(open(WINDOW_PET_SKILL_WINDOW));
    settleForPicture();
    expectGolden("pet_road_skill.png", presentedFrame());
    clickAndSettle(PAGE_X + 17 + 60, PAGE_Y + 48 + 7, 3, "rclick");
    clickAndSettle(PAGE_X + 17 + 60, PAGE_Y + 48 + 32 + 7, 3, "rclick");
    ASSERT_TRUE(runUntilReceived("PSSW"));
    EXPECT_EQ(receivedNamed("PSSW")[0].ints, (std::vector<int32_t>{1, 0, 2}));

    // Put on the ground where the player stands.
    clickAndSettle(PAGE_X + 175 + 20, PAGE_Y + 253 + 7);
    ASSERT_TRUE(runUntilReceived("DP"));
    EXPECT_EQ(receivedNamed("DP")[0].ints.size(), 3u);
    EXPECT_EQ(receivedNamed("DP")[0].ints[2], 1);
}

} // namespace
