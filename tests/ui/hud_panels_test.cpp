// The status panels: the countdown digits, the 61-frame blink of the notice
// icons, the holder and injury lookups with the icons' hints and clicks, and
// the three sizes with the battle's switch to the small panel.
#include "window_test_table.h"

#include "base/action.h"
#include "base/game_state.h"
#include "field/game_clock.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "ui/status_panels.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fixture for the panel tests. A test writes the game's globals, runs whole frames with pass(),
// then reads the result back, either as drawn entries through spriteAt or as the state of a
// window's control through imageOf.
class HudPanels : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        // Field mode has to be set before a panel opens: in battle mode an open large panel gives
        // way to the small one, and checks on the large panel would find no window.
        GameMode = GAME_MODE_FIELD;
    }
    // The graphic an image control of an open window shows.
    static int imageOf(int id, int control)
    {
        // A closed window, an index past the last control and a control of another kind all give
        // -1, so a comparison with a graphic number fails cleanly. The kind is tested before the
        // cast because it decides what data points to.
        WindowInstance* w = findOpenWindow(id);
        if (w == nullptr || control >= w->controlCount || w->controls[control].kind != CONTROL_IMAGE)
            return -1;
        return ((const ImageControlData*)w->controls[control].data)->graphic;
    }
    static bool spriteAt(int graphic, int x, int y)
    {
        // One graphic can be drawn several times in a frame, such as the two zeros of 1:00, so
        // every entry is searched for the exact position.
        for (const DisplayEntry* e : entriesOf(graphic))
            if (e->x == x && e->y == y)
                return true;
        return false;
    }
    void hover(int x, int y)
    {
        // The frame after the move is what updates the hint and the hover look, so a check
        // straight after moveTo would still see the old ones.
        moveTo(x, y);
        pass();
    }
    // A pet needs both tables: its record, indexed by pet row, and an order entry, indexed by
    // display position, that points back to the row. givePet(2, 1, "Rex") fills PetRecord[2] and
    // sets PetOrderKeys[1].row to 2.
    static void givePet(int pet, int position, const char* name)
    {
        PetRecord[pet].present = 1;
        snprintf(PetRecord[pet].ownName, sizeof PetRecord[pet].ownName, "%s", name);
        PetOrderKeys[position].used = 1;
        PetOrderKeys[position].row = (int16_t)pet;
    }
};

struct CountdownCase {
    const char* name;
    // In milliseconds.
    int remaining;
    int running;
    // Graphic of the digit 0; digit d is drawn as base + d. Running and stopped countdowns have
    // separate sets.
    int base;
    // Hours, tens of minutes, minutes.
    int digits[3];
};

