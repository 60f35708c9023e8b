// The older pet windows under the harness: the state panel's rules as a
// table, the list's DP and panel with KS, the detail window's tabs, pet
// stepping, the ability cap with PLVUP, and the rename window's KN.
#include "legacy_harness.h"

#include "golden_compare.h"

#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "plat_core.h"
#include "sent_lines.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/pet_state_panel.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct PanelCase {
    const char* name;
    int16_t working[5];
    int pet, toggle;
    int sound;
    int16_t after[5];
};

void PrintTo(const PanelCase& c, std::ostream* os)
{
    *os << c.name;
}

class PetStatePanelRules : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PetStatePanelRules, PressAToggle)
{
    const PanelCase& c = GetParam();
    int S = 0, B = 0;
    for (int i = 0; i < 5; ++i) {
        PetStatePanel.working[i] = c.working[i];
        S += c.working[i] == 1;
        B += c.working[i] == 2;
    }
    PetStatePanel.standby = S;
    PetStatePanel.battle = B;
    EXPECT_EQ(pressPetStateToggle(c.pet, c.toggle), c.sound);
    int S2 = 0, B2 = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(PetStatePanel.working[i], c.after[i]) << i;
        S2 += c.after[i] == 1;
        B2 += c.after[i] == 2;
    }
    EXPECT_EQ(PetStatePanel.standby, S2) << "the standby count follows";
    EXPECT_EQ(PetStatePanel.battle, B2) << "the battle count follows";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PetStatePanelRules,
    ::testing::Values(
        PanelCase{"battleFromRest", {0, 0, 0, 0, 0}, 0, 2, 51, {2, 0, 0, 0, 0}},
        PanelCase{"battleFromStandby", {1, 1, 0, 0, 0}, 1, 2, 51, {1, 2, 0, 0, 0}},
        PanelCase{"battleAgain", {2, 0, 0, 0, 0}, 0, 2, 0, {2, 0, 0, 0, 0}},
        PanelCase{"battleSwapsWithTheBattlePet", {2, 1, 1, 0, 0}, 3, 2, 0, {0, 1, 1, 2, 0}},
        PanelCase{"battleSwapsAStandbyPet", {2, 1, 1, 0, 0}, 1, 2, 0, {1, 2, 1, 0, 0}},
        PanelCase{"threeStandbyRefuseARestingPet", {1, 1, 1, 0, 0}, 3, 2, 55, {1, 1, 1, 0, 0}},
        PanelCase{"threeStandbyTakeAStandbyPet", {1, 1, 1, 0, 0}, 0, 2, 51, {2, 1, 1, 0, 0}},
        PanelCase{"fourStandbyRefuse", {1, 1, 1, 1, 0}, 0, 2, 55, {1, 1, 1, 1, 0}},
        PanelCase{"battleWithThreeOut", {2, 1, 1, 1, 0}, 4, 2, 55, {2, 1, 1, 1, 0}},
        PanelCase{"standbyFromRest", {2, 1, 0, 0, 0}, 2, 1, 51, {2, 1, 1, 0, 0}},
        PanelCase{"standbyWhenThreeAreOut", {2, 1, 1, 0, 0}, 3, 1, 55, {2, 1, 1, 0, 0}},
        PanelCase{"standbyFromBattle", {2, 1, 1, 0, 0}, 0, 1, 51, {1, 1, 1, 0, 0}},
        PanelCase{"standbyAgain", {1, 0, 0, 0, 0}, 0, 1, 0, {1, 0, 0, 0, 0}},
        PanelCase{"restFromBattle", {2, 1, 0, 0, 0}, 0, 0, 51, {0, 1, 0, 0, 0}},
        PanelCase{"restFromStandby", {2, 1, 0, 0, 0}, 1, 0, 51, {2, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class PetWindows : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        putPet(0, "Pup", "Wolf", 12, 1);
        putPet(2, "", "Slime", 30, 0);
        PetRecord[2].unspentPoints = 3;
        for (int i = 0; i < 5; ++i)
            PetRecord[2].valuesK1toK5[i] = i == 0 ? 9 : 3;   // sum 21, with 3 points: cap 12
        PetRecord[2].value21 = 2;
        PetRecord[2].techniques[0].used = 1;
        snprintf(PetRecord[2].techniques[0].name, sizeof PetRecord[2].techniques[0].name, "Bite");
        fillPetOrderKeys();
        mouseAt(0, 470);
    }
};

TEST_F(PetWindows, TheListSendsDPAndThePanelSendsKS)
{
    ASSERT_TRUE(openKind(20));
    takeReceived();
    // The display order keeps pet rows in place: pet 2 is on row 2.
    rightPress(60, 32 + 75 * 2 + 10);
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("DP", {20, 30, 2})});
    EXPECT_EQ(soundCount(79), soundOn ? 1 : 0);
    // The state button opens the panel; OK sends the working states.
    leftPress(231, 83);
    frame();
    EXPECT_EQ(PetStatePanel.open, 1);
    mouseAt(0, 470);
    frame();
    EXPECT_EQ(PetStatePanel.working[0], 1);
    // Pet 2 (row 2) into battle: its battle toggle at the panel's x + 10.
    leftPress(272 + 20, 36 + 75 * 2 + 5);
    frame();
    EXPECT_EQ(PetStatePanel.working[2], 2);
    leftPress(272 + 20, 410 + 5);
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("KS", {1, 0, 2, 0, 0})});
    EXPECT_EQ(PetStatePanel.open, 0);
    // A name row opens the detail window on that position.
    leftPress(60, 32 + 10);
    frame();
    EXPECT_EQ(mainKind, 21);
    EXPECT_EQ(chosenPetSlot, 0);
}

