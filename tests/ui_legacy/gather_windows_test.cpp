// The older gathering, treatment and target windows under the harness: the
// required FP, the gathering sort and the preview poses; the pose timeline
// of each sort on the fake clock and the "TU" at its end; the repeat of the
// result window; what each work window sends when it closes; the target
// list's routing to "TU" or "GPD" and the detail list; the treatment run
// button and the FP box; the split count entry; a whole cycle with a
// repeat and a treatment.
#include "gather_fixtures.h"
#include "legacy_harness.h"

#include "golden_compare.h"

#include "base/action.h"
#include "field/own_walk.h"
#include "input/chat_log.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "model/game_model.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_text.h"
#include "sent_lines.h"
#include "ui/gathering_window.h"
#include "ui/production_window.h"
#include "ui/skill_targets.h"
#include "ui/target_skill_window.h"
#include "ui/work_state.h"
#include "ui_legacy/gather_windows.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_figures.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/window_kind_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The whole line a closing work window sends to end the pose. It is compared exactly, numbers
// included.
const std::string EndPose = sentLine("AC", {20, 30, 62});

// The rules that need no window: these cases fill the stores and call the functions directly,
// without the legacy harness.
class GatherRules : public ClientTest {};

// The need is cost times percentage over 100, rounded down: 15 at 50% is 7.5 and gives 7, 3 at 33%
// is 0.99 and gives 0. A missing skill or technique gives -1, which keeps it apart from a real
// need of 0.
TEST_F(GatherRules, RequiredFpTruncatesAndNeedsASkillAndTechnique)
{
    struct Case {
        int cost, percentage, slotShift, technique, need;
    } cases[] = {
        {15, 50, 0, 0, 7},   // truncated
        {10, 100, 0, 0, 10}, {3, 33, 0, 0, 0}, {100, 150, 0, 0, 150},
        {15, 50, 5, 0, -1},  // a display slot without a skill
        {15, 50, 0, 11, -1}, // a technique row past the table
        {15, 50, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // putWorkSkill sets both the slot and the technique row, so the shift and the technique
        // must be applied after it.
        putWorkSkill(2, "Cut", 225, c.cost, c.percentage);
        chosenSkillSlot += c.slotShift;
        Production.row = c.technique;
        EXPECT_EQ(legacyRequiredFp(), c.need) << c.cost << " at " << c.percentage << "%, shift " << c.slotShift
                                              << ", technique " << c.technique;
    }
    // A negative slot has to be refused before it is used as an index.
    chosenSkillSlot = -3;
    EXPECT_EQ(legacyChosenSkill(), -1);
    EXPECT_EQ(legacyRequiredFp(), -1);
}

// Kinds 226 and 253 give sort 1, 227 and 250 give sort 2, and the other kinds tried fall back to
// 0, as does a slot without a skill.
TEST_F(GatherRules, TheSortFollowsTheSkillKindAndThePoseTheGraphic)
{
    const int kinds[][2] = {{226, 1}, {253, 1}, {227, 2}, {250, 2}, {225, 0}, {228, 0}};
    for (const auto& k : kinds) {
        putWorkSkill(1, "Gather", k[0], 5, 100);
        EXPECT_EQ(getGatherSort(), k[1]) << "kind " << k[0];
    }
    chosenSkillSlot = 99;
    EXPECT_EQ(getGatherSort(), 0) << "no skill at the slot";

    // The graphics sit on both sides of the range borders: 100999 still takes the poses 18 and 15,
    // 101000 takes 5 and 10; 106800 and 106801 mark the same change higher up. 99999 lies below
    // the ranges and keeps its act.
    struct Pose {
        int graphic, present, act;
    } poses[] = {
        {110350, 1, 18}, {110373, 0, 15}, {100002, 1, 18}, {100999, 0, 15}, {105000, 1, 18},
        {106800, 0, 15}, {101000, 1, 5},  {104000, 0, 10}, {106801, 1, 5},  {99999, 1, 7},
    };
    Action a{};
    for (const Pose& p : poses) {
        a.animId = p.graphic;
        // The act starts at 7 each time, a value that none of the poses uses, so an untouched act
        // shows as 7.
        a.act = 7;
        setPreviewPose(&a, p.present);
        EXPECT_EQ(a.act, p.act) << p.graphic << " with result " << p.present;
    }
    // A missing figure is accepted; the call just has to return.
    setPreviewPose(nullptr, 1);
}

// Starts each case with a posable body, ample FP and time left, and the mouse parked at (600,
// 470). Cases change these stores after SetUp and read the results from the sent lines, the frame
// trace and the window states.
class GatherWindows : public LegacyHarness {
protected:
    void SetUp() override
    {
        LegacyHarness::SetUp();
        PlayerRecord.graphic = 100002;
        PlayerRecord.fp = PlayerRecord.fpMax = 50;
        PlayerRecord.timeLeft = 60000;
        mouseAt(600, 470);
    }
    // Looks the figure up anew at each call, since it dies with its window; a pointer kept across
    // frames could dangle. It gives null once the figure is gone.
    Action* pose() { return heldFigure(&GatherPose.pose); }
    static bool progressClosed() { return !isWindowKindOpen(GATHER_PROGRESS_KIND); }
    // Joins the chat of the traced frames in order; a case that clears the trace first sees just
    // its own lines.
    std::vector<std::string> chatLines() const
    {
        std::vector<std::string> all;
        for (const LegacyFrameTrace& t : trace)
            all.insert(all.end(), t.chat.begin(), t.chat.end());
        return all;
    }
    // Counts exact matches, so lines of other kinds may stand between them.
    int count(const std::vector<std::string>& lines, const std::string& line)
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l == line;
        return n;
    }
    // The press is handled in the one frame run here. The mouse then leaves the button, so later
    // frames do not hover over it. What a window does on closing may need one more frame, which
    // the cases run themselves.
    void click(int x, int y)
    {
        leftPress(x, y);
        frame();
        mouseAt(600, 470);
    }
};

