// Game states 6 and 7: loading the chosen character into the game, and
// logging it out again back to server select.
#pragma once

enum { LOGOUT_MESSAGE_SIZE = 256 };   // 255 bytes and the terminator

// The failure text of either screen.
extern char CharacterScreenMessage[LOGOUT_MESSAGE_SIZE];
// The logout's screen transition: 0 not started, 1 running.
extern int LogoutTransitionStep;

void updateLoadCharacterMode(void);
void updateLogoutMode(void);
// 0 while the logout's transition runs, 1 once it has finished.
int runLogoutTransition(void);
// The message shown when the server ended the game on its own: three lines,
// the last in GBK with the web site's address cut to fit the buffer.
void formatMaintenanceMessage(char* out, int size);
