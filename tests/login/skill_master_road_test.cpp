// The demo's skill master and face NPC from end to end, headless, against
// the demo script's own rules: the player stands on the start cell and
// right-clicks them with the mouse (the server tells them apart by the
// direction in PI). A learn and a forget through the skill master's choice,
// a whole pet lesson with one back step (card, pet, back, card, pet, slot,
// OK in the question panel), a second lesson with the other card, and a
// face change in the appearance window; every WN reply is checked at the
// server, each lesson takes the price its card and question show, and the
// pet's skills and the next lesson's slot page show what it taught.
#include "client_road.h"
#include "drawn_middle.h"
#include "demo_script.h"

#include "field/field_characters.h"
#include "field/map_renderer.h"
#include "field/own_walk.h"
#include "field/path_planner.h"
#include "model/game_model.h"
#include "ui/map_banner.h"
#include "ui/window_controls.h"
#include "ui/window_manager.h"
#include "ui/zoom_box.h"
#include "plat_text.h"
#include "ui_npc/appearance_window.h"
#include "ui_npc/server_window.h"
#include "ui_npc/skill_master_state.h"
#include "ui_npc/skill_master_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum {
    MASTER = 1008,
    MASTER_X = 19,
    MASTER_Y = 14,
    FACE_NPC = 1009,
    FACE_X = 21,
    FACE_Y = 16,
    START_X = 20,
    START_Y = 15,
    QUESTION_OK_X = 240,   // the question panel's OK button on the screen
    QUESTION_OK_Y = 310,
};

struct Reply {
    int sequence, object, buttons;
    std::string text;
};