// GoogleTest finds this overload by argument lookup and prints the case name in a failure instead
// of raw bytes.
void PrintTo(const CountdownCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parameter interface is mixed in here, not in HudPanels, so the plain TEST_F tests can share
// the same fixture.
class Countdown : public HudPanels, public ::testing::WithParamInterface<CountdownCase> {};

// The digits stand at the places of controls 8-10 plus (1, 3) on the large
// panel and of controls 2-4 on the small one.
TEST_P(Countdown, ShowsHoursAndMinutesOnBothPanels)
{
    const CountdownCase& c = GetParam();
    PlayerRecord.timeLeft = c.remaining;
    PlayerRecord.timeRunning = c.running;
    const int large[3][2] = {{146, 28}, {159, 28}, {166, 28}};
    const int small[3][2] = {{147, 12}, {159, 12}, {166, 12}};
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    pass();
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(spriteAt(c.base + c.digits[k], large[k][0], large[k][1])) << "large place " << k;
    EXPECT_EQ(findOpenWindow(WINDOW_STATUS_PANEL_LARGE)->controls[8].active, 0) << "the place itself is not drawn";
    // The large panel is only asked to close. Its digits stand at y 28 and the small panel's at y
    // 12, so a leftover digit could not satisfy the checks below.
    findOpenWindow(WINDOW_STATUS_PANEL_LARGE)->flags |= WINDOW_CLOSE_REQUEST;
    openWindow(WINDOW_STATUS_PANEL_SMALL);
    pass();
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(spriteAt(c.base + c.digits[k], small[k][0], small[k][1])) << "small place " << k;
}

// Part minutes are dropped: 59999 ms shows 0:00. The hours have a single digit and stop at 9 while
// the minutes stay true, so 10:05 shows as 9:05. The case names become test names and must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Values, Countdown,
    ::testing::Values(CountdownCase{"oneHour", 3600000, 1, COUNTDOWN_RUNNING_DIGITS, {1, 0, 0}},
                      CountdownCase{"justUnderAMinute", 59999, 1, COUNTDOWN_RUNNING_DIGITS, {0, 0, 0}},
                      CountdownCase{"stoppedKeepsItsValue", 2 * 3600000 + 47 * 60000, 0, COUNTDOWN_STOPPED_DIGITS,
                                    {2, 4, 7}},
                      CountdownCase{"tenHoursShowNine", 10 * 3600000 + 5 * 60000, 1, COUNTDOWN_RUNNING_DIGITS,
                                    {9, 0, 5}}),
    [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

// The running countdown as the panel shows it while the clock passes whole
// minutes: a minute still shows until it has wholly passed, then the next
// one down (the road tests hold the shown minutes, so this step is seen
// here only).
TEST_F(HudPanels, TheCountdownStepsDownAMinuteOnceTheMinuteHasPassed)
{
    Action own = {};
    ownCharacterAction = &own;
    PlayerRecord.timeLeft = 10 * 60000 + 200;
    PlayerRecord.timeRunning = 1;
    // The countdown is measured from this tick, so it must be taken before the clock is advanced.
    PlayerRecord.timeBase = (int)platTickCount();
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    // Starting from 600200 ms, the steps leave 600200, 600000, 599999, 540000, 539999 and 479999
    // ms. Exactly 600000 still shows 10, and one millisecond less shows 9.
    const struct {
        int advance;   // ms of the clock since the step before
        int minutes;   // what the panel shows
    } steps[] = {{0, 10}, {200, 10}, {1, 9}, {59999, 9}, {1, 8}, {60000, 7}};
    int elapsed = 0;
    for (const auto& step : steps) {
        elapsed += step.advance;
        SCOPED_TRACE(elapsed);
        platHeadlessAdvanceClock((uint32_t)step.advance);
        // The timer has to take in the new clock before the frame draws the digits.
        updateServerTimer();
        pass();
        EXPECT_TRUE(spriteAt(COUNTDOWN_RUNNING_DIGITS + 0, 146, 28)) << "hours";
        EXPECT_TRUE(spriteAt(COUNTDOWN_RUNNING_DIGITS + step.minutes / 10, 159, 28)) << "tens of minutes";
        EXPECT_TRUE(spriteAt(COUNTDOWN_RUNNING_DIGITS + step.minutes % 10, 166, 28)) << "minutes";
    }
    // own lives on this test's stack, so the global pointer must be cleared before the function
    // returns.
    ownCharacterAction = nullptr;
}

TEST_F(HudPanels, NoticeIconsBlinkOnA61FrameCycle)
{
    unspentStatPoints = 3;
    PlayerRecord.injury = 60;   // level 3: 244042 normal, 244041 lit
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    struct Step {
        int before, after;
        bool lit;
    };
    // The frame advances the counter first and picks the look from the new value. It runs from 0
    // to 60 and wraps to 0: the steps pin the change to lit at 30 and back to normal at 0.
    for (Step s : {Step{28, 29, false}, Step{29, 30, true}, Step{59, 60, true}, Step{60, 0, false}}) {
        SCOPED_TRACE(s.after);
        // Setting the counter directly reaches each edge in one frame.
        HudBlinkCounter = s.before;
        pass();
        EXPECT_EQ(HudBlinkCounter, s.after);
        EXPECT_EQ(imageOf(WINDOW_STATUS_PANEL_LARGE, 13), s.lit ? 244051 : 244052);
        EXPECT_EQ(imageOf(WINDOW_STATUS_PANEL_LARGE, 11), s.lit ? 244041 : 244042);
        EXPECT_EQ(imageOf(WINDOW_STATUS_PANEL_LARGE, 12), 244048) << "no mail: never lit";
    }
}

TEST_F(HudPanels, DayStripSlidesOnePixelEverySixMinutes)
{
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    // The offset is the minutes since midnight divided by 6, rounded down: 23:59 is 1439 minutes,
    // which gives 239. Only the left edge moves; the cut stays 100 by 9.
    for (auto [hour, minute, x] : {std::tuple{0, 5, 0}, std::tuple{0, 6, 1}, std::tuple{23, 59, 239}}) {
        GameClock.hour = hour;
        GameClock.minute = minute;
        pass();
        const ImageControlData* d = (const ImageControlData*)findOpenWindow(WINDOW_STATUS_PANEL_LARGE)->controls[15].data;
        EXPECT_EQ(d->srcX, x);
        EXPECT_EQ(d->srcWidth, 100);
        EXPECT_EQ(d->srcHeight, 9);
    }
}

struct LookupCase {
    const char* name;
    int ownPoints, ownInjury;
    int petPoints[2], petInjury[2];   // pets 3 (display position 0) and 1 (position 1)
    // injuredPet is a pet row, not a display position: in ownInjuryFirst the injured pet 3 stands
    // at position 0 and the answer is 3. For target, 0 is the own character and -1 nobody.
    int holder, injuredPet, target;
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << c.name;
}

class Lookups : public HudPanels, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookups, WalkTheOwnCharacterThenThePetsInDisplayOrder)
{
    const LookupCase& c = GetParam();
    unspentStatPoints = c.ownPoints;
    PlayerRecord.injury = c.ownInjury;
    // Row and position differ on purpose for pet 3, so a result of 3 can only be a row.
    givePet(3, 0, "");
    givePet(1, 1, "");
    PetRecord[3].unspentPoints = c.petPoints[0];
    PetRecord[1].unspentPoints = c.petPoints[1];
    PetRecord[3].value25 = c.petInjury[0];
    PetRecord[1].value25 = c.petInjury[1];
    EXPECT_EQ(findPointsHolder(), c.holder);
    // This lookup ignores the own injury, while findInjuryIconTarget puts it first; ownInjuryFirst
    // therefore expects 3 here and 0 there.
    EXPECT_EQ(findInjuredPet(), c.injuredPet);
    EXPECT_EQ(findInjuryIconTarget(), c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lookups,
    ::testing::Values(LookupCase{"nobody", 0, 0, {0, 0}, {0, 0}, POINTS_HOLDER_NONE, -1, -1},
                      LookupCase{"ownPointsWinOverAPets", 2, 0, {4, 0}, {0, 0}, POINTS_HOLDER_OWN, -1, -1},
                      LookupCase{"secondPetInDisplayOrder", 0, 0, {0, 5}, {0, 30}, 1, 1, 11},
                      LookupCase{"ownInjuryFirst", 0, 10, {0, 0}, {20, 0}, POINTS_HOLDER_NONE, 3, 0},
                      LookupCase{"negativeOwnPointsAreNone", -1, 0, {0, 0}, {0, 0}, POINTS_HOLDER_NONE, -1, -1}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// Only a pet injured: the icon blinks with the level-0 looks, hovers with
// 244034 and names the pet; a click opens the pet's ability page.
TEST_F(HudPanels, InjuryIconOfAPetNamesItAndOpensItsPage)
{
    givePet(2, 1, "Rex");
    PetRecord[2].value25 = 40;
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    // The frame takes the counter to 41, inside the lit part of the cycle.
    HudBlinkCounter = 40;
    pass();
    EXPECT_EQ(imageOf(WINDOW_STATUS_PANEL_LARGE, 11), 244032);
    // Under the mouse the hover look replaces the blinking one, whatever the counter says.
    moveTo(10, 50);
    pass();
    EXPECT_EQ(imageOf(WINDOW_STATUS_PANEL_LARGE, 11), 244034);
    EXPECT_EQ(utf8Of(HintText, HintCodePage), "Rex受了輕傷");
    clickAt(10, 50);
    pass();
    // The extra frames leave room for an opening that takes more than one frame.
    for (int i = 0; i < 15; ++i)
        pass();
    EXPECT_NE(findOpenWindow(WINDOW_PET_ABILITY_WINDOW), nullptr);
    // The selection is the display position 1, not the pet's record row 2.
    EXPECT_EQ(selectedPetRow, 1);
    EXPECT_EQ(petFigureDirection, 5);
}

TEST_F(HudPanels, IconHintsWithoutNotices)
{
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    pass();
    struct HintCase {
        int x, y;
        const char* hint;
    };
    for (HintCase h : {HintCase{10, 50, "現在十分健康"}, HintCase{55, 50, "現在沒有郵件 "},
                       HintCase{90, 50, "現在沒有可分配的點數 "}}) {
        // Cleared first, so that a hint left by the icon before cannot pass for this one.
        HintText[0] = '\0';
        hover(h.x, h.y);
        EXPECT_EQ(utf8Of(HintText, HintCodePage), h.hint);
    }
    unspentStatPoints = 7;
    hover(90, 50);
    EXPECT_EQ(utf8Of(HintText, HintCodePage), "現在擁有 7 點可分配");
    EXPECT_EQ(imageOf(WINDOW_STATUS_PANEL_LARGE, 13), 244053);
    clickAt(90, 50);
    for (int i = 0; i < 15; ++i)
        pass();
    EXPECT_NE(findOpenWindow(WINDOW_CHARACTER_DETAIL_WINDOW), nullptr) << "own points open the detail page";
}

TEST_F(HudPanels, SizeButtonsCycleAndTheBattleKeepsTheSmallPanel)
{
    StatusPanelSize = 0;
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    pass();
    struct Click {
        int x, y;
        int mode;
        int open;
        int size;
    };
    // The order matters: each click aims at a button of the panel the step before left open. Sizes
    // 0, 1 and 2 are large, small and collapsed. The collapsed panel opens to the large one in the
    // field but to the small one in battle.
    for (Click c : {Click{180, 10, GAME_MODE_FIELD, WINDOW_STATUS_PANEL_SMALL, 1},
                    Click{185, 10, GAME_MODE_FIELD, WINDOW_STATUS_PANEL_COLLAPSED, 2},
                    Click{5, 10, GAME_MODE_FIELD, WINDOW_STATUS_PANEL_LARGE, 0},
                    Click{180, 10, GAME_MODE_FIELD, WINDOW_STATUS_PANEL_SMALL, 1},
                    Click{185, 10, GAME_MODE_FIELD, WINDOW_STATUS_PANEL_COLLAPSED, 2},
                    Click{5, 10, GAME_MODE_BATTLE, WINDOW_STATUS_PANEL_SMALL, 1}}) {
        SCOPED_TRACE(c.open);
        GameMode = c.mode;
        clickAt(c.x, c.y);
        pass();
        pass();
        // The whole list is compared, so the old panel must be gone as well as the new one open.
        EXPECT_EQ(openIds(), std::vector<int>{c.open});
        EXPECT_EQ(StatusPanelSize, c.size);
    }

    // The large panel opened in battle gives way to the small one at once,
    // and the remembered size stays.
    GameMode = GAME_MODE_BATTLE;
    StatusPanelSize = 0;
    closeAllWindows();
    openWindow(WINDOW_STATUS_PANEL_LARGE);
    pass();
    pass();
    EXPECT_EQ(openIds(), std::vector<int>{WINDOW_STATUS_PANEL_SMALL});
    // Unlike the click on the collapsed panel in battle, which stores size 1, this automatic
    // switch leaves the stored size at 0.
    EXPECT_EQ(StatusPanelSize, 0);
}

} // namespace
