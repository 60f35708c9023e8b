// The system settings window: the panels sliding out one at a time, the
// volumes with their centred numbers, the toggles, the logout buttons in the
// field and in battle, the hot-key list button, and save.dat written once
// for each way the window closes.
#include "window_test_table.h"

#include "base/game_state.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "battle/battle_mode.h"
#include "field/gate_return_pending.h"
#include "gfx/display_device.h"
#include "gfx/screen_transition.h"
#include "input/mouse.h"
#include "plat_audio.h"
#include "plat_core.h"
#include "plat_text.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "sound/bgm.h"
#include "sound/sound_tables.h"
#include "ui/digit_text.h"
#include "ui/system_settings_window.h"
#include "ui/window_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Where the window's top left corner lies on the screen. Control positions count from it, so the
// mouse helpers add the two together.
enum { WX = 409, WY = 100 };

const char* const SAVE_PATH = "data/0/save.dat";

// Each test starts in field mode with the settings window open and one frame run. The helpers turn
// a control's index into a mouse position and then run a frame, so a check right after
// clickControl sees the result of that press. Controls 1 to 4 are the menu buttons of panels 0 to
// 3, and 27 to 30 are those panels' backgrounds.
class SystemSettings : public WindowTest {
public:
    // The save slots, game mode and sent-line capture are set up before the window opens. A failed
    // ASSERT here keeps the test body from running, so the tests can use the window pointer
    // without checking it.
    void SetUp() override
    {
        WindowTest::SetUp();
        loadEdition(4);
        // False when sound could not be started. Tests built around sound then skip, and the
        // others leave out their sound counts.
        soundOn = startSampleSound();
        makeSaveFolders();
        initSaveSlots();
        ASSERT_EQ(captureSentLines(), 0);
        GameMode = GAME_MODE_FIELD;
        ScreenStep = 3;
        window = openWindow(WINDOW_SYSTEM_SETTINGS_WINDOW);
        ASSERT_NE(window, nullptr);
        pass();
    }
    // Reads through the stored window pointer, so a test that closes and reopens the window must
    // store the new pointer before using any helper again.
    ControlInstance& control(int index) { return window->controls[index]; }
    // Valid just for controls whose data is ImageControlData. The volume numbers, controls 13 and
    // 16, hold DigitTextControlData and are cast separately.
    int graphic(int index) { return ((ImageControlData*)control(index).data)->graphic; }
    // Both ends are included and the result is in ascending order, so the expected lists must be
    // written in ascending order too.
    std::vector<int> activeAmong(int first, int last)
    {
        std::vector<int> on;
        for (int i = first; i <= last; ++i)
            if (control(i).active == 1)
                on.push_back(i);
        return on;
    }
    // A click on control index's point (its top-left corner and 5 pixels in).
    void clickControl(int index)
    {
        // The mouse stays on the control afterwards, so the control is still hovered. Tests that
        // want the graphic without the hover move to 0, 0 and run a frame first.
        clickAt(WX + control(index).x + 5, WY + control(index).y + 5);
        pass();
    }
    void hoverControl(int index)
    {
        moveTo(WX + control(index).x + 5, WY + control(index).y + 5);
        pass();
    }
    // Presses a menu button and runs the slide to its end.
    void slideOut(int panel)
    {
        // The button also takes its own panel in, so the panel asked for must not be out already.
        // The click's frame brings the offset to -17 and 13 more reach -146; the limit of 20 ends
        // the loop if the slide stalls.
        clickControl(1 + panel);
        for (int i = 0; i < 20 && SettingsPanelOffset > SETTINGS_PANEL_OUT; ++i)
            pass();
        // An ASSERT in a helper leaves just the helper, so callers wrap slideOut in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(SettingsPanelOffset, SETTINGS_PANEL_OUT);
    }
    // Gives a running total, so callers take one reading before the action and subtract it from a
    // later one.
    int sounds(int number)
    {
        passSoundFrames(6);
        return effectStarts(number);
    }
    // The game keeps the hint in Big5; it is converted so that it can be compared with the UTF-8
    // literals in this file.
    std::string hint() { return utf8Of(HintText, CP_BIG5); }

