// Items used in a battle fought with the mouse, headless, against the
// scripted server: the demo character carries a potion that needs a target
// and two swords. Turn 1: the item button opens the battle item window, a
// double click on the potion marks the targets and a click on the wolf
// uses it. Turn 2: a sword is equipped by double click. Turn 3: the
// equipment tab slides the panel out and the other sword is dragged onto
// it. Each turn's second command is a guard. The server receives the exact texts;
// golden pictures show the window with its panel closed and a hovered
// cell, and open with a drag running.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "base/game_state.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_units.h"
#include "gfx/sprmgr.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "sample_data.h"
#include "ui/battle_item_window.h"
#include "ui/command_bar.h"
#include "ui/window_manager.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

enum {
    ITEM_WINDOW = 27,
    ITEM_BUTTON = 3,
    GUARD_BUTTON = 1,
    WINDOW_X = 320,
    WINDOW_Y = 120,
};

std::string EncounterLine;

const char* const Status = "\"C|0|0|Hero|18894|1|64|64|32|32|5|0|0|A|Wolf|18894|1|64|64|32|32|1|0|0|\"";

// The demo script without its timed lines and turn answers; turns 1 and 2
// are answered with the next turn, turn 3 with the end.
std::string itemScript()
{
    EncounterLine = demoBattleSteps()[0];
    std::string out = demoScriptWithout({"on EO:"});
    for (int turn = 2; turn <= 3; ++turn)
        out += "once nth " + std::to_string(2 * turn - 2) +
               " on B: send B \"M|\"; send B \"P|0|0|FFFFFFFF|FFFFFFFF|0|FFFFFFFF\"; send B \"A|1|" +
               std::to_string(turn) + "\"; send B " + Status + "\n";
    out += "once nth 6 on B: send B \"M|END|\"; send B \"C|20|\"\n";
    return out;
}

// The bag the server sends: slot 8 a potion for one enemy (target flags
// 0x61), slots 9 and 10 appraised swords; the other slots empty.
std::string itemAction()
{
    std::string fields;
    auto add = [&](const std::string& f) { fields += (fields.empty() ? "" : ", ") + f; };
    for (int slot = 0; slot < 28; ++slot) {
        if (slot == 8)
            add("\"Potion\", 1, \"Heals\", 27002, 1, 97, 1, 0, 0, 0, 30, 3, \"\"");
        else if (slot == 9 || slot == 10)
            add("\"Sword\", 1, \"Sharp\", 2700" + std::to_string(slot - 6) + ", 0, 0, 1, 0, 0, 0, 2, 0, \"\"");
        else
            add("\"\", 0, \"\", 0, 0, 0, 0, 0, 0, 0, 0, 0, \"\"");
    }
    return "send IA fields(" + fields + ")";
}

class BattleItemRoad : public ClientRoad {
protected:
    // The hover outlines pulse; a picture is taken in the long steady part
    // of the pulse.
    static bool steadyPulse() { return HoverBlinkCycle == 10; }
    // The waits below run in step with the server: each turn's movie
    // answers the client's commands, and the frame it arrives in sets the
    // animations the pictures show.
    bool untilBar(int mode)
    {
        return runUntilInStep([mode] {
            return GameMode == GAME_MODE_BATTLE && ScreenStep == BATTLE_STEP_COMMAND &&
                   getCommandBarState() == BAR_SETTLED && WindowSlot[COMMAND_BAR_WINDOW].state[BAR_MODE] == mode;
        });
    }
    static std::string point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    // The mouse goes there first: a press lands where the mouse is.
    void clickAt(const std::string& at) { script("at 0 move " + at + "\nat 40 click " + at + "\n"); }
    std::string barPoint(int c)
    {
        WindowInstance* w = findOpenWindow(COMMAND_BAR_WINDOW);
        if (w == nullptr)
            return "0 0";
        return point(w->x + w->controls[c].x + 20, w->y + w->controls[c].y + 10);
    }
    std::string unitPoint(int position)
    {
        Action* a = getActiveUnit(position);
        if (a == nullptr)
            return "0 0";
        short w = 0, h = 0;
        getGraphicSize(a->graphic, &w, &h);
        return point((int)a->x, (int)a->y + a->frameOffY + h - 4);
    }
    static std::string bagPoint(int i)
    {
        return point(WINDOW_X + 23 + 50 * (i % 5) + 24, WINDOW_Y + 48 + 50 * (i / 5) + 24);
    }
    // The right hand's cell with the panel out.
    static std::string handPoint() { return point(WINDOW_X - 197 + 180, WINDOW_Y + 17 + 80); }
    bool untilWindowOpen()
    {
        return runUntilInStep(
            [] { return findOpenWindow(ITEM_WINDOW) != nullptr && CommandInput.itemWindowOpening == nullptr; });
    }
    std::vector<std::string> bTexts() const
    {
        std::vector<std::string> texts;
        for (const ReceivedCall& c : receivedNamed("B"))
            texts.push_back(c.texts[0]);
        return texts;
    }
};

