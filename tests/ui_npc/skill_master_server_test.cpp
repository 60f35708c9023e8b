// A pet lesson against the scripted server: every reply of the skill master
// window reaches the server, whose rules answer it with the next page's WN
// (texts from the same builders); the page each answer carries is handed to
// its opener as the window dispatcher does, and the back step asks for the
// offer again.
#include "net_fixture.h"
#include "skill_master_texts.h"
#include "temp_folder.h"

#include "base/action.h"
#include "field/own_walk.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/connection.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"
#include "ui_npc/skill_master_pages.h"
#include "ui_npc/skill_master_state.h"
#include "ui_npc/skill_master_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

const int SEQUENCE = 88;
const int OBJECT = 4321;

// A text as a script string.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string offer()
{
    return petSkillOfferText({{"Bite", 10, 100, "Bites"}, {"Claw", 20, 200, "Scratches"}});
}
std::string pets()
{
    return petChoiceText(5, {{"Rex", 9, 4}});
}
std::string slots()
{
    return petSlotText({{"Guard", 3}, {""}, {"Run", 1}});
}

// The skill master's rules: the reply of each page answered with the next.
std::string lessonScript()
{
    std::string on = "on WN * * " + std::to_string(SEQUENCE) + " " + std::to_string(OBJECT) + " ";
    std::string send = ": send WN ";
    std::string tail = " 0 " + std::to_string(SEQUENCE) + " " + std::to_string(OBJECT) + " ";
    return on + "0 \"1\"" + send + "25" + tail + quoted(pets()) + "\n" +   // card 1
           on + "0 \"0\"" + send + "26" + tail + quoted(slots()) + "\n" +  // pet 0
           on + "2 \"\"" + send + "24" + tail + quoted(offer()) + "\n";    // back
}

class SkillMasterServer : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        InitActionList();
        WalkState.playerX = WalkState.playerY = 12;
        WalkState.worldX = WalkState.worldY = (float)(12 * WORLD_UNITS_PER_CELL);
        rememberServerWindowPosition(12, 12);
        memset(PetRecord, 0, sizeof PetRecord);
        memset(PetOrderKeys, 0, sizeof PetOrderKeys);
        PetRecord[0].present = 1;
        snprintf(PetRecord[0].ownName, sizeof PetRecord[0].ownName, "Rex");
        PetOrderKeys[0].used = 1;
        PetOrderKeys[0].row = 0;
        PlayerRecord.gold = 1000;
        resetSkillMasterState();
    }
    void TearDown() override
    {
        releaseWindows();
        NetTest::TearDown();
    }
    void frame()
    {
        clearDisplayQueue();
        clearTextQueue();
        clearTextRuns();
        pumpNetwork();
        runWindowFrame();
        RunActions();
        MouseState.events = 0;
    }
    bool frames(const std::function<bool()>& done) { return runFramesUntil([this] { frame(); }, done); }
    void click(int index)
    {
        ControlInstance* c = skillMasterControl(index);
        ASSERT_NE(c, nullptr);
        int x = skillMasterWindow()->x + c->x + c->width / 2, y = skillMasterWindow()->y + c->y + c->height / 2;
        onMouseMove(x, y);
        onLeftButtonDown(x, y);
        onLeftButtonUp(x, y);
        frame();
    }
    // The page of a type: the first handed to the dispatcher as the
    // server's opening WN, each later one the script's answer to the last
    // reply, through the client's receive path.
    void page(size_t replies, int type, const std::string& text)
    {
        ASSERT_TRUE(frames([&] { return receivedNamed("WN").size() == replies; }));
        if (replies == 0) {
            ASSERT_EQ(openServerWindow(type, 0, SEQUENCE, OBJECT, text.c_str()), 1);
        }
        ASSERT_TRUE(frames([&] { return ServerWindowState.type == type && skillMasterWindow() != nullptr; }));
        frame();
    }
};

TEST_F(SkillMasterServer, PetLessonWithOneBackStepAgainstTheScript)
{
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(lessonScript()));
    ASSERT_NO_FATAL_FAILURE(page(0, 24, offer()));
    click(SKM_C_CARD + 1);
    ASSERT_NO_FATAL_FAILURE(page(1, 25, pets()));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_CHOICE);
    click(SKM_C_BACK);
    ASSERT_NO_FATAL_FAILURE(page(2, 24, offer()));
    EXPECT_EQ(SkillMasterState.backFlag, SKILL_BACK_IDLE) << "the offer came back in place";
    click(SKM_C_CARD + 1);
    ASSERT_NO_FATAL_FAILURE(page(3, 25, pets()));
    click(SKM_C_ROW + 0);
    ASSERT_NO_FATAL_FAILURE(page(4, 26, slots()));
    click(SKM_C_ROW + 1);
    ASSERT_EQ(skillMasterControl(SKM_C_QUESTION)->active, 1);
    onMouseMove(273, 318);
    onLeftButtonDown(273, 318);
    onLeftButtonUp(273, 318);
    frame();
    ASSERT_TRUE(frames([&] { return receivedNamed("WN").size() == 5 && skillMasterWindow() == nullptr; }));
    EXPECT_EQ(ServerWindowState.type, -1);

    std::vector<ReceivedCall> replies = receivedNamed("WN");
    const struct {
        int buttons;
        const char* text;
    } expected[] = {{0, "1"}, {2, ""}, {0, "1"}, {0, "0"}, {0, "1"}};
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(replies[i].argCount(), 6u) << i;
        EXPECT_EQ(replies[i].ints[2], SEQUENCE) << i;
        EXPECT_EQ(replies[i].ints[3], OBJECT) << i;
        EXPECT_EQ(replies[i].ints[4], expected[i].buttons) << i;
        EXPECT_EQ(replies[i].texts[5], expected[i].text) << i;
    }
}

} // namespace
