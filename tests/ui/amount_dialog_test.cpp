// The amount dialog: the pad with its limit, the clamp to the maximum, the
// step buttons, the digit keys only while the dialog has the keyboard, OK
// with the callback, and the two openers.
#include "item_window_fixture.h"

#include "input/mouse.h"
#include "input/text_input.h"
#include "ui/amount_dialog.h"
#include "ui/window_manager.h"

#include <vector>

namespace {

// Drives the amount dialog through simulated clicks, keys and frames, then checks its value, its
// digit text, its owner and what the callback received. Coordinates are built from the dialog's
// corner at 100,100, so the pad and step positions move with it. Each test opens the dialog and
// runs a frame before using it. Values confirmed with OK arrive in a file-level list that is
// emptied before every test.
enum {
    DIALOG_X = 100,
    DIALOG_Y = 100,
    PAD_X = DIALOG_X + 18,
    PAD_Y = DIALOG_Y + 46,
    PLUS_X = DIALOG_X + 97,
    MINUS_X = DIALOG_X + 110,
    STEP_Y = DIALOG_Y + 34,
};

std::vector<int> Chosen;
// A plain function has no fixture to write to, so the value goes into the file-level list.
void remember(int value)
{
    Chosen.push_back(value);
}

// Key centres of the pad, relative to the screen.
const int MaximumKey[2] = {PAD_X + 87, PAD_Y + 47};
const int OkKey[2] = {PAD_X + 58, PAD_Y + 67};
const int MinusKey[2] = {MINUS_X, STEP_Y};

class AmountDialog : public ItemWindowTest {
protected:
    void SetUp() override
    {
        ItemWindowTest::SetUp();
        // The list outlives each fixture object, so a value left by an earlier test would break
        // the checks on it.
        Chosen.clear();
    }
    // Call only while the dialog is open, because the lookup result is dereferenced without a
    // check. The text is right-aligned in nine columns: 12 reads as seven spaces and two digits.
    const char* digits()
    {
        WindowInstance* w = findOpenWindow(WINDOW_AMOUNT_DIALOG);
        return ((const DigitTextControlData*)w->controls[5].data)->text;
    }
};

TEST_F(AmountDialog, StackOfTwelveKeepsToItsLimitAndHandsTheValueOver)
{
    openAmountDialog(WINDOW_ITEM_WINDOW, 3, 244309, 12, 12, 0, remember);
    pass();
    ASSERT_NE(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr);
    clickAndPass(MaximumKey[0], MaximumKey[1]);
    EXPECT_EQ(amountDialogValue(), 12);
    EXPECT_STREQ(digits(), "       12");
    // Typed digits reach the pad while the dialog has the keyboard; the
    // pad's limit stops at 12.
    clickAndPass(PAD_X + 87, PAD_Y + 67);   // clear
    EXPECT_EQ(amountDialogValue(), 0);
    typeKey('9');
    EXPECT_EQ(amountDialogValue(), 9);
    // A second 9 would make 99, which the limit of 12 cuts to 12.
    typeKey('9');
    EXPECT_EQ(amountDialogValue(), 12);
    // The count is taken before the click, so only the refusal caused by plus at the maximum is
    // measured.
    int refusals = sounds(55);
    clickAndPass(PLUS_X, STEP_Y);
    EXPECT_EQ(amountDialogValue(), 12);
    if (soundOn) {
        EXPECT_EQ(sounds(55) - refusals, 1);
    }
    clickAndPass(MINUS_X, STEP_Y);
    EXPECT_EQ(amountDialogValue(), 11);
    // Brings 11 back to 12, the value OK must hand over.
    clickAndPass(PLUS_X, STEP_Y);
    clickAndPass(OkKey[0], OkKey[1]);
    EXPECT_EQ(Chosen, std::vector<int>{12});
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr);
}

TEST_F(AmountDialog, OkAtZeroIsRefusedAndTheMinusStopsAtZero)
{
    openAmountDialog(WINDOW_ITEM_WINDOW, 1, 244310, 50, 50, 0, remember);
    pass();
    moveTo(OkKey[0], OkKey[1]);
    pass();
    EXPECT_EQ(utf8Of(HintText, HintCodePage), "請指定金額。");
    // Both keys refuse at zero, and the count is read anew for each so the refusals don't add up.
    for (const int* at : {OkKey, MinusKey}) {
        int refusals = sounds(55);
        clickAndPass(at[0], at[1]);
        if (soundOn) {
            EXPECT_EQ(sounds(55) - refusals, 1) << at[0];
        }
    }
    EXPECT_TRUE(Chosen.empty());
    EXPECT_EQ(amountDialogValue(), 0);
    EXPECT_NE(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr);
}

