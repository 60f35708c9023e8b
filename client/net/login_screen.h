// Game state 1: the title screens with the login form, by data edition.
#pragma once

void updateLoginMode(void);
void updateLoginModeEdition2(void);
void updateLoginModeEdition3(void);
void updateLoginModeEdition4(void);