// Sorts 0 and 1 stand in act 1 for 2000 ms, work in act 5 for two loops and end in act 16. Sort 2
// starts in act 5 at once and needs four loops. The loops are set by hand, so the timeline depends
// on the clock steps and these counts, not on the animation data.
TEST_F(GatherWindows, EachSortPosesOnTheClockAndAsksWithTU)
{
    struct Case {
        int kindCode, sort, firstDelay;
        // The shift is taken off the player's graphic 100002: sort 0 shows 100000, sort 1 shows
        // 100001 and sort 2 keeps 100002.
        int shift;      // how far the posable graphic is lowered
        int firstAct;   // after the opening frame
    } cases[] = {
        {225, 0, 0, 2, 1},
        {226, 1, 0, 1, 1},
        {227, 2, 0, 0, 5},
        {225, 0, 2000, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kindCode << ", delay " << c.firstDelay);
        putWorkSkill(4, "Gather", c.kindCode, 5, 100);
        GatheringWindow.firstExtra = c.firstDelay;
        // Drops the lines left from the previous case, so the checks below see this cycle's
        // traffic alone.
        takeReceived();
        ASSERT_TRUE(openKind(GATHER_PROGRESS_KIND));
        frame();
        ASSERT_NE(pose(), nullptr);
        EXPECT_EQ(GatherPose.sort, c.sort);
        EXPECT_EQ(pose()->animId, 100002 - c.shift);
        EXPECT_EQ(pose()->act, c.firstAct);
        EXPECT_EQ(pose()->flags & ACT_FLAG_HIDDEN, 0);
        if (c.sort != 2) {
            frame();
            EXPECT_EQ(pose()->act, 1) << "before 2000 ms";
            platHeadlessAdvanceClock(2000);
            frame();
            EXPECT_EQ(pose()->act, 5);
            pose()->loops = 1;
            frame();
            EXPECT_EQ(pose()->act, 5) << "one loop is not enough";
            pose()->loops = 2;
        } else {
            pose()->loops = 3;
            frame();
            EXPECT_EQ(pose()->act, 5) << "three loops are not enough";
            pose()->loops = 4;
        }
        frame();
        EXPECT_EQ(pose()->act, 16) << "a posable graphic's last pose";
        EXPECT_EQ(pose()->animId, 100002 - c.shift) << "the body stays lowered";
        // Both branches reach 4200 ms in clock steps: 2000 + 2200 for the first two sorts, 4200 at
        // once for sort 2, which had no waiting step. The request is not due by then.
        platHeadlessAdvanceClock(c.sort != 2 ? 2200 : 4200);
        frame();
        EXPECT_TRUE(takeReceived().empty()) << "the cycle is not over yet";
        if (c.firstDelay > 0) {
            // With a first delay of 2000 this step is 1800, which brings the total to 6000 ms,
            // still before the request. The 600 ms below then carry it over: 4800 ms without a
            // delay, 6600 ms with it.
            platHeadlessAdvanceClock(c.firstDelay - 200);
            frame();
            EXPECT_TRUE(takeReceived().empty()) << "the first cycle's delay is added";
        }
        platHeadlessAdvanceClock(600);
        frame();
        // 4 is the skill's record row, not its display position. The -1 stands where the target
        // windows send the chosen target's index.
        EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("TU", {4, 0, -1}, "")});
        EXPECT_FALSE(isWindowKindOpen(GATHER_PROGRESS_KIND));
        // The closing is finished a frame after the request went out: the figure is dropped and
        // the request flag goes back to 0. With a request consumed, the pose is not ended by an AC
        // line.
        frame();
        EXPECT_EQ(pose(), nullptr) << "the pose dies with its window";
        EXPECT_EQ(workRequestSent, 0) << "the closing consumed the request";
        EXPECT_TRUE(takeReceived().empty()) << "no AC after a request";
    }
}

