// The window procedure on scripted platform messages: key bits, mouse
// records, activation, closing and the full-screen switch.
#include "base/frame_pacing.h"
#include "base/stand_in_calls.h"
#include "core/main_window.h"
#include "gfx/display_device.h"
#include "gfx/surface_tiles.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/text_input.h"
#include "plat_core.h"
#include "plat_headless.h"
#include "plat_video.h"
#include "sample_data.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds made-up platform messages to the window procedure and checks the global state they leave:
// key bytes, the mouse record, the cursor, the frame clock, the display and the message boxes.
// Most tests call the procedure directly through send(); those about closing or restarting the
// display use pumpMessages(), whose result tells whether the client keeps running. The fixture
// makes only the window, so a test that needs surfaces starts the display itself. Several tests
// plant a marker first, such as an old due time or a tile owner, and see from it whether a reset
// took place.
PlatMessage message(int kind, int key = 0, int param = 0)
{
    PlatMessage m = {};
    m.kind = kind;
    m.key = key;
    m.param = param;
    return m;
}

// The position is passed on raw, even outside the window, so that the procedure's own clamping is
// what gets tested.
PlatMessage mouseMessage(int kind, int x, int y)
{
    PlatMessage m = message(kind);
    m.x = x;
    m.y = y;
    return m;
}

// Drops the procedure's result; a test that needs it calls mainWndProc itself.
void send(const PlatMessage& m)
{
    mainWndProc(&m);
}

class WindowProc : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        createMainWindow();
        ASSERT_EQ(MainWindow, 1);
    }
    // A display with its work surfaces and palette, one tile marked as
    // holding graphic 7.
    void startDisplay()
    {
        // The palette files come with the sample data, so it has to be written before the display
        // starts.
        ASSERT_TRUE(writeSampleData(4));
        ASSERT_EQ(initDirectDraw(), 0);
        ASSERT_EQ(createWorkSurfaces(), 1);
        // Set last, as the marker for a rebuild: a rebuild frees the tile and leaves -1, so a 7
        // that survives means that none happened.
        SurfaceTiles[0].owner = 7;
    }
};

// One scripted step: a message for key 'A' (or the frame's end), and the
// key's byte expected after it.
struct KeyStep {
    int kind;        // PM_* or 0 for the end of a frame (clearKeyEvents)
    int param;
    int expected;
};

// The steps run in order on one key without a reset between them, so each expected byte depends on
// the steps before it.
struct KeyScenario {
    const char* name;
    std::vector<KeyStep> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct, so it must stay in the struct's namespace.
void PrintTo(const KeyScenario& c, std::ostream* os)
{
    *os << c.name;
}

const int END_FRAME = 0;

// A first key-down gives 0x1E: held 0x02, pressed 0x04, latch 0x08 and 0x10, which repeats set as
// well. The end of a frame drops 0x01, 0x04 and 0x10, leaving 0x0A. A key-up clears held and latch
// and adds 0x01 but keeps the frame's other events, so 0x1E becomes 0x15 while 0x0A becomes 0x01.
// With the latch still set, a key-down gives no 0x04, hence 0x1A.
const KeyScenario KeyScenarios[] = {
    {"HeldKeyFirstFrameThenRepeatsThenSilence",
     {{PM_KEYDOWN, 0, 0x1E},
      {END_FRAME, 0, 0x0A},
      {PM_KEYDOWN, 1, 0x1A},   // auto-repeat: no pressed bit
      {END_FRAME, 0, 0x0A},
      {END_FRAME, 0, 0x0A},    // no message: held and latch
      {PM_KEYUP, 0, 0x01},
      {END_FRAME, 0, 0x00}}},
    {"PressAndReleaseInOneFrame", {{PM_KEYDOWN, 0, 0x1E}, {PM_KEYUP, 0, 0x15}, {END_FRAME, 0, 0x00}}},
    {"DeactivationKeepsTheLatchUntilTheKeyUp",
     {{PM_KEYDOWN, 0, 0x1E},
      {END_FRAME, 0, 0x0A},
      {PM_ACTIVATE, 0, 0x08},  // held cleared, latch kept
      {PM_ACTIVATE, 1, 0x08},
      {PM_KEYDOWN, 0, 0x1A},   // no pressed bit while the latch holds
      {PM_KEYUP, 0, 0x11},
      {END_FRAME, 0, 0x00},
      {PM_KEYDOWN, 0, 0x1E}}},
    {"KeyDownIgnoredWhileMinimisedKeyUpNot",
     {{PM_SIZE, 1, 0x00},
      {PM_KEYDOWN, 0, 0x00},
      {PM_KEYUP, 0, 0x01},
      {PM_SIZE, 0, 0x01},
      {PM_KEYDOWN, 0, 0x1F}}},
};

class KeyBits : public WindowProc, public ::testing::WithParamInterface<KeyScenario> {};

TEST_P(KeyBits, FollowTheMessages)
{
    const int vk = 'A';
    int i = 0;
    for (const KeyStep& s : GetParam().steps) {
        // Tested first, so a message kind with the value 0 could not be used in a step.
        if (s.kind == END_FRAME)
            clearKeyEvents();
        else if (s.kind == PM_SIZE || s.kind == PM_ACTIVATE)
            send(message(s.kind, 0, s.param));
        else
            send(message(s.kind, vk, s.param));
        // The step number goes into the message because one wrong byte often makes the later ones
        // wrong too.
        EXPECT_EQ(KeyStateTable[vk], s.expected) << "step " << i;
        ++i;
    }
}

// The scenario name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, KeyBits, ::testing::ValuesIn(KeyScenarios),
                         [](const ::testing::TestParamInfo<KeyScenario>& info) { return info.param.name; });

