// The bottom bar: the hint line with its colour markers and code page in
// place of the buttons, the mouse over the bar keeping the buttons, the
// character pages button closing its pages into one place, the settings
// button closing silently, the battle's buttons, and the input-method
// indicator with Caps Lock.
#include "window_test_table.h"

#include "base/game_state.h"
#include "base/stand_in_calls.h"
#include "input/mouse.h"
#include "plat_core.h"
#include "plat_input.h"
#include "plat_input_internal.h"
#include "sample_sound.h"
#include "ui/bottom_bar.h"
#include "ui/bottom_bar_calls.h"
#include "ui/hint_line.h"
#include "ui/skill_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Shared fixture: it opens the bar in a fresh window set-up and parks the mouse at (320, 100), off
// the bar, so each test starts with no hover. The tests then write the hint globals or move the
// mouse and run pass(), which is when the bar reads them.
class BottomBar : public WindowTest {
protected:
    WindowInstance* bar = nullptr;
    // False when the sample sound could not be started; the tests then skip their sound counts and
    // still check the windows.
    bool soundOn = false;

    void SetUp() override
    {
        // GoogleTest calls just this override, so the base set-up has to be run by hand, and
        // before any window is opened.
        WindowTest::SetUp();
        soundOn = startSampleSound();
        bar = openWindow(WINDOW_BOTTOM_BAR);
        ASSERT_NE(bar, nullptr);
        // The mouse away from the bar.
        onMouseMove(320, 100);
    }

    ControlInstance& control(int i) { return bar->controls[i]; }
    // The cast is unchecked, so i must be the index of a text control; graphic() has the same rule
    // for image controls.
    const TextControlData& text(int i) { return *(const TextControlData*)control(i).data; }
    int graphic(int i) { return ((const ImageControlData*)control(i).data)->graphic; }
    // True only if the whole button range and the back button, which is tested apart from the
    // range, have active equal to 1. Any other value counts as hidden.
    bool buttonsShown()
    {
        for (int k = BOTTOM_BAR_FIRST_BUTTON; k <= BOTTOM_BAR_LAST_BUTTON; ++k)
            if (control(k).active != 1)
                return false;
        return control(BOTTOM_BAR_BUTTON_BACK).active == 1;
    }
    // A frame in which a control handler wrote the hint before the bar ran.
    void passWithHint(const char* hint, int colour = 0, int codePage = CP_BIG5)
    {
        // Text and colour must both be in place before pass(), because the bar uses up the hint in
        // that pass and empties it.
        setHintText(hint, codePage);
        HintColour = colour;
        pass();
    }
    // Presses 5 pixels inside the button's corner and runs the single pass in which the button
    // acts. The release gets no pass of its own, so tests that expect a window to close or open
    // run further passes afterwards.
    void clickButton(int k)
    {
        const ControlInstance& c = control(k);
        press(bar->x + c.x + 5, bar->y + c.y + 5);
        pass();
        release(bar->x + c.x + 5, bar->y + c.y + 5);
        // Parks the mouse off the bar again; left where it was, it would keep the buttons in place
        // of a hint in the next pass.
        onMouseMove(320, 100);
    }
};

// One hint and what the bar should make of it. Example: "LP low[han]" written with colour 0 is
// shown as "LP low" in colour 1, while "[kok]" gives colour 5. With both markers the colour is 1
// from [han], yet the [kok] at the end is still cut. Without a marker colourBefore passes through
// unchanged.
struct MarkerCase {
    const char* name;
    const char* hint;
    int colourBefore;
    const char* shown;
    int colour;
};

// A marker colours the line; only a marker that ends it is cut off.
const MarkerCase MarkerCases[] = {
    {"han_at_the_end", "LP low[han]", 0, "LP low", 1},
    {"kok_at_the_end", "LP low[kok]", 0, "LP low", 5},
    {"han_in_the_middle", "a[han]b", 0, "a[han]b", 1},
    {"both_han_wins_kok_cut", "a[han]b[kok]", 0, "a[han]b", 1},
    {"none_keeps_the_writers_colour", "plain", 4, "plain", 4},
    {"short_text_with_marker", "[kok]", 0, "", 5},
};