class SkillMasterRoad : public ClientRoad {
protected:
    void enterAndShowNpcs()
    {
        ASSERT_NO_FATAL_FAILURE(startAndEnterField(untimedDemoScript(), TOVI_SOURCE_DIR "/tests/server"));
        ASSERT_TRUE(runUntil([] { return findOpenWindow(WINDOW_MAP_NAME_BANNER) == nullptr; }));
        std::string show = demoRuleActions("after ", "b62(1008)");
        ASSERT_FALSE(show.empty()) << "the demo script shows the skill master";
        ASSERT_NE(show.find("b62(1009)"), std::string::npos) << "and the face NPC with it";
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent(show));
        ASSERT_TRUE(runUntil([] { return getCharacterAction(MASTER) != nullptr && getCharacterAction(FACE_NPC) != nullptr; }));
        ASSERT_EQ(WalkState.playerX, START_X);
        ASSERT_EQ(WalkState.playerY, START_Y);
    }
    // A right click on the NPC on (x, y); waits for its PI at the server.
    void rightClickAt(int x, int y)
    {
        size_t before = receivedNamed("PI").size();
        float sx, sy;
        worldToScreen((float)(x * 64), (float)(y * 64), &sx, &sy);
        script("at 600 rclick " + std::to_string((int)sx) + " " + std::to_string((int)sy) + "\n");
        ASSERT_TRUE(runUntil([&] { return receivedNamed("PI").size() > before; }));
        EXPECT_EQ(receivedNamed("PI").back().ints,
                  (std::vector<int32_t>{START_X, START_Y, directionBetween(START_X, START_Y, x, y)}));
    }
    // Waits until the server window of the type and sequence is recorded
    // and its window stands (past the opening effect).
    void waitWindow(int type, int sequence, int windowId)
    {
        ASSERT_TRUE(runUntil([&] {
            return ServerWindowState.type == type && ServerWindowState.sequence == sequence &&
                   findOpenWindow(windowId) != nullptr;
        })) << "type " << type << " sequence " << sequence << ", now " << ServerWindowState.type << "/"
            << ServerWindowState.sequence;
        runFrames(ZOOM_GROW_FRAMES + 2);
    }
    // A mouse click on the screen; waits for the reply count to reach
    // `replies` (the click's WN at the server).
    void clickScreen(int x, int y, size_t replies)
    {
        script("at 20 move " + std::to_string(x) + " " + std::to_string(y) + "\nat 60 click " + std::to_string(x) +
               " " + std::to_string(y) + "\n");
        ASSERT_TRUE(runUntil([&] { return receivedNamed("WN").size() >= replies; }))
            << "no reply " << replies << " for the click at " << x << "," << y;
    }
    void clickControl(WindowInstance* w, int index, size_t replies)
    {
        ASSERT_NE(w, nullptr);
        ControlInstance* c = windowControl(w, index);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->active) << "control " << index;
        int x = 0, y = 0;
        controlDrawnMiddle(w, index, &x, &y);
        ASSERT_NO_FATAL_FAILURE(clickScreen(x, y, replies));
    }
    void clickSkillMaster(int index, size_t replies)
    {
        ASSERT_NO_FATAL_FAILURE(clickControl(skillMasterWindow(), index, replies));
    }
    // The choice box's label i.
    void clickChoice(int i, size_t replies)
    {
        WindowInstance* w = findOpenWindow(WINDOW_CHOICE_BOX);
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(clickScreen(w->x + 99 + 50, w->y + 142 + 14 * i + 6, replies));
    }
    // Waits for the message window the server ends a conversation with and
    // closes it with its OK (whose WN no rule answers).
    void waitMessage(int sequence, int object)
    {
        ASSERT_TRUE(runUntil([&] {
            return ServerWindowState.type == 0 && ServerWindowState.sequence == sequence &&
                   ServerWindowState.object == object && findOpenWindow(WINDOW_MESSAGE_WINDOW) != nullptr;
        }));
        runFrames(ZOOM_GROW_FRAMES + 2);
        ASSERT_NO_FATAL_FAILURE(pushAndWaitSent("send WN 0 -1 0 " + std::to_string(object) + " \"\""));
        ASSERT_TRUE(runUntil([] { return ServerWindowState.type == -1 && findOpenWindow(WINDOW_MESSAGE_WINDOW) == nullptr; }));
    }
    // On the lesson's slot page: a click on the free slot `slot` (which only
    // asks), then OK in the question panel, whose price line must be the
    // chosen card's price (`price`, as the demo's card shows it); the
    // server's answer takes that price from the gold, and nothing more, and
    // the pet's skill pages show the card's skill in that slot.
    void learnInFreeSlot(int card, int price, int slot, size_t replies)
    {
        size_t before = receivedNamed("WN").size();
        ASSERT_FALSE(SkillMasterSlots[slot].used) << "slot " << slot << " is free on the page";
        ControlInstance* freeSlot = windowControl(skillMasterWindow(), SKM_C_ROW + slot);
        ASSERT_NE(freeSlot, nullptr);
        int slotX = 0, slotY = 0;
        controlDrawnMiddle(skillMasterWindow(), SKM_C_ROW + slot, &slotX, &slotY);
        script("at 20 move " + std::to_string(slotX) + " " + std::to_string(slotY) + "\nat 60 click " +
               std::to_string(slotX) + " " + std::to_string(slotY) + "\n");
        ASSERT_TRUE(runUntil([] { return windowControl(skillMasterWindow(), SKM_C_QUESTION)->active != 0; }));
        EXPECT_EQ(receivedNamed("WN").size(), before) << "the slot row only asks";
        runFrames(2);
        ASSERT_EQ(SkillMasterState.chosenCard, card);
        EXPECT_EQ(SkillMasterState.chosenSlot, slot);
        EXPECT_EQ(SkillMasterLearn[card].cost, price) << "the card's price";
        const std::string skill = SkillMasterLearn[card].name;
        char shown[96];
        snprintf(shown, sizeof shown, BIG5("需要 金幣 %7dG"), price);
        EXPECT_STREQ(SkillMasterQuestion.lines[5], shown) << "the question asks the card's price";
        const int goldBefore = PlayerRecord.gold;
        ASSERT_GE(goldBefore, price);
        int okX = 0, okY = 0;
        graphicDrawnMiddle(245323, QUESTION_OK_X, QUESTION_OK_Y, &okX, &okY);
        ASSERT_NO_FATAL_FAILURE(clickScreen(okX, okY, replies));
        ASSERT_NO_FATAL_FAILURE(waitMessage(209, MASTER));
        EXPECT_EQ(skillMasterWindow(), nullptr);
        EXPECT_EQ(PlayerRecord.gold, goldBefore - price) << "the server takes the price of card " << card;
        const PetTechniqueRecord& learnt = PetRecord[0].techniques[slot];
        EXPECT_TRUE(learnt.used) << "the pet's slot " << slot << " after the lesson";
        EXPECT_EQ(std::string(learnt.name), skill) << "the pet's slot " << slot << " holds the card's skill";
    }
    // The names of the first rows, "" for a free one.
    template <class Row>
    static std::vector<std::string> usedNames(const Row* rows, int count)
    {
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k)
            names.push_back(rows[k].used ? rows[k].name : "");
        return names;
    }
    // The pet's technique names by slot, as its skill page reads them.
    static std::vector<std::string> petSkills(int slots) { return usedNames(PetRecord[0].techniques, slots); }
    // The names the lesson's slot page lists.
    static std::vector<std::string> pageSlots(int slots) { return usedNames(SkillMasterSlots, slots); }
    void expectReplies(const std::vector<Reply>& want)
    {
        std::vector<ReceivedCall> got = receivedNamed("WN");
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(got[i].argCount(), 6u) << got[i].plain;
            EXPECT_EQ(std::vector<int32_t>(got[i].ints.begin(), got[i].ints.begin() + 5),
                      (std::vector<int32_t>{START_X, START_Y, want[i].sequence, want[i].object, want[i].buttons}));
            EXPECT_EQ(got[i].texts[5], want[i].text);
        }
    }
};