// Graphic 30001 gets no lowering and ends in act 6, where a posable one ends in 16. A posable
// graphic set in the middle of the cycle is picked up in the next frame.
TEST_F(GatherWindows, APlainGraphicKeepsItsBodyAndWalkingAwayEndsTheCycle)
{
    putWorkSkill(0, "Cut", 225, 5, 100);
    PlayerRecord.graphic = 30001;
    ASSERT_TRUE(openKind(GATHER_PROGRESS_KIND));
    frame();
    EXPECT_EQ(pose()->animId, 30001);
    platHeadlessAdvanceClock(2000);
    frame();
    pose()->loops = 2;
    frame();
    EXPECT_EQ(pose()->act, 6) << "a graphic without work poses";
    // The body changes to a posable one while working: it is lowered at once.
    PlayerRecord.graphic = 100030;
    frame();
    // Kind 225 is sort 0, so the lowering is 2, taken off the snapped graphic and not off the raw
    // number 100030.
    EXPECT_EQ(pose()->animId, snapBodyGraphic(100030) - 2);
    EXPECT_EQ(GatherPose.posable, 1);
    // One cell away, standing exactly on it.
    WalkState.playerX += 1;
    // A cell is 64 world units wide, so the world position has to move with the cell for the
    // player to count as standing on it.
    WalkState.worldX = (float)(WalkState.playerX * 64);
    WalkState.worldY = (float)(WalkState.playerY * 64);
    takeReceived();
    frame();
    EXPECT_FALSE(isWindowKindOpen(GATHER_PROGRESS_KIND));
    frame();
    // Closing may send other lines, so just those that begin with TU are refused.
    for (const std::string& line : takeReceived())
        EXPECT_EQ(line.rfind("TU", 0), std::string::npos) << "walking away asks for nothing";
    if (soundOn) {
        EXPECT_EQ(soundCount(57), 1);
    }
}

