// The desktop background colour that the client changes in window mode.
// There is no such desktop setting to change here, so these keep their place
// in start-up and shutdown and change nothing.
#pragma once

void saveSystemColor(void);
void setWindowModeColor(void);
void restoreSystemColor(void);
