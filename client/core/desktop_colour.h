// The desktop background colour that the client changes in window mode.
// There is no such desktop setting to change here, so all three do nothing on
// purpose: they keep their place in start-up, window making and shutdown.
#pragma once

// Would keep the desktop's background colour; does nothing on purpose.
void saveSystemColor(void);
// Would set the desktop's background colour for window mode; does nothing
// on purpose.
void setWindowModeColor(void);
// Would put the kept colour back at shutdown; does nothing on purpose.
void restoreSystemColor(void);