TEST_F(WindowProc, F10ArrivesAsASystemKeyAndIsLetGoByItsSystemKeyUp)
{
    send(message(PM_SIZE, 0, 1));   // minimised: F10 counts all the same
    send(message(PM_SYSKEYDOWN, VK_F10));
    EXPECT_EQ(KeyStateTable[VK_F10], 0x1E);
    clearKeyEvents();
    send(message(PM_SYSKEYUP, VK_F10));
    EXPECT_EQ(KeyStateTable[VK_F10], 0x01);
    // The byte is 0 again here. Had the key-up left the latch set, the next press would come
    // without the pressed bit.
    clearKeyEvents();
    send(message(PM_SYSKEYDOWN, VK_F10));
    EXPECT_TRUE(KeyStateTable[VK_F10] & KEY_PRESSED) << "a second press reads as pressed again";
    // Other system keys are left to the default and set nothing.
    send(message(PM_SYSKEYDOWN, 'X'));
    send(message(PM_SYSKEYUP, 'X'));
    EXPECT_EQ(KeyStateTable[(int)'X'], 0);
}

TEST_F(WindowProc, KeyCodesOutsideTheTableAreIgnored)
{
    send(message(PM_KEYDOWN, 256));
    send(message(PM_KEYUP, -1));
    send(message(PM_SYSKEYUP, 1000));
    // The whole table is read because a code cut to eight bits would land inside it: 256 on entry
    // 0, -1 on 255 and 1000 on 232.
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(KeyStateTable[k], 0) << k;
}

TEST_F(WindowProc, CharactersOtherThanCarriageReturnAreTyped)
{
    TextInputBox box = {};
    initTextInputBox(&box, 0, 0, 0, 0, 0, nullptr, 3, 40, 16, 0);
    // Characters go to the box that has the focus, so it must be set before the first one is sent.
    setTextInputFocus(&box);
    send(message(PM_CHAR, 'a'));
    send(message(PM_CHAR, 13));
    // A two-byte character arrives as two messages, and both bytes must reach the text unchanged
    // and in order.
    send(message(PM_CHAR, 0xA4));
    send(message(PM_CHAR, 0x40));
    EXPECT_STREQ(box.text, "a\xA4\x40") << "a CR from the keyboard is no line break";
}

TEST_F(WindowProc, ButtonPressAndReleaseBetweenFramesLeaveBothEvents)
{
    send(mouseMessage(PM_LBUTTONDOWN, 10, 20));
    send(mouseMessage(PM_LBUTTONUP, 11, 21));
    // Events add up until the frame takes them, while down holds only the present state. A click
    // shorter than a frame is therefore still seen, each half with its own position.
    EXPECT_EQ(MouseState.events, MOUSE_LEFT_DOWN | MOUSE_LEFT_UP);
    EXPECT_EQ(MouseState.down, 0);
    EXPECT_EQ(MouseState.leftDownX, 10);
    EXPECT_EQ(MouseState.leftUpY, 21);

    send(mouseMessage(PM_RBUTTONDBLCLK, 5, 6));
    // A double-click message stands in for the second press, so it must set the down event and the
    // held state as well as the double event.
    EXPECT_EQ(MouseState.events & (MOUSE_RIGHT_DOWN | MOUSE_RIGHT_DOUBLE), MOUSE_RIGHT_DOWN | MOUSE_RIGHT_DOUBLE);
    EXPECT_EQ(MouseState.down, MOUSE_RIGHT);
    send(mouseMessage(PM_MBUTTONDOWN, 5, 6));
    // The middle button changes nothing: the right button is still the only one held.
    EXPECT_EQ(MouseState.down, MOUSE_RIGHT);
}