TEST_F(BattleItemRoad, PotionOnAPickedTargetAndWeaponsByDoubleClickAndDrag)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(itemScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_FALSE(EncounterLine.empty());
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(itemAction()));
    ASSERT_TRUE(runUntil([] { return ItemRecord[10].used == 1; }));
    // Where the player left the window, with its panel closed.
    WindowSlot[ITEM_WINDOW].x = WINDOW_X;
    WindowSlot[ITEM_WINDOW].y = WINDOW_Y;
    BattleItemPanelState = 0xFF;
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(EncounterLine));

    // Turn 1: the potion, its target picked on the wolf; after an item the
    // second command is a guard.
    ASSERT_TRUE(untilBar(BAR_MODE_FIRST)) << GameMode << "/" << ScreenStep;
    clickAt(barPoint(ITEM_BUTTON));
    ASSERT_TRUE(untilWindowOpen());
    script("at 0 move " + bagPoint(0) + "\n");
    runFrames(3);
    ASSERT_TRUE(runUntil(steadyPulse));
    expectGolden("battle_item_window_hovered.png", presentedFrame());
    script("at 0 click " + bagPoint(0) + "\nat 60 dblclick " + bagPoint(0) + "\n");
    ASSERT_TRUE(runUntil([] { return CommandInput.itemTargetPending == 1; }));
    clickAt(unitPoint(10));
    ASSERT_TRUE(untilBar(BAR_MODE_SECOND));
    clickAt(barPoint(GUARD_BUTTON));
    ASSERT_TRUE(runUntilInStep([this] { return receivedNamed("B").size() >= 2; }));

    // Turn 2: the item window opens again by itself (the item was the last
    // first command); a sword by double click.
    ASSERT_TRUE(untilBar(BAR_MODE_FIRST));
    ASSERT_TRUE(untilWindowOpen());
    script("at 0 move " + bagPoint(1) + "\nat 40 click " + bagPoint(1) + "\nat 100 dblclick " + bagPoint(1) + "\n");
    ASSERT_TRUE(untilBar(BAR_MODE_SECOND));
    clickAt(barPoint(GUARD_BUTTON));
    ASSERT_TRUE(runUntilInStep([this] { return receivedNamed("B").size() >= 4; }));

    // Turn 3: the panel slides out and the other sword goes onto a hand.
    ASSERT_TRUE(untilBar(BAR_MODE_FIRST));
    ASSERT_TRUE(untilWindowOpen());
    clickAt(point(WINDOW_X + 10, WINDOW_Y + 40));
    ASSERT_TRUE(runUntil([] { return battleEquipmentPanelOffset == BATTLE_ITEM_PANEL_OUT; }));
    script("at 0 move " + bagPoint(2) + "\nat 40 click " + bagPoint(2) + "\nat 100 move " +
           point(WINDOW_X + 10, WINDOW_Y + 120) + "\nat 160 move " + handPoint() + "\n");
    runFrames(14);
    ASSERT_TRUE(runUntil(steadyPulse));
    expectGolden("battle_item_window_drag.png", presentedFrame());
    clickAt(handPoint());
    ASSERT_TRUE(untilBar(BAR_MODE_SECOND));
    clickAt(barPoint(GUARD_BUTTON));
    ASSERT_TRUE(runUntil([] { return GameMode == GAME_MODE_FIELD; })) << GameMode << "/" << ScreenStep;

    EXPECT_EQ(bTexts(), (std::vector<std::string>{"I|8|A", "G", "Q|9|", "G", "Q|A|", "G"}));
    script("at 100 close\n");
    runUntil([] { return false; });
    shutdownGame();
}

} // namespace
