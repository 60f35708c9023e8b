// The battle windows from end to end, headless, against the scripted
// server: the demo pet is summoned from the pet window and recalled by its
// return button, each the turn's command; back in the field the result
// window opens with the level-up sound and closes after five seconds. A
// duel on an ambushed turn shows the ambush box while the units walk in
// and ends with the duel record. A watched battle ends by the watcher's
// button. The server receives exactly the summon, the recall, the duel's
// two skipped commands and the end of watching.
#include "client_road.h"
#include "demo_script.h"

#include "base/game_state.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_result.h"
#include "model/game_model.h"
#include "sample_data.h"
#include "sample_sound.h"
#include "ui/battle_pet_window.h"
#include "ui/battle_result_window.h"
#include "ui/command_bar.h"
#include "ui/window_manager.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const Status = "\"C|0|0|Hero|18894|1|64|64|32|32|5|0|0|A|Wolf|18894|1|64|64|32|32|1|0|0|\"";

// The demo script without its timed lines and its turn answers, with the
// rules of the battle windows' road.
std::string roadScript()
{
    return untimedDemoScript() + readWholeFile(TOVI_SOURCE_DIR "/tests/server/battle_windows.script");
}

// A battle's start: the encounter and the first turn's texts.
std::string battleStart(const std::string& turnValues)
{
    return "send EN 1 238610; send B \"" + turnValues + "\"; send B \"A|1|1\"; send B " + Status;
}

class BattleWindowsRoad : public ClientRoad {
protected:
    bool untilSettledBar()
    {
        return runUntil([] {
            return GameMode == GAME_MODE_BATTLE && ScreenStep == BATTLE_STEP_COMMAND &&
                   getCommandBarState() == BAR_SETTLED;
        });
    }
    static std::string point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    // The middle of the pet button of the settled bar.
    std::string petButton()
    {
        WindowInstance* w = findOpenWindow(COMMAND_BAR_WINDOW);
        return w == nullptr ? "0 0" : point(w->x + w->controls[4].x + 20, w->y + w->controls[4].y + 10);
    }
    // Opens the pet window from the bar and clicks control c in it.
    void clickInPetWindow(int c)
    {
        ASSERT_TRUE(untilSettledBar()) << GameMode << "/" << ScreenStep;
        script("at 0 click " + petButton() + "\n");
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_BATTLE_PET_WINDOW) != nullptr; }));
        runFrames(2);
        WindowInstance* w = findOpenWindow(WINDOW_BATTLE_PET_WINDOW);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->controls[c].active, 1) << c;
        script("at 0 click " + point(w->x + w->controls[c].x + 20, w->y + w->controls[c].y + 8) + "\n");
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_BATTLE_PET_WINDOW) == nullptr; }));
    }
    size_t bCount() const { return receivedNamed("B").size(); }
    // Waits for window id to open in the field and to close by its timer;
    // the milliseconds it stood open.
    uint32_t openInFieldUntilItCloses(int id)
    {
        if (!runUntil([id] { return GameMode == GAME_MODE_FIELD && findOpenWindow(id) != nullptr; }))
            return 0;
        uint32_t opened = platTickCount();
        if (!runUntil([id] { return findOpenWindow(id) == nullptr; }))
            return 0;
        return platTickCount() - opened;
    }
};

TEST_F(BattleWindowsRoad, PetSummonedAndRecalledResultDuelAndWatcher)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(roadScript(), TOVI_SOURCE_DIR "/tests/server"));
    // The demo pet stands by.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send KP 0 fields(mask(24), 1)"));
    ASSERT_TRUE(runUntil([] { return PetRecord[0].state == 1; }));

    // The pet battle: summon, then recall.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(battleStart("P|0|18|FFFFFFFF|FFFFFFFF|0|FFFFFFFF")));
    ASSERT_NO_FATAL_FAILURE(clickInPetWindow(BATTLE_PET_ROW_FIRST));
    ASSERT_TRUE(runUntil([this] { return bCount() >= 1; }));
    ASSERT_TRUE(runUntil([] { return PetRecord[0].state == 2; }));
    ASSERT_NO_FATAL_FAILURE(clickInPetWindow(BATTLE_PET_RETURN_BUTTON));
    ASSERT_TRUE(runUntil([this] { return bCount() >= 2; }));

    // Back in the field: the result with the level-up sound, for five seconds.
    int levelSounds = effectStarts(64);
    uint32_t shown = openInFieldUntilItCloses(WINDOW_BATTLE_RESULT_WINDOW);
    EXPECT_GE(shown, (uint32_t)RESULT_CLOSE_AFTER_MS);
    EXPECT_LT(shown, (uint32_t)RESULT_CLOSE_AFTER_MS + 500);
    EXPECT_EQ(effectStarts(64), levelSounds + 1);
    EXPECT_EQ(BattleResult.participants[0].levelUp, 1);
    EXPECT_EQ(std::string(BattleResult.items[0].name), "Herb");

    // A duel whose first turn is an ambush: the box while the units walk in,
    // gone once they stand; the server's RD and END end it.
    ASSERT_TRUE(runUntil(playing));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(battleStart("P|0|2001E|FFFFFFFF|FFFFFFFF|0|FFFFFFFF")));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_BATTLE_STATUS_BOX) != nullptr; }));
    EXPECT_EQ(ScreenStep, BATTLE_STEP_WALK_IN);
    ASSERT_TRUE(runUntil([] { return ScreenStep == BATTLE_STEP_WAIT_MOVIE; })) << GameMode << "/" << ScreenStep;
    runFrames(2);
    EXPECT_EQ(findOpenWindow(WINDOW_BATTLE_STATUS_BOX), nullptr);
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send RD \"3|a\"; send B \"M|END|\""));
    shown = openInFieldUntilItCloses(WINDOW_DUEL_RECORD_WINDOW);
    EXPECT_GE(shown, (uint32_t)RESULT_CLOSE_AFTER_MS);
    EXPECT_EQ(DuelRecord[0], 3);
    EXPECT_EQ(DuelRecord[1], 10);

    // A watched battle: the watcher's 'P' text (own position 20) and the
    // end button.
    ASSERT_TRUE(runUntil(playing));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(battleStart("P|14|2001C|FFFFFFFF|FFFFFFFF|0|FFFFFFFF")));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(BATTLE_WATCH_WINDOW) != nullptr; }));
    runFrames(2);
    WindowInstance* w = findOpenWindow(BATTLE_WATCH_WINDOW);
    ASSERT_NE(w, nullptr);
    script("at 0 click " + point(w->x + 32 + 20, w->y + 46 + 8) + "\n");
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD; })) << GameMode << "/" << ScreenStep;
    ASSERT_TRUE(runUntil(playing));
    runFrames(10);

    std::vector<std::string> texts;
    for (const ReceivedCall& c : receivedNamed("B"))
        texts.push_back(c.texts[0]);
    EXPECT_EQ(texts, (std::vector<std::string>{"M|0", "M|FF", "N", "N", "U"})) << "the duel's skipped turn sends two N";
    EXPECT_EQ(receivedNamed("EO").size(), 3u) << "each battle told the server it was over";
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
