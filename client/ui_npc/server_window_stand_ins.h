// The player sheet window that
// the server opens, before those windows exist: each stand-in records its
// call and opens nothing, so their server windows end at once or stay
// recorded until the server closes them.
#pragma once

void openPlayerSheetWindow(int buttons, const char* text);