TEST_F(WindowProc, PositionsOutsideTheClientAreaAreClamped)
{
    // The client area is 640 by 480, so x is held to 0..639 and y to 0..479, for moves, presses
    // and releases alike.
    send(mouseMessage(PM_MOUSEMOVE, -20, 900));
    EXPECT_EQ(MouseState.x, 0);
    EXPECT_EQ(MouseState.y, 479);
    send(mouseMessage(PM_LBUTTONDOWN, 700, -3));
    EXPECT_EQ(MouseState.leftDownX, 639);
    EXPECT_EQ(MouseState.leftDownY, 0);
    send(mouseMessage(PM_RBUTTONUP, -70000, 70000));
    EXPECT_EQ(MouseState.rightUpX, 0);
    EXPECT_EQ(MouseState.rightUpY, 479);
}

TEST_F(WindowProc, ButtonsAndWheelIgnoredWhileMinimisedButReleasesRecorded)
{
    send(message(PM_SIZE, 0, 1));
    EXPECT_EQ(WindowActive, 0);
    send(mouseMessage(PM_LBUTTONDOWN, 1, 1));
    send(mouseMessage(PM_RBUTTONDOWN, 1, 1));
    send(mouseMessage(PM_LBUTTONDBLCLK, 1, 1));
    PlatMessage wheel = message(PM_MOUSEWHEEL);
    wheel.wheel = 120;
    send(wheel);
    EXPECT_EQ(MouseState.events, 0);
    EXPECT_EQ(MouseState.wheel, 0);
    send(mouseMessage(PM_LBUTTONUP, 1, 1));
    send(mouseMessage(PM_RBUTTONUP, 1, 1));
    // Only the releases got through; the presses, the double-click and the wheel left no trace.
    EXPECT_EQ(MouseState.events, MOUSE_LEFT_UP | MOUSE_RIGHT_UP);

    send(message(PM_SIZE, 0, 0));
    EXPECT_EQ(WindowActive, 2);
    send(wheel);
    wheel.wheel = -240;
    send(wheel);
    // -120 from the first message and +240 from the second.
    EXPECT_EQ(MouseState.wheel, 120) << "each message counts its negated delta";
}

TEST_F(WindowProc, SystemCursorShownOverTheFrameAndHiddenOverTheClientArea)
{
    showSystemCursor(0);   // the start hides it for the sprite cursor
    send(mouseMessage(PM_LBUTTONDOWN, 3, 3));
    send(message(PM_NCMOUSEMOVE));
    // Leaving for the frame also drops the held button and the events not yet taken, so the press
    // made just before is gone.
    EXPECT_EQ(MouseState.down, 0);
    EXPECT_EQ(MouseState.events, 0);
    EXPECT_EQ(MouseState.systemCursorShown, 1);
    EXPECT_EQ(platSystemCursorShown(), 1);
    send(mouseMessage(PM_MOUSEMOVE, 50, 60));
    EXPECT_EQ(MouseState.systemCursorShown, 0);
    EXPECT_EQ(platSystemCursorShown(), 0);

    CurrentCursor = 7;
    PlatMessage over = message(PM_SETCURSOR, 0, 1);
    // The result 1 tells the platform that the shape has been set and its default must not replace
    // it.
    EXPECT_EQ(mainWndProc(&over), 1);
    EXPECT_EQ(platCursorShape(), 7);
}

// With the system cursor option the start leaves the cursor shown; the
// frame's show and the client area's hide then balance, as the desktop's
// display count does, and the cursor never disappears.
TEST_F(WindowProc, TheSystemCursorOptionKeepsTheCursorOverTheClientArea)
{
    // No frame message came before this move, so there is no show to undo; a hide here would make
    // the cursor vanish.
    send(mouseMessage(PM_MOUSEMOVE, 50, 60));
    EXPECT_EQ(platSystemCursorShown(), 1);
    for (int i = 0; i < 3; ++i) {
        send(message(PM_NCMOUSEMOVE));
        EXPECT_EQ(platSystemCursorShown(), 1);
        send(mouseMessage(PM_MOUSEMOVE, 50, 60));
        EXPECT_EQ(platSystemCursorShown(), 1) << "back over the client area, round " << i;
    }
}