TEST_F(AmountDialog, DigitsTypedInTheChatLineDoNothingUntilTheDialogIsClicked)
{
    openAmountDialog(WINDOW_ITEM_WINDOW, 3, 244309, 99, 99, 0, remember);
    pass();
    // Another box (the chat line) takes the keyboard.
    static TextInputBox chatLine;
    // The box is static, so the address passed here stays valid after the test body ends.
    setTextInputFocus(&chatLine);
    typeKey('7');
    EXPECT_EQ(amountDialogValue(), 0);
    // A click anywhere in the dialog takes the keyboard back.
    clickAndPass(DIALOG_X + 40, DIALOG_Y + 10);
    typeKey('7');
    // A result of 7 rather than 77 shows that the earlier key was dropped, not held back.
    EXPECT_EQ(amountDialogValue(), 7);
}

TEST_F(AmountDialog, TheLargestLimitTakesNineDigitsWithoutOverflow)
{
    openAmountDialog(WINDOW_ITEM_WINDOW, 3, 244309, AMOUNT_DEFAULT_MAXIMUM, AMOUNT_DEFAULT_MAXIMUM, 0, remember);
    pass();
    // Two keys more than the nine digits that fit; a tenth 9 would exceed a 32-bit int.
    for (int k = 0; k < 11; ++k)
        typeKey('9');
    EXPECT_EQ(amountDialogValue(), 999999999);
    EXPECT_STREQ(digits(), "999999999");
}

TEST_F(AmountDialog, TheMaximumClampsBelowThePadLimit)
{
    // The pad may type up to its limit, the value stays at the maximum.
    openAmountDialog(WINDOW_ITEM_WINDOW, 3, 244309, 30, 99, 0, remember);
    pass();
    typeKey('8');
    // 88 is within the pad's limit of 99 but above the maximum of 30, so the value becomes 30.
    typeKey('8');
    EXPECT_EQ(amountDialogValue(), 30);
}

TEST_F(AmountDialog, TheDirectOpenerKeepsAClosingDialogWithNewValues)
{
    openAmountDialog(WINDOW_ITEM_WINDOW, 3, 244309, 12, 12, 4, remember);
    pass();
    WindowInstance* w = findOpenWindow(WINDOW_AMOUNT_DIALOG);
    ASSERT_NE(w, nullptr);
    closeAmountDialog();
    // No frame runs between the close and this call, so the dialog is still closing when the new
    // values arrive.
    openAmountDialog(WINDOW_ITEM_WINDOW, 1, 244310, 40, 40, 6, remember);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_AMOUNT_DIALOG), w) << "the same window stays";
    EXPECT_EQ(amountDialogValue(), 6);
    EXPECT_TRUE(isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, 1));
    EXPECT_FALSE(isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, 3));
    EXPECT_EQ(((const ImageControlData*)w->controls[6].data)->graphic, 244310);
}

TEST_F(AmountDialog, TheZoomedOpenerClosesTheOpenDialogAndOpensOnTheEleventhFrame)
{
    openAmountDialog(WINDOW_ITEM_WINDOW, 1, 244310, 40, 40, 6, remember);
    pass();
    ASSERT_NE(openAmountDialogAnimated(WINDOW_ITEM_WINDOW, 3, 244309, 5, 5, 0, remember, 1, 0), nullptr);
    pass();
    EXPECT_EQ(findOpenWindow(WINDOW_AMOUNT_DIALOG), nullptr) << "the old dialog went";
    // Starts at 1 for the frame already run above; the bound of 30 ends the loop if the dialog
    // never opens.
    int frames = 1;
    while (findOpenWindow(WINDOW_AMOUNT_DIALOG) == nullptr && frames < 30) {
        pass();
        ++frames;
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(amountDialogState()->maximum, 5);
    EXPECT_TRUE(isAmountDialogOwnedBy(WINDOW_ITEM_WINDOW, 3));
}

} // namespace