// Adds the table row to the fixture; GoogleTest builds a new fixture for each row, so no hint is
// carried from one case to the next.
class BottomBarMarkers : public BottomBar, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(BottomBarMarkers, ShowTheHintInItsColourInPlaceOfTheButtons)
{
    const MarkerCase& c = GetParam();
    passWithHint(c.hint, c.colourBefore);
    EXPECT_FALSE(buttonsShown() && control(BOTTOM_BAR_FIRST_BUTTON).active == 1);
    EXPECT_EQ(control(BOTTOM_BAR_HINT).active, 1);
    EXPECT_EQ(control(BOTTOM_BAR_HINT2).active, 0) << "no second line";
    ASSERT_NE(text(BOTTOM_BAR_HINT).text, nullptr);
    EXPECT_STREQ(text(BOTTOM_BAR_HINT).text, c.shown);
    EXPECT_EQ(text(BOTTOM_BAR_HINT).colour, c.colour);
    EXPECT_EQ(HintText[0], '\0') << "the bar empties the hint after use";
    EXPECT_EQ(HintColour, 0);
    // Nobody writes a hint before this pass, so the buttons must return: a hint lasts one frame
    // unless its writer repeats it.
    pass();
    EXPECT_TRUE(buttonsShown()) << "gone once nobody writes it again";
    EXPECT_EQ(control(BOTTOM_BAR_HINT).active, 0);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BottomBarMarkers, ::testing::ValuesIn(MarkerCases),
                         [](const ::testing::TestParamInfo<MarkerCase>& i) { return std::string(i.param.name); });

// The order matters: the first frame leaves code page 949 behind, and the second writes HintText
// directly without naming a page. Showing Big5 there proves that the bar puts the code page back
// after each use.
TEST_F(BottomBar, HintKeepsTheCodePageOfItsWriterAndShowsTheSecondLine)
{
    const char* korean = CP949("참전 대기. ");
    passWithHint(korean, 0, CP_949);
    EXPECT_EQ(text(BOTTOM_BAR_HINT).codePage, CP_949);
    EXPECT_STREQ(text(BOTTOM_BAR_HINT).text, korean);
    // A writer that says nothing of its code page writes Big5.
    snprintf(HintText, sizeof HintText, "%s", BIG5("現在十分健康"));
    // The second line has its own text and colour globals. It is shown only when written, and it
    // is emptied after use like the first.
    snprintf(HintText2, sizeof HintText2, "second");
    HintColour2 = 4;
    pass();
    EXPECT_EQ(text(BOTTOM_BAR_HINT).codePage, CP_BIG5);
    EXPECT_EQ(control(BOTTOM_BAR_HINT2).active, 1);
    EXPECT_STREQ(text(BOTTOM_BAR_HINT2).text, "second");
    EXPECT_EQ(text(BOTTOM_BAR_HINT2).colour, 4);
    EXPECT_EQ(HintText2[0], '\0');
}

// The point (600, 470) lies on the bar. While the mouse is there a written hint is not shown; once
// the mouse has left and a pass has cleared MouseOverBottomBar, the next hint is.
TEST_F(BottomBar, MouseOverTheBarKeepsTheButtons)
{
    onMouseMove(600, 470);
    pass();
    EXPECT_EQ(MouseOverBottomBar, 1);
    EXPECT_EQ(MouseState.hoverLayer, WINDOW_MOUSE_LAYER) << "the bar takes the mouse";
    passWithHint("written by another control");
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(control(BOTTOM_BAR_HINT).active, 0);
    onMouseMove(320, 100);
    pass();
    EXPECT_EQ(MouseOverBottomBar, 0);
    passWithHint("now shown");
    EXPECT_EQ(control(BOTTOM_BAR_HINT).active, 1);
}