TEST_F(WindowProc, SizeAndActivationRestartTheFrameClock)
{
    NextFrameTime = 5.0;
    platHeadlessAdvanceClock(100);
    send(message(PM_SIZE, 0, 0));
    // The due time restarts at the present tick, so the 100 ms that went by do not count as
    // lateness.
    EXPECT_EQ(NextFrameTime, (double)platTickCount());

    startDisplay();
    NextFrameTime = 5.0;
    send(message(PM_ACTIVATE, 0, 0));
    EXPECT_EQ(NextFrameTime, 5.0) << "deactivation only clears the keys";
    send(message(PM_ACTIVATE, 0, 1));
    EXPECT_EQ(SurfaceTiles[0].owner, 7) << "nothing lost, nothing rebuilt";
    EXPECT_EQ(NextFrameTime, (double)platTickCount());

    platHeadlessAdvanceClock(50);
    // Activation looks at the surfaces: with one of them lost it rebuilds the display, where the
    // activation before it left the tiles alone.
    platTestSetSurfaceLost(battleSurface, 1);
    send(message(PM_ACTIVATE, 0, 2));
    EXPECT_EQ(SurfaceTiles[0].owner, -1) << "a lost surface rebuilds the display";
    EXPECT_EQ(restoreSurfaces(), 0);
    EXPECT_EQ(NextFrameTime, (double)platTickCount());
    EXPECT_EQ(platHeadlessBoxCount(), 0);
}

TEST_F(WindowProc, ALostDisplayIsRebuiltAtTheNextKeyOrMove)
{
    startDisplay();
    DisplayLost = 1;
    send(mouseMessage(PM_MOUSEMOVE, 1, 1));
    EXPECT_EQ(DisplayLost, 0);
    EXPECT_EQ(SurfaceTiles[0].owner, -1) << "rebuilt: every tile free";
    // The move has cleared DisplayLost, so the key below must leave this marker in place.
    SurfaceTiles[0].owner = 7;
    send(message(PM_KEYDOWN, 'B'));
    EXPECT_EQ(SurfaceTiles[0].owner, 7) << "only while lost";
}

TEST_F(WindowProc, AltEnterSwitchesTheWindowModeExceptDuringATransition)
{
    ASSERT_EQ(initDirectDraw(), 0);
    WindowMode = 0;
    int restyles = platMainWindowState()->restyleCount;
    send(message(PM_SYSKEYDOWN, VK_RETURN));
    EXPECT_EQ(WindowMode, 1);
    EXPECT_EQ(platMainWindowState()->windowMode, 1);
    // Compared with the earlier count, since making the window may already have restyled it.
    EXPECT_EQ(platMainWindowState()->restyleCount, restyles + 1);

    // This draw mode stands for a running transition, during which the switch is refused.
    FrameDrawMode = FRAME_DRAW_KEEP;
    send(message(PM_SYSKEYDOWN, VK_RETURN));
    EXPECT_EQ(WindowMode, 1);
    FrameDrawMode = FRAME_DRAW_CLEAR;
    releaseDirectDraw();
    send(message(PM_SYSKEYDOWN, VK_RETURN));
    EXPECT_EQ(WindowMode, 1) << "no switch without a display";
}

TEST_F(WindowProc, ADisplayThatCannotStartClosesTheClientWithItsBox)
{
    WindowMode = 1;
    startDisplay();
    // An 8-bit desktop refuses window mode: switch and retry, where the
    // display cannot be made at all.
    PlatPixelFormat eightBits;
    platDefaultPixelFormat(8, &eightBits);
    platTestSetDesktopFormat(&eightBits);
    platSetSurfaceLimits(0, -1);
    // One call goes through the whole chain: the colour depth box, the switch to full screen, the
    // failed start with its own box, and the closing box.
    resetDisplay();
    EXPECT_EQ(WindowMode, 0);
    EXPECT_EQ(SurfaceTilePoolSize, 0) << "nothing made on a half-made display";
    EXPECT_EQ(battleSurface, nullptr);
    ASSERT_EQ(platHeadlessBoxCount(), 3);
    EXPECT_STREQ(platHeadlessBox(0)->text, "因屏幕顏色不是16Bit,顯示畫面將改為全屏幕顯示.   ");
    EXPECT_STREQ(platHeadlessBox(1)->text, "DirectDrawCreateEx Error");
    EXPECT_STREQ(platHeadlessBox(2)->text, "DirectDraw初始化失敗。");
    EXPECT_STREQ(platHeadlessBox(2)->caption, "确认");
    // The mode is full screen by now, so the close asks for no confirmation.
    EXPECT_EQ(pumpMessages(), 0) << "the posted close ends the loop";
}

