// Game states 6 and 7: loading the character and logging out.
#pragma once

void updateLoadCharacterMode(void);
void updateLogoutMode(void);