// Button 3 has three looks: 244069 normal, 244070 hovered and 244068 while its window is open. The
// mouse stays on the button when the item window opens, so the last check has both conditions true
// at once.
TEST_F(BottomBar, ButtonsShowOpenHoveredAndNormalLooks)
{
    const ControlInstance& items = control(3);
    pass();
    EXPECT_EQ(graphic(3), 244069);
    onMouseMove(bar->x + items.x + 2, bar->y + items.y + 2);
    pass();
    EXPECT_EQ(graphic(3), 244070);
    ASSERT_NE(openWindow(WINDOW_ITEM_WINDOW), nullptr);
    pass();
    EXPECT_EQ(graphic(3), 244068) << "the open look wins over the hover";
}

// The two pages lie at different places, (40, 50) and (200, 110). After the click all four page
// slots hold (200, 110), including those of the two pages that were not open, so whichever page
// opens next appears there.
TEST_F(BottomBar, CharacterPagesButtonClosesEveryPageIntoTheLastPlace)
{
    WindowInstance* detail = openWindow(WINDOW_CHARACTER_DETAIL_WINDOW);
    WindowInstance* profile = openWindow(WINDOW_PROFILE_WINDOW);
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(profile, nullptr);
    detail->x = 40;
    detail->y = 50;
    profile->x = 200;
    profile->y = 110;
    pass();
    // Counted before the click, so that the check below measures only the starts that follow it.
    int closes = soundOn ? effectStarts(57) : 0;
    clickButton(1);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_CHARACTER_DETAIL_WINDOW), nullptr);
    EXPECT_EQ(findOpenWindow(WINDOW_PROFILE_WINDOW), nullptr);
    if (soundOn) {
        passSoundFrames(1);
        // Both pages ask for sound 57 in one frame; the sound layer starts an
        // effect once a frame.
        EXPECT_EQ(effectStarts(57), closes + 1);
    }
    for (int id : {WINDOW_CHARACTER_STATUS_WINDOW, WINDOW_CHARACTER_DETAIL_WINDOW, WINDOW_CHARACTER_TITLE_WINDOW,
                   WINDOW_PROFILE_WINDOW}) {
        EXPECT_EQ(WindowSlot[id].x, 200) << id;
        EXPECT_EQ(WindowSlot[id].y, 110) << id;
    }
    // With none open the button opens the status page there, after the zoom.
    clickButton(1);
    // The loop ends as soon as the page exists and gives up after 15 passes, which leaves the
    // failure to the assertion below.
    for (int i = 0; i < 15 && findOpenWindow(WINDOW_CHARACTER_STATUS_WINDOW) == nullptr; ++i)
        pass();
    WindowInstance* status = findOpenWindow(WINDOW_CHARACTER_STATUS_WINDOW);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->x, 200);
    EXPECT_EQ(status->y, 110);
}

TEST_F(BottomBar, SettingsButtonLeavesTheCloseSoundToItsWindowAndTheOthersPlayIt)
{
    ASSERT_NE(openWindow(WINDOW_SYSTEM_SETTINGS_WINDOW), nullptr);
    ASSERT_NE(openWindow(WINDOW_ALBUM_WINDOW), nullptr);
    pass();
    int closes = soundOn ? effectStarts(57) : 0;
    clickButton(7);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_SYSTEM_SETTINGS_WINDOW), nullptr);
    if (soundOn) {
        // Six sound frames instead of one leave time for a second close sound to start and be
        // counted.
        passSoundFrames(6);
        EXPECT_EQ(effectStarts(57), closes + 1) << "one sound: the settings window's own close plays it";
    }
    // The album's button is the contrast: its close adds one more start of sound 57, which makes
    // two since the count was taken.
    clickButton(6);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_ALBUM_WINDOW), nullptr);
    if (soundOn) {
        passSoundFrames(1);
        EXPECT_EQ(effectStarts(57), closes + 2);
    }
}