TEST_F(PetWindows, TheDetailTabsStepPetsAndSpendPointsUpToTheCap)
{
    chosenPetSlot = 0;
    ASSERT_TRUE(openKind(21));
    frame();
    expectGolden("legacy_pet_status.png", presentedFrame());
    // Next pet wraps through the two pets of the order (positions 0 and 2).
    leftPress(215 + 14, 389);
    frame();
    EXPECT_EQ(chosenPetSlot, 2);
    leftPress(215 + 14, 389);
    frame();
    EXPECT_EQ(chosenPetSlot, 0);
    holdKey(VK_CONTROL, true);
    pressKey('Z');
    frame();
    EXPECT_EQ(chosenPetSlot, 2);
    // Ctrl+Tab: the ability tab.
    pressKey(VK_TAB);
    frame();
    holdKey(VK_CONTROL, false);
    EXPECT_EQ(PetDetailFrame.currentTab, 1);
    mouseAt(0, 470);
    frame();
    expectGolden("legacy_pet_ability.png", presentedFrame());
    takeReceived();
    // Stat 0 (9) is below the cap of 12; stat 1 too; one at the cap sends nothing.
    leftPress(226 + 16, 80 + 10);
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("PLVUP", {2, 0})});
    PetRecord[2].valuesK1toK5[0] = 15;   // (15 + 12 + 3) / 2: at the cap
    leftPress(226 + 16, 80 + 10);
    frame();
    EXPECT_TRUE(takeReceived().empty()) << "at the cap";
    EXPECT_EQ(utf8Hint(), "더 이상 포인트를 할당할 수 없습니다. ");
    // Without points no plus button.
    PetRecord[2].unspentPoints = 0;
    leftPress(226 + 16, 80 + 23 + 10);
    frame();
    EXPECT_TRUE(takeReceived().empty());
    // The skill tab by its tab box.
    leftPress(187 + 30, 415 + 8);
    frame();
    EXPECT_EQ(PetDetailFrame.currentTab, 2);
    mouseAt(0, 470);
    frame();
    expectGolden("legacy_pet_skills.png", presentedFrame());
}

TEST_F(PetWindows, WithNoPetsNothingMoves)
{
    memset(PetRecord, 0, sizeof PetRecord);
    fillPetOrderKeys();
    chosenPetSlot = 0;
    ASSERT_TRUE(openKind(21));
    leftPress(215 + 14, 389);
    frame();
    EXPECT_EQ(chosenPetSlot, 0);
}

TEST_F(PetWindows, RenameSendsKNOnlyForAChangedName)
{
    chosenPetSlot = 0;
    ASSERT_TRUE(openKind(22));
    frame();
    takeReceived();
    // OK with the name unchanged: nothing sent, back to the detail window.
    leftPress(50 + 40, 162 + 10);
    frame();
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(mainKind, 21);
    mouseAt(0, 470);
    ASSERT_EQ(openWindowKind(22), 1);
    frames(14);
    ASSERT_EQ(FocusedTextBox != nullptr, true);
    insertTextInputChar('s');
    leftPress(50 + 40, 162 + 10);
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("KN", {0}) + formatStringArg("Pups")});
    frame();
    // The name goes escaped, as the live rename sends it.
    mouseAt(0, 470);
    ASSERT_EQ(openWindowKind(22), 1);
    frames(14);
    ASSERT_NE(FocusedTextBox, nullptr);
    insertTextInputString("a|b\\c");
    leftPress(50 + 40, 162 + 10);
    frame();
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("KN", {0}) + formatStringArg("Pupa\\zb\\yc")});
    frame();
}

} // namespace
