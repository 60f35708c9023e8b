// Golden pictures of the battle's windows on the sample data: the pet
// window with a fighting and a standing-by pet beside the watcher's end
// button; the ambush box; the battle result with the own character, a pet,
// an item and two skills; the duel record.
#include "client_display_start.h"
#include "golden_compare.h"
#include "golden_window_fixture.h"
#include "golden_frame.h"
#include "sample_data.h"
#include "temp_folder.h"

#include "base/action.h"
#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_result.h"
#include "battle/battle_texts.h"
#include "core/init_game.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Each test fills the global records a window reads, opens the window and then calls show, so the
// data has to be in place before openWindow.
class GoldenBattleWindows : public GoldenWindowTest {
protected:
    void SetUp() override
    {
        GoldenWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would run on a half-started client.
        if (HasFatalFailure())
            return;
        setDefaultWindowPositions();
        onMouseMove(630, 470);
    }
    // Runs two frames with the window open, then wipes the back buffer so that nothing drawn
    // earlier shows through when the queued frame is drawn and compared.
    void show(const char* picture)
    {
        frame();
        frame();
        clearBackBuffer();
        renderAndCompare(picture);
    }
    // Fills one pet row with values derived from its index, so that no two pets look alike. Row 0
    // gets 10, 40, 70, 100 in values16to19, while row 2 starts further round the same cycle with
    // 70, 100, 10, 40.
    void pet(int i, int state, const char* name, int species)
    {
        PetRecordData& p = PetRecord[i];
        p.present = 1;
        p.state = (int16_t)state;
        p.species = (int16_t)species;
        p.level = 20 + i;
        snprintf(p.ownName, sizeof p.ownName, "%s", name);
        for (int e = 0; e < 4; ++e)
            p.values16to19[e] = 10 + 30 * ((i + e) % 4);
        BattlePetValues[i] = {40 + i, 120, 15, 60};
    }
};

TEST_F(GoldenBattleWindows, PetWindowAndSpectateButton)
{
    pet(0, 2, "Fang", 6);
    pet(2, 1, "Wing", 3);
    pet(3, 0, "Home", 1);
    // Called after the pets are written, so that the order is made from rows 0, 2 and 3, with row
    // 1 left out between them.
    fillPetOrderKeys();
    ASSERT_NE(openWindow(WINDOW_BATTLE_PET_WINDOW), nullptr);
    ASSERT_NE(openWindow(WINDOW_SPECTATE_END_WINDOW), nullptr);
    show("battle_pet_window.png");
}

TEST_F(GoldenBattleWindows, AmbushBox)
{
    // The step and the turn flags are set before the box opens, so its first frame already finds
    // an ambushed turn.
    ScreenStep = BATTLE_STEP_WALK_IN;
    BattleStateValues[BATTLE_TURN_FLAGS] = TURN_AMBUSHED;
    ASSERT_NE(openWindow(WINDOW_BATTLE_STATUS_BOX), nullptr);
    show("battle_ambush_box.png");
}

TEST_F(GoldenBattleWindows, BattleResult)
{
    snprintf(PlayerRecord.name, sizeof PlayerRecord.name, "Hero");
    PlayerRecord.nextExperience = 900;
    PlayerRecord.injury = 60;
    pet(1, 2, "Fang", 6);
    PetRecord[1].values7to8[1] = -1;
    BattleResult = {};
    // The first number tells whose row it is: -2 is the own character, 1 is the pet put into
    // PetRecord[1] above, and -1 leaves a row empty.
    BattleResult.participants[0] = {-2, 1, 250};
    BattleResult.participants[1] = {1, 0, 40};
    BattleResult.participants[2] = {-1, 0, 0};
    BattleResult.participants[3] = {-1, 0, 0};
    BattleResult.items[0] = {27001, "Herb"};
    // An empty entry between two filled ones, so the picture also covers a gap in the item list.
    BattleResult.items[1] = {-1, ""};
    BattleResult.items[2] = {27004, "Stone"};
    snprintf(SkillRecord[0].name, sizeof SkillRecord[0].name, "Sword");
    SkillRecord[0].level = 2;
    SkillRecord[0].maxLevel = 10;
    snprintf(SkillRecord[1].name, sizeof SkillRecord[1].name, "Magic");
    SkillRecord[1].level = 10;
    SkillRecord[1].maxLevel = 10;
    SkillRecord[1].kind = 5;
    // Sorted only once both skill records are filled, since the order depends on them.
    sortSkillOrder();
    BattleResult.skills[0] = {1, 12};
    BattleResult.skills[1] = {0, 3};
    ASSERT_NE(openWindow(WINDOW_BATTLE_RESULT_WINDOW), nullptr);
    show("battle_result_window.png");
}

TEST_F(GoldenBattleWindows, DuelRecord)
{
    DuelRecord[0] = -3;
    DuelRecord[1] = 10;
    ASSERT_NE(openWindow(WINDOW_DUEL_RECORD_WINDOW), nullptr);
    show("battle_duel_record.png");
}

} // namespace
