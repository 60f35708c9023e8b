// Battle effects end to end, headless: the demo character enters the
// field, the scripted server starts a battle whose status text gives the
// hero a mount and rider, the wolf icons A, B and D and the status overlay,
// the bat the spirit form with an extra overlay, and the battlefield its
// graphic; the client's receive handler and status text make them, and a
// golden picture shows them standing in place.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "battle/unit_marks.h"
#include "core/init_game.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The demo script without its timed lines and its answer to "EO": the test
// starts the battle itself.
std::string scriptWithoutTimedLines()
{
    return demoScriptWithout({"on EO:"});
}

class EffectRoad : public ClientRoad {};

TEST_F(EffectRoad, StatusTextShowsIconsRidersOverlaysAndTheField)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(scriptWithoutTimedLines(), TOVI_SOURCE_DIR "/tests/server"));
    // Hero 100100 on mount 105100; Wolf with 0x20, 0x400, 0x800, 0x8000;
    // Bat in the spirit form of element 2 with the extra overlay 110096;
    // battle flag 0x02: the battlefield graphic 110089. The turn flags
    // skip the player's commands (the rider's too), so no countdown hides
    // the field.
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send EN 1 238610; send B \"P|0|2001C|FFFFFFFF|FFFFFFFF|0|FFFFFFFF\"; send B \"A|1|1\"; "
        "send B \"C|2|0|Hero|18704|1|64|64|32|32|5|19A8C|0|A|Wolf|18894|1|64|64|32|32|8C21|0|0|"
        "C|Bat|18894|1|64|64|32|32|12000001|0|1AE10|\""));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_BATTLE && ScreenStep >= BATTLE_STEP_COMMAND; }))
        << GameMode << "/" << ScreenStep;
    const BattleUnit* hero = getBattleUnit(getActiveUnit(0));
    const BattleUnit* wolf = getBattleUnit(getActiveUnit(10));
    const BattleUnit* bat = getBattleUnit(getActiveUnit(12));
    ASSERT_TRUE(hero && wolf && bat);
    EXPECT_NE(actionFromHandle(hero->rider), nullptr);
    EXPECT_EQ(getActiveUnit(0)->animId, 105100);
    EXPECT_NE(actionFromHandle(wolf->statusIconA), nullptr);
    EXPECT_NE(actionFromHandle(wolf->statusIconB), nullptr);
    EXPECT_NE(actionFromHandle(wolf->statusIconD), nullptr);
    EXPECT_NE(actionFromHandle(wolf->statusOverlay), nullptr);
    EXPECT_NE(actionFromHandle(bat->spiritFront), nullptr);
    EXPECT_NE(actionFromHandle(bat->overlay), nullptr);
    Action* field = actionFromHandle(FieldEffectAction);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->animId, 110089);
    runFrames(2);
    expectGolden("effect_road_status_text.png", presentedFrame());
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
