// Game state 1: the title screens with the login form, one per data edition.
#pragma once

#include "base/action.h"

// Edition 2's sliding logo while it runs.
extern Action* Edition2Logo;
// Edition 3's intro: its pass counter, the grey levels of the background and
// the two pictures (0-255), and the two sliding logos.
struct Edition3TitleState {
    int counter;
    int levelA, levelB, levelC;
    Action* logos[2];
};
extern Edition3TitleState Edition3Title;
// Edition 4's fade: the level of the picture fading in and which of the
// four it is.
struct Edition4TitleState {
    int level;
    int phase;
};
extern Edition4TitleState Edition4Title;

// Editions 0 and 1: the title picture under the older form.
void updateLoginMode(void);
// Edition 2: a logo sliding over the title, then the older form.
void updateLoginModeEdition2(void);
// Edition 3: a fade-and-slide intro, then the newer form.
void updateLoginModeEdition3(void);
// Edition 4: a four-layer fade, then the edition-4 form.
void updateLoginModeEdition4(void);

// Starts the notice about an empty field: a fresh message box and its sound.
void startEmptyFieldNotice(void);

// The steps the title screens with the older and newer forms share.
// After the live form's frame, with the form's result: OK accepts the texts
// and fades to palette okPalette over 30 frames on the way to okStep; Exit
// closes the client; an empty field goes to noticeStep.
void submitLoginForm(int result, int okPalette, int okStep, int noticeStep);
// The notice about an empty field over two steps: noticeStep starts it,
// noticeStep + 1 shows it until its OK and then goes back to backStep.
void runEmptyFieldNotice(int noticeStep, int backStep);