// The skill costs 15 at 50%, so 7 FP are needed: 7 is enough and 6 is one short. When the FP and
// the bag both fail, the FP message alone appears, which shows that the FP is tested first.
TEST_F(GatherWindows, TheRepeatStopsOnFpOrAFullBag)
{
    struct Case {
        int fp;
        bool bagFull;
        bool opens;
        const char* chat;
    } cases[] = {
        {7, false, true, nullptr},
        {6, false, false, CP949("FP가 부족합니다. ")},
        {7, true, false, CP949("아이템란에 빈 곳이 없습니다. ")},
        {6, true, false, CP949("FP가 부족합니다. ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "FP " << c.fp << ", bag full " << c.bagFull);
        // The two frames let the windows of the previous case finish closing before the stores
        // change under them.
        resetWindowKinds();
        frames(2);
        for (int slot = 8; slot < MAX_ITEMS; ++slot)
            ItemRecord[slot].used = 0;
        if (c.bagFull)
            fillBag();
        putWorkSkill(3, "Dig", 227, 15, 50);
        PlayerRecord.fp = c.fp;
        // A stopped repeat clears this flag, so it is set again for each case.
        GatherPose.repeatOn = 1;
        GatheringWindow.firstExtra = 2000;
        // Cleared after the closing frames, so that chat and sounds counted below belong to this
        // case.
        trace.clear();
        // The result window may already have given way to the next cycle within these frames, so
        // the check is on the progress window and not on this one.
        openWindowKind(GATHER_RESULT_KIND);
        frames(14);
        EXPECT_EQ(isWindowKindOpen(GATHER_PROGRESS_KIND), c.opens);
        EXPECT_EQ(GatherPose.repeatOn, c.opens ? 1 : 0);
        std::vector<std::string> chat = chatLines();
        if (c.chat) {
            EXPECT_EQ(chat, std::vector<std::string>{c.chat});
            if (soundOn) {
                EXPECT_EQ(soundCount(55), 1);
            }
        } else {
            EXPECT_TRUE(chat.empty());
            EXPECT_EQ(GatheringWindow.firstExtra, 0) << "a repeated cycle has no first delay";
        }
    }
}

// The toggle is tested with a repeat that cannot run: at 0 FP against a need of 5, switching it on
// stops it in the same frame.
TEST_F(GatherWindows, TheResultShowsAndTheToggleFlips)
{
    putWorkSkill(0, "Cut", 225, 5, 100);
    GatherPose.repeatOn = 0;
    parseGatherResult(1, "12||1|1|0|-1|27001|Iron ore");
    ASSERT_TRUE(openKind(GATHER_RESULT_KIND));
    frame();
    ASSERT_NE(heldFigure(&GatherPose.preview), nullptr);
    // Graphic 100002 with a result present takes act 18, as setPreviewPose gives it.
    EXPECT_EQ(heldFigure(&GatherPose.preview)->act, 18) << "posed for a result";
    expectGolden("legacy_gather_result.png", presentedFrame());
    mouseAt(140, 418);
    frame();
    EXPECT_EQ(utf8Hint(), "한번 더 실행합니다. ");
    PlayerRecord.fp = 0;   // the repeat stops at once once it is on
    click(140, 418);
    EXPECT_EQ(GatherPose.repeatOn, 0) << "on, then stopped by the FP";
    click(140, 418);
    // The flag reads 0 both before and after a click, so the two chat lines are the proof that
    // each click switched it on.
    EXPECT_EQ(chatLines().size(), 2u);
    EXPECT_FALSE(isWindowKindOpen(GATHER_PROGRESS_KIND));
}

// What closing each work window sends: by the kind that took the slot (0
// for none), the request flag, the work pose and the time left.
TEST_F(GatherWindows, ClosingAWorkWindowConsumesTheRequestOrEndsThePose)
{
    // The request, pose and time are the state just before closing; ac tells whether EndPose goes
    // out. For example, kind 37 with a request, a pose and 5000 ms left consumes the request and
    // keeps the pose, while the same kind with a request and no time left sends AC.
    struct Case {
        int kind, takenBy, request, pose, timeLeft;
        bool ac;
        int requestAfter;
    } cases[] = {
        // 39: with 38 taking the slot by the time left, otherwise by the pose.
        {39, 38, 0, 0, 0, true, 0},   {39, 38, 0, 0, 5000, false, 0}, {39, 38, 1, 1, 5000, false, 1},
        {39, 0, 0, 1, 5000, true, 0}, {39, 0, 1, 0, 0, false, 1},
        // 38: unless 19 took the slot, the request is consumed first.
        {38, 0, 1, 1, 0, false, 0},   {38, 0, 0, 1, 0, true, 0},      {38, 0, 0, 0, 0, false, 0},
        {38, 19, 1, 1, 0, false, 1},  {38, 19, 0, 1, 0, false, 0},
        // 37: a request ends the pose only with no time left.
        {37, 0, 1, 0, 0, true, 0},    {37, 0, 1, 1, 5000, false, 0},  {37, 0, 0, 1, 5000, true, 0},
        {37, 0, 0, 0, 0, false, 0},
        // 36, 35: the request first, then the pose.
        {36, 0, 1, 1, 0, false, 0},   {36, 0, 0, 1, 0, true, 0},      {36, 0, 0, 0, 0, false, 0},
        {35, 0, 1, 1, 0, false, 0},   {35, 0, 0, 1, 0, true, 0},      {35, 0, 0, 0, 0, false, 0},
        // 34: only the pose.
        {34, 0, 1, 1, 0, true, 1},    {34, 0, 1, 0, 0, false, 1},
    };
    putWorkSkill(0, "Cut", 225, 5, 100);
    GatherPose.repeatOn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " taken by " << c.takenBy << ", request "
                                        << c.request << ", pose " << c.pose << ", time " << c.timeLeft);
        // The previous window closes here, with its own effects on the flags, before this case's
        // values are set.
        resetWindowKinds();
        frames(2);
        ASSERT_TRUE(openKind(c.kind));
        // Set after the window is open, so that its closing meets exactly these values.
        workRequestSent = c.request;
        spiritTransformed = c.pose;
        PlayerRecord.timeLeft = c.timeLeft;
        takeReceived();
        // A window can end in two ways: another kind takes its slot, or it is closed directly.
        // Some kinds look at which one took over.
        if (c.takenBy)
            openWindowKind(c.takenBy);
        else
            closeWindowKind(c.kind);
        frame();
        std::vector<std::string> lines = takeReceived();
        EXPECT_EQ(count(lines, EndPose), c.ac ? 1 : 0);
        EXPECT_EQ(workRequestSent, c.requestAfter);
        // Where AC goes out the pose flag ends at 0, even in rows that started with 0; otherwise
        // it keeps its value.
        EXPECT_EQ(spiritTransformed, c.ac ? 0 : c.pose) << "a send ends the pose";
    }
}

