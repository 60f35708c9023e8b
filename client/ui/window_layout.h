// The saved window layout.
#pragma once

// Last start-up step: the chat bar and the saved layout.
void loadWindowSettings(void);
// Shutdown: writes the saved layout.
void writeWinSaveDate(void);