    WindowInstance* window = nullptr;
    bool soundOn = false;
};

TEST_F(SystemSettings, EachPanelSlidesOutFromUnderTheWindowEdgeAndThenTakesTheMouse)
{
    // The steps shrink by one pixel a frame: 17, 16, 15 and so on down to 5. The last step is 3
    // instead of 4, because the slide stops at -146.
    const int offsets[14] = {-17, -33, -48, -62, -75, -87, -98, -108, -117, -125, -132, -138, -143, -146};
    // Set before panel 3 goes out, since the digit that panel shows depends on it.
    ActualDrawMode = 3;
    const struct {
        int panel;
        int height;
        std::vector<int> controlsOut;
    } cases[] = {
        {0, 79, {8, 9}},
        {1, 128, {10, 11, 12}},
        {2, 203, {13, 14, 15, 16, 17, 18, 19, 20}},
        {3, 90, {21, 25}},   // drawing mode 3: only its digit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        ASSERT_EQ(activeAmong(8, 30), std::vector<int>{});
        int background = 27 + c.panel;
        int button = 1 + c.panel;
        clickControl(button);
        for (int f = 0; f < 14; ++f) {
            // The press has already run the first frame, so offset -17 is checked before another
            // frame passes.
            if (f > 0)
                pass();
            SCOPED_TRACE(f);
            EXPECT_EQ(SettingsPanel, c.panel);
            EXPECT_EQ(SettingsPanelOffset, offsets[f]);
            // The background moves with the offset: x is -1 in the first frame and -130 when the
            // slide ends.
            EXPECT_EQ(control(background).x, offsets[f] + 16);
            const ImageControlData* d = (const ImageControlData*)control(background).data;
            EXPECT_EQ(d->srcWidth, std::min(-offsets[f], 150)) << "only the part out from under the window shows";
            EXPECT_EQ(d->srcHeight, c.height);
            // The buttons' graphics are three numbers apart. Panel 2's button, for example, is
            // 243908 when off and 243909 when on.
            EXPECT_EQ(graphic(button), 243903 + 3 * c.panel) << "the button is on from the press";
            // While the panel slides, its background is the one active control, so nothing on it
            // can be pressed. The panel's own controls join in the last frame, and the background
            // goes after them because its index is higher.
            std::vector<int> expected = {background};
            if (f == 13) {
                expected = c.controlsOut;
                expected.push_back(background);
            }
            EXPECT_EQ(activeAmong(8, 30), expected);
        }
        pass();
        EXPECT_EQ(SettingsPanelOffset, -146) << "the panel stays out";
        // The same button takes the panel away in the frame of the press.
        clickControl(button);
        EXPECT_EQ(SettingsPanel, -1);
        EXPECT_EQ(SettingsPanelOffset, 0);
        EXPECT_EQ(activeAmong(8, 30), std::vector<int>{});
        // The mouse leaves the button first, so that the hover has no part in the graphic checked.
        moveTo(0, 0);
        pass();
        EXPECT_EQ(graphic(button), 243902 + 3 * c.panel);
    }
}