// A row of kind 3 asks with TU at once, whatever the sub-kind. Sub-kind 0 does so for the other
// row kinds tried too, while sub-kinds 1 to 3 ask for the details with GPD first.
TEST_F(GatherWindows, TheTargetListRoutesRowsToTUOrGPD)
{
    putWorkSkill(5, "Aid", 223, 5, 100);
    // Row y of a list row on the screen.
    auto rowY = [](int row) { return TargetListFrame.y + 55 + 20 * row; };
    const int rowX = TargetListFrame.x + 120;
    struct Case {
        int subKind, rowKind;
        bool details;
    } cases[] = {
        {0, 0, false}, {0, 2, false}, {0, 3, false}, {1, 0, true}, {1, 3, false},
        {2, 1, true},  {2, 3, false}, {3, 2, true},  {3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-kind " << c.subKind << ", row kind " << c.rowKind);
        resetWindowKinds();
        frames(2);
        // The case's kind goes into the second row, so the index sent must be 1; a request that
        // left out the row would show as 0.
        putTargetCandidates(c.subKind, {0, c.rowKind});
        // Emptied so that a name left from an earlier case cannot pass for one stored by this
        // click. The name is stored just for TU; after GPD it is still empty.
        SkillTargets.chosenName[0] = '\0';
        workRequestSent = 0;
        ASSERT_TRUE(openKind(TARGET_LIST_KIND));
        takeReceived();
        click(rowX, rowY(1));
        std::vector<std::string> lines = takeReceived();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.details ? sentLine("GPD", {1}) : sentLine("TU", {5, 0, 1}, ""));
        EXPECT_EQ(std::string(SkillTargets.chosenName), c.details ? "" : "T1");
        EXPECT_EQ(SkillTargets.chosenCandidate, 1);
        EXPECT_FALSE(isWindowKindOpen(TARGET_LIST_KIND));
        // The click leaves the request flag set, and the window's closing in the next frame clears
        // it.
        frame();
        EXPECT_EQ(workRequestSent, 0) << "the list's own closing consumed it";
    }
}

// A page holds five names. With one page the cancel button sits at x + 140; with two pages it
// moves to x + 80 and the page button appears at x + 200. The same click at x + 200 therefore does
// nothing first and turns the page later.
TEST_F(GatherWindows, TheTargetListPagesOnlyWithMoreThanFiveNames)
{
    putWorkSkill(5, "Aid", 223, 5, 100);
    const LegacyFrame& f = TargetListFrame;
    // Five names: one page, no page button, the cancel button centred.
    putTargetCandidates(2, {0, 1, 2, 2, 3});
    ASSERT_TRUE(openKind(TARGET_LIST_KIND));
    click(f.x + 200, f.y + 170);
    EXPECT_EQ(targetListPage, 0);
    mouseAt(f.x + 140, f.y + 170);
    frame();
    EXPECT_EQ(utf8Hint(), "응급 처치를 그만둡니다. ");
    // The store is refilled while the window is open, and the list follows it without being
    // reopened. Seven names leave the indices 5 and 6 for the second page.
    putTargetCandidates(2, {0, 1, 2, 2, 3, 3, 1});
    click(f.x + 200, f.y + 170);
    EXPECT_EQ(targetListPage, 1);
    mouseAt(f.x + 120, f.y + 55 + 20 * 1);
    frame();
    EXPECT_EQ(utf8Hint(), "이 캐릭터 또는 펫을 치료 합니다. ") << "row 6, a party member";
    // Page 2 holds two rows.
    takeReceived();
    // Row 2 of the second page would be index 5 + 2 = 7, just past the seven names, so the click
    // is ignored and the window stays.
    click(f.x + 120, f.y + 55 + 20 * 2);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_TRUE(isWindowKindOpen(TARGET_LIST_KIND));
    // A count past the ten names the store holds is cut to them.
    SkillTargets.candidateCount = 99;
    // Drawing runs with the oversized count too, not just the click handling.
    frames(2);
    click(f.x + 80, f.y + 170);
    EXPECT_FALSE(isWindowKindOpen(TARGET_LIST_KIND)) << "cancel";
    if (soundOn) {
        EXPECT_EQ(soundCount(79), 1);
        EXPECT_EQ(soundCount(57), 1);
    }
}

