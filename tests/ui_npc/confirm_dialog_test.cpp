// The confirm dialog: yes only with Ctrl held, the other buttons at once,
// each closing the dialog before its callback; the centring blanks in C
// integer division; and the ten text rows, which never overflow into the
// controls after them.
#include "npc_window_fixture.h"

#include "base/key_states.h"
#include "plat_core.h"
#include "ui_npc/confirm_dialog.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the confirm dialog through the window loop with simulated clicks and compares the whole
// log of its callbacks. Each callback appends a string to Calls, so one comparison checks order,
// arguments and the absence of further calls. open() must fill ConfirmDialogSetup before
// openConfirmDialog() is called, then runs passes until the window stands. Row texts and control
// states are read straight from the open window.
enum { DIALOG_X = 209, DIALOG_Y = 159 };

std::vector<std::string> Calls;

void onYes(int control, int bits)
{
    // The mask drops the other bits of the event, so the log shows just the left press: 2 when it
    // is set, 0 when not.
    Calls.push_back("yes:" + std::to_string(control) + ":" + std::to_string(bits & CONTROL_LEFT_PRESS));
}
void onNo(int control, int)
{
    Calls.push_back("no:" + std::to_string(control));
}
void onOpen(int value)
{
    Calls.push_back("open:" + std::to_string(value));
}

class ConfirmDialogs : public NpcWindowTest {
protected:
    void SetUp() override
    {
        NpcWindowTest::SetUp();
        Calls.clear();
        // The setup record and Calls are globals that outlive a test; the width must be set after
        // this reset, which would wipe it.
        ConfirmDialogSetup = ConfirmDialogSetupData{};
        ConfirmDialogSetup.widthColumns = 3;
    }
    void TearDown() override
    {
        // The key table is global too, and the yes test leaves Ctrl held; without this a later
        // test would start with it down.
        KeyStateTable[VK_CONTROL] = 0;
        NpcWindowTest::TearDown();
    }
    void open(const char* text, int mask)
    {
        ConfirmDialogSetup.text = text;
        ConfirmDialogSetup.buttonMask = mask;
        ConfirmDialogSetup.onOpen = onOpen;
        ConfirmDialogSetup.onButton[0] = onYes;
        ConfirmDialogSetup.onButton[1] = onNo;
        ASSERT_EQ(openConfirmDialog(), 1);
        ASSERT_TRUE(passUntilOpen(WINDOW_CONFIRM_DIALOG));
    }
    std::string row(int i)
    {
        WindowInstance* w = findOpenWindow(WINDOW_CONFIRM_DIALOG);
        const TextControlData* d = (const TextControlData*)w->controls[i].data;
        // A control without data or without text reads as "", so unused rows can be compared like
        // filled ones.
        return d != nullptr && d->text != nullptr ? d->text : "";
    }
};

TEST_F(ConfirmDialogs, YesActsOnlyWhileCtrlIsHeld)
{
    open("Delete?", CONFIRM_MASK_YES | CONFIRM_MASK_NO);
    WindowInstance* w = findOpenWindow(WINDOW_CONFIRM_DIALOG);
    for (int k = 0; k < CONFIRM_BUTTONS; ++k)
        EXPECT_EQ(w->controls[CONFIRM_YES + k].active, k < 2 ? 1 : 0) << k;
    // The point is x 209 + 45 + 33 = 287, y 159 + 130 + 8 = 297; the no button is clicked 66
    // further right, at 353.
    clickAndPass(DIALOG_X + 45 + 33, DIALOG_Y + 130 + 8);
    pass();
    ASSERT_NE(findOpenWindow(WINDOW_CONFIRM_DIALOG), nullptr) << "yes without Ctrl does nothing";
    EXPECT_EQ(Calls, (std::vector<std::string>{"open:-1"}));
    // The count is taken after the refused click, so only the sound of the accepted one is
    // measured.
    int steps = sounds(51);
    KeyStateTable[VK_CONTROL] = KEY_HELD;
    clickAndPass(DIALOG_X + 45 + 33, DIALOG_Y + 130 + 8);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_CONFIRM_DIALOG), nullptr);
    EXPECT_EQ(Calls, (std::vector<std::string>{"open:-1", "yes:11:2"}));
    if (soundOn) {
        EXPECT_EQ(sounds(51) - steps, 1);
    }
}

