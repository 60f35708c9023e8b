// The older status, skill list, skill ability and map windows under the
// harness: the title page count, the stat limit with LVUP, the spacing of
// POS and of FT / ST / DT, the nickname and the title rows, the skill list's
// SKSW until CS, skill stepping, the use-kind dispatch of a technique row,
// the pose rules when the ability window closes, the transformation button,
// the map window's hold on the field mouse, and the pictures of the status
// window's pages.
#include "legacy_harness.h"

#include "golden_compare.h"
#include "login_fixture.h"
#include "status_skill_fixtures.h"

#include "field/field_mode.h"
#include "field/walk_steps.h"
#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "net/message_dispatch.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui/gathering_window.h"
#include "ui/handler_handover.h"
#include "ui/production_window.h"
#include "ui/window_requests.h"
#include "ui/work_state.h"
#include "ui_legacy/gather_windows.h"
#include "ui_legacy/item_skill_windows.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/status_skill_windows.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct TitleCountCase {
    int titles, pages;
};

class TitlePageCount : public ::testing::TestWithParam<TitleCountCase> {};

TEST_P(TitlePageCount, EightTitlesAPageAndAtLeastOne)
{
    putLegacyTitles(GetParam().titles);
    EXPECT_EQ(countTitlePages(), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(Table, TitlePageCount,
                         ::testing::Values(TitleCountCase{0, 1}, TitleCountCase{8, 1}, TitleCountCase{9, 2},
                                           TitleCountCase{48, 6}));

class StatusSkillWindows : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        // The last requests lie long past (without moving the clock, which
        // would make the pacer skip the next frames' drawing).
        battleRowTime = titleActionTime = platTickCount() - 10000;
        putLegacyPlayer();
        putLegacyTitles(10);
        clearLegacySkills();
        mouseAt(0, 470);
    }

    // Opens the status window on a page (by its tab) and rests the mouse.
    void openStatusPage(int page)
    {
        ASSERT_TRUE(openKind(2));
        if (page > 0) {
            leftPress(7 + 90 * page + 30, 416 + 8);
            frame();
        }
        mouseAt(0, 470);
        frame();
        ASSERT_EQ(StatusWindowFrame.currentTab, page);
    }

    bool chatHas(const char* bytes) const
    {
        for (const LegacyFrameTrace& t : trace)
            if (std::find(t.chat.begin(), t.chat.end(), std::string(bytes)) != t.chat.end())
                return true;
        return false;
    }

    // Whether the effect started (a repeat while it still plays starts no
    // second voice); always false without sound.
    bool played(int n) const { return soundOn && soundCount(n) > 0; }

    // Three skills of the use kind in rows 4, 1 and 7 (display order 0, 1, 2).
    void threeSkills(int useKind, int kindCode = 200)
    {
        putLegacySkill(4, "Axe", useKind, kindCode, 50, 2, 0);
        putLegacySkill(1, "Bow", useKind, kindCode, 50, 3, 1);
        putLegacySkill(7, "Pick", useKind, kindCode, 50, 1, 2);
        for (int row : {4, 1, 7}) {
            putLegacyTechnique(row, 0, "First", 10);
            putLegacyTechnique(row, 1, "Second", 12, 0);
            putLegacyTechnique(row, 2, "Third", 15);
        }
    }
};

