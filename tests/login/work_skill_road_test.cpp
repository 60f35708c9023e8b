// The gathering window and a target skill from end to end, headless,
// against the scripted server. The server's skill list gives a gathering
// and a treatment skill; the bottom bar's skill button opens the skill
// window, and each skill's row and then its level start the work. One
// gathering cycle runs to its "TU" and the type-4 answer, which the server
// sends after a wait; a treatment goes through "GFL", the pick list, "GPD",
// the detail list and "TU" to the type-3 answer in window 13.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "field/own_character_state.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "ui/gathering_window.h"
#include "ui/skill_targets.h"
#include "ui/skill_window.h"
#include "ui/target_skill_window.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"
#include "ui/work_state.h"
#include "ui/work_windows.h"
#include "pick_list_picks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum {
    GATHER_SKILL = 1,
    TREAT_SKILL = 2,
    SKILL_BUTTON_X = 86 + 30,
    SKILL_BUTTON_Y = 452 + 17,
};

// The two skills (gathering kind 225, category 4; treatment kind 224,
// category 3) with one level each at 5 FP.
const char* const SkillLines =
    "send CS fields(1, 225, \"skill1\", 0, 0, 10, 100, 0, 4, 100, 0, 2, 224, \"skill2\", 0, 0, 10, 100, 0, 3, "
    "100, 0, \"\"); send CT 1 fields(\"level1\", \"\", 5, 1, 4096, 0); send CT 2 fields(\"level2\", \"\", 5, 1, "
    "4096, 0)";

// The answers of the work calls of the two skills these cases give the
// player, each after a wait.
const char* const WorkRules =
    "on TU 1: wait 800; send TU 1 4 fields(12, 0, 0, 1, 0, 0, 27001, big5\"藥草\")\n"
    "on GFL 2: wait 300; send GFL fields(big5\"旅人\", 0)\n"
    "on GPD: wait 300; send GPD fields(big5\"旅人\", 5, 30, 60, 80, 20, 20)\n"
    "on TU 2: wait 800; send TU 1 3 fields(6, 0, 0, 0, 0, 0, 4)\n";

class WorkSkillRoad : public ClientRoad {
protected:
    void clickAt(int x, int y)
    {
        script("at 20 click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        runFrames(3);
    }
    // Opens the skill window by the bottom bar's button and uses the first
    // level of a skill from its row.
    void useFromSkillWindow(int skill)
    {
        int place = -1;
        for (int p = 0; p < SKILL_WINDOW_ROWS && place < 0; ++p)
            if (skillAtOrderPlace(p) == skill)
                place = p;
        ASSERT_GE(place, 0);
        clickAt(SKILL_BUTTON_X, SKILL_BUTTON_Y);
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SKILL_WINDOW) != nullptr; }));
        WindowInstance* w = findOpenWindow(WINDOW_SKILL_WINDOW);
        clickAt(w->x + 14 + 60, w->y + 46 + 16 * place + 8);
        ASSERT_TRUE(runUntil([skill] { return SkillWindowMode == SKILL_MODE_LEVELS && SkillWindowState.skill == skill; }));
        clickAt(w->x + 14 + 60, w->y + 46 + 8);
    }
    void shutSkillWindow(void)
    {
        findOpenWindow(WINDOW_SKILL_WINDOW)->flags |= WINDOW_CLOSE_REQUEST;
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_SKILL_WINDOW) == nullptr; }));
    }
    static std::string lineOf(int id, int control)
    {
        WindowInstance* w = findOpenWindow(id);
        if (w == nullptr)
            return "";
        const TextControlData* d = (const TextControlData*)w->controls[control].data;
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
    static bool countsAtStart(void)
    {
        return workWindowCount == 0 && skillDragLockCount == 0 && workActionCount == 0 &&
               transformLockCount == 0 && getActionState() == 0;
    }
};