TEST_F(WindowProc, AFailedPaletteSwitchesTheModeOnceThenCloses)
{
    // No palette files: the palette cannot start, with its own box.
    ASSERT_EQ(initDirectDraw(), 0);
    WindowMode = 1;
    // The first failure shows one box and posts Alt+Enter instead of closing, which leaves the
    // retry to the next pump.
    resetDisplay();
    ASSERT_EQ(platHeadlessBoxCount(), 1);
    EXPECT_STREQ(platHeadlessBox(0)->text, "請放入星淵文件夾下使用登陸器運行! ");
    // The posted Alt+Enter switches the mode and starts the display again,
    // whose palette fails once more: the box, and the client closes.
    EXPECT_EQ(pumpMessages(), 0);
    EXPECT_EQ(WindowMode, 0);
    ASSERT_EQ(platHeadlessBoxCount(), 3);
    EXPECT_STREQ(platHeadlessBox(1)->text, "請放入星淵文件夾下使用登陸器運行! ");
    EXPECT_STREQ(platHeadlessBox(2)->text, "DirectDraw初始化失敗。");
}

TEST_F(WindowProc, APaletteThatStartsAfterTheSwitchKeepsTheClientRunning)
{
    ASSERT_EQ(initDirectDraw(), 0);
    WindowMode = 1;
    resetDisplay();
    EXPECT_EQ(platHeadlessBoxCount(), 1) << "no palette file yet";
    // Written between the failure and the retry, so the posted switch finds the palette files and
    // adds no box.
    ASSERT_TRUE(writeSampleData(4));
    EXPECT_EQ(pumpMessages(), 1);
    EXPECT_EQ(WindowMode, 0);
    EXPECT_EQ(platHeadlessBoxCount(), 1);
}

TEST_F(WindowProc, CloseAsksInWindowModeAndCancelKeepsRunning)
{
    WindowMode = 1;
    // The answer must be queued before the pump, because the box opens and is answered within that
    // call.
    platHeadlessQueueBoxAnswer(PLAT_IDCANCEL);
    NextFrameTime = 3.0;
    PlatMessage close = message(PM_SYSCOMMAND_CLOSE);
    platPostMessage(&close);
    EXPECT_EQ(pumpMessages(), 1);
    ASSERT_EQ(platHeadlessBoxCount(), 1);
    EXPECT_STREQ(platHeadlessBox(0)->text, "確定離開玳嵐星淵嗎？");
    EXPECT_EQ(platHeadlessBox(0)->style, PLAT_MB_OKCANCEL | PLAT_MB_ICONERROR);
    // The frame clock restarts after the box, so the time it stood open is not taken for lateness.
    EXPECT_EQ(NextFrameTime, (double)platTickCount());
    EXPECT_EQ(MainWindow, 1);

    platHeadlessQueueBoxAnswer(PLAT_IDOK);
    platPostMessage(&close);
    EXPECT_EQ(pumpMessages(), 0);
    EXPECT_EQ(MainWindow, 0);
}

TEST_F(WindowProc, CloseInFullScreenAsksNothing)
{
    WindowMode = 0;
    PlatMessage close = message(PM_SYSCOMMAND_CLOSE);
    platPostMessage(&close);
    EXPECT_EQ(pumpMessages(), 0);
    EXPECT_EQ(platHeadlessBoxCount(), 0);
}

TEST_F(WindowProc, InputMethodCompositionKeptAndEnded)
{
    initIme();
    TextInputBox box = {};
    initTextInputBox(&box, 0, 0, 0, 0, 0, nullptr, 1, 40, 0, 0);
    setTextInputFocus(&box);
    PlatMessage m = message(PM_IME_COMPOSITION);
    // Both bits are set and both strings filled: one message can bring finished text and a new
    // composition, and the two must go to different places.
    m.imeFlags = 1 | 2;
    snprintf(m.text, sizeof m.text, "%s", "\xA4\xA4");
    snprintf(m.resultText, sizeof m.resultText, "%s", "ab");
    send(m);
    EXPECT_STREQ(CompositionString, "\xA4\xA4");
    EXPECT_STREQ(box.text, "ab") << "the result is typed";
    send(message(PM_IME_ENDCOMPOSITION));
    EXPECT_STREQ(CompositionString, "");
}

} // namespace