TEST_F(ConfirmDialogs, NoClosesAtOnceWithItsSound)
{
    open("Delete?", CONFIRM_MASK_YES | CONFIRM_MASK_NO);
    int refusals = sounds(55);
    clickAndPass(DIALOG_X + 111 + 33, DIALOG_Y + 130 + 8);
    // The second click hits the place where the dialog stood: a single "no:12" and a single sound
    // show that the button acts once.
    clickAndPass(DIALOG_X + 111 + 33, DIALOG_Y + 130 + 8);
    EXPECT_EQ(findOpenWindow(WINDOW_CONFIRM_DIALOG), nullptr);
    EXPECT_EQ(Calls, (std::vector<std::string>{"open:-1", "no:12"}));
    if (soundOn) {
        EXPECT_EQ(sounds(55) - refusals, 1);
    }
}

// The values fit (74 * columns - 12 * length - 20) / 24 with negative results raised to 0: one
// column and no text give 54 / 24 = 2, and 17 characters in three columns give -2 / 24 = 0.
TEST(ConfirmDialogCentring, PadsInIntegerDivisionTowardZero)
{
    struct Case {
        int columns, length, blanks;
    };
    // (222 - 240 - 20) / 24 is -1: no blanks; (222 - 48 - 20) / 24 is 6.
    for (const Case& c : {Case{3, 20, 0}, Case{3, 4, 6}, Case{3, 17, 0}, Case{3, 0, 8}, Case{1, 0, 2}})
        EXPECT_EQ(centreConfirmLine(c.columns, c.length), c.blanks) << c.columns << " " << c.length;
}

TEST_F(ConfirmDialogs, LinesFillTheTextRowsCentredAndEmptyLinesCollapse)
{
    open("abcd\n\nLine two is long enough\nx", CONFIRM_MASK_OK);
    EXPECT_EQ(row(0), "      abcd");
    // The empty second line takes no row, so the third line lands in row 1; its 23 characters are
    // too wide for any blanks.
    EXPECT_EQ(row(1), "Line two is long enough");
    // One character leaves (222 - 12 - 20) / 24 = 7 blanks.
    EXPECT_EQ(row(2), std::string(7, ' ') + "x");
    for (int i = 3; i < CONFIRM_TEXT_ROWS; ++i)
        EXPECT_EQ(row(i), "") << i;
}

TEST_F(ConfirmDialogs, AnEleventhLineIsDroppedNotWrittenIntoTheControlsAfter)
{
    std::string text;
    // The lines are L0 to L10, so L9 is the last to find a row and L10 is the one dropped.
    for (int i = 0; i < 11; ++i)
        text += "L" + std::to_string(i) + "\n";
    open(text.c_str(), CONFIRM_MASK_OK);
    EXPECT_EQ(row(9), std::string(7, ' ') + "L9");
    EXPECT_EQ(row(CONFIRM_EXTRA_ROW), "");
    WindowInstance* w = findOpenWindow(WINDOW_CONFIRM_DIALOG);
    EXPECT_EQ(w->controls[CONFIRM_EXTRA_ROW].active, 0);
    // A row written too far would have damaged this control, so its kind and graphic are both
    // checked.
    EXPECT_EQ(w->controls[CONFIRM_OK].kind, CONTROL_IMAGE);
    EXPECT_EQ(((const ImageControlData*)w->controls[CONFIRM_OK].data)->graphic, 243048);
}

} // namespace
