/*
 * Applies at most one key press per call to a number the caller owns, with Backspace taking
 * precedence over the digits.
 */
#include "ui_legacy/digit_keys.h"

#include "base/key_states.h"
#include "plat_core.h"

#include <climits>

void applyDigitKeys(int* value, int maxDigits)
{
    if (value == nullptr || maxDigits <= 0)
        return;
    long long p = 1;
    for (int i = 1; i < maxDigits && p <= INT_MAX; ++i)
        p *= 10;
    // Division finds values that are too long: for three digits p is 100, so 999 gives 9 and
    // passes, while 1000 gives 10 and takes no key.
    if (*value / p >= 10)
        return;
    if (isKeyPressed(VK_BACK)) {
        *value = *value < 10 ? 0 : *value / 10;
        return;
    }
    if (KeyStateTable[VK_CONTROL] & KEY_HELD)
        return;
    for (int d = 0; d <= 9; ++d) {
        if (isKeyPressed('0' + d) || isKeyPressed(VK_NUMPAD0 + d)) {
            long long next = (long long)*value * 10 + d;
            // A tenth digit would pass what the value holds: the key is ignored.
            if (next <= INT_MAX)
                *value = (int)next;
            return;
        }
    }
}