TEST_F(WorkSkillRoad, OneGatheringCycleAndATreatment)
{
    ASSERT_NO_FATAL_FAILURE(
        startAndEnterField(WorkRules + untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(SkillLines));
    ASSERT_TRUE(runUntil([] { return SkillRecord[TREAT_SKILL].techniques[0].used == 1; }));

    // Gathering: the cycle ends in "TU" and the answer is shown.
    ASSERT_NO_FATAL_FAILURE(useFromSkillWindow(GATHER_SKILL));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_GATHERING_WINDOW) != nullptr; }));
    ASSERT_TRUE(runUntilReceived("TU"));
    EXPECT_EQ(receivedNamed("TU")[0].ints, (std::vector<int32_t>{GATHER_SKILL, 0, -1, 0}));
    ASSERT_TRUE(runUntil([] { return GatheringWindow.state == GATHERING_RESULT; }));
    EXPECT_EQ(lineOf(WINDOW_GATHERING_WINDOW, 2), BIG5("藥草"));
    EXPECT_EQ(lineOf(WINDOW_GATHERING_WINDOW, 3), BIG5("　採集成功了。"));
    EXPECT_EQ(lineOf(WINDOW_GATHERING_WINDOW, 4), BIG5("技能經驗增加+12"));
    EXPECT_EQ(GatheringWindow.itemGraphic, 27001);
    runFrames(2);
    expectGolden("work_road_gathering.png", windowPart(WINDOW_GATHERING_WINDOW));
    // The next cycle starts by itself after the pause; closing ends it.
    ASSERT_TRUE(runUntil([] { return GatheringWindow.state == GATHERING_WORKING; }));
    findOpenWindow(WINDOW_GATHERING_WINDOW)->flags |= WINDOW_CLOSE_REQUEST;
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_GATHERING_WINDOW) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(shutSkillWindow());
    EXPECT_TRUE(countsAtStart());

    // Treatment: the candidates, the traveller's detail, the work call and
    // the result in window 13.
    ASSERT_NO_FATAL_FAILURE(useFromSkillWindow(TREAT_SKILL));
    ASSERT_TRUE(runUntilReceived("GFL"));
    EXPECT_EQ(receivedNamed("GFL")[0].ints, (std::vector<int32_t>{TREAT_SKILL}));
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CHARACTER_PICK_LIST) != nullptr; }));
    ASSERT_EQ(CharacterPickList.view.count, 2) << "the player and the traveller";
    EXPECT_STREQ(CharacterPickList.names[1], BIG5("旅人"));
    EXPECT_EQ(getActionState(), SKILL_TARGET_ACTION_STATE);
    ASSERT_EQ(pickListRow(WINDOW_CHARACTER_PICK_LIST, 1), 0);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_TARGET_DETAIL_LIST) != nullptr; }));
    EXPECT_EQ(receivedNamed("GPD")[0].ints, (std::vector<int32_t>{1}));
    ASSERT_EQ(TargetDetailList.count, 1);
    ASSERT_EQ(pickListRow(WINDOW_TARGET_DETAIL_LIST, 0), 0);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_TARGET_SKILL_WINDOW) != nullptr; }));
    std::vector<ReceivedCall> tu = receivedNamed("TU");
    ASSERT_GE(tu.size(), 2u);
    EXPECT_EQ(tu.back().ints, (std::vector<int32_t>{TREAT_SKILL, 0, 0, 0}));
    EXPECT_EQ(findOpenWindow(WINDOW_TARGET_DETAIL_LIST), nullptr);
    std::string name = BIG5("旅人");
    EXPECT_EQ(lineOf(WINDOW_TARGET_SKILL_WINDOW, 2), name + std::string(16 - name.size(), ' ') + BIG5(" 治療成功了 ！  "));
    EXPECT_EQ(lineOf(WINDOW_TARGET_SKILL_WINDOW, 3), BIG5("傷勢完全恢復了！"));
    runFrames(2);
    expectGolden("work_road_target_skill.png", windowPart(WINDOW_TARGET_SKILL_WINDOW));
    findOpenWindow(WINDOW_TARGET_SKILL_WINDOW)->flags |= WINDOW_CLOSE_REQUEST;
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_TARGET_SKILL_WINDOW) == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(shutSkillWindow());
    EXPECT_TRUE(countsAtStart());
}

} // namespace
