// The gathering window and a target skill from end to end, headless,
// against the scripted server. The skill window that opens them is not
// part of this test: the gathering window is opened through its opener,
// and the target skill by setting the request and sending "GFL" as the
// skill window does. One gathering cycle runs to its "TU" and the type-4
// answer, which the server sends after a wait; a treatment goes through
// "GFL", the pick list, "GPD", the detail list and "TU" to the type-3
// answer in window 13.
#include "client_road.h"
#include "demo_script.h"
#include "golden_compare.h"

#include "field/own_character_state.h"
#include "model/game_model.h"
#include "net/call_stubs.h"
#include "net/connection.h"
#include "plat_text.h"
#include "ui/gathering_window.h"
#include "ui/skill_targets.h"
#include "ui/target_skill_window.h"
#include "ui/window_manager.h"
#include "ui/window_table.h"
#include "ui/work_state.h"
#include "ui/work_windows.h"
#include "ui_npc/pick_list_stand_ins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum { GATHER_SKILL = 1, TREAT_SKILL = 2 };

// The answers of the work calls of the two skills these cases give the
// player, each after a wait.
const char* const WorkRules =
    "on TU 1: wait 800; send TU 1 4 fields(12, 0, 0, 1, 0, 0, 27001, big5\"藥草\")\n"
    "on GFL 2: wait 300; send GFL fields(big5\"旅人\", 0)\n"
    "on GPD: wait 300; send GPD fields(big5\"旅人\", 5, 30, 60, 80, 20, 20)\n"
    "on TU 2: wait 800; send TU 1 3 fields(6, 0, 0, 0, 0, 0, 4)\n";

class WorkSkillRoad : public ClientRoad {
protected:
    static void giveSkill(int index, int kind)
    {
        SkillRecordData& s = SkillRecord[index];
        snprintf(s.name, sizeof s.name, "skill%d", index);
        s.kind = kind;
        s.costPercentage = 100;
        s.techniques[0].fpCost = 5;
        s.techniques[0].used = 1;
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
    giveSkill(GATHER_SKILL, 225);
    giveSkill(TREAT_SKILL, 224);

    // Gathering: the cycle ends in "TU" and the answer is shown.
    openGatheringWindow(GATHER_SKILL, 0);
    ASSERT_TRUE(runUntil([this] { return !receivedNamed("TU").empty(); }));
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
    EXPECT_TRUE(countsAtStart());

    // Treatment: the candidates, the traveller's detail, the work call and
    // the result in window 13.
    SkillTargetRequest = {TREAT_SKILL, 0};
    sendGFL(Connection.socket, TREAT_SKILL);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_CHARACTER_PICK_LIST) != nullptr; }));
    ASSERT_EQ(PickListStandIns[0].count, 2) << "the player and the traveller";
    EXPECT_STREQ(PickListStandIns[0].names[1], BIG5("旅人"));
    EXPECT_EQ(getActionState(), SKILL_TARGET_ACTION_STATE);
    ASSERT_EQ(choosePickListRowForTest(WINDOW_CHARACTER_PICK_LIST, 1), 0);
    ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_TARGET_DETAIL_LIST) != nullptr; }));
    EXPECT_EQ(receivedNamed("GPD")[0].ints, (std::vector<int32_t>{1}));
    ASSERT_EQ(PickListStandIns[1].count, 1);
    ASSERT_EQ(choosePickListRowForTest(WINDOW_TARGET_DETAIL_LIST, 0), 0);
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
    EXPECT_TRUE(countsAtStart());
}

} // namespace