TEST_F(StatusSkillWindows, StatPointsGoUpToHalfOfStatsAndFreePoints)
{
    // 10, 10, 10, 10, 0 and no free points: the limit is 20, and no button.
    EXPECT_EQ(legacyStatLimit(), 20);
    ASSERT_NO_FATAL_FAILURE(openStatusPage(1));
    takeReceived();
    leftPress(240, 90);
    frame();
    EXPECT_TRUE(takeReceived().empty()) << "no free points, no buttons";

    EXPECT_EQ(freePointMarkerOn, 0);

    // With 10 free points the limit is 25: every button adds a point.
    unspentStatPoints = 10;
    EXPECT_EQ(legacyStatLimit(), 25);
    for (int i = 0; i < 5; ++i) {
        leftPress(240, 90 + 23 * i);
        frame();
        EXPECT_EQ(takeReceived(), Lines{sentLine("LVUP", {i})}) << i;
    }
    EXPECT_EQ(played(78), soundOn);
    // A stat at the limit ((10 + 40 + 10 + 10 + 0 + 10) / 2 = 40) takes
    // nothing and says so.
    PlayerRecord.strength = 40;
    leftPress(240, 90 + 23);
    frame();
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(utf8Hint(), "더 이상 포인트를 할당할 수 없습니다. ");
    mouseAt(240, 90 + 23 * 4);
    frame();
    EXPECT_EQ(utf8Hint(), "마력에 포인트를 할당합니다. ");
    // The free-point marker came on with the points and flips each second.
    EXPECT_EQ(freePointMarkerOn, 1);
    platHeadlessAdvanceClock(1000);
    frame();
    EXPECT_EQ(freePointMarkerOn, 0);
    platHeadlessAdvanceClock(1000);
    frame();
    EXPECT_EQ(freePointMarkerOn, 1);
    unspentStatPoints = 0;
    frame();
    EXPECT_EQ(freePointMarkerOn, 0);
}

TEST_F(StatusSkillWindows, BattleRowRequestsAreSpacedBy500Ms)
{
    ASSERT_NO_FATAL_FAILURE(openStatusPage(0));
    takeReceived();
    leftPress(200, 394);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("POS", {})});
    // Again at once: the sound, no request.
    leftPress(200, 394);
    frame();
    EXPECT_TRUE(takeReceived().empty());
    platHeadlessAdvanceClock(400);
    leftPress(200, 394);
    frame();
    EXPECT_TRUE(takeReceived().empty()) << "still within 500 ms of the first";
    platHeadlessAdvanceClock(200);
    leftPress(200, 394);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("POS", {})});
    EXPECT_EQ(played(78), soundOn);
    // The hint follows the row the POS answer set.
    PlayerRecord.battleRow = 1;
    mouseAt(200, 394);
    frame();
    EXPECT_EQ(utf8Hint(), "전투시의 포지션을 뒷줄로 변경합니다. ");
}

TEST_F(StatusSkillWindows, TitleRequestsShareOneSpacingAndDeleteModeEnds)
{
    ASSERT_NO_FATAL_FAILURE(openStatusPage(2));
    EXPECT_EQ(FocusedTextBox, &titleNameBox);
    EXPECT_STREQ(titleNameBox.text, "Nick");
    EXPECT_EQ(titlePageCount, 2);
    takeReceived();

    // The unchanged nickname: nothing sent, but the sound and delete mode off.
    leftPress(75, 386);
    frame();
    EXPECT_EQ(titleDeleteMode, 1);
    leftPress(230, 68);
    frame();
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(titleDeleteMode, 0);
    EXPECT_EQ(played(78), soundOn);

    // A changed nickname goes out as FT; the release right after waits.
    mouseAt(0, 470);
    insertTextInputChar('s');
    platHeadlessAdvanceClock(501);
    leftPress(230, 68);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("FT", {}) + formatStringArg("Nicks")});
    leftPress(195, 386);
    frame();
    EXPECT_TRUE(takeReceived().empty()) << "ST within 500 ms of FT";
    platHeadlessAdvanceClock(501);
    leftPress(195, 386);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("ST", {-1})});

    // A row sets its title by its record row; the current title is not sent.
    platHeadlessAdvanceClock(501);
    leftPress(100, 143 + 30 * 3);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("ST", {3})});
    platHeadlessAdvanceClock(501);
    leftPress(100, 143 + 30 * 1);
    frame();
    EXPECT_TRUE(takeReceived().empty()) << "title 1 is the current one";

    // Delete mode: the row goes out as DT and the mode ends.
    platHeadlessAdvanceClock(501);
    leftPress(75, 386);
    frame();
    EXPECT_EQ(titleDeleteMode, 1);
    leftPress(100, 143 + 30 * 5);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("DT", {5})});
    EXPECT_EQ(titleDeleteMode, 0);
    // A press anywhere else ends delete mode too.
    leftPress(75, 386);
    frame();
    rightPress(20, 300);
    frame();
    EXPECT_EQ(titleDeleteMode, 0);

    // The second page holds titles 8 and 9; an empty row refuses.
    leftPress(232, 108);
    frame();
    EXPECT_EQ(titlePage, 1);
    platHeadlessAdvanceClock(501);
    leftPress(100, 143 + 30 * 2);
    frame();
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(played(55), soundOn);
    leftPress(232, 108);
    frame();
    EXPECT_EQ(titlePage, 0) << "past the last page: the first";
    leftPress(140, 108);
    frame();
    EXPECT_EQ(titlePage, 1) << "before the first page: the last";

    // Closing hands the focus back to the chat line and drops the box.
    closeWindowKind(2);
    frame();
    EXPECT_EQ(FocusedTextBox, &ChatLineBox);
    EXPECT_EQ(titleNameBoxInUse, nullptr);
    EXPECT_EQ(statusLastPage, -1);
    EXPECT_EQ(StatusWindowFrame.currentTab, 0);
}