TEST_F(SystemSettings, AnotherMenuButtonReplacesThePanelAndTheWindowOpensWithAllPanelsIn)
{
    ASSERT_NO_FATAL_FAILURE(slideOut(2));
    clickControl(1);
    EXPECT_EQ(SettingsPanel, 0);
    EXPECT_EQ(SettingsPanelOffset, -17) << "the new panel slides from the start";
    EXPECT_EQ(activeAmong(8, 30), std::vector<int>{27});
    EXPECT_EQ(graphic(3), 243908) << "the sound button is no longer on";
    EXPECT_EQ(graphic(1), 243903);

    // Closed with a panel out, the window opens again with none.
    requestWindowClose(WINDOW_SYSTEM_SETTINGS_WINDOW);
    pass();
    // The old pointer belonged to the window just closed; the helpers need the new one.
    window = openWindow(WINDOW_SYSTEM_SETTINGS_WINDOW);
    ASSERT_NE(window, nullptr);
    pass();
    EXPECT_EQ(SettingsPanel, -1);
    EXPECT_EQ(SettingsPanelOffset, 0);
    EXPECT_EQ(activeAmong(8, 30), std::vector<int>{});
}

TEST_F(SystemSettings, VolumeButtonsStepWithinTheirRangeAndKeepTheNumberCentred)
{
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    // Looks for the first music row the sample set can play. Music must be playing, because each
    // case below reads the volume back from its buffer.
    int row = -1;
    for (int r = 0; r < 43 && row < 0; ++r)
        if (playBgm(r) == 1)
            row = r;
    ASSERT_GE(row, 0) << "the sample set has music";
    // Volumes run from 0 to 15. A press at either end leaves the value alone, plays sound 55 and
    // has a hint saying so; a press that changes the volume plays sound 51.
    const struct {
        const char* name;
        bool music;
        int start, button, after, sound;
        const char* hint;
    } cases[] = {
        {"music down at 0", true, 0, 14, 0, 55, "無法再降低音量。 "},
        {"music up at 15", true, 15, 15, 15, 55, "無法再提高音量。 "},
        {"music 7 to 8", true, 7, 15, 8, 51, "提高背景音樂的音量。 "},
        {"music 10 to 9", true, 10, 14, 9, 51, "降低背景音樂的音量。 "},
        {"effects down at 0", false, 0, 17, 0, 55, "無法再降低音量。 "},
        {"effects up at 15", false, 15, 18, 15, 55, "無法再提高音量。 "},
        {"effects 9 to 10", false, 9, 18, 10, 51, "提高效果音量。 "},
        {"effects 3 to 2", false, 3, 17, 2, 51, "降低效果音量。 "},
    };
    ASSERT_NO_FATAL_FAILURE(slideOut(2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference, so setting the start value writes the game's own volume, and the check
        // after the click reads what the button left there.
        int& volume = c.music ? bgmVolume : seVolume;
        int text = c.music ? 13 : 16;
        volume = c.start;
        applyBgmVolume();
        // The panel reopened shows the volume as it is now.
        clickControl(3);
        ASSERT_NO_FATAL_FAILURE(slideOut(2));
        hoverControl(c.button);
        EXPECT_EQ(hint(), c.hint);
        // Read after the hover and just before the press, so the difference counts the press
        // alone.
        int before = sounds(c.sound);
        clickControl(c.button);
        EXPECT_EQ(volume, c.after);
        EXPECT_EQ(sounds(c.sound) - before, 1);
        const DigitTextControlData* d = (const DigitTextControlData*)control(text).data;
        ASSERT_NE(d->text, nullptr);
        EXPECT_EQ(std::string(d->text), std::to_string(c.after));
        // The number is centred in a field 37 pixels wide that starts 69 pixels into the panel,
        // which stands at -146. A text 17 pixels wide leaves 20, half of that is 10, and x is 10 -
        // 146 + 69 = -67.
        EXPECT_EQ(control(text).x, (37 - getDigitTextWidth(d->text, 3)) / 2 - 146 + 69);
        PlatAudioBufferState state = {};
        ASSERT_EQ(platAudioGetState(bgmBuffer, &state), 1);
        // One volume step is six table entries, so music volume 8 plays at entry 48. The effects
        // cases check it too: the music must still match its own setting.
        EXPECT_EQ(state.volume, VolumeTable[6 * bgmVolume]) << "the music plays at its volume at once";
    }
    // One digit more moves the number left: it stays centred.
    seVolume = 9;
    clickControl(18);
    int x10 = control(16).x;
    clickControl(17);
    EXPECT_LT(x10, control(16).x);
}

TEST_F(SystemSettings, TogglesSwitchTheirSettingAndShowIt)
{
    ASSERT_NO_FATAL_FAILURE(slideOut(1));
    HotkeyLayout = 0;
    clickControl(12);
    EXPECT_EQ(HotkeyLayout, 1);
    clickControl(12);
    EXPECT_EQ(HotkeyLayout, 0);
    // A value other than 0 or 1 goes to 0. Flipping the low bit would give 6 here.
    HotkeyLayout = 7;   // a layout from elsewhere
    clickControl(12);
    EXPECT_EQ(HotkeyLayout, 0);
    moveTo(0, 0);
    pass();
    EXPECT_EQ(graphic(12), 245347);

    ItemMoveSetting = 0;
    clickControl(10);
    EXPECT_EQ(ItemMoveSetting, 1);
    EXPECT_EQ(graphic(10), 243933) << "on and hovered";

    // The sprite cursor: the desktop's is hidden, as the start leaves it.
    CursorKind = 0;
    // Puts the desktop's cursor in the state that goes with CursorKind 0, so the two clicks below
    // show it and hide it again.
    showSystemCursor(0);
    ASSERT_EQ(platSystemCursorShown(), 0);
    clickControl(11);
    EXPECT_EQ(CursorKind, 1);
    EXPECT_EQ(platSystemCursorShown(), 1) << "the desktop's cursor shows";
    clickControl(11);
    EXPECT_EQ(CursorKind, 0);
    EXPECT_EQ(platSystemCursorShown(), 0);

    clickControl(2);   // panel 1 in
    ASSERT_NO_FATAL_FAILURE(slideOut(2));
    stereoEnabled = 1;
    clickControl(19);
    EXPECT_EQ(stereoEnabled, 0);
    clickControl(20);
    EXPECT_EQ(stereoEnabled, 1) << "both controls switch the one setting";
    pass();
    EXPECT_EQ(graphic(19), 243951) << "the other control shows it from the next frame";

    clickControl(3);
    ASSERT_NO_FATAL_FAILURE(slideOut(3));
    ScanLineSync = 0;
    clickControl(21);
    EXPECT_EQ(ScanLineSync, 1);
    EXPECT_EQ(graphic(21), 243966);
}

TEST_F(SystemSettings, LogoutButtonsInTheFieldAndInBattle)
{
    // The gate button sends a line and marks the return as pending, and in battle it also moves
    // the battle to its end step. The server select button sends nothing and leaves the step
    // alone; it just asks for the logout mode. A pending mode of -1 means no change was asked for.
    const struct {
        const char* name;
        int mode, step, button;
        int stepAfter, pendingMode;
        bool gate;
    } cases[] = {
        {"gate in the field", GAME_MODE_FIELD, 3, 8, 3, -1, true},
        {"gate in battle", GAME_MODE_BATTLE, BATTLE_STEP_COMMAND, 8, BATTLE_STEP_END_NOW, -1, true},
        {"server select in the field", GAME_MODE_FIELD, 3, 9, 3, GAME_MODE_LOGOUT, false},
        {"server select in battle", GAME_MODE_BATTLE, BATTLE_STEP_COMMAND, 9, BATTLE_STEP_COMMAND, GAME_MODE_LOGOUT,
         false},
    };
    ASSERT_NO_FATAL_FAILURE(slideOut(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameMode = c.mode;
        ScreenStep = c.step;
        // The same open panel serves the four cases, so whatever an earlier press changed is put
        // back before the next.
        GateReturnPending = 0;
        PendingGameMode = -1;
        sent.clear();
        int before = soundOn ? sounds(60) : 0;
        clickControl(c.button);
        EXPECT_EQ(ScreenStep, c.stepAfter);
        EXPECT_EQ(PendingGameMode, c.pendingMode);
        EXPECT_EQ(GateReturnPending, c.gate ? 1 : 0);
        EXPECT_EQ(sent, c.gate ? std::vector<std::string>{"CharLoginGate "} : std::vector<std::string>{});
        if (soundOn) {
            EXPECT_EQ(sounds(60) - before, 1);
        }
    }
}

TEST_F(SystemSettings, HotkeyListButtonOpensTheListAndClosesItWhenOpen)
{
    clickControl(5);
    for (int i = 0; i < 15 && findOpenWindow(WINDOW_HOTKEY_LIST_WINDOW) == nullptr; ++i)
        pass();
    ASSERT_NE(findOpenWindow(WINDOW_HOTKEY_LIST_WINDOW), nullptr) << "after its opening animation";
    // One more frame lets the button take up the open list. Its graphic follows the menu buttons'
    // numbering: 243902 + 3 * 4 is off, and one more is on.
    pass();
    EXPECT_EQ(graphic(5), 243915);
    int before = soundOn ? sounds(57) : 0;
    clickControl(5);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_HOTKEY_LIST_WINDOW), nullptr);
    if (soundOn) {
        EXPECT_GE(sounds(57) - before, 1);
    }
    EXPECT_NE(findOpenWindow(WINDOW_SYSTEM_SETTINGS_WINDOW), nullptr);
}

