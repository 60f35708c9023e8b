// The login screens' message boxes.
#pragma once

void resetMessageBox(void);
// A per-frame box with an OK button; 1 once OK was clicked.
int showMessageBox(const char* text);