// The element bars' outlines (layer 215) of the frame just run: their
// widths, top to bottom.
std::vector<int> elementBarWidths(void)
{
    std::vector<std::pair<int, int>> bars;
    for (int k = 0; k < DisplayQueue.count; ++k) {
        const DisplayEntry& e = DisplayQueue.entries[DisplayQueue.keys[k].entry];
        if (e.kind == DISPLAY_BOX && DisplayQueue.keys[k].layer == 215)
            bars.push_back({e.y >> 16, (e.x & 0xFFFF) - (e.x >> 16)});
    }
    std::sort(bars.begin(), bars.end());
    std::vector<int> widths;
    for (const auto& b : bars)
        widths.push_back(b.second);
    return widths;
}

bool textQueuedOnRow(int y)
{
    for (int i = 0; i < TextQueueCount; ++i)
        if (TextQueue[i].y == y && TextQueue[i].text[0] != '\0')
            return true;
    return false;
}

TEST_F(StatusSkillWindows, ServerValuesOutsideTheirTablesShowNothingAndStayInTheWindow)
{
    PlayerRecord.currentTitle = 60;
    GuildInfo.ownTitleIndex = 40;
    PlayerRecord.kind = 42;
    PlayerRecord.injury = 1000;
    const int elements[4] = {1000, -50, 100, 55};
    for (int k = 0; k < 4; ++k)
        PlayerRecord.elements[k] = elements[k];
    ASSERT_NO_FATAL_FAILURE(openStatusPage(0));
    EXPECT_FALSE(textQueuedOnRow(68)) << "no title row 60";
    EXPECT_FALSE(textQueuedOnRow(114)) << "no family title row 40";
    EXPECT_FALSE(textQueuedOnRow(185)) << "no race 42";
    EXPECT_EQ(elementBarWidths(), (std::vector<int>{70, 0, 70, 35}));
    // The title page with the current title out of the table marks none.
    PlayerRecord.currentTitle = -5;
    leftPress(187 + 30, 416 + 8);
    frame();
    mouseAt(0, 470);
    frame();
    EXPECT_TRUE(textQueuedOnRow(136 + 30)) << "the titles are listed";
}

TEST_F(StatusSkillWindows, EachPageMatchesItsPicture)
{
    unspentStatPoints = 4;
    PlayerRecord.bonusCount = 2;
    ASSERT_NO_FATAL_FAILURE(openStatusPage(0));
    expectGolden("legacy_status_page.png", presentedFrame());
    leftPress(97 + 30, 416 + 8);
    frame();
    mouseAt(0, 470);
    frame();
    expectGolden("legacy_status_abilities.png", presentedFrame());
    leftPress(187 + 30, 416 + 8);
    frame();
    mouseAt(0, 470);
    frame();
    expectGolden("legacy_status_titles.png", presentedFrame());
}