TEST_F(SystemSettings, EveryWayOfClosingWritesSaveDatOnce)
{
    if (!soundOn)
        GTEST_SKIP() << "no sound";
    // Lambdas without captures convert to plain function pointers, so the fixture is passed in for
    // the one case that clicks.
    const struct {
        const char* name;
        void (*close)(SystemSettings* t);
    } cases[] = {
        {"close button", [](SystemSettings* t) { t->clickControl(0); }},
        {"close request (the hot key)", [](SystemSettings*) { requestWindowClose(WINDOW_SYSTEM_SETTINGS_WINDOW); }},
        {"a server window opens", [](SystemSettings*) { closeWindowsByGroup(WINDOW_GROUP_PLAYER); }},
        {"every window closes", [](SystemSettings*) { closeAllWindows(); }},
    };
    int volume = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the window from SetUp; later ones reopen it, because the case before
        // closed it.
        if (findOpenWindow(WINDOW_SYSTEM_SETTINGS_WINDOW) == nullptr) {
            window = openWindow(WINDOW_SYSTEM_SETTINGS_WINDOW);
            ASSERT_NE(window, nullptr);
            pass();
        }
        // With the old file gone, finding one after the close shows that this close wrote it.
        std::filesystem::remove(SAVE_PATH);
        // The volume is 4, 5, 6 and 7 in turn and the item setting 0, 1, 0, 1, so values left from
        // the case before cannot pass. They are set with the window already open, so the file must
        // hold the settings as they are at the close.
        seVolume = ++volume;
        ItemMoveSetting = volume & 1;
        int before = sounds(57);
        c.close(this);
        pass();
        pass();
        EXPECT_EQ(findOpenWindow(WINDOW_SYSTEM_SETTINGS_WINDOW), nullptr);
        EXPECT_EQ(sounds(57) - before, 1) << "one close sound: the close ran once";
        ASSERT_TRUE(std::filesystem::exists(SAVE_PATH));
        // Cleared so that the values compared below can come just from the file.
        memset(SlotStore[0], 0, sizeof SlotStore[0]);
        ASSERT_EQ(readSaveDat(0), 1);
        EXPECT_EQ(SlotStore[0][SETTINGS_SE_VOLUME], volume);
        EXPECT_EQ(SlotStore[0][SETTINGS_ITEM_MOVE], volume & 1);
        // Nothing writes it again on later frames.
        std::filesystem::remove(SAVE_PATH);
        pass();
        EXPECT_FALSE(std::filesystem::exists(SAVE_PATH));
    }
}

} // namespace