TEST_F(BottomBar, InBattleTheCommandBarDecidesButtonsTwoToFour)
{
    setGameModeStep(GAME_MODE_BATTLE, 3);
    // The client's own command bar answers first: with no bar settled it
    // offers nothing, so all three show the open look and open nothing.
    resetStandInCalls();
    pass();
    EXPECT_EQ(graphic(2), 244065);
    EXPECT_EQ(graphic(3), 244068);
    EXPECT_EQ(graphic(4), 244071);
    clickButton(3);
    EXPECT_EQ(findOpenWindow(WINDOW_ITEM_WINDOW), nullptr);
    EXPECT_EQ(standInCallCount("openBattleItemWindow"), 0);
    // The bar's own rules are the command bar's tests; here stand-ins answer
    // for it so each button's question and call can be seen.
    resetBottomBarCalls();
    resetStandInCalls();
    // Only the item question is given a yes. Button 3 therefore shows its normal look 244069,
    // while buttons 2 and 4 keep the open look.
    queueStandInResult("canOpenBattleItemWindow", 1);
    pass();
    EXPECT_EQ(graphic(2), 244065) << "no skill list now: the open look";
    EXPECT_EQ(graphic(3), 244069);
    EXPECT_EQ(graphic(4), 244071);
    // Buttons 2 and 4 are clicked although they show the open look; their calls are still
    // expected, so the look does not block the click.
    clickButton(2);
    clickButton(3);
    clickButton(4);
    EXPECT_EQ(standInCallCount("openBattleSkillList"), 1);
    EXPECT_EQ(standInCallCount("openBattleItemWindow"), 1);
    EXPECT_EQ(standInCallCount("openBattlePetWindow"), 1);
    // A window may need several passes to appear, so its absence means something only after
    // waiting as long as the opening checks do.
    for (int i = 0; i < 15; ++i)
        pass();
    EXPECT_EQ(findOpenWindow(WINDOW_SKILL_WINDOW), nullptr) << "not the field's skill list";
    EXPECT_EQ(findOpenWindow(WINDOW_ITEM_WINDOW), nullptr) << "not the field's item window";
    // Leaving battle mode hands button 2 back to the field, where it opens the skill window in
    // list mode.
    setGameModeStep(GAME_MODE_FIELD, 3);
    clickButton(2);
    for (int i = 0; i < 15 && findOpenWindow(WINDOW_SKILL_WINDOW) == nullptr; ++i)
        pass();
    ASSERT_NE(findOpenWindow(WINDOW_SKILL_WINDOW), nullptr);
    EXPECT_EQ(SkillWindowMode, SKILL_MODE_LIST);
}

struct ImeCase {
    int open, mode, caps, graphic;
};

// Calls the function directly, so no window is needed. A closed input method gives 245367 whatever
// the mode and Caps Lock. When open, mode 0 gives 245357, or 245356 with Caps Lock. Mode 2 gives
// 0, whereas the out-of-range modes -1 and 28 fall back to 245367.
TEST(BottomBarIme, IndicatorByInputMethodModeAndCapsLock)
{
    const ImeCase cases[] = {
        {0, 0, 0, 245367}, {0, 1, 1, 245367}, {1, 0, 0, 245357}, {1, 0, 1, 245356}, {1, 1, 0, 245353},
        {1, 11, 1, 245354}, {1, 9, 1, 245359}, {1, 16, 0, 245363}, {1, 19, 1, 245360}, {1, 25, 0, 245366},
        {1, 27, 1, 245361}, {1, 2, 0, 0}, {1, 28, 0, 245367}, {1, -1, 0, 245367},
    };
    for (const ImeCase& c : cases)
        EXPECT_EQ(imeIndicatorGraphic(c.open, c.mode, c.caps), c.graphic)
            << "open " << c.open << " mode " << c.mode << " caps " << c.caps;
}

TEST_F(BottomBar, WithoutAnInputMethodCapsLockShowsTheClosedLook)
{
    PlatMessage down = {};
    down.kind = PM_KEYDOWN;
    down.key = VK_CAPITAL;
    platNoteKeyMessage(&down);
    // Makes sure the key message was really taken in; otherwise the closed look below would say
    // nothing about Caps Lock.
    ASSERT_NE(platKeyState(VK_CAPITAL), 0);
    pass();
    EXPECT_EQ(control(BOTTOM_BAR_IME).active, 1);
    EXPECT_EQ(graphic(BOTTOM_BAR_IME), IME_CLOSED_GRAPHIC);
}

} // namespace
