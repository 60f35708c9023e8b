// Game state 1: the title screens with the login form, one per data edition.
#pragma once

// Editions 0 and 1: the title picture under the older form.
void updateLoginMode(void);
// Edition 2: a logo sliding over the title, then the older form.
void updateLoginModeEdition2(void);
// Edition 3: a fade-and-slide intro, then the newer form.
void updateLoginModeEdition3(void);
// Edition 4: a four-layer fade, then the edition-4 form.
void updateLoginModeEdition4(void);

// The message shown when OK found a required field empty.
const char* emptyLoginFieldText(void);
// Starts the notice about an empty field: a fresh message box and its sound.
void startEmptyFieldNotice(void);
