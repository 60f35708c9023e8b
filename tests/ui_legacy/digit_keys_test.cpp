// The digit keys of the older count windows: digits appended from the top
// row or the keypad, Backspace, Ctrl, and the value that already has one
// digit too many.
#include "base/key_states.h"
#include "plat_core.h"
#include "ui_legacy/digit_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// One frame's keys and the value expected after it; a case with key 0 and no Ctrl leaves the whole
// key table clear.
struct DigitCase {
    const char* name;
    int start, maxDigits;
    int key;        // pressed this frame, 0 none
    bool ctrl;
    int after;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of its
// bytes.
void PrintTo(const DigitCase& c, std::ostream* os)
{
    *os << c.name;
}

class DigitKeys : public ::testing::TestWithParam<DigitCase> {};

TEST_P(DigitKeys, ApplyOneFrame)
{
    const DigitCase& c = GetParam();
    // The key table is global, so a key from the previous case would still count as pressed.
    memset(KeyStateTable, 0, sizeof KeyStateTable);
    if (c.key)
        KeyStateTable[c.key] = KEY_PRESSED | KEY_HELD | KEY_MESSAGE;
    if (c.ctrl)
        KeyStateTable[VK_CONTROL] = KEY_HELD;
    int value = c.start;
    applyDigitKeys(&value, c.maxDigits);
    EXPECT_EQ(value, c.after);
}

// With a maximum of 7, 1234567 still takes an eighth digit; after that neither a digit nor
// Backspace changes it. 214748364 * 10 + 7 is exactly INT_MAX, while a tenth digit on 999999999
// would pass it and is refused. The names become test name suffixes, so they must stay unique.
INSTANTIATE_TEST_SUITE_P(
    Table, DigitKeys,
    ::testing::Values(DigitCase{"topRow", 12, 7, '3', false, 123},
                      DigitCase{"keypad", 12, 7, VK_NUMPAD0 + 9, false, 129},
                      DigitCase{"reachesOneDigitMore", 1234567, 7, '8', false, 12345678},
                      DigitCase{"thenTakesNoDigit", 12345678, 7, '9', false, 12345678},
                      DigitCase{"norBackspace", 12345678, 7, VK_BACK, false, 12345678},
                      DigitCase{"backspace", 1234, 7, VK_BACK, false, 123},
                      DigitCase{"backspaceOfOneDigit", 7, 7, VK_BACK, false, 0},
                      DigitCase{"ctrlBlocksDigits", 12, 7, '3', true, 12},
                      DigitCase{"ctrlLeavesBackspace", 12, 7, VK_BACK, true, 1},
                      DigitCase{"noDigitsAllowed", 5, 0, '3', false, 5},
                      DigitCase{"nothingPressed", 5, 7, 0, false, 5},
                      DigitCase{"aTenthDigitWouldOverflow", 999999999, 9, '9', false, 999999999},
                      DigitCase{"wideMaximum", 214748364, 12, '7', false, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