// The TU carries the id stored in the row, not the row's position: row 2 holds id 12, so 12 is
// sent.
TEST_F(GatherWindows, TheDetailListSendsTheServersIndexAndGoesBack)
{
    putWorkSkill(6, "Heal", 224, 5, 100);
    const LegacyFrame& f = TargetDetailFrame;
    putTargetCandidates(3, {0});
    putTargetDetails({0, 1, 4});
    ASSERT_TRUE(openKind(TARGET_DETAIL_KIND));
    mouseAt(f.x + 200, f.y + 80 + 20 * 2);
    frame();
    EXPECT_EQ(utf8Hint(), "이 펫을 치료 합니다. ");
    takeReceived();
    click(f.x + 300, f.y + 208);   // back
    // Going back asks for the list again with the skill's row; the window is replaced once the
    // answer arrives.
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("GFL", {6})});
    EXPECT_TRUE(isWindowKindOpen(TARGET_DETAIL_KIND)) << "going back leaves the answer to open the list";
    click(f.x + 255, f.y + 208);
    EXPECT_TRUE(takeReceived().empty()) << "between both buttons";
    // A count past the rows the store holds stops at the last one.
    SkillTargets.detailCount = 40;
    // The row itself is valid; the count of 40 must neither spoil its lookup nor let the drawing
    // run past the store.
    click(f.x + 200, f.y + 80 + 20 * 2);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("TU", {6, 0, 12}, "")});
    EXPECT_EQ(std::string(SkillTargets.chosenName), "D2");
    EXPECT_FALSE(isWindowKindOpen(TARGET_DETAIL_KIND));
    if (soundOn) {
        EXPECT_EQ(soundCount(78), 1);
    }
}

// 15 at 50% needs 7 FP. With 6 the run button opens the shortage box and sends nothing; with
// exactly 7 it asks with GFL.
TEST_F(GatherWindows, TreatmentRunsOnlyWithEnoughFp)
{
    putWorkSkill(7, "Treat", 224, 15, 50);
    const LegacyFrame& f = TreatmentFrame;
    PlayerRecord.fp = 6;
    ASSERT_TRUE(openKind(TREATMENT_KIND));
    takeReceived();
    click(f.x + 140, f.y + 418);
    EXPECT_TRUE(takeReceived().empty());
    EXPECT_TRUE(isWindowKindOpen(FP_SHORTAGE_KIND));
    EXPECT_EQ(fpShortageNeed, 7);
    // The box has to be ready before its button is clicked, so frames run until its frame says so.
    ASSERT_TRUE(framesUntil([]() -> bool { return isFrameBoxReady(&WindowKindTable[findWindowKindRow(34)].frameObject); }));
    click(FpShortageFrame.x + 150, FpShortageFrame.y + 70);
    EXPECT_FALSE(isWindowKindOpen(FP_SHORTAGE_KIND));
    PlayerRecord.fp = 7;
    ASSERT_TRUE(openKind(TREATMENT_KIND));
    click(f.x + 140, f.y + 418);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("GFL", {7})});
    // The flag stays set after the click, for the closing of this window or the next to consume.
    EXPECT_EQ(workRequestSent, 1);
    // Without a skill at the chosen position nothing is asked.
    chosenSkillSlot = 13;
    click(f.x + 140, f.y + 418);
    EXPECT_TRUE(takeReceived().empty());
}