TEST_F(SkillMasterRoad, LearnForgetPetLessonWithBackAndFaceChangeAgainstTheDemo)
{
    ASSERT_NO_FATAL_FAILURE(enterAndShowNpcs());
    const int goldBefore = PlayerRecord.gold;

    // A learn: the choice's first label, then OK on the offer page; the
    // server takes the fee.
    ASSERT_NO_FATAL_FAILURE(rightClickAt(MASTER_X, MASTER_Y));
    ASSERT_NO_FATAL_FAILURE(waitWindow(16, 201, WINDOW_CHOICE_BOX));
    ASSERT_NO_FATAL_FAILURE(clickChoice(0, 1));
    ASSERT_NO_FATAL_FAILURE(waitWindow(17, 202, WINDOW_SKILL_MASTER_WINDOW));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_OFFER);
    ASSERT_NO_FATAL_FAILURE(clickSkillMaster(SKM_C_OK, 2));
    ASSERT_NO_FATAL_FAILURE(waitMessage(204, MASTER));
    EXPECT_EQ(PlayerRecord.gold, 900);
    EXPECT_NE(PlayerRecord.gold, goldBefore);

    // A forget: the choice's second label is answered by the own skills;
    // the smithing row (the server's first entry).
    ASSERT_NO_FATAL_FAILURE(rightClickAt(MASTER_X, MASTER_Y));
    ASSERT_NO_FATAL_FAILURE(waitWindow(16, 201, WINDOW_CHOICE_BOX));
    ASSERT_NO_FATAL_FAILURE(clickChoice(1, 3));
    ASSERT_NO_FATAL_FAILURE(waitWindow(18, 203, WINDOW_SKILL_MASTER_WINDOW));
    ASSERT_NO_FATAL_FAILURE(clickSkillMaster(SKM_C_ROW + 0, 4));
    ASSERT_NO_FATAL_FAILURE(waitMessage(205, MASTER));

    // The pet lesson: a card, the pet, back (the offer comes back in
    // place), the other card, the pet, a free slot and OK in the question:
    // the server takes the price of the card chosen last (衝撞, 80).
    ASSERT_NO_FATAL_FAILURE(rightClickAt(MASTER_X, MASTER_Y));
    ASSERT_NO_FATAL_FAILURE(waitWindow(24, 206, WINDOW_SKILL_MASTER_WINDOW));
    ASSERT_NO_FATAL_FAILURE(clickSkillMaster(SKM_C_CARD + 0, 5));
    ASSERT_NO_FATAL_FAILURE(waitWindow(25, 207, WINDOW_SKILL_MASTER_WINDOW));
    EXPECT_EQ(SkillMasterState.pageKind, SKILL_PAGE_PET_CHOICE);
    WindowInstance* lessonWindow = skillMasterWindow();
    ASSERT_NO_FATAL_FAILURE(clickSkillMaster(SKM_C_BACK, 6));
    ASSERT_TRUE(runUntil([] { return ServerWindowState.type == 24 && ServerWindowState.sequence == 206; }));
    runFrames(2);
    EXPECT_EQ(skillMasterWindow(), lessonWindow) << "the back step changes the page in place";
    EXPECT_EQ(SkillMasterState.backFlag, SKILL_BACK_IDLE);
    ASSERT_NO_FATAL_FAILURE(clickSkillMaster(SKM_C_CARD + 1, 7));
    ASSERT_NO_FATAL_FAILURE(waitWindow(25, 217, WINDOW_SKILL_MASTER_WINDOW));
    ASSERT_NO_FATAL_FAILURE(clickSkillMaster(SKM_C_ROW + 0, 8));
    ASSERT_NO_FATAL_FAILURE(waitWindow(26, 218, WINDOW_SKILL_MASTER_WINDOW));
    const std::vector<std::string> known = {BIG5("咬"), "", ""};
    EXPECT_EQ(pageSlots(3), known) << "the slot page lists what the pup knows";
    EXPECT_EQ(petSkills(3), known);
    ASSERT_NO_FATAL_FAILURE(learnInFreeSlot(1, 80, 1, 9));
    const std::vector<std::string> charged = {BIG5("咬"), BIG5("衝撞"), ""};
    EXPECT_EQ(petSkills(3), charged) << "the other slots as they were";

    // A second lesson with the first card (撕咬, 50) straight away: its slot
    // page lists the skill the first one taught, and the pup learns in the
    // slot left free.
    ASSERT_NO_FATAL_FAILURE(rightClickAt(MASTER_X, MASTER_Y));
    ASSERT_NO_FATAL_FAILURE(waitWindow(24, 206, WINDOW_SKILL_MASTER_WINDOW));
    ASSERT_NO_FATAL_FAILURE(clickSkillMaster(SKM_C_CARD + 0, 10));
    ASSERT_NO_FATAL_FAILURE(waitWindow(25, 207, WINDOW_SKILL_MASTER_WINDOW));
    ASSERT_NO_FATAL_FAILURE(clickSkillMaster(SKM_C_ROW + 0, 11));
    ASSERT_NO_FATAL_FAILURE(waitWindow(26, 208, WINDOW_SKILL_MASTER_WINDOW));
    EXPECT_EQ(pageSlots(3), charged) << "the later lesson's slot page";
    ASSERT_NO_FATAL_FAILURE(learnInFreeSlot(0, 50, 2, 12));
    EXPECT_EQ(petSkills(3), (std::vector<std::string>{BIG5("咬"), BIG5("衝撞"), BIG5("撕咬")}));

    // The face change: an arrow, then OK; the server's CP2 sets the face.
    ASSERT_NO_FATAL_FAILURE(rightClickAt(FACE_X, FACE_Y));
    ASSERT_NO_FATAL_FAILURE(waitWindow(36, 210, WINDOW_APPEARANCE_WINDOW));
    WindowInstance* faces = findOpenWindow(WINDOW_APPEARANCE_WINDOW);
    const int faceBefore = PlayerRecord.faceGraphic;
    ASSERT_EQ(chosenAppearanceFace(), faceBefore);
    ControlInstance* eyes = windowControl(faces, APPEARANCE_C_EYES_RIGHT);
    ASSERT_NE(eyes, nullptr);
    int ex = 0, ey = 0;
    controlDrawnMiddle(faces, APPEARANCE_C_EYES_RIGHT, &ex, &ey);
    script("at 20 move " + std::to_string(ex) + " " + std::to_string(ey) + "\nat 60 click " + std::to_string(ex) +
           " " + std::to_string(ey) + "\n");
    ASSERT_TRUE(runUntil([&] { return chosenAppearanceFace() != faceBefore; }));
    const int chosen = chosenAppearanceFace();
    runFrames(2);
    ASSERT_NO_FATAL_FAILURE(clickControl(faces, APPEARANCE_C_OK, 13));
    ASSERT_NO_FATAL_FAILURE(waitMessage(211, FACE_NPC));
    EXPECT_EQ(PlayerRecord.faceGraphic, chosen);

    expectReplies({
        {201, MASTER, 0, "1"},               // learn
        {202, MASTER, 0, "1"},               // OK on the offer
        {201, MASTER, 0, "2"},               // forget
        {203, MASTER, 0, "1"},               // the server's first entry
        {206, MASTER, 0, "0"},               // the first card
        {207, MASTER, 2, ""},                // back
        {206, MASTER, 0, "1"},               // the second card
        {217, MASTER, 0, "0"},               // the pet, on the second card's page
        {218, MASTER, 0, "1"},               // the free slot 1, confirmed
        {206, MASTER, 0, "0"},               // the second lesson: the first card
        {207, MASTER, 0, "0"},               // the pet
        {208, MASTER, 0, "2"},               // the free slot 2, confirmed
        {210, FACE_NPC, 1, std::to_string(chosen)},
    });
}

} // namespace