TEST_F(StatusSkillWindows, TheSkillListOpensASkillAndSendsOneSwapUntilCS)
{
    threeSkills(4);
    skillSwapPending = 0;
    ASSERT_TRUE(openKind(18));
    frame();
    expectGolden("legacy_skill_list.png", presentedFrame());
    takeReceived();
    mouseAt(100, 128 + 29);
    frame();
    EXPECT_EQ(utf8Hint(), "이 스킬의 레벨창를 엽니다. ");
    // Display position 1 is record row 1 ("Bow").
    rightPress(100, 128 + 29);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("SKSW", {1, -1})});
    rightPress(100, 128 + 29 * 2);
    frame();
    EXPECT_TRUE(takeReceived().empty()) << "a swap is pending";
    recvCS(0, "-1|");
    EXPECT_EQ(skillSwapPending, 0);
    rightPress(100, 128 + 29 * 2);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("SKSW", {7, -1})});
    // An empty row does nothing; a listed one opens its techniques.
    leftPress(100, 128 + 29 * 5);
    frame();
    EXPECT_EQ(mainKind, 18);
    workRequestSent = 1;
    leftPress(100, 128 + 29 * 2);
    frame();
    EXPECT_EQ(mainKind, 19);
    EXPECT_EQ(chosenSkillSlot, 2);
    EXPECT_EQ(workRequestSent, 0);
    EXPECT_EQ(received(), (Lines{sentLine("SKSW", {1, -1}), sentLine("SKSW", {7, -1})}));
    // The techniques of "Pick", the second hovered with its text.
    mouseAt(100, 90 + 24);
    frames(14);
    expectGolden("legacy_skill_abilities.png", presentedFrame());
}