// The request holds the source slot, the target slot and the count, and MI sends the three in that
// order. The count is entered by buttons or keys and cannot pass the 55 in the stack.
TEST_F(GatherWindows, TheSplitCountStopsAtTheStack)
{
    const LegacyFrame& f = SplitCountFrame;
    putItem(9, "Ore", 27001, 55);
    SplitRequest = {9, 12, 0};
    ASSERT_TRUE(openKind(SPLIT_COUNT_KIND));
    EXPECT_EQ(FocusedTextBox, nullptr) << "typed digits reach the count";
    // Digits 0 to 4 are in the lower row and 5 to 9 in the upper one, 24 pixels apart. Digit 7 is
    // column 2 of the upper row: x 16 + 48 + 5 = 69, y 111 + 5 = 116.
    auto digit = [&](int d) { click(f.x + 16 + 24 * (d % 5) + 5, f.y + (d < 5 ? 135 : 111) + 5); };
    click(f.x + 30, f.y + 170);   // OK with nothing chosen
    EXPECT_TRUE(takeReceived().empty());
    if (soundOn) {
        // A click runs a single frame, so the last trace entry is the one in which OK was pressed.
        EXPECT_EQ(trace.back().sounds, std::vector<int>{55});
    }
    digit(7);
    EXPECT_EQ(SplitRequest.count, 7);
    // Taking a digit off 7 leaves 0, an empty count again.
    click(f.x + 150, f.y + 115);  // one digit less
    EXPECT_EQ(SplitRequest.count, 0);
    // The first 9 gives 9, within the stack; the second makes 99, which is cut to 55.
    pressKey('9');
    frame();
    // A sound still playing is not started again: the cut's sound is
    // looked for once the earlier ones are over.
    frames(40);
    pressKey(VK_NUMPAD0 + 9);
    const LegacyFrameTrace& cut = frame();
    EXPECT_EQ(SplitRequest.count, 55) << "99 is cut to the stack";
    if (soundOn) {
        EXPECT_EQ(cut.sounds, std::vector<int>{55});
    }
    digit(3);
    EXPECT_EQ(SplitRequest.count, 55);
    // The count is put to zero first, so that the 55 below comes from the button for all and is
    // not left over.
    click(f.x + 150, f.y + 147);  // zero
    click(f.x + 150, f.y + 131);  // all
    EXPECT_EQ(SplitRequest.count, 55);

    takeReceived();
    click(f.x + 30, f.y + 170);
    EXPECT_EQ(takeReceived(), std::vector<std::string>{sentLine("MI", {9, 12, 55})});
    // Sending resets the count, so a second OK could not repeat the split, and kind 14 takes over.
    EXPECT_EQ(SplitRequest.count, 0);
    EXPECT_TRUE(isWindowKindOpen(14));
    // A request that does not name a bag stack sends nothing.
    SplitRequest = {3, 12, 0};
    ASSERT_TRUE(openKind(SPLIT_COUNT_KIND));
    click(f.x + 150, f.y + 131);
    EXPECT_EQ(SplitRequest.count, 0);
    // Here the source is the valid stack in slot 9, but the target 40 lies past the last bag slot,
    // 27.
    SplitRequest = {9, 40, 5};
    click(f.x + 30, f.y + 170);
    EXPECT_TRUE(takeReceived().empty());
    closeWindowKind(SPLIT_COUNT_KIND);
    frame();
    EXPECT_EQ(FocusedTextBox, &ChatLineBox) << "the chat line has the keys back";
}

// Unlike the work windows, these boxes leave the work pose alone: a set pose flag outlives the
// closing and no AC is sent.
TEST_F(GatherWindows, TheEngravingBoxesCloseOnOk)
{
    const int kinds[] = {ENGRAVE_CHAR_ERROR_KIND, ENGRAVE_BLANK_ERROR_KIND};
    for (int kind : kinds) {
        ASSERT_TRUE(openKind(kind));
        spiritTransformed = 1;
        takeReceived();
        click(130 + 170, 180 + 70);
        EXPECT_FALSE(isWindowKindOpen(kind));
        frame();
        EXPECT_TRUE(takeReceived().empty()) << "closing sends nothing";
        EXPECT_EQ(spiritTransformed, 1);
    }
}

