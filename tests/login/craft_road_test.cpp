// Crafting from end to end, headless, against the scripted server: the
// server's skill list ("CS") gives a craft skill whose recipes the client
// asks for with "IR"; the bottom bar's skill button opens the skill window,
// the craft skill's row shows its levels, a level lists the recipes, and a
// recipe opens the production window. Materials go in by double click,
// start runs the work timer on the fake clock, the exact "TU" request goes
// out once it has passed, and the server's type-1 answer is shown. Golden
// pictures show the skill window's three field modes and the production
// window set up, working and with its result.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "field/own_character_state.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/production_window.h"
#include "ui/skill_window.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/window_table.h"
#include "ui/work_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum {
    CRAFT_SKILL = 1,
    SKILL_BUTTON_X = 86 + 30,
    SKILL_BUTTON_Y = 452 + 17,
    ORE_SLOT = 10,
    WOOD_SLOT = 8,
};

// The craft skill, its one level and one recipe (id 40, work value 1,
// 10 FP) taking one ore (501) and two wood (502). The server answers the
// work call after a wait.
const char* const CraftRules =
    "on IR 1: send IR 1 fields(40, 1, 940, big5\"短劍\", big5\"一把短劍\", 10, 1, 501, big5\"鐵礦\", 1, 502, "
    "big5\"木材\", 2, -1, \"\", 0, -1, \"\", 0, -1, \"\", 0)\n"
    "on TU 1: wait 300; send TU 1 1 fields(12, 0, 1, 2, 0, -1, 0, 27002)\n";

// One item group of the I message, appraised, with its item id: slot, name,
// value 1, description, icon, use flags, two values, value 2, flags, id,
// kind, count, second name.
std::string workItem(int slot, const std::string& big5Name, int icon, int id, int count)
{
    return std::to_string(slot) + ", big5\"" + big5Name + "\", 1, \"\", " + std::to_string(icon) + ", 1, 0, 1, 0, 0, " +
           std::to_string(id) + ", 30, " + std::to_string(count) + ", \"\"";
}

class CraftRoad : public ClientRoad {
protected:
    void clickAt(int x, int y)
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(3);
    }
    void doubleClickAt(int x, int y)
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\nat 120 dblclick " +
               std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(12);
    }
    // The middle of the skill window's list row k.
    static int rowX(void) { return findOpenWindow(WINDOW_SKILL_WINDOW)->x + 14 + 60; }
    static int rowY(int k) { return findOpenWindow(WINDOW_SKILL_WINDOW)->y + 46 + 16 * k + 8; }
    // The middle of the production window's bag cell of an own item slot.
    static int cellX(int slot) { return findOpenWindow(WINDOW_PRODUCTION_WINDOW)->x + 307 + (slot - 8) % 5 * 50 + 24; }
    static int cellY(int slot) { return findOpenWindow(WINDOW_PRODUCTION_WINDOW)->y + 28 + (slot - 8) / 5 * 50 + 24; }
    static std::string line(int n)
    {
        WindowInstance* w = findOpenWindow(WINDOW_PRODUCTION_WINDOW);
        if (w == nullptr)
            return "<closed>";
        const TextControlData* d = (const TextControlData*)w->controls[6 + n].data;
        return d != nullptr && d->text != nullptr ? d->text : "";
    }
    // The presented frame with everything outside the window blacked out:
    // the field around it moves on with the server's timing.
    static RgbImage windowPart(int id)
    {
        RgbImage frame = presentedFrame();
        WindowInstance* w = findOpenWindow(id);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (w == nullptr || x < w->x || x >= w->x + w->width || y < w->y || y >= w->y + w->height)
                    frame.pixels[(size_t)y * frame.width + x] = 0;
        return frame;
    }
    // The pointer parked off the windows so no row shows hovered.
    void settle(void)
    {
        script("at 20 move 630 20\n");
        runFrames(3);
    }
};

