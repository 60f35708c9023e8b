// The keyboard step of the older count and money windows.
#pragma once

// Backspace drops the last digit; a digit key (top row or keypad) appends
// one while Ctrl is not held. A value that already has more than maxDigits
// digits takes no key at all; every caller cuts the value to its maximum
// right after, so that state never lasts.
void applyDigitKeys(int* value, int maxDigits);