// Runs the windows in the order of play: a gathering cycle, its repeat, then a treatment with list
// and details. Server answers are replaced by filling the stores or calling the parsers. Nothing
// takes the received lines on the way, so the whole exchange can be compared at the end.
TEST_F(GatherWindows, AGatheringCycleRepeatsAndATreatmentFollows)
{
    putWorkSkill(2, "Mine", 227, 15, 50);
    putWorkSkill(8, "Treat", 224, 10, 100);
    // Chosen in the skill window: the mining skill, kind 38 with the first
    // cycle's delay; the work pose held.
    for (int i = 0; i < MAX_SKILLS; ++i)
        if (SkillOrderKeys[i].row == 2)
            chosenSkillSlot = i;
    // The first cycle carries this extra delay, so its clock step is 6600 ms; the repeat has none
    // and takes 4600.
    GatheringWindow.firstExtra = GATHER_FIRST_CYCLE_DELAY;
    spiritTransformed = 1;
    ASSERT_TRUE(openKind(GATHER_PROGRESS_KIND));
    frame();
    expectGolden("legacy_gather_progress.png", presentedFrame());
    platHeadlessAdvanceClock(6600);
    ASSERT_TRUE(framesUntil(progressClosed));
    // The answer, then the result window, which repeats at once.
    parseGatherResult(1, "12||0|1|0|0|27001|Iron ore");
    GatherPose.repeatOn = 1;
    // With the repeat on, the result window can hand over to the progress window before openKind
    // reports success, so either outcome is accepted.
    ASSERT_TRUE(openKind(GATHER_RESULT_KIND) || isWindowKindOpen(GATHER_PROGRESS_KIND));
    ASSERT_TRUE(framesUntil([]() -> bool {
        return isFrameBoxReady(&WindowKindTable[findWindowKindRow(GATHER_PROGRESS_KIND)].frameObject);
    }));
    EXPECT_EQ(GatheringWindow.firstExtra, 0);
    frame();
    platHeadlessAdvanceClock(4600);
    ASSERT_TRUE(framesUntil(progressClosed));
    // The treatment: run, pick a target from the list, then its details.
    for (int i = 0; i < MAX_SKILLS; ++i)
        if (SkillOrderKeys[i].row == 8)
            chosenSkillSlot = i;
    ASSERT_TRUE(openKind(TREATMENT_KIND));
    click(TreatmentFrame.x + 140, TreatmentFrame.y + 418);
    putTargetCandidates(3, {0, 2});
    ASSERT_TRUE(openKind(TARGET_LIST_KIND));
    // y + 75 is 55 + 20, the second row. Its kind 2 under sub-kind 3 leads to the details, hence
    // GPD with index 1.
    click(TargetListFrame.x + 120, TargetListFrame.y + 75);
    putTargetDetails({2, 4});
    ASSERT_TRUE(openKind(TARGET_DETAIL_KIND));
    // y + 80 is the first detail row, which holds id 10 and the name D0; both are checked below.
    click(TargetDetailFrame.x + 200, TargetDetailFrame.y + 80);
    frame();
    parseHealResult(1, "8||0|0|0|0|4");
    ASSERT_TRUE(openKind(TREATMENT_KIND));
    EXPECT_EQ(HealResult.present, 1);
    EXPECT_EQ(std::string(SkillTargets.chosenName), "D0");
    // No request is pending any more, so this closing ends the pose and sends the AC that stands
    // last in the list.
    closeWindowKind(TREATMENT_KIND);
    frame();
    // Each request is consumed by the closing of its window; the last
    // window closes with none and ends the work pose.
    std::vector<std::string> expected = {
        sentLine("TU", {2, 0, -1}, ""), sentLine("TU", {2, 0, -1}, ""), sentLine("GFL", {8}),
        sentLine("GPD", {1}),           sentLine("TU", {8, 0, 10}, ""),  EndPose,
    };
    std::vector<std::string> lines;
    // Lines with other prefixes are left out, so unrelated traffic does not disturb the order
    // compared.
    for (const std::string& l : received())
        if (l.rfind("TU", 0) == 0 || l.rfind("GFL", 0) == 0 || l.rfind("GPD", 0) == 0 || l.rfind("MI", 0) == 0 ||
            l.rfind("AC", 0) == 0)
            lines.push_back(l);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(workRequestSent, 0);
    EXPECT_EQ(spiritTransformed, 0);
}

} // namespace