TEST_F(CraftRoad, RecipeFromTheSkillWindowCraftedToTheShownAnswer)
{
    ASSERT_NO_FATAL_FAILURE(startAndEnterField(CraftRules + untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(
        "send CS fields(1, 205, big5\"鍛造\", 3, 40, 10, 100, 0, 1, 100, 0, \"\"); send CT 1 fields(big5\"打鐵\", "
        "big5\"打造武器\", 5, 1, 4096, 0); send I fields(" +
        workItem(WOOD_SLOT, "木材", 27000, 502, 2) + ", " + workItem(ORE_SLOT, "鐵礦", 27001, 501, 1) + ")"));
    // The craft skill's list asks for its recipes and the answer fills them.
    ASSERT_TRUE(runUntil([] { return SkillRecord[CRAFT_SKILL].recipes[0].id == 40 && ItemRecord[ORE_SLOT].used; }));
    EXPECT_EQ(receivedNamed("IR")[0].ints, (std::vector<int32_t>{CRAFT_SKILL}));
    int place = -1;
    for (int p = 0; p < MAX_SKILLS && place < 0; ++p)
        if (skillAtOrderPlace(p) == CRAFT_SKILL)
            place = p;
    ASSERT_GE(place, 0);
    ASSERT_LT(place, SKILL_WINDOW_ROWS);

    // The bottom bar's skill button opens the list (mode 0).
    clickAt(SKILL_BUTTON_X, SKILL_BUTTON_Y);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SKILL_WINDOW) != nullptr; }));
    settle();
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_LIST);
    expectGolden("craft_road_skill_list.png", windowPart(WINDOW_SKILL_WINDOW));

    // The skill's row shows its levels (mode 1), the level its recipes (mode 2).
    clickAt(rowX(), rowY(place));
    ASSERT_TRUE(runUntil([] { return SkillWindowMode == SKILL_MODE_LEVELS; }));
    EXPECT_EQ(SkillWindowState.skill, CRAFT_SKILL);
    settle();
    expectGolden("craft_road_skill_levels.png", windowPart(WINDOW_SKILL_WINDOW));
    clickAt(rowX(), rowY(0));
    ASSERT_TRUE(runUntil([] { return SkillWindowMode == SKILL_MODE_RECIPES; }));
    EXPECT_EQ(receivedNamed("IR").size(), 1u) << "the recipes known already are not asked again";
    settle();
    expectGolden("craft_road_skill_recipes.png", windowPart(WINDOW_SKILL_WINDOW));

    // The recipe opens the production window in its set-up state.
    clickAt(rowX(), rowY(0));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PRODUCTION_WINDOW) != nullptr; }));
    runFrames(3);
    EXPECT_EQ(Production.state, PRODUCTION_CRAFT_SETUP);
    EXPECT_EQ(Production.recipeId, 40);
    WindowInstance* pw = findOpenWindow(WINDOW_PRODUCTION_WINDOW);
    ASSERT_EQ(pw->controls[23].active, 0) << "no start while materials are missing";

    // Materials by double click: the wood first, then the ore.
    doubleClickAt(cellX(WOOD_SLOT), cellY(WOOD_SLOT));
    ASSERT_TRUE(runUntil([] { return ItemBusyCount[WOOD_SLOT] == 1; }));
    doubleClickAt(cellX(ORE_SLOT), cellY(ORE_SLOT));
    ASSERT_TRUE(runUntil([] { return ItemBusyCount[ORE_SLOT] == 1; }));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PRODUCTION_WINDOW)->controls[23].active == 1; }));
    settle();
    expectGolden("craft_road_production_setup.png", windowPart(WINDOW_PRODUCTION_WINDOW));

    // Start: the figure works until the timer has run, then "TU" goes out
    // with the level row and the recipe id and slots.
    clickAt(pw->x + 21 + 24, pw->y + 209 + 8);
    ASSERT_TRUE(runUntil([] { return Production.state == PRODUCTION_CRAFTING; }));
    EXPECT_EQ(line(1), BIG5("　　　ˇ　合成中 ˇ"));
    uint32_t workTime = Production.workTime;
    EXPECT_GE(workTime, 8000u);
    EXPECT_LE(workTime, 13000u);
    settle();
    expectGolden("craft_road_production_working.png", windowPart(WINDOW_PRODUCTION_WINDOW));
    ASSERT_TRUE(runUntil([] { return Production.state != PRODUCTION_CRAFTING; },
                         [this] { ASSERT_TRUE(receivedNamed("TU").empty()); }));
    EXPECT_GE(platTickCount() - Production.workStart, workTime);
    ASSERT_TRUE(runUntilReceived("TU"));
    std::vector<ReceivedCall> tu = receivedNamed("TU");
    ASSERT_EQ(tu.size(), 1u);
    EXPECT_EQ(tu[0].ints[0], CRAFT_SKILL);
    EXPECT_EQ(tu[0].ints[1], 0);
    EXPECT_EQ(tu[0].ints[2], -1);
    EXPECT_EQ(tu[0].texts.back(), "40|8|10");

    // The type-1 answer in the window.
    ASSERT_TRUE(runUntil([] { return Production.resultIcon == 27002; }));
    EXPECT_EQ(line(1), BIG5("短劍"));
    EXPECT_EQ(line(2), BIG5("　合成成功了！      "));
    EXPECT_EQ(line(3), BIG5("技能升級！"));
    EXPECT_EQ(line(4), std::string(BIG5("　STM +2")) + BIG5("　INT -1"));
    settle();
    expectGolden("craft_road_production_result.png", windowPart(WINDOW_PRODUCTION_WINDOW));

    // Closing gives every count back.
    findOpenWindow(WINDOW_PRODUCTION_WINDOW)->flags |= WINDOW_CLOSE_REQUEST;
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_PRODUCTION_WINDOW) == nullptr; }));
    findOpenWindow(WINDOW_SKILL_WINDOW)->flags |= WINDOW_CLOSE_REQUEST;
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SKILL_WINDOW) == nullptr; }));
    EXPECT_EQ(ItemBusyCount[WOOD_SLOT] + ItemBusyCount[ORE_SLOT], 0);
    EXPECT_EQ(workWindowCount, 0);
    EXPECT_EQ(transformLockCount, 0);
    EXPECT_EQ(skillDragLockCount, 0);
    EXPECT_EQ(getActionState(), 0);
}

} // namespace