struct StepCase {
    const char* name;
    int skills;
    int start;
    int button;   // -1 previous, 1 next
    int after;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class SkillSteps : public StatusSkillWindows, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SkillSteps, WrapAndNeverLeaveTheList)
{
    const StepCase& c = GetParam();
    if (c.skills > 0)
        threeSkills(3);
    chosenSkillSlot = c.start;
    ASSERT_TRUE(openKind(19));
    leftPress(c.button < 0 ? 139 : 229, 430);
    frame();
    EXPECT_EQ(chosenSkillSlot, c.after);
    mouseAt(0, 470);
    holdKey(VK_CONTROL, true);
    pressKey(c.button < 0 ? 'Z' : 'X');
    frame();
    holdKey(VK_CONTROL, false);
    EXPECT_GE(chosenSkillSlot, 0);
    EXPECT_EQ(played(51), soundOn && c.skills > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SkillSteps,
                         ::testing::Values(StepCase{"previousFromFirstToThird", 3, 0, -1, 2},
                                           StepCase{"previousFromThird", 3, 2, -1, 1},
                                           StepCase{"nextFromThirdToFirst", 3, 2, 1, 0},
                                           StepCase{"nextFromFirst", 3, 0, 1, 1},
                                           StepCase{"nextFromPastTheList", 3, 200, 1, 0},
                                           StepCase{"previousFromPastTheList", 3, 200, -1, 2},
                                           StepCase{"previousWithNoSkills", 0, 0, -1, 0},
                                           StepCase{"nextWithNoSkills", 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UseCase {
    const char* name;
    int useKind, kindCode, fp;
    bool bagFull;
    int mainAfter, sideAfter;
    const char* sent;   // "GFL" or null
    const char* chat;   // UTF-8 or null
    int fpShortage, firstExtra, requestSent;
};

void PrintTo(const UseCase& c, std::ostream* os)
{
    *os << c.name;
}

class TechniqueUse : public StatusSkillWindows, public ::testing::WithParamInterface<UseCase> {};

// Technique 2 of "Bow" (record row 1): FP cost 15 at 50 %, so 7 FP.
TEST_P(TechniqueUse, ActsByTheSkillsUseKind)
{
    const UseCase& c = GetParam();
    threeSkills(c.useKind, c.kindCode);
    PlayerRecord.fp = c.fp;
    PlayerRecord.workFlag = 0;
    if (c.bagFull)
        for (int slot = ITEM_EQUIP_SLOTS; slot < MAX_ITEMS; ++slot)
            putItem(slot, "Stone", 20001, 1);
    chosenSkillSlot = 1;
    Production.row = -1;
    GatheringWindow.firstExtra = 0;
    fpShortageNeed = 0;
    recipeListPage = 3;
    workRequestSent = 0;
    ASSERT_TRUE(openKind(19));
    takeReceived();
    leftPress(100, 90 + 24 * 2);
    frame();
    EXPECT_EQ(mainKind, c.mainAfter);
    EXPECT_EQ(sideKind, c.sideAfter);
    Lines expected;
    if (c.sent != nullptr)
        expected.push_back(sentLine("GFL", {1}));
    EXPECT_EQ(takeReceived(), expected);
    if (c.chat != nullptr) {
        ASSERT_EQ(trace.back().chat.size(), 1u);
        EXPECT_EQ(utf8Of(trace.back().chat[0].c_str(), CP_949), c.chat);
        EXPECT_EQ(played(55), soundOn);
    } else {
        EXPECT_TRUE(trace.back().chat.empty());
    }
    EXPECT_EQ(Production.row, c.useKind == 0 ? -1 : 2);
    EXPECT_EQ(fpShortageNeed, c.fpShortage);
    EXPECT_EQ(GatheringWindow.firstExtra, c.firstExtra);
    EXPECT_EQ(workRequestSent, c.requestSent);
    EXPECT_EQ(recipeListPage, c.useKind == 1 ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TechniqueUse,
    ::testing::Values(
        UseCase{"gatheringOpensProgress", 4, 226, 7, false, 38, 0, nullptr, nullptr, 0, 2000, 0},
        UseCase{"gatheringShortOfFp", 4, 226, 6, false, 19, 0, nullptr, "FP가 부족합니다. ", 0, 0, 0},
        UseCase{"gatheringBagFull", 4, 226, 60, true, 19, 0, nullptr, "아이템란에 빈 곳이 없습니다. ", 0, 0, 0},
        UseCase{"targetListSendsGFL", 3, 230, 7, false, 19, 0, "GFL", nullptr, 0, 0, 1},
        UseCase{"targetListShortOfFp", 3, 230, 6, false, 34, 0, nullptr, nullptr, 7, 0, 0},
        UseCase{"itemTargetOpensItsList", 2, 217, 0, false, 0, 31, nullptr, nullptr, 0, 0, 0},
        UseCase{"recipesOpenTheRecipeList", 1, 200, 0, false, 25, 0, nullptr, nullptr, 0, 0, 0},
        UseCase{"gemInsertionOpensItsTwoWindows", 1, 255, 0, false, 29, 30, nullptr, nullptr, 0, 0, 0},
        UseCase{"battleSkillDoesNothing", 0, 10, 60, false, 19, 0, nullptr, nullptr, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    int takenBy;   // the kind that takes over (0: the close box; 31: the side slot)
    int requestSent, poseFlag;
    bool sendsAC;
    int requestAfter, poseAfter;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class AbilityClose : public StatusSkillWindows, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AbilityClose, KeepsThePoseForTheWorkWindowsItOpens)
{
    const CloseCase& c = GetParam();
    threeSkills(3);
    chosenSkillSlot = 0;
    ASSERT_TRUE(openKind(19));
    workRequestSent = c.requestSent;
    spiritTransformed = c.poseFlag;
    takeReceived();
    if (c.takenBy == 0) {
        closeWindowKind(19);
    } else if (c.takenBy == 31) {
        closeWindowKind(19);
        openWindowKind(31);
    } else {
        openWindowKind(c.takenBy);
    }
    frame();
    Lines expected;
    if (c.sendsAC)
        expected.push_back(sentLine("AC", {20, 30, 62}));
    EXPECT_EQ(takeReceived(), expected);
    EXPECT_EQ(workRequestSent, c.requestAfter);
    EXPECT_EQ(spiritTransformed, c.poseAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AbilityClose,
    ::testing::Values(CloseCase{"closedWithRequestSent", 0, 1, 1, false, 0, 1},
                      CloseCase{"closedInPose", 0, 0, 1, true, 0, 0},
                      CloseCase{"closedIdle", 0, 0, 0, false, 0, 0},
                      CloseCase{"backToTheListInPose", 18, 0, 1, true, 0, 0},
                      CloseCase{"recipeListKeepsAll", 25, 1, 1, false, 1, 1},
                      CloseCase{"gemItemsKeepAll", 29, 0, 1, false, 0, 1},
                      CloseCase{"fpShortageKeepsAll", 34, 0, 1, false, 0, 1},
                      CloseCase{"gatheringKeepsAll", 38, 1, 0, false, 1, 0},
                      CloseCase{"itemTargetKeepsAll", 31, 0, 1, false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusSkillWindows, TransformationSwitchesThePoseOnlyWhileAllowed)
{
    threeSkills(4, 226);
    chosenSkillSlot = 0;
    spiritTransformed = 0;
    PlayerRecord.workFlag = 1;
    PlayerRecord.timeLeft = 0;
    ASSERT_TRUE(openKind(19));
    takeReceived();
    // Four buttons, but the countdown is over: the button refuses.
    leftPress(98, 430);
    frame();
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_EQ(utf8Hint(), "현재 리버스 할 수 없습니다. ");
    PlayerRecord.timeLeft = 60000;
    leftPress(98, 430);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("AC", {20, 30, 61})});
    EXPECT_EQ(spiritTransformed, 1);
    EXPECT_EQ(ItemBusyCount[TRANSFORMATION_ITEM_SLOT], 1) << "slot 7 is held while transformed, as live";
    leftPress(98, 430);
    frame();
    EXPECT_EQ(takeReceived(), Lines{sentLine("AC", {20, 30, 62})});
    EXPECT_EQ(spiritTransformed, 0);
    EXPECT_EQ(ItemBusyCount[TRANSFORMATION_ITEM_SLOT], 0);
    // The four-button layout's back button returns to the list.
    leftPress(41, 430);
    frame();
    EXPECT_EQ(mainKind, 18);
}

// The text queued at (x, y) in the frame just run, as UTF-8 ("" none).
std::string queuedTextAt(int x, int y)
{
    for (int i = 0; i < TextQueueCount; ++i)
        if (TextQueue[i].x == x && TextQueue[i].y == y)
            return utf8Of(TextQueue[i].text, TextQueue[i].codePage);
    return "";
}

TEST_F(StatusSkillWindows, TheMapWindowLeavesTheFieldItsMouseWhileHovered)
{
    snprintf(MapName, sizeof MapName, "Stones");
    MapNameCodePage = CP_BIG5;
    ASSERT_TRUE(openKind(1));
    EXPECT_EQ(sideKind, 1);
    mouseAt(100, 470);
    frame();
    EXPECT_EQ(queuedTextAt(392 + 62, 186), "동쪽  20");
    EXPECT_EQ(queuedTextAt(392 + 133, 186), "남  30");
    EXPECT_EQ(queuedTextAt(392 + 124 - getTextWidth("Stones", 0) / 2, 36), "Stones");
    FieldMouseOverride = {};
    mouseAt(100, 470);
    hoverKind = 0;
    frame();
    EXPECT_EQ(FieldMouseOverride.cursor, 0);
    EXPECT_EQ(FieldMouseOverride.clicks, 0);
    mouseAt(392 + 100, 120);
    frame();
    EXPECT_EQ(hoverKind, 1);
    EXPECT_EQ(FieldMouseOverride.cursor, 1);
    EXPECT_EQ(FieldMouseOverride.clicks, 1);
}

} // namespace
